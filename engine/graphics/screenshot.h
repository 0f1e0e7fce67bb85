#pragma once
// Screenshots: the current frame of a renderer written as a PNG.

#include <string>

#include "engine/graphics/image.h"

namespace wl {

class Renderer;

// Reads the last rendered frame and writes it; false when it cannot be read or the file written.
[[nodiscard]] bool saveScreenshot(Renderer& renderer, const std::string& path);

// Largest difference of any channel between two pictures of one size, 0..255; 256 when the sizes differ
// or either is empty. Tests compare against stored pictures with a small tolerance.
int maxChannelDifference(const Image& a, const Image& b);

}  // namespace wl
