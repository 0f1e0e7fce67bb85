#pragma once
// Whole files read through SDL's own file reading. On Android a relative name is looked up in the
// app's private storage and then among the APK's assets, which are read where they lie in the package:
// the asset pack needs no copy there.

#include <cstdint>
#include <string>
#include <vector>

namespace wl {

// True when the name opens for reading as a file (a folder does not).
bool sdlFileOpens(const std::string& name);
// The whole file appended to out; false (out as it was) when it cannot be opened or read whole.
bool sdlReadWhole(const std::string& name, std::string& out);
bool sdlReadWhole(const std::string& name, std::vector<uint8_t>& out);

}  // namespace wl
