#pragma once
// One big review picture: every PNG under res/ and every frame of every sprite sheet, each drawn on
// a tile with its name, so the whole pack can be looked over at once.

#include <string>

namespace wl::gen {

// Reads root/res and writes the contact sheet to `file`. Returns the number of tiles drawn, or -1 on
// a write error.
int writeContactSheet(const std::string& root, const std::string& file);

}  // namespace wl::gen
