// The game's one font: a rounded bold face from the system's font packages, copied in under the name
// the game asks for.

#include <filesystem>
#include <system_error>

#include "registry.h"

namespace wl::gen {
namespace {

constexpr const char* kRoundedBold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

bool generateFont(const Output& out) {
    std::error_code ec;
    std::filesystem::copy_file(kRoundedBold, out.res("fonts/aachenb.ttf"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

const Registrar kFont("font", &generateFont);

}  // namespace
}  // namespace wl::gen
