#pragma once
// The images of particle systems and skeleton pages, by path, shared between the nodes that show
// them: through the texture cache when one is installed. Null when the image is missing or cannot be
// decoded (a `missing` line is written).

#include <string>

#include "engine/system/ref.h"

namespace wl {

class Texture;

Ref<Texture> effectTexture(const std::string& path);

}  // namespace wl
