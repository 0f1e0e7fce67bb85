#include "engine/system/utf8.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// Mending puts one U+FFFD (EF BF BD) in place of each rejected byte, not one per broken sequence:
// the cut-short E2 82 becomes two of them, and the four bytes of U+110000 become four.
TEST(Utf8, WellFormedTextPassesAndEveryOtherByteIsMended) {
    const struct {
        std::string text;
        bool valid;
        std::string mended;
    } cases[] = {
        {"", true, ""},
        {"plain", true, "plain"},
        {"c\xC3\xA1 \xE2\x82\xAC \xF0\x9F\x90\x9F \xF4\x8F\xBF\xBF", true,
         "c\xC3\xA1 \xE2\x82\xAC \xF0\x9F\x90\x9F \xF4\x8F\xBF\xBF"},
        {"\x80", false, "\xEF\xBF\xBD"},                                  // a stray continuation
        {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong '/'
        {"\xE0\x80\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong in three
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // U+D800
        {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // U+110000
        {"ab\xE2\x82", false, "ab\xEF\xBF\xBD\xEF\xBF\xBD"},                              // cut short
        {"\xFF", false, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(validUtf8(c.text), c.valid);
        EXPECT_EQ(mendUtf8(c.text), c.mended);
        EXPECT_TRUE(validUtf8(mendUtf8(c.text)));
    }
}

// Surrogates (D800 to DFFF) and values above 10FFFF have no UTF-8 form, so the rows on both edges
// of these ranges expect EF BF BD.
TEST(Utf8, CodePointsThatAreNoCharactersAppendTheReplacement) {
    const struct {
        char32_t code;
        std::string text;
    } cases[] = {
        {0x41, "A"},
        {0xE1, "\xC3\xA1"},
        {0x20AC, "\xE2\x82\xAC"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
        {0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::string out;
        appendUtf8(out, c.code);
        EXPECT_EQ(out, c.text) << static_cast<uint32_t>(c.code);
    }
}

}  // namespace
}  // namespace wl
