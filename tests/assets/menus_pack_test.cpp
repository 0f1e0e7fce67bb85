// The menus' pictures, the effect files and the parents' area files.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

#include "assets/support/pack.h"

namespace wl::packtest {
namespace {

// Forty pictures are checked: twenty listed by name and twenty whose names are built from numbers.
// EXPECT rather than ASSERT lets one run report each bad picture by its path.
TEST(MenusPack, EveryPictureDecodesAtAUsefulSize) {
    std::vector<std::string> pictures = {"res/splash.png",
                                         "res/menu/bg_menu.png",
                                         "res/menu/bg_menu2.png",
                                         "res/menu/bg_menu_front.png",
                                         "res/menu/title.png",
                                         "res/menu/btn_play.png",
                                         "res/menu/btn_parent.png",
                                         "res/menu/btn_home.png",
                                         "res/menu/btn_menu.png",
                                         "res/menu/btn_next.png",
                                         "res/menu/btn_quit.png",
                                         "res/btn_more.png",
                                         "res/menu/btn_music_on.png",
                                         "res/menu/btn_music_off.png",
                                         "res/menu/btn_sound_on.png",
                                         "res/menu/btn_sound_off.png",
                                         "res/more_new.png",
                                         "res/effect/sign1.png",
                                         "res/effect/sign2.png",
                                         "res/effect/sign3.png"};
    for (int i = 0; i < 4; ++i)
        pictures.push_back("res/menu/select_" + std::to_string(i) + ".png");
    for (int i = 0; i < 10; ++i)
        pictures.push_back("res/menu/puzzle_" + std::to_string(i) + ".png");
    // k is the bubble's style and j its layer, so the names run from bubble_00.png to
    // bubble_21.png.
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 2; ++j)
            pictures.push_back("res/bubble/bubble_" + std::to_string(k) + std::to_string(j) + ".png");
    for (const std::string& p : pictures) {
        const ImageInfo info = decodeImage(p);
        EXPECT_TRUE(info.ok) << p;
        // Only the width is bounded, from 32 to 2048 pixels inclusive; the height may be anything.
        EXPECT_GE(info.width, 32) << p;
        EXPECT_LE(info.width, 2048) << p;
    }
}

// The badge is laid over an icon with the icon's scale and position, so it must have the icon's size;
// the burst of a bubble shares the bubble's scale, so the two layers of a style must match.
TEST(MenusPack, OverlaysMatchWhatTheyCover) {
    const SheetInfo more = readSheet("res/game/more.plist");
    // The at() call below throws for a name the map lacks, so the test stops here when the sheet
    // has no such frame.
    ASSERT_TRUE(more.frames.count("more_reef.png"));
    const ImageInfo badge = decodeImage("res/more_new.png"), catchAll = decodeImage("res/btn_more.png");
    // A sheet may store a frame trimmed, so the badge is measured against the frame's canvas width
    // before trimming, not the width of its rectangle on the page. The height is compared with
    // btn_more.png, which is a picture of its own and has no trimming to undo.
    EXPECT_EQ(badge.width, more.frames.at("more_reef.png").sourceWidth);
    EXPECT_EQ(badge.height, catchAll.height);
    for (int k = 0; k < 3; ++k) {
        // Each style is compared only with itself: bubble_10.png with bubble_11.png, for example.
        // Different styles may differ in size.
        const ImageInfo body = decodeImage("res/bubble/bubble_" + std::to_string(k) + "0.png");
        const ImageInfo shimmer = decodeImage("res/bubble/bubble_" + std::to_string(k) + "1.png");
        EXPECT_EQ(body.width, shimmer.width);
        EXPECT_EQ(body.height, shimmer.height);
    }
}

TEST(MenusPack, ParticleFilesCarryTheKeysTheEmitterReadsAndATextureBesideThem) {
    for (const std::string file : {"res/effect/particle.plist", "res/effect/tap_particle.plist"}) {
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile(packPath(file).c_str()), tinyxml2::XML_SUCCESS) << file;
        const tinyxml2::XMLElement* dict = doc.FirstChildElement("plist")->FirstChildElement("dict");
        ASSERT_NE(dict, nullptr);
        std::map<std::string, std::string> values;
        // In a plist dict each key is followed by its value as the next sibling element, so the
        // loop steps from key to key and takes the element after each. The value's text is kept
        // whatever its tag; a value without text is left out and so counts as lacking below.
        for (const tinyxml2::XMLElement* k = dict->FirstChildElement("key"); k;
             k = k->NextSiblingElement("key"))
            if (k->NextSiblingElement() && k->NextSiblingElement()->GetText())
                values[k->GetText()] = k->NextSiblingElement()->GetText();
        for (const char* key :
             {"maxParticles", "duration", "emitterType", "particleLifespan", "angle", "angleVariance",
              "speed", "gravityx", "gravityy", "startParticleSize", "finishParticleSize", "startColorAlpha",
              "finishColorAlpha", "blendFuncSource", "blendFuncDestination", "textureFileName"})
            EXPECT_TRUE(values.count(key)) << file << " lacks " << key;
        // Values are kept as text, so the type must be written as a plain 0; 0.0 would fail.
        EXPECT_EQ(values["emitterType"], "0") << file;
        EXPECT_GT(std::stod(values["maxParticles"]), 0) << file;
        EXPECT_GT(std::stod(values["particleLifespan"]), 0) << file;
        // The texture's name is taken relative to res/effect, the folder both particle files are
        // in.
        EXPECT_TRUE(decodeImage("res/effect/" + values["textureFileName"]).ok) << file;
    }
}

}  // namespace
}  // namespace wl::packtest
