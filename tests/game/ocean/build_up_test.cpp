// The ocean world as it opens: tiles of the screen's quality, the design scale, every creature's tag,
// drawing order and place, the first view, music, sounds, the screen event, and the ways out.

#include "tests/game/ocean/ocean_fixture.h"

#include "engine/graphics/button.h"
#include "game/app/routes.h"

namespace wl {
namespace {

// Gives an empty string for a node that is no sprite or has no frame or texture, so loops over the
// world's children can ask it of each child.
std::string texturePath(const Node& n) {
    const auto* sprite = dynamic_cast<const Sprite*>(&n);
    if (sprite == nullptr || sprite->frame() == nullptr || sprite->frame()->texture() == nullptr) return {};
    return sprite->frame()->texture()->path();
}

// The length test must come first: with a tail longer than the text the unsigned subtraction would
// wrap, and compare would throw.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The tiles follow the pixels the world is drawn over: a phone of 360 points at three pixels a point
// gets the sharp tiles, as a 1080-pixel screen would; the design scale follows the tiles chosen.
TEST_F(OceanTest, TilesAndDesignScaleFollowTheHeightInDevicePixels) {
    struct Case {
        float height;  // points
        float pixelsPerPoint;
        const char* folder;
        float tileWidth;  // pixels of that quality's tiles
        float quality;    // share of the full-resolution art
    };
    // The rows sit on both sides of the limits, 400 and 600 device pixels. Height times pixels per
    // point decides: 360 x 3 = 1080 is high, 320 x 1.5 = 480 medium, and 199.5 x 2 = 399 still
    // low.
    const Case cases[] = {
        {399, 1, "low", 256, 0.25f},    {400, 1, "medium", 512, 0.5f}, {599, 1, "medium", 512, 0.5f},
        {600, 1, "high", 1024, 1},      {360, 3, "high", 1024, 1},     {320, 1.5f, "medium", 512, 0.5f},
        {199.5f, 2, "low", 256, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " at " << c.pixelsPerPoint);
        open({c.height * 4 / 3, c.height}, c.pixelsPerPoint);
        std::vector<const Node*> tiles;
        for (const Ref<Node>& child : world().children()) {
            // The path alone is not enough, since scenery such as bg_23_1.png matches it too; that
            // rock is drawn at 3, the tiles at 0.
            if (texturePath(*child).find("/bg_") != std::string::npos && child->zOrder() == 0) {
                tiles.push_back(child.get());
            }
        }
        // Four rows of five. This has to stop the test, because the loops below index the list by
        // r * 5 + col.
        ASSERT_EQ(tiles.size(), 20u);
        // Row by row, the fifth column repeating the first.
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 5; ++col) {
                const Node& tile = *tiles[static_cast<size_t>(r * 5 + col)];
                // File names count rows and columns from 1: r = 2, col = 1 is bg_32.png, and r =
                // 2, col = 4 wraps round to bg_31.png.
                const std::string name = std::string("res/game/") + c.folder + "/bg_" +
                                         std::to_string(r + 1) + std::to_string(col < 4 ? col + 1 : 1) +
                                         ".png";
                EXPECT_TRUE(endsWith(texturePath(tile), name)) << texturePath(tile);
                // Each tile fills one screen and is placed by its centre, so the world is five
                // screens wide and four high.
                EXPECT_FLOAT_EQ(tile.x(), W() / 2 + static_cast<float>(col) * W());
                EXPECT_FLOAT_EQ(tile.y(), H() / 2 + static_cast<float>(r) * H());
                EXPECT_FLOAT_EQ(tile.boundingBox().size.height, H());
            }
        }
        // Tile width over quality is 1024 for all three folders, so the scale comes to W / 1024
        // whichever is chosen. The 600 point case is 800 wide and gives 0.78125.
        EXPECT_FLOAT_EQ(scene().designScale().x, W() / c.tileWidth * c.quality);
        EXPECT_TRUE(h().lines("missing").empty()) << h().rawLines().front();
    }
}

TEST_F(OceanTest, CreaturesHaveTheirTagsDrawingOrderAndPlaces) {
    struct Case {
        int tag;
        int z;
        Vec2 design;  // full-resolution art pixels (the design scale is 1 on this screen)
    };
    const float w = W();
    // The second whale and the second lobster stand four screen widths, 4096 points, to the right
    // of the first, just as the fifth tile column repeats the first. The fish has the highest
    // order in this table, so it swims in front of the others.
    const Case cases[] = {
        {GamePlayScene::kFishTag, 10, {w / 2, 1.5f * H()}},
        {GamePlayScene::kWhale1Tag, 1, {600, 2500}},
        {GamePlayScene::kWhale2Tag, 1, {600 + 4 * w, 2500}},
        {GamePlayScene::kTurtleTag, 2, {4000, 3000}},
        {GamePlayScene::kSeahorseTag, 2, {2800, 1700}},
        {GamePlayScene::kJellyfishTag, 2, {1600, 1900}},
        {GamePlayScene::kSubmarineTag, 2, {3200, 2400}},
        {GamePlayScene::kCuttleTag, 2, {3.5f * w, 0.5f * H()}},
        {GamePlayScene::kLobster1Tag, 2, {400, 120}},
        {GamePlayScene::kLobster2Tag, 2, {400 + 4 * w, 120}},
        {GamePlayScene::kSharkTag, 2, {2500, 2800}},
    };
    // Needed before the table is used: places in art pixels can be compared directly with points
    // only at a scale of 1.
    ASSERT_FLOAT_EQ(scene().designScale().x, 1.0f);
    // The idle motions have run one frame: compare places within a point.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Ref<Node> n = node(c.tag);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->zOrder(), c.z);
        EXPECT_NEAR(n->x(), c.design.x, 1.0f);
        EXPECT_NEAR(n->y(), c.design.y, 1.0f);
    }
    for (int i = 0; i < GamePlayScene::kShells; ++i) {
        EXPECT_EQ(node(GamePlayScene::kMusselTag + i)->zOrder(), 3);
        // Shells alternate between two kinds, even ones starting on mussel_11 and odd ones on
        // mussel_21.
        EXPECT_TRUE(
            shows(*node(GamePlayScene::kMusselTag + i), i % 2 == 0 ? "mussel_11.png" : "mussel_21.png"));
        EXPECT_EQ(node(GamePlayScene::kStarfishTag + i)->zOrder(), 3);
    }
    EXPECT_FLOAT_EQ(node(GamePlayScene::kMusselTag)->x(), 3 * w);
    EXPECT_FLOAT_EQ(node(GamePlayScene::kStarfishTag)->x(), w);
    // The octopus peeks a fifth of its height over the rock in front of it.
    const Rect octopus = node(GamePlayScene::kOctopusTag)->boundingBox();
    // The rock is found by its picture. Should several children show it, the last one is kept.
    Ref<Node> rock;
    for (const Ref<Node>& child : world().children()) {
        if (endsWith(texturePath(*child), "res/game/bg_23_1.png")) rock = child;
    }
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->zOrder(), 3);
    // The rock's foot is on the lower edge of the second row of screens, the row the first view
    // shows.
    EXPECT_FLOAT_EQ(rock->boundingBox().minY(), H());
    EXPECT_NEAR(octopus.maxY() - rock->boundingBox().maxY(), 0.2f * octopus.size.height, 0.01f);
    // The lobsters' six parts lie behind the body, the shark's head in front.
    for (int tag : {GamePlayScene::kLobster1Tag, GamePlayScene::kLobster2Tag}) {
        for (int part = 123; part <= 128; ++part) {
            Ref<Node> p = node(tag)->childWithTag(part);
            ASSERT_NE(p, nullptr) << part;
            EXPECT_EQ(p->zOrder(), -1);
        }
        // Of the six parts, 128 is checked for being mirrored top to bottom. The cast to a
        // reference throws if the part is no sprite.
        EXPECT_TRUE(dynamic_cast<Sprite&>(*node(tag)->childWithTag(128)).flipY());
    }
    EXPECT_EQ(node(GamePlayScene::kSharkTag)->childWithTag(123)->zOrder(), 1);
}

TEST_F(OceanTest, OpensOnTheFirstViewWithMusicSoundsAndItsScreenEvent) {
    // The world moves, not the camera: shifted down by one screen, it shows the second row. The
    // fish at 1.5 H = 1152 then appears at 1152 - 768 = 384, the middle of the screen.
    EXPECT_EQ(world().position(), Vec2(0, -H()));
    // The target equals the position, so the fish has nowhere to swim; the last check of this test
    // relies on that.
    EXPECT_EQ(scene().fishTarget(), fish().position());
    EXPECT_EQ(scene().touchPoint(), Vec2(-1, -1));
    EXPECT_EQ(audio().music(), "res/snd/bg.wav");
    std::vector<std::string> preloaded;
    for (const AudioCall& call : audio().calls()) {
        if (call.op == AudioCall::Op::Preload) preloaded.push_back(call.path);
    }
    // The count and both ends of the preload list are pinned; the order in between is free.
    ASSERT_EQ(preloaded.size(), 24u);
    EXPECT_EQ(preloaded.front(), "res/snd/whale1.wav");
    EXPECT_EQ(preloaded.back(), "res/snd/turtle.wav");
    EXPECT_EQ(host().count("sendEventScreen"), 1);
    // The screen event is the last thing the host hears while the explorer opens.
    EXPECT_EQ(host().calls().back(), (HostCall{"sendEventScreen", {"Game Play"}}));
    // A fish at rest stays where it is.
    const Vec2 start = fish().position();
    h().stepSeconds(1);
    EXPECT_EQ(fish().position(), start);
}

TEST_F(OceanTest, HomeButtonAndBackKeyLeaveForTheChooserWithTheMusicPlaying) {
    struct Case {
        const char* how;
        bool backKey;
    };
    for (const Case& c : {Case{"home button", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.how);
        open({1024, 768});
        // Forgets the sounds of the opening, so that the click is the only effect left to find.
        audio().clear();
        Ref<Button> home;
        // The button is a child of the explorer itself, not of the world, so it keeps its place
        // while the world scrolls.
        for (const Ref<Node>& child : scene().children()) {
            if (auto button = std::dynamic_pointer_cast<Button>(child)) home = button;
        }
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->zOrder(), 15);
        EXPECT_NEAR(home->boundingBox().size.height, 0.1f * H(), 0.01f);
        if (c.backKey) {
            h().back();
        } else {
            h().tap(home->position());
        }
        ASSERT_EQ(audio().played(), std::vector<std::string>{"res/snd/button.mp3"});
        h().stepSeconds(0.6f);
        EXPECT_EQ(h().scene()->screenName(), "GameSelectScene");
        EXPECT_EQ(audio().music(), "res/snd/bg.wav");
        // The music's name alone would look the same if it had been stopped and started again, so
        // the calls are searched for a stop as well.
        bool stopped = false;
        for (const AudioCall& call : audio().calls())
            stopped |= call.op == AudioCall::Op::StopMusic;
        EXPECT_FALSE(stopped);
    }
}

TEST_F(OceanTest, TheFirstActivityCardLeadsHere) {
    EXPECT_EQ(activityRoute(0), Route::GamePlay);
    Ref<Scene> built = makeScene(Route::GamePlay);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->screenName(), "GamePlayScene");
    // The scene is a plain wrapper with the explorer as its only child, which is also how the
    // fixture finds it.
    ASSERT_EQ(built->childCount(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<GamePlayScene>(built->children().front()), nullptr);
}

TEST_F(OceanTest, CreateAnimationShowsTheLastFrameUntilItRuns) {
    // The numbers are the first and last frame, then the seconds each frame is shown. Equal ends
    // make an animation of a single frame.
    Ref<Sprite> single = scene().createAnimation("fish_", 3, 3, 0.1f);
    EXPECT_TRUE(shows(*single, "fish_3.png"));
    Ref<Sprite> loop = scene().createAnimation("crab_", 1, 4, 0.1f);
    EXPECT_TRUE(shows(*loop, "crab_4.png"));
    world().addChild(loop);
    // At 60 frames a second two steps are about 0.03 seconds, still inside the first frame's 0.1;
    // the next step brings it to about 0.13, inside the second.
    h().stepFrames(2);
    EXPECT_TRUE(shows(*loop, "crab_1.png"));
    h().stepSeconds(0.1f);
    EXPECT_TRUE(shows(*loop, "crab_2.png"));
}

}  // namespace
}  // namespace wl
