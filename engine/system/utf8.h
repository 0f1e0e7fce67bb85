#pragma once
// UTF-8 text from outside the game: checked, and mended so that every text the game passes on is valid
// (names in the creature catalogue end up in traces, labels and file names).

#include <string>
#include <string_view>

namespace wl {

// The Unicode replacement character, which stands for what could not be read.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Whether text is well-formed UTF-8: no stray continuation bytes, no overlong forms, nothing past
// U+10FFFF and no surrogates (U+D800..U+DFFF).
bool validUtf8(std::string_view text);

// text with each byte that does not begin a well-formed sequence replaced by U+FFFD.
std::string mendUtf8(std::string_view text);

// Appends the code point as UTF-8; a surrogate or anything past U+10FFFF appends U+FFFD instead.
void appendUtf8(std::string& out, char32_t code);

}  // namespace wl
