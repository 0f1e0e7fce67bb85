// Whatever the pack holds, every picture and every sound in it must load: a file that the game
// cannot decode is as missing as one that is not there.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "assets/support/pack.h"

namespace wl::packtest {
namespace {

namespace fs = std::filesystem;

// Counts pixels with alpha above 8, so a nearly invisible haze still counts as blank. The
// rectangle is cut off at the picture's right and bottom edges, but x0 and y0 must not be
// negative.
int visiblePixels(const Pixels& p, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = y0; y < y0 + h && y < p.height; ++y)
        for (int x = x0; x < x0 + w && x < p.width; ++x)
            if ((p.at(x, y) >> 24) > 8) ++count;
    return count;
}

// A blank picture or frame is a fault of its generator: the game would show nothing there.
TEST(PackFiles, NoPictureOrSheetFrameIsBlank) {
    const fs::path res = packPath("res");
    for (const auto& entry : fs::recursive_directory_iterator(res)) {
        if (!entry.is_regular_file()) continue;
        // Names are made relative to the pack's root with forward slashes, the form the loading
        // helpers are given elsewhere, such as res/game/eel.plist.
        const std::string relative = fs::relative(entry.path(), packPath("")).generic_string();
        if (entry.path().extension() == ".png") {
            const Pixels p = loadPixels(relative);
            EXPECT_GT(visiblePixels(p, 0, 0, p.width, p.height), 0) << relative << " is blank";
        } else if (entry.path().extension() == ".plist") {
            const SheetInfo sheet = readSheet(relative);
            // A plist without a page or without frames has no frame to look at.
            if (sheet.texture.empty() || sheet.frames.empty()) continue;
            const Pixels page =
                loadPixels(fs::path(relative).parent_path().generic_string() + "/" + sheet.texture);
            for (const auto& [name, r] : sheet.frames) {
                // A rotated frame lies on its side on the page, so its width and height change
                // places: a frame of 30 by 50 covers 50 by 30 there.
                const int w = r.rotated ? r.height : r.width, h = r.rotated ? r.width : r.height;
                EXPECT_GT(visiblePixels(page, r.x, r.y, w, h), 0) << relative << ": " << name << " is blank";
            }
        }
    }
}

TEST(PackFiles, EveryPictureSheetAndSoundInThePackDecodes) {
    const fs::path res = packPath("res");
    // Walking a folder that does not exist would throw, so its absence is reported here first.
    ASSERT_TRUE(fs::is_directory(res));
    int pictures = 0, sounds = 0, sheets = 0;
    for (const auto& entry : fs::recursive_directory_iterator(res)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), packPath("")).generic_string();
        const std::string ext = entry.path().extension().string();
        if (ext == ".png") {
            const ImageInfo info = decodeImage(relative);
            EXPECT_TRUE(info.ok) << relative;
            // Mobile GPUs take textures up to 4096 pixels a side.
            EXPECT_LE(std::max(info.width, info.height), 4096) << relative;
            ++pictures;
        } else if (ext == ".wav" || ext == ".mp3") {
            EXPECT_GT(decodeSoundSeconds(relative), 0.0) << relative;
            ++sounds;
        } else if (ext == ".plist") {
            // Each plist must be readable, but only one with both a page and frames is counted as
            // a sheet and has its page decoded.
            const SheetInfo sheet = readSheet(relative);
            EXPECT_TRUE(sheet.ok) << relative;
            if (!sheet.texture.empty() && !sheet.frames.empty()) {
                EXPECT_TRUE(
                    decodeImage(fs::path(relative).parent_path().generic_string() + "/" + sheet.texture).ok)
                    << relative << " names a page that does not load";
                ++sheets;
            }
        }
    }
    // The loop passes without a single check when the folder is empty, so these lower limits make
    // a pack with few files fail. Eighteen is the number of start-up sheets the ocean tests list.
    EXPECT_GT(pictures, 100);
    EXPECT_GT(sounds, 40);
    EXPECT_GE(sheets, 18);
}

}  // namespace
}  // namespace wl::packtest
