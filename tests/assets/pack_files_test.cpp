// Whatever the pack holds, every picture and every sound in it must load: a file that the game
// cannot decode is as missing as one that is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assets/support/pack.h"

namespace wl::packtest {
namespace {

namespace fs = std::filesystem;

TEST(PackFiles, EveryPictureSheetAndSoundInThePackDecodes) {
    const fs::path res = packPath("res");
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
    EXPECT_GT(pictures, 100);
    EXPECT_GT(sounds, 40);
    EXPECT_GE(sheets, 18);
}

}  // namespace
}  // namespace wl::packtest
