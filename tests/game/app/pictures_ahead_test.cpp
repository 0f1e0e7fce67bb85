// The pictures the game decodes ahead of a switch are the ones the next screen's build reads from
// files, on the generated pack: one left out would be decoded in the tap's frame after all, one that
// the build does not read would be decoded for nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/texture_cache.h"
#include "engine/scene/scene.h"
#include "game/app/routes.h"
#include "game/app/setting_keys.h"
#include "game/kit/screen.h"
#include "game/loading/splash_screen.h"
#include "support/harness.h"
#include "support/recording_audio.h"
#include "support/recording_host_bridge.h"

namespace wl::test {
namespace {

namespace fs = std::filesystem;

const fs::path kPack = fs::path(WAVELORN_BINARY_DIR) / "assets";

// The game's services over the generated pack at 1280 x 720, with sound and host recorded.
struct PackGame {
    static HarnessDesc desc() {
        HarnessDesc d;
        d.visibleSize = {1280, 720};
        d.assetRoot = kPack.string();
        return d;
    }
    GameHarness h{desc()};
    RecordingAudio audio;
    RecordingHostBridge host;
    PackGame() {
        h.services().audio = &audio;
        h.services().host = &host;
    }
};

TEST(PicturesAhead, EachListNamesWhatTheScreensBuildReadsFromFiles) {
    if (!fs::exists(kPack / "res" / "menu" / "bg_menu.png")) GTEST_SKIP() << "the asset pack is not built";
    struct Case {
        Route route;
        int choice;
        bool allRead;  // false where pieces are made later in play (the scene puzzle's beyond the tray)
    };
    for (const Case c : {Case{Route::MainMenu, -1, true}, Case{Route::GameSelect, -1, true},
                         Case{Route::PuzzleSelect, -1, true}, Case{Route::Puzzle2Select, -1, true},
                         Case{Route::GamePlay, -1, true}, Case{Route::Puzzle2Game, 0, false},
                         Case{Route::Puzzle2Game, 7, false}}) {
        SCOPED_TRACE(testing::Message() << "route " << static_cast<int>(c.route) << " choice " << c.choice);
        PackGame game;
        GameHarness& h = game.h;
        if (c.choice >= 0) h.settings().setInt(keys::kCurrPuzzle2Select, c.choice);
        // What the start-up put in the cache is not the build's to read.
        for (const std::string& picture : splashImageList(720))
            h.textures().load(picture);
        const std::vector<std::string> listed = picturesOf(c.route, c.choice);
        ASSERT_FALSE(listed.empty());
        std::vector<std::string> fresh;
        for (const std::string& picture : listed)
            if (!h.textures().find(picture)) fresh.push_back(picture);
        const size_t before = h.textures().size();

        ASSERT_TRUE(makeScene(c.route));
        size_t read = 0;
        for (const std::string& picture : fresh) {
            const bool found = h.textures().find(picture) != nullptr;
            read += found;
            if (c.allRead) {
                EXPECT_TRUE(found) << picture << " is listed but not read";
            }
        }
        EXPECT_EQ(h.textures().size() - before, read) << "the build read a picture the list leaves out";
        for (const auto& line : h.lines("missing"))
            EXPECT_NE(line["kind"], "file") << line["name"];
    }
}

// The main menu lets go of what the screen before it left behind once its fade is over (as every
// screen does); the chooser's pictures, decoded ahead meanwhile, are still there when the play
// button builds it.
TEST(PicturesAhead, TheChoosersPicturesWaitDecodedThroughTheMainMenusRelease) {
    if (!fs::exists(kPack / "res" / "menu" / "bg_menu.png")) GTEST_SKIP() << "the asset pack is not built";
    PackGame game;
    GameHarness& h = game.h;
    // As at the end of the splash: the menu is built as its fade begins and releases at the fade's end.
    h.stage().runScene(Scene::create("Before"));
    switchScene(makeScene(Route::MainMenu));
    for (int i = 0; i < 300 && h.textures().pending() > 0; ++i) {
        h.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    h.stepFrames(60);  // the release has run
    for (const std::string& picture : picturesOf(Route::GameSelect))
        EXPECT_TRUE(h.textures().find(picture)) << picture;
}

// The ocean's tiles and the creatures' skeleton pages are the start-up's, but each belongs to one part
// of the game: what nothing has drawn rests while the child is elsewhere (the pages once another
// screen stands alone, the tiles once the ocean is left), and the card leading back brings it back
// decoded. Nothing is drawn here, so every picture counts as not drawn yet.
TEST(PicturesAhead, TheOceansTilesAndTheCreaturesPagesRestWhileTheChildIsElsewhere) {
    if (!fs::exists(kPack / "res" / "menu" / "bg_menu.png")) GTEST_SKIP() << "the asset pack is not built";
    PackGame game;
    GameHarness& h = game.h;
    for (const std::string& picture : splashImageList(720))
        h.textures().load(picture);
    const std::string tile = oceanTileList(720).front();
    const std::string page = "res/anim/crab.png";
    ASSERT_TRUE(h.textures().find(tile) && h.textures().find(page));
    auto settle = [&] {
        h.stepFrames(1);  // a fade begins in the step after its switch
        for (int i = 0; i < 300 && (h.textures().pending() > 0 || h.stage().inTransition()); ++i) {
            h.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        h.stepFrames(2);
    };
    auto resting = [&](const std::string& picture) { return h.textures().find(picture)->resting(); };

    h.stage().runScene(Scene::create("Before"));
    switchScene(makeScene(Route::MainMenu));
    settle();
    EXPECT_TRUE(resting(page));
    EXPECT_FALSE(resting(tile));  // the ocean's first view counts on it

    switchScene(makeScene(Route::GameSelect));
    settle();
    decodeAheadFor(Route::GamePlay);  // the ocean's card
    switchScene(makeScene(Route::GamePlay));
    settle();
    EXPECT_FALSE(resting(tile));
    EXPECT_TRUE(resting(page));

    ASSERT_EQ(h.stage().runningScene()->screenName(), "GamePlayScene");
    switchScene(makeScene(Route::GameSelect));
    EXPECT_TRUE(resting(tile));  // as soon as the ocean is left
    settle();
    decodeAheadFor(Route::GamePlay);
    decodeAheadFor(Route::PuzzleSelect);
    settle();
    EXPECT_FALSE(resting(tile));
    EXPECT_FALSE(resting(page));
    EXPECT_EQ(h.textures().find(tile)->image().pixel(5, 5),
              Image::decode(h.files().readBytes(tile)).pixel(5, 5));
}

}  // namespace
}  // namespace wl::test
