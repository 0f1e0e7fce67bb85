/*
 * Turns property-list XML into a tree of PlistValue and reads that tree leniently. parsePlist has
 * tinyxml2 build the document, then readValue walks it recursively and fills one value per
 * element; a single malformed element anywhere discards the whole result. Lookups that miss return
 * a reference to a shared empty value, so they can be chained without checks, and the conversions
 * at the end of such a chain give the caller's fallback.
 */
#include "engine/system/plist.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace wl {

namespace {

// Bounds the recursion of readValue, which takes a stack frame for each level of nesting.
constexpr int kMaxDepth = 128;

// A static, because operator[] returns references and a miss needs an object that outlives the
// call.
const PlistValue& emptyValue() {
    static const PlistValue value;
    return value;
}

bool onlySpace(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    return *p == '\0';
}

bool parseInteger(const char* text, int64_t& out) {
    if (!text) return false;
    // strtoll sets errno on overflow but never clears it, so a stale ERANGE would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    // Trailing white space is accepted, other trailing text is not: "12 " reads as 12, while
    // "12px" and "1.5" fail.
    if (end == text || errno == ERANGE || !onlySpace(end)) return false;
    out = v;
    return true;
}

bool parseReal(const char* text, double& out) {
    if (!text) return false;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    // No range check here: "1e400" passes as infinity, which asInt later turns into its fallback.
    if (end == text || !onlySpace(end)) return false;
    out = v;
    return true;
}

// Reads one value element; false when it (or anything inside it) is malformed.
bool readValue(const tinyxml2::XMLElement* el, int depth, PlistValue& out) {
    if (depth > kMaxDepth) return false;
    const char* name = el->Name();
    const char* text = el->GetText();
    if (std::strcmp(name, "dict") == 0) {
        PlistValue::Dict dict;
        // Children must alternate key, value, key, value; a key with no value after it, or a value
        // with no key before it, fails the whole dict.
        for (const auto* key = el->FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (std::strcmp(key->Name(), "key") != 0) return false;
            const auto* valueEl = key->NextSiblingElement();
            if (!valueEl || std::strcmp(valueEl->Name(), "key") == 0) return false;
            PlistValue value;
            if (!readValue(valueEl, depth + 1, value)) return false;
            // A repeated key keeps the later value, as the tools that write these files do.
            dict[key->GetText() ? key->GetText() : ""] = std::move(value);
            // Steps onto the value so that the loop's own advance lands on the next key.
            key = valueEl;
        }
        out = PlistValue::makeDict(std::move(dict));
    } else if (std::strcmp(name, "array") == 0) {
        PlistValue::Array array;
        for (const auto* item = el->FirstChildElement(); item; item = item->NextSiblingElement()) {
            PlistValue value;
            if (!readValue(item, depth + 1, value)) return false;
            array.push_back(std::move(value));
        }
        out = PlistValue::makeArray(std::move(array));
    } else if (std::strcmp(name, "string") == 0) {
        // An element without text has a null GetText, which is a valid empty string here but a
        // failure for integer and real.
        out = PlistValue::makeString(text ? text : "");
    } else if (std::strcmp(name, "integer") == 0) {
        int64_t v = 0;
        if (!parseInteger(text, v)) return false;
        out = PlistValue::makeInteger(v);
    } else if (std::strcmp(name, "real") == 0) {
        double v = 0.0;
        if (!parseReal(text, v)) return false;
        out = PlistValue::makeReal(v);
    } else if (std::strcmp(name, "true") == 0) {
        out = PlistValue::makeBool(true);
    } else if (std::strcmp(name, "false") == 0) {
        out = PlistValue::makeBool(false);
    } else if (std::strcmp(name, "data") == 0 || std::strcmp(name, "date") == 0) {
        // The element still counts: its key stays in the dict, so has() is true although the value
        // is empty.
        out = PlistValue();  // nothing in the game reads binary blobs or dates
    } else {
        return false;
    }
    return true;
}

}  // namespace

// The make functions set type_ together with the one field it selects; the readers check type_
// first, so the two must always change together.
PlistValue PlistValue::makeDict(Dict d) {
    PlistValue v;
    v.type_ = Type::Dict;
    v.dict_ = std::move(d);
    return v;
}
PlistValue PlistValue::makeArray(Array a) {
    PlistValue v;
    v.type_ = Type::Array;
    v.array_ = std::move(a);
    return v;
}
PlistValue PlistValue::makeString(std::string s) {
    PlistValue v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}
PlistValue PlistValue::makeInteger(int64_t i) {
    PlistValue v;
    v.type_ = Type::Integer;
    v.int_ = i;
    return v;
}
PlistValue PlistValue::makeReal(double r) {
    PlistValue v;
    v.type_ = Type::Real;
    v.real_ = r;
    return v;
}
PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}

// The reference points into this tree or at the shared empty value, so it must not be kept longer
// than the tree.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (type_ != Type::Dict) return emptyValue();
    auto it = dict_.find(key);
    return it == dict_.end() ? emptyValue() : it->second;
}

const PlistValue& PlistValue::operator[](size_t index) const {
    if (type_ != Type::Array || index >= array_.size()) return emptyValue();
    return array_[index];
}

bool PlistValue::has(const std::string& key) const {
    return type_ == Type::Dict && dict_.count(key) != 0;
}

size_t PlistValue::size() const {
    if (type_ == Type::Dict) return dict_.size();
    if (type_ == Type::Array) return array_.size();
    return 0;
}

const PlistValue::Dict& PlistValue::dict() const {
    static const Dict none;
    return type_ == Type::Dict ? dict_ : none;
}

const PlistValue::Array& PlistValue::array() const {
    static const Array none;
    return type_ == Type::Array ? array_ : none;
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (type_) {
        case Type::String:
            return string_;
        case Type::Integer:
            return std::to_string(int_);
        case Type::Real:
            // to_string writes six decimals, so 0.5 becomes "0.500000".
            return std::to_string(real_);
        case Type::Bool:
            return bool_ ? "true" : "false";
        default:
            return fallback;
    }
}

double PlistValue::asDouble(double fallback) const {
    switch (type_) {
        case Type::Integer:
            return static_cast<double>(int_);
        case Type::Real:
            return real_;
        case Type::Bool:
            return bool_ ? 1.0 : 0.0;
        case Type::String: {
            double v = 0.0;
            return parseReal(string_.c_str(), v) ? v : fallback;
        }
        default:
            return fallback;
    }
}

int PlistValue::asInt(int fallback) const {
    double v = 0.0;
    switch (type_) {
        case Type::Integer:
            // Compared while still 64 bits wide, so a value too big for an int gives the fallback
            // instead of a wrapped number.
            if (int_ < std::numeric_limits<int>::min() || int_ > std::numeric_limits<int>::max())
                return fallback;
            return static_cast<int>(int_);
        case Type::Bool:
            return bool_ ? 1 : 0;
        case Type::Real:
        case Type::String:
            // NaN marks a string that is no number: it fails both comparisons below, which leads
            // to the int fallback.
            v = asDouble(std::nan(""));
            break;
        default:
            return fallback;
    }
    // Out of range or not a number: converting would be undefined.
    if (!(v > std::numeric_limits<int>::min() - 1.0 && v < std::numeric_limits<int>::max() + 1.0))
        return fallback;
    // The cast drops the fraction towards zero, so "-2.9" gives -2; the limits above are one wider
    // than int because the fraction goes.
    return static_cast<int>(v);
}

bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
        case Type::Bool:
            return bool_;
        case Type::Integer:
            return int_ != 0;
        case Type::Real:
            return real_ != 0.0;
        case Type::String:
            // Matched exactly, case included: "Yes" gives the fallback, and so does "2", although
            // the integer 2 reads as true.
            if (string_ == "true" || string_ == "YES" || string_ == "1") return true;
            if (string_ == "false" || string_ == "NO" || string_ == "0") return false;
            return fallback;
        default:
            return fallback;
    }
}

PlistValue parsePlist(const std::string& xmlText) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xmlText.data(), xmlText.size()) != tinyxml2::XML_SUCCESS) return {};
    const auto* root = doc.FirstChildElement("plist");
    if (!root) return {};
    const auto* valueEl = root->FirstChildElement();
    // Exactly one value may stand inside the root; none or a second one makes the whole text
    // malformed.
    if (!valueEl || valueEl->NextSiblingElement()) return {};
    PlistValue value;
    if (!readValue(valueEl, 0, value)) return {};
    return value;
}

}  // namespace wl
