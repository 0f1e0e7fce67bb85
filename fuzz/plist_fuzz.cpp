// Property lists as sprite-packing and particle tools write them: any bytes must give a value tree (or
// an empty value), and every lenient conversion on every node of it must be defined.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/system/plist.h"
#include "fuzz/check.h"

namespace {

void walk(const wl::PlistValue& v, int depth) {
    wl::fuzz::require(depth <= 130, "nesting beyond the reader's limit");
    (void)v.asString();
    (void)v.asDouble();
    (void)v.asInt(7);
    (void)v.asBool();
    wl::fuzz::require(v[v.size()].empty(), "an index past the end gives an empty value");
    if (v.isDict()) {
        wl::fuzz::require(v.size() == v.dict().size(), "dict size");
        for (const auto& [key, member] : v.dict()) {
            wl::fuzz::require(v.has(key), "a member's key is found");
            walk(member, depth + 1);
        }
    } else if (v.isArray()) {
        wl::fuzz::require(v.size() == v.array().size(), "array size");
        for (const auto& item : v.array())
            walk(item, depth + 1);
    } else {
        wl::fuzz::require(v.size() == 0 && v.dict().empty() && v.array().empty(), "a scalar has no members");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    walk(wl::parsePlist(text), 0);
    return 0;
}
