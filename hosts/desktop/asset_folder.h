#pragma once
// Where the desktop game finds its asset pack. An installed game keeps it beside its own binary, in
// ../share/wavelorn from the games/ folder, so a prefix can be anywhere and moved; the binary that the
// build tree makes plays from the pack generated in that build tree.

#include <string>

namespace wl::desktop {

struct AssetSearch {
    std::string exeDir;  // the folder of the running binary; empty when unknown
    // The build tree's generated pack (the folder that holds res/) as a path relative to the folder
    // the build tree puts the binary in. Relative, so the binary holds no path of the machine that
    // built it and two builds in different folders are the same file.
    std::string buildAssetsFromExe;
};

// The folder that should hold res/: beside an installed binary, or else the build tree's pack when
// it is there. Never empty, so a failure can name the place it looked.
std::string defaultAssetFolder(const AssetSearch& search);

// The running binary's folder, from the system (empty when it cannot tell).
std::string runningExeDir();

// Whether the folder holds a pack at all: a res/ folder. A pack with files missing still counts; the
// game plays what it finds and traces the rest.
[[nodiscard]] bool holdsPack(const std::string& folder);

}  // namespace wl::desktop
