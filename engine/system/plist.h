#pragma once
// A reader of XML property lists (the files sprite-packing and particle tools write) into a value tree.
// Supported: dict, array, string, integer, real, true and false; data and date read as empty values.
// Malformed input gives an empty value, never an exception.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace wl {

class PlistValue {
  public:
    enum class Type : uint8_t { Empty, Dict, Array, String, Integer, Real, Bool };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeDict(Dict d);
    static PlistValue makeArray(Array a);
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(int64_t v);
    static PlistValue makeReal(double v);
    static PlistValue makeBool(bool v);

    Type type() const { return type_; }
    bool empty() const { return type_ == Type::Empty; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }

    // Member of a dict; an empty value when this is no dict or the key is absent.
    const PlistValue& operator[](const std::string& key) const;
    // Element of an array; an empty value when out of range.
    const PlistValue& operator[](size_t index) const;
    bool has(const std::string& key) const;
    // Elements of an array or members of a dict; 0 otherwise.
    size_t size() const;

    // Empty containers when the value is of another type.
    const Dict& dict() const;
    const Array& array() const;

    // Conversions are lenient, as files from different tools write the same field as integer, real or
    // string: numbers read from integer, real, bool or numeric string; the fallback otherwise.
    std::string asString(const std::string& fallback = {}) const;
    double asDouble(double fallback = 0.0) const;
    float asFloat(float fallback = 0.0f) const { return static_cast<float>(asDouble(fallback)); }
    int asInt(int fallback = 0) const;
    bool asBool(bool fallback = false) const;

  private:
    Type type_ = Type::Empty;
    bool bool_ = false;
    int64_t int_ = 0;
    double real_ = 0.0;
    std::string string_;
    Dict dict_;
    Array array_;
};

// Parses the text of a property list: the root is the single value inside <plist>. Malformed text, an
// unknown element or nesting deeper than 128 levels gives an empty value.
PlistValue parsePlist(const std::string& xmlText);

}  // namespace wl
