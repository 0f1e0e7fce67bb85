// The bubble game through the harness: creation, launching, the walls and the top, taps, the escape of
// the creatures, the end of a round with its fireworks and dialog, the routes and the sound switch.
#include "game/creatures/bubble_game_scene.h"

#include <gtest/gtest.h>

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "bubble_fixture.h"
#include "engine/animation/skeleton.h"
#include "engine/graphics/button.h"
#include "engine/graphics/physics_sprite.h"
#include "game/app/routes.h"
#include "game/app/setting_keys.h"
#include "game/creatures/creature_names.h"

namespace wl {
namespace {

using test::BubbleHarness;
using test::kFrameDt;
// The expected numbers below follow from this size: 72 is a tenth of its height, 180 a quarter,
// and 640, 360 its centre.
constexpr Size kScreen{1280, 720};
// Microseconds, the same start BubbleHarness takes by default. The LL suffix keeps the product,
// about 1.48e15, in 64 bits.
constexpr int64_t kNewYear = 1483228800LL * 1000000;
// Added to kNewYear to start a round on the following day, when an ad may be due.
constexpr int64_t kDay = 86400LL * 1000000;

// A bubble game already on screen: the harness is built first, then the scene is created against
// its services and run. One frame has passed when the constructor returns, so tests that count
// frames from the very start add 1.
struct Round {
    BubbleHarness h;
    explicit Round(Size visible = kScreen, uint64_t seed = 1, int64_t startMicros = kNewYear,
                   const std::string& root = test::bubblePack())
        : h(visible, seed, startMicros, root) {
        h.run(BubbleGameScene::createScene());
    }
    // Looks the layer up again on each call, so after a restart it gives the new round. The
    // running scene's first child must be a BubbleGameScene: on another screen the cast gives null
    // and the dereference is undefined.
    BubbleGameScene& game() const { return *std::dynamic_pointer_cast<BubbleGameScene>(h.layer()); }
    // The live list, not a copy. Launches, bursts and escapes change it, so hold a Ref by value to
    // keep a bubble beyond a step or a tap.
    const std::vector<Ref<PhysicsSprite>>& bubbles() const { return game().bubbles(); }
    // One frame of an exact length, as a stalled device delivers it.
    void longFrame(float dt) {
        // Clock and stage get the same dt, the clock first, so anything that reads the time during
        // the step already sees the frame's end.
        h.game.clock().advance(dt);
        h.game.stage().step(dt);
    }
    // Steps until the round leaves Running and returns the frames that took, 0 if it had already
    // ended. The cap of 2400 frames is 40 s, past the 35 s of a round, so a round that never ends
    // fails its test instead of hanging it.
    int frameUntilEnd() {
        int frames = 0;
        while (game().state() == BubbleGameScene::State::Running && frames < 40 * 60) {
            h.game.stepFrames(1);
            ++frames;
        }
        return frames;
    }
    // A bubble placed by hand on the game layer, as createItems places its own.
    Ref<PhysicsSprite> place(Vec2 at, Vec2 velocity) {
        // The scene's own factory gives the bubble its body, its creature and its place in
        // bubbles(); only velocity and parent are left to set here. Velocities are in screen units
        // a second.
        Ref<PhysicsSprite> bubble = game().createPhysicsSprite(at);
        cpBodySetVelocity(bubble->body(), cpv(velocity.x, velocity.y));
        game().gameLayer()->addChild(bubble, 100);
        return bubble;
    }
};

// Chipmunk hands bodies to a C callback, so the lambda captures nothing and gets the set through
// the data pointer. The set holds bare addresses, good for comparing only: a body may be freed by
// a later step.
std::set<cpBody*> bodiesInSpace(cpSpace* space) {
    std::set<cpBody*> out;
    cpSpaceEachBody(
        space, [](cpBody* body, void* data) { static_cast<std::set<cpBody*>*>(data)->insert(body); }, &out);
    return out;
}

// The other half of the comparison with bodiesInSpace: equal sets mean that no burst bubble left
// its body behind and no listed bubble lost its own. A listed bubble with a null body would put
// null in the set and break the equality.
std::set<cpBody*> bodiesOfBubbles(const std::vector<Ref<PhysicsSprite>>& bubbles) {
    std::set<cpBody*> out;
    for (const auto& b : bubbles)
        out.insert(b->body());
    return out;
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Sounds with several variants are counted by their common stem: "res/snd/pop" takes in every
// numbered pop.
int countPrefix(const std::vector<std::string>& played, const std::string& prefix) {
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const std::string& p) { return startsWith(p, prefix); }));
}

TEST(BubbleGame, CreationLaysOutTheScreenAndStartsTheRound) {
    Round r;
    BubbleGameScene& g = r.game();
    Ref<Node> background = g.childWithName("background");
    // The background picture is 400 x 200, and each axis is stretched by itself: 1280 / 400 = 3.2
    // and 720 / 200 = 3.6.
    EXPECT_FLOAT_EQ(background->scaleX(), 3.2f);
    EXPECT_FLOAT_EQ(background->scaleY(), 3.6f);
    EXPECT_EQ(background->position(), Vec2(640, 360));
    Ref<Node> front = g.childWithName("front");
    EXPECT_EQ(front->zOrder(), 100);
    EXPECT_FLOAT_EQ(front->y(), 360 - 36);
    EXPECT_EQ(g.gameLayer()->zOrder(), 10);
    EXPECT_EQ(g.gameLayer()->position(), Vec2(0, 0));
    Ref<Node> menu = g.childWithTag(BubbleGameScene::kMenuButtonTag);
    EXPECT_EQ(menu->zOrder(), 15);
    // The 40 pixel button is drawn 72 high, a tenth of the screen: 72 / 40 = 1.8. Its centre lies
    // 0.55 of that, 39.6, from the left and top edges, which leaves a margin of 3.6.
    EXPECT_FLOAT_EQ(menu->scale(), 1.8f);
    EXPECT_EQ(menu->position(), Vec2(0.55f * 72, 720 - 0.55f * 72));
    EXPECT_EQ(g.state(), BubbleGameScene::State::Running);
    EXPECT_TRUE(g.touchEnabled());
    EXPECT_EQ(g.timeLeft(), 35);
    EXPECT_EQ(g.catalogue().size(), 2u);
    // Without gravity a bubble keeps its launch velocity, which the side and top tests count on.
    cpVect gravity = cpSpaceGetGravity(g.space());
    EXPECT_EQ(gravity.x, 0);
    EXPECT_EQ(gravity.y, 0);
    // The whole list is compared, so this also shows that no ad is requested at the start.
    EXPECT_EQ(r.h.host.calls(), (std::vector<HostCall>{{"sendEventScreen2", {"GAME", "Bubble Game"}}}));
}

// Two links are checked apart: the card's number to the route, and the route to the scene. The
// scene is only built here, never run.
TEST(BubbleGame, CardTwoOfTheChooserOpensIt) {
    EXPECT_EQ(activityRoute(2), Route::BubbleGame);
    BubbleHarness h(kScreen);
    Ref<Scene> scene = makeScene(Route::BubbleGame);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->screenName(), "BubbleGameScene");
}

TEST(BubbleGame, ABubbleEveryTwentyFourOrFiveFramesAndOneAfterALongFrame) {
    {
        Round r;
        std::vector<int> launches;
        for (int frame = 1; frame <= 240; ++frame) {
            const size_t before = r.bubbles().size();
            r.h.game.stepFrames(1);
            // Nothing leaves the list this early: each new entry is a launch.
            ASSERT_GE(r.bubbles().size(), before);
            if (r.bubbles().size() > before) {
                EXPECT_EQ(r.bubbles().size(), before + 1);
                launches.push_back(frame);
            }
        }
        // Even at the slowest gap 240 frames have room for nine launches: 240 / 25 = 9.6.
        ASSERT_GE(launches.size(), 9u);
        for (size_t i = 1; i < launches.size(); ++i) {
            const int gap = launches[i] - launches[i - 1];
            EXPECT_TRUE(gap == 24 || gap == 25) << gap;
        }
    }
    Round r;
    const size_t before = r.bubbles().size();
    // 1.5 s spans more than three launch intervals of about 0.4 s, yet only one bubble may come of
    // it: a stall must not release a burst of them.
    r.longFrame(1.5f);
    EXPECT_EQ(r.bubbles().size(), before + 1);
    // The surplus was dropped: the next one comes a whole interval later.
    r.h.game.stepFrames(23);
    // 23 frames is one short of the smallest gap, 24. The two frames that follow bring the count
    // to 25, the largest, so the next bubble must be there by then.
    EXPECT_EQ(r.bubbles().size(), before + 1);
    r.h.game.stepFrames(2);
    EXPECT_EQ(r.bubbles().size(), before + 2);
}

TEST(BubbleGame, BubblesAtH720) {
    Round r;
    BubbleGameScene& g = r.game();
    // Called directly and with no frame stepped, so all 300 bubbles are still where they were
    // launched and the timer plays no part.
    for (int i = 0; i < 300; ++i)
        g.createItems();
    float minVy = 1e9f, maxVy = -1e9f, minVx = 1e9f, maxVx = -1e9f;
    std::set<int> styles;
    for (const Ref<PhysicsSprite>& b : r.bubbles()) {
        // The 80 pixel picture is drawn at a quarter of the height: 720 / 4 = 180, a scale of
        // 2.25.
        EXPECT_FLOAT_EQ(b->boundingBox().size.height, 180.0f);
        // Launch positions keep a tenth of the width free at each side: 128 to 1152 of 1280.
        EXPECT_GE(b->x(), 128.0f);
        EXPECT_LT(b->x(), 1152.0f);
        // 0.2 of the height below the edge. With a half height of 90 the bubble's top is at -54,
        // so it appears out of sight.
        EXPECT_FLOAT_EQ(b->y(), -144.0f);
        EXPECT_EQ(b->parent(), g.gameLayer());
        const cpVect v = cpBodyGetVelocity(b->body());
        // Velocities are drawn as whole numbers, so flooring them changes nothing.
        EXPECT_EQ(v.x, std::floor(v.x));
        EXPECT_EQ(v.y, std::floor(v.y));
        minVy = std::min(minVy, float(v.y));
        maxVy = std::max(maxVy, float(v.y));
        minVx = std::min(minVx, float(v.x));
        maxVx = std::max(maxVx, float(v.x));
        styles.insert(b->tag());
        // Creature, front copy and turning overlay, centred.
        Ref<Node> creature = b->childWithName("item");
        ASSERT_NE(creature, nullptr);
        EXPECT_EQ(creature->zOrder(), 10);
        EXPECT_GE(creature->tag(), 0);
        EXPECT_LT(creature->tag(), 21);
        ASSERT_EQ(b->childCount(), 3u);
        Ref<Node> frontCopy = b->children()[1];
        Ref<Node> overlay = b->children()[2];
        EXPECT_EQ(frontCopy->zOrder(), 90);
        EXPECT_EQ(frontCopy->opacity(), 80);
        EXPECT_EQ(overlay->zOrder(), 100);
        EXPECT_EQ(overlay->opacity(), 200);
        // In the bubble's own unscaled coordinates, where the centre of an 80 x 80 picture is (40,
        // 40).
        EXPECT_EQ(overlay->position(), Vec2(40, 40));
        EXPECT_EQ(overlay->runningActions(), 1u);
    }
    // Upward speed runs from 132 to just under 264. From -144 to the line at 900 where bubbles
    // leave is 1044, so a bubble lives between about 4 and 8 s if it is not tapped.
    EXPECT_GE(minVy, 132.0f);
    EXPECT_LT(maxVy, 264.0f);
    EXPECT_GE(minVx, -72.0f);
    EXPECT_LT(maxVx, 72.0f);
    // The ranges are used to their ends.
    EXPECT_LT(minVy, 140.0f);
    // Only eight of the 132 whole speeds lie above 255, but 300 draws make missing them all very
    // unlikely, and the fixed seed makes the outcome repeatable.
    EXPECT_GT(maxVy, 255.0f);
    EXPECT_LT(minVx, -65.0f);
    EXPECT_GT(maxVx, 65.0f);
    EXPECT_EQ(styles, (std::set<int>{0, 1, 2}));
}

TEST(BubbleGame, CreaturesAreFramedByTheirRecordAndMirroredOnAnEvenDraw) {
    Round r;
    BubbleGameScene& g = r.game();
    for (int i = 0; i < 200; ++i)
        g.createItems();
    int mirrored = 0, plain = 0;
    for (const Ref<PhysicsSprite>& b : r.bubbles()) {
        Ref<Node> creature = b->childWithName("item");
        const std::string name = creatureName(creature->tag());
        // The small pack has records for the crab and the whale only. Any other name falls back to
        // the first record, the crab, so index 0 is right for all but the whale.
        const ItemsInfo& info = g.catalogue()[name == "whale" ? 1 : 0];
        const bool isMirrored = creature->rotationY() == 180.0f;
        (isMirrored ? mirrored : plain)++;
        // The expected frame is computed from the mirroring actually drawn, since the position may
        // differ between the two. The size is that of the unscaled bubble picture.
        const ItemsFraming f = frameItems(info, {80, 80}, isMirrored);
        EXPECT_FLOAT_EQ(creature->scale(), f.scale) << name;
        EXPECT_EQ(creature->position(), f.position) << name;
        EXPECT_FALSE(std::dynamic_pointer_cast<Skeleton>(creature)->empty());
    }
    // An even draw over 200 creatures gives about 100 each way; 60 leaves wide room for chance and
    // still catches a lopsided draw.
    EXPECT_GT(mirrored, 60);
    EXPECT_GT(plain, 60);
    EXPECT_TRUE(r.h.game.lines("missing").empty());
}

TEST(BubbleGame, WithoutACatalogueBubblesRiseEmpty) {
    Round r(kScreen, 1, kNewYear, test::packWithoutCatalogue());
    r.h.game.stepSeconds(1);
    ASSERT_FALSE(r.bubbles().empty());
    // Held by value: the tap below takes the bubble out of the list, and a reference into the list
    // would dangle.
    const Ref<PhysicsSprite> b = r.bubbles().front();
    EXPECT_EQ(b->childWithName("item"), nullptr);
    // Only the front copy and the turning overlay remain, without a creature between them.
    EXPECT_EQ(b->childCount(), 2u);
    // The game layer sits unscaled at (0, 0), so a bubble's position serves as the screen point to
    // tap.
    r.h.game.tap(b->position());
    EXPECT_EQ(countPrefix(r.h.played(), "res/snd/pop"), 1);
    EXPECT_EQ(countPrefix(r.h.played(), "res/snd/animal/"), 0);
}

// Takes away all six pictures, bubble_00 to bubble_21, so that sizes can no longer come from them,
// and checks that launching, physics and the end of the round carry on.
TEST(BubbleGame, WithoutBubblePicturesARoundStillRunsToItsEnd) {
    std::vector<std::string> pictures;
    for (int k = 0; k < 3; ++k)
        for (int layer = 0; layer < 2; ++layer)
            pictures.push_back("bubble/bubble_" + std::to_string(k) + std::to_string(layer) + ".png");
    Round r(kScreen, 1, kNewYear, test::packWithout("nopictures", pictures));
    r.h.game.stepSeconds(3);
    ASSERT_FALSE(r.bubbles().empty());
    // Chipmunk works with the inverse of the moment, so a body sized from an absent picture must
    // not end up with a moment of zero.
    EXPECT_GT(cpBodyGetMoment(r.bubbles().front()->body()), 0.0);
    EXPECT_FALSE(r.h.game.lines("missing").empty());
    r.frameUntilEnd();
    // The dialog comes 2.3 s after the end of the round, so 2.5 s is just enough to see it.
    r.h.game.stepSeconds(2.5f);
    EXPECT_TRUE(bodiesInSpace(r.game().space()).empty());
    EXPECT_NE(r.game().childWithTag(BubbleGameScene::kDialogShadeTag), nullptr);
}

TEST(BubbleGame, BubblesTurnBackAtTheSides) {
    struct Case {
        const char* name;
        float startX;  // as a share of the wall distance from the side
        bool left;
        float vx;
        bool turns;
    };
    const Case cases[] = {
        {"left, heading out", 1.05f, true, -72, true},
        {"right, heading out", 1.05f, false, 72, true},
        // Inside the margin already but heading back: it keeps going, rather than flipping every frame.
        {"left, inside and heading back", 0.5f, true, 30, false},
        {"right, inside and heading back", 0.5f, false, -30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Round r;
        // A bubble turns when its centre is nearer to the side than 0.45 of its 180 size, that is
        // 81.
        const float wall = 0.45f * 180;
        // At 1.05 the bubble starts at 85.05, just outside the margin; at 72 a second it moves 1.2
        // a frame and crosses in the fourth frame. At 0.5 it starts at 40.5 and, moving 0.5 a
        // frame, is still inside after all 30 frames.
        const float x = c.left ? c.startX * wall : 1280 - c.startX * wall;
        Ref<PhysicsSprite> b = r.place({x, 300}, {c.vx, 150});
        bool crossed = false;
        int framesInside = 0;
        for (int frame = 0; frame < 30; ++frame) {
            r.h.game.stepFrames(1);
            const float vx = static_cast<float>(cpBodyGetVelocity(b->body()).x);
            const bool inside = c.left ? b->x() < wall : b->x() > 1280 - wall;
            if (inside) ++framesInside;
            // Stays set once the margin has been entered, because the velocity must remain
            // reversed after the bubble is out again.
            crossed = crossed || inside;
            // Turned round within the very frame of the crossing, and never turned again.
            const float expected = c.turns && crossed ? -c.vx : c.vx;
            EXPECT_EQ(vx, expected) << frame;
        }
        if (c.turns) {
            EXPECT_TRUE(crossed);
            // The turn carries the bubble back out at the speed it came in with, so it cannot
            // linger inside the margin.
            EXPECT_LE(framesInside, 2);
        }
    }
}

TEST(BubbleGame, BubblesLeaveAboveTheTop) {
    Round r;
    // At 240 a second the bubble rises 4 a frame: 898 after two frames, still in play, and 902
    // after the third, past the line at 900. That line is the screen's height plus one bubble, 720
    // + 180.
    Ref<PhysicsSprite> b = r.place({640, 890}, {0, 240});
    ASSERT_EQ(r.bubbles().size(), 1u);
    // Kept as an address to look for in the space afterwards; the body itself may be gone by then,
    // so it must not be dereferenced.
    cpBody* body = b->body();
    r.h.game.stepFrames(2);
    ASSERT_NE(std::find(r.bubbles().begin(), r.bubbles().end(), b), r.bubbles().end());
    while (r.bubbles().size() == 1 && b->body() != nullptr)
        r.h.game.stepFrames(1);
    EXPECT_EQ(std::find(r.bubbles().begin(), r.bubbles().end(), b), r.bubbles().end());
    EXPECT_GT(b->y(), 900.0f);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(bodiesInSpace(r.game().space()).count(body), 0u);
    // Leaving by the top is not a burst: neither a pop nor the creature's sound may be heard.
    EXPECT_TRUE(r.h.played().empty());
}

TEST(BubbleGame, OneTapBurstsEveryBubbleUnderTheFinger) {
    Round r;
    // The tap at (650, 365) is within the 90 radius of the first two bubbles and 450 away from the
    // third.
    Ref<PhysicsSprite> older = r.place({640, 360}, {0, 150});
    Ref<PhysicsSprite> newer = r.place({660, 370}, {0, 150});
    Ref<PhysicsSprite> apart = r.place({200, 360}, {0, 150});
    // Creatures and the on-screen point are taken before the tap, because bursting a bubble moves
    // its creature out to the game layer.
    Ref<Node> olderCreature = older->childWithName("item");
    Ref<Node> newerCreature = newer->childWithName("item");
    const Vec2 olderOnScreen = older->toWorld(olderCreature->position());
    r.h.game.tap(650, 365);
    EXPECT_EQ(r.bubbles(), std::vector<Ref<PhysicsSprite>>{apart});
    EXPECT_EQ(older->parent(), nullptr);
    EXPECT_EQ(newer->parent(), nullptr);
    // The newest first: its creature and pop, then the older one's.
    const std::vector<std::string> played = r.h.played();
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[0], "res/snd/animal/" + creatureName(newerCreature->tag()) + "_fx.mp3");
    EXPECT_TRUE(startsWith(played[1], "res/snd/pop"));
    EXPECT_EQ(played[2], "res/snd/animal/" + creatureName(olderCreature->tag()) + "_fx.mp3");
    EXPECT_TRUE(startsWith(played[3], "res/snd/pop"));
    for (const std::string& pop : {played[1], played[3]}) {
        // "res/snd/pop" is 11 characters long, so index 11 is the pop's digit; with ".mp3" after
        // it the name has 16. The length check rules out a number of two digits.
        const int n = pop[11] - '0';
        EXPECT_TRUE(n >= 0 && n <= 7 && pop.size() == 16) << pop;
    }
    // Freed into the game layer where they were, at their on-screen size, with two bursts beside them.
    Node* layer = r.game().gameLayer();
    EXPECT_EQ(olderCreature->parent(), layer);
    EXPECT_EQ(newerCreature->parent(), layer);
    EXPECT_EQ(olderCreature->zOrder(), 101);
    // The crab's record is 40 wide and fills 0.8 of the 80 pixel picture, 1.6, times the bubble's
    // own 2.25 makes 3.6. This counts on the seed giving the older bubble a creature with that
    // record.
    EXPECT_NEAR(olderCreature->scale(), 0.8f * 80 / 40 * 2.25f, 1e-4);
    // The creature is already free to swim off, so its position gets some slack while its scale
    // does not.
    EXPECT_NEAR(olderCreature->x(), olderOnScreen.x, 3);
    EXPECT_NEAR(olderCreature->y(), olderOnScreen.y, 3);
    int bursts = 0;
    // Bursts share z order 101 with the freed creatures, so they are told apart by leaving out the
    // two known ones.
    for (const Ref<Node>& child : layer->children())
        if (child->zOrder() == 101 && child != olderCreature && child != newerCreature) {
            ++bursts;
            EXPECT_FLOAT_EQ(child->scale(), 2.25f);
        }
    EXPECT_EQ(bursts, 2);
    // The burst lasts seven frames of 0.04 s, then goes.
    r.h.game.stepSeconds(0.35f);
    bursts = 0;
    for (const Ref<Node>& child : layer->children())
        if (child->zOrder() == 101 && child != olderCreature && child != newerCreature) ++bursts;
    EXPECT_EQ(bursts, 0);
    // The creatures swim a screen size off in 2.5 s and go.
    r.h.game.stepSeconds(2.3f);
    EXPECT_EQ(olderCreature->parent(), nullptr);
    EXPECT_EQ(newerCreature->parent(), nullptr);
    for (const auto& line : r.h.game.lines("missing"))
        ADD_FAILURE() << line.dump();
}

// Codes 0 to 3 stand for right, up, left and down, each by a whole screen size, with y growing
// upwards. Mirroring turns only the horizontal moves round.
TEST(BubbleGame, EscapeMovesByCodeAndMirroring) {
    struct Case {
        int code;
        bool mirrored;
        Vec2 move;
    };
    const Size v{1280, 720};
    for (const Case& c : {Case{0, false, {1280, 0}}, Case{0, true, {-1280, 0}}, Case{2, false, {-1280, 0}},
                          Case{2, true, {1280, 0}}, Case{1, false, {0, 720}}, Case{1, true, {0, 720}},
                          Case{3, false, {0, -720}}, Case{3, true, {0, -720}}}) {
        EXPECT_EQ(BubbleGameScene::escapeMove(c.code, c.mirrored, v), c.move) << c.code << c.mirrored;
    }
    EXPECT_EQ(BubbleGameScene::escapeCode(10), 0);  // the sea turtle swims right
    EXPECT_EQ(BubbleGameScene::escapeCode(4), 1);   // the jellyfish up
    EXPECT_EQ(BubbleGameScene::escapeCode(0), 3);   // the crab down
    EXPECT_EQ(BubbleGameScene::escapeCode(19), 2);  // the whale left
}

TEST(BubbleGame, MirroredCreaturesSwimTheOtherWay) {
    // Mirrored code 0 swims left, mirrored code 2 right, a plain code 0 right.
    struct Want {
        int code;
        bool mirrored;
        float direction;  // sign of the horizontal move
    };
    for (const Want& want : {Want{0, true, -1}, Want{2, true, 1}, Want{0, false, 1}}) {
        SCOPED_TRACE(testing::Message() << want.code << " " << want.mirrored);
        Round r;
        Ref<PhysicsSprite> pick;
        // The creature and its mirroring are drawn at random, so bubbles are made until one fits
        // the case. The limit of 600 turns a combination that never comes up into a failure at the
        // assertion below.
        for (int i = 0; i < 600 && !pick; ++i) {
            r.game().createItems();
            Ref<PhysicsSprite> b = r.bubbles().back();
            Ref<Node> c = b->childWithName("item");
            // A mirrored creature is turned by 180 about y and a plain one by 0, so any threshold
            // in between separates them.
            if (BubbleGameScene::escapeCode(c->tag()) == want.code && (c->rotationY() > 10) == want.mirrored)
                pick = b;
        }
        ASSERT_NE(pick, nullptr);
        // Bring it up on screen by itself, and tap it.
        pick->setPosition(640, 360);
        // One tap bursts every bubble under it, so the others are moved far below the screen to
        // leave the picked one alone at the centre.
        for (const Ref<PhysicsSprite>& b : std::vector<Ref<PhysicsSprite>>(r.bubbles()))
            if (b != pick) b->setPosition(640, -2000);
        Ref<Node> creature = pick->childWithName("item");
        r.h.game.tap(640, 360);
        ASSERT_EQ(creature->parent(), r.game().gameLayer());
        const Vec2 start = creature->position();
        r.h.game.stepSeconds(1.0f);
        const Vec2 moved = creature->position() - start;
        EXPECT_NEAR(moved.y, 0, 0.01);
        // A screen width in 2.5 s is 1280 / 2.5 = 512 a second, and one second has been stepped
        // since start was taken.
        EXPECT_NEAR(moved.x, want.direction * 1280 / 2.5f, 20);
    }
}

TEST(BubbleGame, TheEndOfARound) {
    // An ad is due: the first question was asked the day before.
    Round r(kScreen, 7, kNewYear + kDay);
    r.h.game.settings().setInt("first_day_game", 0);
    r.h.game.stepSeconds(5);
    r.h.audio.clear();
    const size_t callsBefore = r.h.host.calls().size();
    // The frames of the whole round: those counted here, the 5 s already stepped, and the one the
    // constructor ran.
    const int frames = r.frameUntilEnd() + 5 * 60 + 1;
    EXPECT_NEAR(frames, 35 * 60, 3);
    BubbleGameScene& g = r.game();
    EXPECT_EQ(g.state(), BubbleGameScene::State::Ended);
    EXPECT_FALSE(g.touchEnabled());
    EXPECT_TRUE(g.bubbles().empty());
    EXPECT_TRUE(bodiesInSpace(g.space()).empty());
    // Silent bursts: only the win, once; the ad request in the same moment.
    EXPECT_EQ(r.h.played(), std::vector<std::string>{"res/snd/win.mp3"});
    ASSERT_EQ(r.h.host.calls().size(), callsBefore + 1);
    EXPECT_EQ(r.h.host.calls().back().name, "showInterstitialAds");
    // The creatures of the last bubbles still swim off.
    int swimming = 0;
    // A creature set free carries its swim as its single running action, which tells it from any
    // other child of the layer.
    for (const Ref<Node>& child : g.gameLayer()->children())
        if (std::dynamic_pointer_cast<Skeleton>(child) && child->runningActions() == 1) ++swimming;
    // With a launch about every 0.4 s and at least 4 s to cross the screen, a good number of
    // bubbles are still in play when time runs out; five is a cautious floor.
    EXPECT_GE(swimming, 5);

    // Fireworks from 0.3 s to 1.7 s, the dialog at 2.3 s.
    float firstShine = -1, lastShine = -1, dialog = -1;
    int shines = 0;
    for (int frame = 1; frame <= 3 * 60; ++frame) {
        r.h.game.stepFrames(1);
        const float t = static_cast<float>(frame) * kFrameDt;
        // The recording only grows, so a count above the last one dates a firework to this very
        // frame.
        const int now = countPrefix(r.h.played(), "res/effect/shine");
        if (now > shines) {
            if (firstShine < 0) firstShine = t;
            lastShine = t;
            shines = now;
        }
        if (dialog < 0 && g.childWithTag(BubbleGameScene::kDialogShadeTag)) dialog = t;
    }
    // One every 0.1 s from 0.3 s to 1.7 s, both ends included: 14 gaps, 15 fireworks.
    EXPECT_EQ(shines, 15);
    EXPECT_EQ(countPrefix(r.h.played(), "res/effect/shine0"), 0);
    // The tolerance of 0.035 s is about two frames.
    EXPECT_NEAR(firstShine, 0.3f, 0.035f);
    EXPECT_NEAR(lastShine, 1.7f, 0.035f);
    EXPECT_NEAR(dialog, 2.3f, 0.035f);
    EXPECT_EQ(r.h.playedCount("res/snd/win.mp3"), 1);

    // The dialog: the shade faded in, two buttons grown to 0.4 of the height, either side of the centre.
    Ref<Node> shade = g.childWithTag(BubbleGameScene::kDialogShadeTag);
    EXPECT_EQ(shade->zOrder(), 1000);
    EXPECT_EQ(shade->opacity(), 100);
    EXPECT_EQ(shade->contentSize(), kScreen);
    Ref<Node> menu = g.childWithTag(BubbleGameScene::kDialogMenuTag);
    Ref<Node> next = g.childWithTag(BubbleGameScene::kDialogNextTag);
    EXPECT_EQ(menu->zOrder(), 1001);
    // The 40 pixel button grown to 0.4 of the height: 0.4 * 720 = 288, and 288 / 40 = 7.2.
    EXPECT_FLOAT_EQ(menu->scale(), 7.2f);
    EXPECT_GT(next->scale(), 7.2f);  // still overshooting: it started 0.3 s later
    r.h.game.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(next->scale(), 7.2f);
    // Each button stands 0.8 of its size from the centre: 0.8 * 288 = 230.4, so their centres are
    // at 409.6 and 870.4 with 172.8 free between them.
    EXPECT_NEAR(menu->x(), 640 - 0.8f * 288, 1e-3);
    EXPECT_NEAR(next->x(), 640 + 0.8f * 288, 1e-3);
    EXPECT_FLOAT_EQ(menu->y(), 360);
    EXPECT_FLOAT_EQ(next->y(), 360);
    // Taps on the field do nothing now.
    r.h.game.tap(100, 650);
    EXPECT_EQ(r.h.screen(), "BubbleGameScene");
}

TEST(BubbleGame, NoAdOnTheFirstDay) {
    Round r;
    BubbleGameScene& g = r.game();
    g.finishGame();
    // The event sent at creation is still the only call to the host, although finishGame has run.
    EXPECT_EQ(r.h.host.calls(), (std::vector<HostCall>{{"sendEventScreen2", {"GAME", "Bubble Game"}}}));
}

TEST(BubbleGame, MenuButtonWorksOnlyDuringTheRoundAndTheBackKeyAlways) {
    // The centre of the menu button, as the creation test lays it out.
    const Vec2 corner{0.55f * 72, 720 - 0.55f * 72};
    {
        Round r;
        r.h.game.tap(corner);
        EXPECT_EQ(r.h.screen(), "BubbleGameScene");  // still fading
        r.h.game.stepSeconds(0.6f);
        EXPECT_EQ(r.h.screen(), "GameSelectScene");
        EXPECT_EQ(r.h.playedCount("res/snd/button.mp3"), 1);
    }
    for (bool useBack : {false, true}) {
        SCOPED_TRACE(useBack);
        Round r;
        // Ends the round at once, without stepping through its 35 s. The recording is cleared
        // afterwards so that only sounds caused by the key or the button are counted.
        r.game().finishGame();
        r.h.audio.clear();
        if (useBack) {
            r.h.game.back();
        } else {
            r.h.game.tap(corner);
        }
        r.h.game.stepSeconds(0.6f);
        EXPECT_EQ(r.h.screen(), useBack ? "GameSelectScene" : "BubbleGameScene");
        EXPECT_EQ(r.h.playedCount("res/snd/button.mp3"), useBack ? 1 : 0);
        // Leaving by the back key silences effects and music; the ignored button must not touch
        // either.
        EXPECT_EQ(r.h.count(AudioCall::Op::StopAll), useBack ? 1 : 0);
        EXPECT_EQ(r.h.count(AudioCall::Op::StopMusic), useBack ? 1 : 0);
    }
}

TEST(BubbleGame, DialogButtons) {
    for (bool next : {false, true}) {
        SCOPED_TRACE(next);
        Round r;
        r.game().finishGame();
        // Well past the dialog at 2.3 s and the later growth of the next button, so both have
        // their full size when tapped.
        r.h.game.stepSeconds(3.2f);
        r.h.audio.clear();
        r.h.game.tap(next ? Vec2(640 + 230.4f, 360) : Vec2(640 - 230.4f, 360));
        EXPECT_EQ(r.h.played(), std::vector<std::string>{"res/snd/button.mp3"});
        // Only the way back to the chooser stops the music; the next round lets it play on.
        EXPECT_EQ(r.h.count(AudioCall::Op::StopMusic), next ? 0 : 1);
        r.h.game.stepSeconds(0.6f);
        EXPECT_EQ(r.h.screen(), next ? "BubbleGameScene" : "GameSelectScene");
        if (next) {
            // game() now finds the new scene's layer, so this checks a fresh round and not the
            // finished one.
            EXPECT_EQ(r.game().state(), BubbleGameScene::State::Running);
            EXPECT_TRUE(r.game().touchEnabled());
        }
    }
}

// A whole round with a tap every 300 ms on the newest bubble: the space holds exactly the listed
// bubbles' bodies at every frame, and with the sound switch off the same round runs without a sound.
TEST(BubbleGame, ATappedRoundWithTheSoundOnAndOff) {
    struct Outcome {
        std::vector<size_t> counts;  // bubbles in play, every frame
        int popped = 0;
    };
    // Plays one round with a fixed seed. The Round is handed out through keep because its
    // recording is read after the lambda returns; out points into it and is valid only as long as
    // keep holds it.
    auto play = [](bool soundOn, BubbleHarness*& out, std::unique_ptr<Round>& keep) {
        keep = std::make_unique<Round>(kScreen, 3);
        Round& r = *keep;
        r.h.game.settings().setBool(keys::kSoundFxEnable, soundOn);
        out = &r.h;
        Outcome o;
        // 38 s covers the round of 35 s and the dialog 2.3 s after it.
        for (int frame = 1; frame <= 38 * 60; ++frame) {
            if (frame % 18 == 0 && r.game().touchEnabled()) {
                // Aim at the newest bubble that is on screen.
                for (auto it = r.bubbles().rbegin(); it != r.bubbles().rend(); ++it) {
                    const Vec2 p = (*it)->position();
                    if (p.y > 0 && p.y < 720) {
                        r.h.game.stage().touchDown(p);
                        r.h.game.stage().touchUp(p);
                        ++o.popped;
                        // The burst has just changed the list this iterator walks, so the loop
                        // must end here and not advance it.
                        break;
                    }
                }
            }
            r.h.game.stepFrames(1);
            // Checked after each step, through launches, bursts, escapes and the end of the round,
            // so a stray body is reported at the frame where it first appears.
            EXPECT_EQ(bodiesInSpace(r.game().space()), bodiesOfBubbles(r.bubbles())) << frame;
            o.counts.push_back(r.bubbles().size());
        }
        EXPECT_NE(r.game().childWithTag(BubbleGameScene::kDialogShadeTag), nullptr);
        return o;
    };
    std::unique_ptr<Round> loud, quiet;
    BubbleHarness* loudH = nullptr;
    BubbleHarness* quietH = nullptr;
    const Outcome withSound = play(true, loudH, loud);
    const Outcome without = play(false, quietH, quiet);
    // 2100 frames with a tap every 18 allow at most about 116 taps; more than 60 shows that the
    // round was really played.
    EXPECT_GT(withSound.popped, 60);
    // Equal frame by frame: the sound switch may change only what is heard. If it altered a
    // launch, a velocity or the effect of a tap, the counts would drift apart.
    EXPECT_EQ(withSound.counts, without.counts);
    EXPECT_EQ(withSound.popped, without.popped);
    EXPECT_GE(countPrefix(loudH->played(), "res/snd/pop"), 60);
    EXPECT_TRUE(quietH->played().empty());
    EXPECT_TRUE(loudH->game.lines("missing").empty());
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// The generated asset pack, when the build has made it: every creature has its record, and a whole
// tapped round asks for nothing the pack does not hold.
TEST(BubbleGame, ATappedRoundOverTheGeneratedPack) {
    namespace fs = std::filesystem;
    // The pack is made by the build, so it is looked for in the binary directory, and the test is
    // skipped where it is absent.
    const fs::path pack = fs::path(WAVELORN_BINARY_DIR) / "assets";
    if (!fs::exists(pack / "res/anim/items.xml")) GTEST_SKIP() << "the asset pack is not built";
    Round r(kScreen, 11, kNewYear, pack.string());
    for (const std::string& name : creatureNames()) {
        const ItemsInfoList& list = r.game().catalogue();
        // Looked up by name, because the fallback to the first record would otherwise hide a
        // creature that has none.
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const ItemsInfo& i) { return i.name == name; }))
            << name;
    }
    int popped = 0;
    for (int frame = 1; frame <= 38 * 60; ++frame) {
        if (frame % 18 == 0 && r.game().touchEnabled()) {
            // From newest to oldest, so the tap aims at the last launched bubble whose centre is
            // already on screen; those still rising below the edge are passed over.
            for (auto it = r.bubbles().rbegin(); it != r.bubbles().rend(); ++it) {
                const Vec2 p = (*it)->position();
                if (p.y > 0 && p.y < 720) {
                    r.h.game.stage().touchDown(p);
                    r.h.game.stage().touchUp(p);
                    ++popped;
                    break;
                }
            }
        }
        r.h.game.stepFrames(1);
    }
    EXPECT_GT(popped, 60);
    EXPECT_NE(r.game().childWithTag(BubbleGameScene::kDialogShadeTag), nullptr);
    // Each missing file is reported with its own trace line, so one run names them all.
    for (const auto& line : r.h.game.lines("missing"))
        ADD_FAILURE() << line.dump();
}

}  // namespace
}  // namespace wl
