// The start-up manifest, the ocean's sheets and the world tiles, checked against the names the game
// asks for.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/support/pack.h"

namespace wl::packtest {
namespace {

// The order matters: the manifest test pairs entry i here with entry i of its own texture list, so
// a new sheet must go in at the same place in both. Two entries are called more.plist and differ
// only in their folder, which is why whole paths are kept. The list also decides which sheets
// allFrames reads.
const std::vector<std::string> kSheets = {
    "res/game/fish_animate.plist", "res/game/crab_animate.plist", "res/game/turtle.plist",
    "res/game/seahorse.plist",     "res/game/octopus.plist",      "res/game/mussel.plist",
    "res/game/starfish.plist",     "res/game/eel.plist",          "res/game/jellyfish.plist",
    "res/game/submarine.plist",    "res/game/game_items.plist",   "res/game/cuttle.plist",
    "res/game/lobster.plist",      "res/game/shark.plist",        "res/game/whale.plist",
    "res/game/more.plist",         "res/marbelo/more.plist",      "res/bubble/bubble.plist"};

// Keeps the closing slash, so a file name can be added straight on: res/game/eel.plist gives
// res/game/. For a path with no slash, rfind returns npos, npos + 1 wraps to 0, and the result is
// empty.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

// Every frame of every start-up sheet, by name; a name seen twice is reported.
std::map<std::string, FrameRect> allFrames(std::vector<std::string>* duplicates) {
    // emplace leaves an existing entry alone, so the first sheet in kSheets order keeps a repeated
    // name and each later one only adds that name to duplicates. The caller must pass a real
    // vector, since it is written to without a check.
    std::map<std::string, FrameRect> frames;
    for (const std::string& sheet : kSheets)
        for (const auto& [name, rect] : readSheet(sheet).frames)
            if (!frames.emplace(name, rect).second) duplicates->push_back(name);
    return frames;
}

TEST(OceanPack, ManifestTexturesDecodeAndEachSheetNamesItsOwn) {
    // Written out by hand in the order of kSheets, so that the name found inside each sheet is
    // checked against an independent list.
    const std::vector<std::string> fixedTextures = {
        "res/game/fish_animate.png", "res/game/crab_animate.png", "res/game/turtle.png",
        "res/game/seahorse.png",     "res/game/octopus.png",      "res/game/mussel.png",
        "res/game/starfish.png",     "res/game/eel.png",          "res/game/jellyfish.png",
        "res/game/submarine.png",    "res/game/game_items.png",   "res/game/cuttle.png",
        "res/game/lobster.png",      "res/game/shark.png",        "res/game/whale.png",
        "res/game/more.png",         "res/marbelo/more.png",      "res/bubble/bubble.png"};
    for (const std::string& t : fixedTextures)
        EXPECT_TRUE(decodeImage(t).ok) << t;

    for (size_t i = 0; i < kSheets.size(); ++i) {
        const SheetInfo sheet = readSheet(kSheets[i]);
        // Stops at the first sheet that cannot be read, since the checks below would only compare
        // default values.
        ASSERT_TRUE(sheet.ok) << kSheets[i];
        // A sheet names its page without a folder, so the sheet's own folder is put in front
        // before comparing.
        EXPECT_EQ(folderOf(kSheets[i]) + sheet.texture, fixedTextures[i]) << kSheets[i];
        const ImageInfo page = decodeImage(fixedTextures[i]);
        // The page size written in the sheet must be the real size of the picture, or frame
        // rectangles worked out against one would not fit the other.
        EXPECT_EQ(page.width, sheet.pageWidth) << kSheets[i];
        EXPECT_EQ(page.height, sheet.pageHeight) << kSheets[i];
        EXPECT_FALSE(sheet.frames.empty()) << kSheets[i];
        for (const auto& [name, r] : sheet.frames) {
            // A frame may touch the right and bottom edges, where x + width equals the page width,
            // but may not pass them or be empty.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= page.width &&
                        r.y + r.height <= page.height)
                << kSheets[i] << ": " << name << " lies outside its page";
            EXPECT_TRUE(r.sourceWidth >= r.width && r.sourceHeight >= r.height) << name;
            // A trimmed frame's offset places its pixels back where they were on the canvas.
            EXPECT_EQ(2 * r.offsetX, 2 * r.trimX + r.width - r.sourceWidth) << name;
            // Both sides are doubled so that no half pixel is lost to a division. The signs are
            // turned round from the x line because trimY counts down from the canvas's top while
            // offsetY points up. With a source height of 100, trimY 10 and height 60, the right
            // side is 100 - 20 - 60 = 20, so offsetY is 10: the frame's centre is 40 below the
            // top, 10 above the canvas's centre at 50.
            EXPECT_EQ(2 * r.offsetY, r.sourceHeight - 2 * r.trimY - r.height) << name;
        }
    }
}

// Two checks together give "exactly one": allFrames reports no repeated name, and each name listed
// here is found. The first covers every frame of the sheets in kSheets, also those this list does
// not name.
TEST(OceanPack, EveryFrameTheGameNamesIsInExactlyOneSheet) {
    std::vector<std::string> names = {"fish_1.png",
                                      "fish_2.png",
                                      "fish_3.png",
                                      "fish_4.png",
                                      "crab_1.png",
                                      "crab_2.png",
                                      "crab_3.png",
                                      "crab_4.png",
                                      "whale_1.png",
                                      "whale_2.png",
                                      "turtle_body.png",
                                      "turtle_head.png",
                                      "turtle_head2.png",
                                      "turtle_first_leg.png",
                                      "turtle_after_leg.png",
                                      "turtle_tail.png",
                                      "seahorse_1.png",
                                      "seahorse_2.png",
                                      "octopus_1.png",
                                      "octopus_2.png",
                                      "octopus_3.png",
                                      "mussel_11.png",
                                      "mussel_12.png",
                                      "mussel_21.png",
                                      "mussel_22.png",
                                      "starfish_1.png",
                                      "starfish_2.png",
                                      "starfish_3.png",
                                      "jellyfish_1.png",
                                      "jellyfish_2.png",
                                      "submarine.png",
                                      "submarine_fish.png",
                                      "cuttle_body.png",
                                      "cuttle_hand_left.png",
                                      "cuttle_hand_right.png",
                                      "cuttle_fish.png",
                                      "lobster_body.png",
                                      "lobster_claw_left1.png",
                                      "lobster_claw_left2.png",
                                      "lobster_claw_right1.png",
                                      "lobster_claw_right2.png",
                                      "lobster_left.png",
                                      "lobster_right.png",
                                      "lobster_beard.png",
                                      "shark_body.png",
                                      "shark_head1.png",
                                      "shark_head2.png",
                                      "shark_star.png",
                                      "bg_eel.png",
                                      "eel_1.png",
                                      "eel_2.png",
                                      "eel_3.png",
                                      "eel_4.png",
                                      "bubble.png",
                                      "bg_more.png"};
    for (int n = 1; n <= 8; ++n)
        names.push_back("cuttle_food_" + std::to_string(n) + ".png");
    // Three styles of seven frames each, 21 names from bubble_0_0.png to bubble_2_6.png.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 7; ++i)
            names.push_back("bubble_" + std::to_string(k) + "_" + std::to_string(i) + ".png");
    // The parents' area's seven apps, in their normal and selected looks.
    for (const char* app : {"reef", "shells", "boats", "all", "tides", "crabs", "lights"}) {
        // Each app adds two names, such as more_reef.png and more_reef_on.png, which makes
        // fourteen.
        names.push_back(std::string("more_") + app + ".png");
        names.push_back(std::string("more_") + app + "_on.png");
    }

    std::vector<std::string> duplicates;
    const auto frames = allFrames(&duplicates);
    EXPECT_TRUE(duplicates.empty()) << "first repeated frame: " << (duplicates.empty() ? "" : duplicates[0]);
    for (const std::string& n : names)
        EXPECT_TRUE(frames.count(n)) << n << " is in no sheet";
}

// Parts the game lays over a body at the body's centre must share its content size, or they would
// land beside it; frames that replace each other on one sprite must keep its size.
TEST(OceanPack, PartsAndAnimationFramesShareTheirCanvas) {
    // allFrames needs a place for repeated names; the test above is the one that fails on them.
    std::vector<std::string> duplicates;
    const auto frames = allFrames(&duplicates);
    // Gives the canvas size before trimming, since two frames trimmed differently can still share
    // a canvas. A name in no sheet gives (-1, -1), which matches no real frame; whether each name
    // exists is checked by the test above.
    auto size = [&](const std::string& n) {
        const auto it = frames.find(n);
        return it == frames.end() ? std::make_pair(-1, -1)
                                  : std::make_pair(it->second.sourceWidth, it->second.sourceHeight);
    };
    // The first name of a group sets the size for the rest, so a group may be extended at its end
    // freely. The bubble group takes one frame from each style, at steps 0, 3 and 6, as a sample
    // of the 21.
    const std::vector<std::vector<std::string>> groups = {
        {"lobster_body.png", "lobster_claw_left1.png", "lobster_claw_left2.png", "lobster_claw_right1.png",
         "lobster_claw_right2.png", "lobster_left.png", "lobster_right.png", "lobster_beard.png"},
        {"shark_body.png", "shark_head1.png", "shark_head2.png", "shark_star.png"},
        {"cuttle_body.png", "cuttle_hand_left.png", "cuttle_hand_right.png", "cuttle_food_1.png",
         "cuttle_food_2.png", "cuttle_food_3.png", "cuttle_food_4.png", "cuttle_food_5.png",
         "cuttle_food_6.png", "cuttle_food_7.png", "cuttle_food_8.png"},
        {"fish_1.png", "fish_2.png", "fish_3.png", "fish_4.png", "cuttle_fish.png"},
        {"crab_1.png", "crab_2.png", "crab_3.png", "crab_4.png"},
        {"whale_1.png", "whale_2.png"},
        {"seahorse_1.png", "seahorse_2.png"},
        {"octopus_1.png", "octopus_2.png", "octopus_3.png"},
        {"mussel_11.png", "mussel_12.png", "mussel_21.png", "mussel_22.png"},
        {"starfish_1.png", "starfish_2.png", "starfish_3.png"},
        {"jellyfish_1.png", "jellyfish_2.png"},
        {"eel_1.png", "eel_2.png", "eel_3.png", "eel_4.png", "bg_eel.png"},
        {"turtle_head.png", "turtle_head2.png"},
        {"bubble_0_0.png", "bubble_1_3.png", "bubble_2_6.png"}};
    for (const auto& group : groups)
        for (const std::string& n : group)
            EXPECT_EQ(size(n), size(group[0])) << n << " vs " << group[0];
}

// The world is four rows of four tiles in three qualities, 48 pictures. Each quality halves the
// sides of the one before, so the 4:3 shape stays the same.
TEST(OceanPack, WorldTilesHaveTheirQualitySizeAndTheOverlayRockDecodes) {
    const struct {
        const char* folder;
        int w, h;
    } qualities[] = {{"high", 1024, 768}, {"medium", 512, 384}, {"low", 256, 192}};
    for (const auto& q : qualities)
        for (int row = 1; row <= 4; ++row)
            for (int col = 1; col <= 4; ++col) {
                // The row comes before the column in the name, both counted from 1: row 2, column
                // 3 is bg_23.png.
                const std::string path = std::string("res/game/") + q.folder + "/bg_" + std::to_string(row) +
                                         std::to_string(col) + ".png";
                const ImageInfo tile = decodeImage(path);
                EXPECT_TRUE(tile.ok) << path;
                EXPECT_EQ(tile.width, q.w) << path;
                EXPECT_EQ(tile.height, q.h) << path;
            }
    const ImageInfo rock = decodeImage("res/game/bg_23_1.png");
    EXPECT_TRUE(rock.ok);
    EXPECT_GT(rock.width, rock.height);
}

// The largest difference in any of the four bytes, alpha included. The bytes become int before the
// subtraction, because an unsigned difference would wrap instead of going negative. For 0xff102030
// and 0xff142a30 the gaps are 0, 4, 10 and 0, so the result is 10.
int channelGap(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(
            worst, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return worst;
}

// Neighbouring edge pixels of two tiles must nearly agree, or the world shows a seam; column 4's right
// edge meets column 1's left edge when the world wraps around.
TEST(OceanPack, TilesJoinWithoutSeamsIncludingTheWrapAround) {
    // Each tile is joined only to its right and upper neighbours, which reaches every shared edge
    // once.
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 4; ++col) {
            const std::string here = "res/game/high/bg_" + std::to_string(row) + std::to_string(col) + ".png";
            // col % 4 + 1 is the next column with the wrap: 1 gives 2, and 4 gives 1.
            const std::string right =
                "res/game/high/bg_" + std::to_string(row) + std::to_string(col % 4 + 1) + ".png";
            const Pixels a = loadPixels(here), b = loadPixels(right);
            // The loop below reads both tiles with the same y, so their heights must agree first.
            ASSERT_EQ(a.height, b.height);
            long total = 0;
            for (int y = 0; y < a.height; ++y)
                total += channelGap(a.at(a.width - 1, y), b.at(0, y));
            // The limit is on the mean over the whole edge, so a few strongly different pixels are
            // allowed. The division drops the fraction: for 768 rows the total must stay below 12
            // * 768 = 9216.
            EXPECT_LT(total / a.height, 12) << here << " does not join " << right;
            // Rows count upwards from the world's bottom while pixel rows count down from the
            // tile's top, so this tile's row 0 meets the last pixel row of tile row + 1. Row 4 is
            // the top; the world does not wrap vertically here.
            if (row < 4) {
                const Pixels above =
                    loadPixels("res/game/high/bg_" + std::to_string(row + 1) + std::to_string(col) + ".png");
                long vertical = 0;
                for (int x = 0; x < a.width; ++x)
                    vertical += channelGap(a.at(x, 0), above.at(x, above.height - 1));
                EXPECT_LT(vertical / a.width, 12) << here << " does not join the tile above";
            }
        }
}

// The high tile's pixel at a world point (design pixels, y up from the world's bottom).
uint32_t worldPixel(double x, double y) {
    // Valid for x from 0 to below 4096 and y from 0 to below 3072; outside that no tile exists.
    // The point (3750, 1470) falls in column 4, row 2, and reads bg_24.png at x = 3750 - 3072 =
    // 678, y = 767 - 702 = 65. The tile is loaded again on each call, so this suits a few dozen
    // points, not whole areas.
    const int col = static_cast<int>(x) / 1024 + 1, row = static_cast<int>(y) / 768 + 1;
    const Pixels tile = loadPixels("res/game/high/bg_" + std::to_string(row) + std::to_string(col) + ".png");
    return tile.at(static_cast<int>(x) % 1024, 767 - static_cast<int>(y) % 768);
}

// Water is strongly blue; rock is not (ABGR words: red in the low byte, blue in the third).
bool looksLikeWater(uint32_t p) {
    // Blue is measured against red, not alone, so pale grey or white does not pass for water.
    // 0xffc08020 has blue 192 and red 32, a difference of 160, and counts as water; 0xff808080 has
    // a difference of 0 and does not.
    return static_cast<int>((p >> 16) & 0xff) - static_cast<int>(p & 0xff) > 100;
}

TEST(OceanPack, TheEelsCaveOpensInSolidRockAndNoLineCrossesTheSandAtTheWrap) {
    // Round the cave mouth (centre 3750, 1470; 230 x 170), a little outside its outline: rock only.
    constexpr double kPi = 3.14159265358979323846;
    // One point every 10 degrees on an ellipse with half-axes 262 and 200. The points stay within
    // x 3488 to 4012 and y 1270 to 1670, so they lie in column 4 and touch rows 2 and 3.
    for (int i = 0; i < 36; ++i) {
        const double a = i * 2 * kPi / 36;
        const double x = 3750 + 262 * std::cos(a), y = 1470 + 200 * std::sin(a);
        EXPECT_FALSE(looksLikeWater(worldPixel(x, y))) << "open water beside the cave at " << x << ", " << y;
    }
    // On the sand (the lowest rows of row 1), the columns at the seam look like the sand a few
    // pixels further in: no outline runs down through it where the world wraps.
    const Pixels left = loadPixels("res/game/high/bg_14.png"), right = loadPixels("res/game/high/bg_11.png");
    long gap = 0;
    // These are tile rows counted from the top, so 700 to 767 are the lowest 68. Each row adds two
    // gaps, one on each side of the seam, between the edge column and the one six pixels further
    // in; hence the division by 2 * 68 below.
    for (int y = 700; y < 768; ++y) {
        gap += channelGap(left.at(1023, y), left.at(1017, y));
        gap += channelGap(right.at(0, y), right.at(6, y));
    }
    EXPECT_LT(gap / (2 * 68), 12);
}

TEST(OceanPack, TheOverlayRockHidesTheOctopusButItsTopFifth) {
    // The octopus (centre x 3250, 384 wide at the design scale, its round head narrower) shows its
    // top fifth over the rock's picture: the rock is solid 40 pixels below its picture's top across
    // the octopus's head.
    const Pixels rock = loadPixels("res/game/bg_23_1.png");
    // World x minus this gives the column in the rock's picture: 3110 to 3390 becomes 1790 to
    // 2070, so the picture must be at least 2071 pixels wide.
    const int left = 1320;  // the rock picture's left edge in the world
    for (int x = 3110; x <= 3390; x += 10) {
        SCOPED_TRACE(x);
        // Alpha is the top byte, and above 200 of 255 counts as solid. Row 40 is counted down from
        // the picture's top.
        EXPECT_GT(static_cast<int>(rock.at(x - left, 40) >> 24), 200);
    }
}

}  // namespace
}  // namespace wl::packtest
