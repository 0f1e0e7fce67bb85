// The window's icon is found where the build and the install put the generator's icons.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hosts/desktop/window_identity.h"
#include "run_game.h"

namespace {

using namespace wavelorn_test;

TEST(WindowIcon, FoundBesideTheBuildsPackOrInTheInstalledIconTheme) {
    const fs::path dir = freshDir("window-icon");
    const fs::path icon = fs::path("icons/hicolor/128x128/apps") / "org.wavelorn.Wavelorn.png";
    struct Case {
        const char* what;
        fs::path assets, iconAt;  // iconAt empty: no icon anywhere
    };
    // In the build tree the icons folder lies inside the assets folder; installed, it lies one
    // level up, beside wavelorn under share. Each case has its own root, so an icon written for
    // one is not in another's tree.
    const Case cases[] = {
        {"build tree", dir / "build/assets", dir / "build/assets" / icon},
        {"installed", dir / "usr/share/wavelorn", dir / "usr/share" / icon},
        {"none", dir / "bare/share/wavelorn", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(c.assets / "res");
        if (!c.iconAt.empty()) {
            fs::create_directories(c.iconAt.parent_path());
            std::ofstream(c.iconAt) << "png";
        }
        // The comparison is on exact text, so the path must come back already normalised. In the
        // last case iconAt is empty and stays empty when normalised, so the expected answer is an
        // empty string.
        EXPECT_EQ(wl::desktop::windowIconPath(c.assets.string()), c.iconAt.lexically_normal().string());
    }
    fs::remove_all(dir);
}

}  // namespace
