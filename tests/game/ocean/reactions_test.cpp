// Every creature's reaction against its timeline: the sounds and when they start, when its busy flag
// clears, where the fish and the creature are at chosen moments, and what is back at idle at the end.
// Times are seconds from the frame in which the reaction began.

#include "tests/game/ocean/ocean_fixture.h"

#include <functional>

#include "engine/graphics/button.h"
#include "engine/graphics/image.h"

namespace wl {
namespace {

// One frame in seconds. Moments such as 3.0f + kFrame leave a frame for the last step of a move to
// land, and the 1.5-frame tolerances let a flag clear one frame early or late.
constexpr float kFrame = test::kFrameDt;

bool hasChild(const Node& parent, int tag) {
    return parent.childWithTag(tag) != nullptr;
}

// The tests set the fish and the view, start a reaction with begin() or beginWhen(), check moments
// through runFor(), then compare the flag's clearing time and the sounds. These helpers find nodes
// by what they show or where they sit in the world.
class ReactionTest : public OceanTest {
  protected:
    // The whale's mouth: the middle of the area that both whales' tests share.
    Vec2 whaleMouth(int tag) {
        // The point lies just outside the box, left of its lower left corner by a 24th of the
        // width: for a box 480 wide at x 600 it is x 580, level with the bottom edge.
        const Rect b = node(tag)->boundingBox();
        return {b.origin.x - b.size.width / 24, b.origin.y};
    }

    // World children at z-order z other than the fish.
    std::vector<Node*> others(int z) {
        // The pointers are borrowed: the world keeps ownership, so use the list at once and do not
        // hold it across frames in which a child may be removed.
        std::vector<Node*> out;
        for (const Ref<Node>& child : world().children()) {
            if (child->zOrder() == z && child->tag() != GamePlayScene::kFishTag) out.push_back(child.get());
        }
        return out;
    }

    // Parts are recognised by their picture and not by tag. Both head pictures are listed, so the
    // head is found whichever of the two it shows at the time.
    std::vector<Node*> turtleParts() {
        std::vector<Node*> out;
        for (const Ref<Node>& child : world().children()) {
            for (const char* frame : {"turtle_head.png", "turtle_head2.png", "turtle_first_leg.png",
                                      "turtle_after_leg.png", "turtle_tail.png"}) {
                if (shows(*child, frame)) out.push_back(child.get());
            }
        }
        return out;
    }
};

TEST_F(ReactionTest, WhalesLungeAndTheOneOnTheFishsSideSpoutsIt) {
    struct Case {
        const char* name;
        int spouter;
        bool byArrival;  // reach whale 2's mouth by swimming, or start with the fish resting in column 1
    };
    for (const Case& c : {Case{"whale 1, fish in the first column", GamePlayScene::kWhale1Tag, false},
                          Case{"whale 2, reached in the fifth column", GamePlayScene::kWhale2Tag, true}}) {
        SCOPED_TRACE(c.name);
        // Each case opens the scene anew, so the z-orders and positions left by the first case
        // cannot decide the second.
        open({1024, 768});
        const Vec2 mouth = whaleMouth(c.spouter);
        if (c.byArrival) {
            // Ten points short of the mouth, so the fish has to swim and the reaction comes from
            // its arrival; the wait below fails the test if the whale flag does not go up.
            placeFish(mouth - Vec2{10, 0});
            scene().setFishTarget(mouth);
            ASSERT_TRUE(beginWhen([&] { return scene().busy().whale; }));
        } else {
            // A fish at rest runs no hit tests, so here the reaction is called directly.
            placeFish(mouth);
            begin([&] { scene().whaleAnimation(); });
        }
        Ref<Node> spouter = node(c.spouter);
        // The fish is hidden at 1.0, out again by 2.1 at 90 degrees, and turned to 270 by 2.5. The
        // run goes on to 4.2, past the clearing of the flag, because the whales and the speed mode
        // settle later than the flag.
        runFor(4.2f, {
                         {0.1f,
                          [&] {
                              EXPECT_EQ(node(GamePlayScene::kWhale1Tag)->zOrder(), 100);
                              EXPECT_EQ(node(GamePlayScene::kWhale2Tag)->zOrder(), 100);
                          }},
                         {1.0f, [&] { EXPECT_FALSE(fish().visible()); }},
                         {2.1f,
                          [&] {
                              EXPECT_TRUE(fish().visible());
                              EXPECT_FLOAT_EQ(fish().rotation(), 90);
                              const Rect b = spouter->boundingBox();
                              EXPECT_GE(fish().x(), b.minX());
                              EXPECT_LE(fish().x(), b.maxX());
                          }},
                         {2.5f, [&] { EXPECT_FLOAT_EQ(fish().rotation(), 270); }},
                         {3.0f, [&] { EXPECT_TRUE(scene().busy().whale); }},
                         {3.15f,
                          [&] {
                              EXPECT_FALSE(scene().busy().whale);
                              // The flag clears first: the fast speed mode is still on at this
                              // moment and is back to 1 only by the end of the run.
                              EXPECT_FLOAT_EQ(scene().speedMode(), 1000.65f);
                          }},
                     });
        // Both whales sound, whichever of them spouts, so each sound is expected twice at the same
        // time.
        expectSounds({{"res/snd/whale1.wav", 0},
                      {"res/snd/whale1.wav", 0},
                      {"res/snd/whale2.wav", 1.6f},
                      {"res/snd/whale2.wav", 1.6f}});
        // Home again, rocking and bobbing, and above the other creatures from now on.
        EXPECT_FLOAT_EQ(scene().speedMode(), 1.0f);
        for (int tag : {GamePlayScene::kWhale1Tag, GamePlayScene::kWhale2Tag}) {
            Ref<Node> whale = node(tag);
            EXPECT_EQ(whale->zOrder(), 3);
            // At least two running actions means that the rocking and the bobbing have both been
            // started again.
            EXPECT_GE(whale->runningActions(), 2u);
            // The whales' homes are four screen widths apart: with W() at 1024, whale 1 belongs at
            // 600 and the next tag at 600 + 4096 = 4696.
            EXPECT_NEAR(whale->x(), 600 + (tag - GamePlayScene::kWhale1Tag) * 4 * W(), 0.5f);
            // The bobbing goes on during the check, so y may be off by a twentieth of the height,
            // 38.4 points at 768.
            EXPECT_NEAR(whale->y(), 2500, H() / 20);
        }
    }
}

TEST_F(ReactionTest, SharkChasesTheFleeingFishShowsItsStarAndComesBackHome) {
    placeFish({2000, 2700});
    begin([&] { scene().sharkAnimation(); });
    Ref<Node> shark = node(GamePlayScene::kSharkTag);
    Ref<Node> head = shark->childWithTag(123);
    const float b = shark->boundingBox().size.width;
    // The refuge depends on the shark's width: a shark 600 wide gives x 1400 - 200 = 1200. The
    // fish must already be heading there when the reaction has just begun.
    const Vec2 flee = {1400 - b / 3, 2450};
    EXPECT_EQ(scene().fishTarget(), flee);
    EXPECT_FLOAT_EQ(scene().speedMode(), 1000.25f);
    runFor(4.2f, {
                     {0.1f,
                      [&] {
                          // The finger goes down while the fish flees and is checked 0.2 seconds
                          // later, which leaves frames in which a wrongly accepted touch would
                          // show.
                          h().stage().touchDown({100, 600});
                      }},
                     {0.3f,
                      [&] {
                          // The finger does not redirect the fleeing fish.
                          EXPECT_EQ(scene().fishTarget(), flee);
                          // (-1, -1) stands for no touch, so the finger is not even remembered for
                          // later.
                          EXPECT_EQ(scene().touchPoint(), Vec2(-1, -1));
                          h().stage().touchUp({100, 600});
                      }},
                     {1.0f,
                      [&] {
                          // The star hangs on the shark under tag 124 only while the reaction
                          // runs; at 3.05 the same tag must be gone.
                          Ref<Node> star = shark->childWithTag(124);
                          ASSERT_NE(star, nullptr);
                          EXPECT_EQ(star->zOrder(), 2);
                          EXPECT_TRUE(shows(*head, "shark_head2.png"));
                          EXPECT_EQ(fish().position(), flee);  // four heights a second: there already
                      }},
                     {2.9f, [&] { EXPECT_TRUE(scene().busy().shark); }},
                     {3.05f,
                      [&] {
                          EXPECT_FALSE(scene().busy().shark);
                          EXPECT_FALSE(hasChild(*shark, 124));
                          // Compared without tolerance: the shark has to end exactly at its home,
                          // not near it.
                          EXPECT_EQ(shark->position(), Vec2(2500, 2800));
                          EXPECT_TRUE(shows(*head, "shark_head1.png"));
                          EXPECT_FLOAT_EQ(scene().speedMode(), 1.0f);
                      }},
                 });
    expectSounds({{"res/snd/shark.wav", 0}});
    EXPECT_EQ(shark->opacity(), 255);
    // The head is a node of its own, so its opacity is checked apart from the body's.
    EXPECT_EQ(head->opacity(), 255);
}

TEST_F(ReactionTest, EitherLobsterSnapsBothPairsOfClawsWithOneSound) {
    const Vec2 lobster2 = node(GamePlayScene::kLobster2Tag)->position();
    placeFish(lobster2 - Vec2{30, 0});
    // The target lies 60 points past the lobster and the start 30 before it, so the fish swims
    // across the lobster's position. Only lobster 2 is met, yet both must snap.
    scene().setFishTarget(lobster2 + Vec2{60, 0});
    ASSERT_TRUE(beginWhen([&] { return scene().busy().lobster; }));
    auto claws = [&](const char* left, const char* right) {
        for (int tag : {GamePlayScene::kLobster1Tag, GamePlayScene::kLobster2Tag}) {
            SCOPED_TRACE(tag);
            EXPECT_TRUE(shows(*node(tag)->childWithTag(123), left));
            EXPECT_TRUE(shows(*node(tag)->childWithTag(124), right));
        }
    };
    runFor(0.3f, {{0.1f, [&] { claws("lobster_claw_left2.png", "lobster_claw_right2.png"); }}});
    // The time returned counts from the start of the reaction, not from this call: 0.3 seconds
    // have already run and 0.4 is the expected total.
    EXPECT_NEAR(timeUntilClear([&] { return scene().busy().lobster; }, 1), 0.4f, 1.5f * kFrame);
    claws("lobster_claw_left1.png", "lobster_claw_right1.png");
    expectSounds({{"res/snd/lobster.wav", 0}});
}

TEST_F(ReactionTest, CuttlefishFeedsTheDecoyEightBitesLeftHandFirst) {
    const Vec2 start = {3 * W() + 395, 335};  // inside the cuttlefish's area
    placeFish(start);
    // Facing right is set on purpose: the checks at the end can then tell a restored heading from
    // the unflipped, unrotated one.
    fishSprite().setFlipY(true);
    fish().setRotation(180);
    begin([&] { scene().cuttleAnimation(); });
    Ref<Node> cuttle = node(GamePlayScene::kCuttleTag);
    ASSERT_EQ(cuttle->childCount(), 2u);
    Node* left = nullptr;
    Node* right = nullptr;
    for (const Ref<Node>& hand : cuttle->children()) {
        // Both hands are drawn behind the body. They are told apart by their food: the one holding
        // piece 11 is the left, and the asserts below fail if either was not found.
        EXPECT_EQ(hand->zOrder(), -1);
        (hasChild(*hand, 11) ? left : right) = hand.get();
    }
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Counts the pieces still on a hand, as each tag found adds 1. The left hand starts with 11 to
    // 14 and the right with 15 to 18.
    auto pieces = [](const Node& hand, int from, int to) {
        int n = 0;
        for (int tag = from; tag <= to; ++tag)
            n += hasChild(hand, tag);
        return n;
    };
    EXPECT_EQ(pieces(*left, 11, 14), 4);
    EXPECT_EQ(pieces(*right, 15, 18), 4);
    Vec2 decoyEnd;
    // Bites fall at 2.7 + 0.7k seconds. At 3.0 one piece is gone; the fourth goes at 4.8, so the
    // left hand is empty at 5.0; the fifth goes at 5.5 from the right hand; the eighth goes at
    // 7.6, so at 8.0 both are empty.
    runFor(8.5f, {
                     {0.1f,
                      [&] {
                          EXPECT_FALSE(fish().visible());
                          // The decoy is the one child at z-order 10 apart from the fish, which is
                          // hidden meanwhile.
                          ASSERT_EQ(others(10).size(), 1u);
                          EXPECT_TRUE(shows(*others(10).front(), "fish_4.png"));
                      }},
                     {3.0f,
                      [&] {
                          EXPECT_EQ(pieces(*left, 11, 14), 3);
                          EXPECT_FALSE(hasChild(*left, 11));
                          EXPECT_EQ(pieces(*right, 15, 18), 4);
                      }},
                     {5.0f,
                      [&] {
                          EXPECT_EQ(pieces(*left, 11, 14), 0);
                          EXPECT_EQ(pieces(*right, 15, 18), 4);
                      }},
                     {5.6f, [&] { EXPECT_FALSE(hasChild(*right, 15)); }},
                     {8.0f,
                      [&] {
                          EXPECT_EQ(pieces(*right, 15, 18), 0);
                          ASSERT_EQ(others(10).size(), 1u);
                          // Kept for the checks after the flag clears, when the decoy is gone.
                          // They compare exactly, so the decoy must have stopped moving by this
                          // moment.
                          decoyEnd = others(10).front()->position();
                      }},
                 });
    EXPECT_NEAR(timeUntilClear([&] { return scene().busy().cuttle; }, 1), 8.6f, 1.5f * kFrame);
    std::vector<TimedSound> expected = {{"res/snd/cuttle.wav", 0}};
    for (int k = 0; k < 8; ++k)
        expected.push_back({"res/snd/food.wav", 2.7f + 0.7f * static_cast<float>(k)});
    expectSounds(expected);
    // The real fish takes the decoy's place, facing as it did before.
    EXPECT_TRUE(fish().visible());
    EXPECT_EQ(fish().position(), decoyEnd);
    // The target has to move along with the fish; with the old target left in place the fish would
    // swim away from where the decoy stopped.
    EXPECT_EQ(scene().fishTarget(), decoyEnd);
    EXPECT_TRUE(fishSprite().flipY());
    EXPECT_FLOAT_EQ(fish().rotation(), 180);
    EXPECT_TRUE(others(10).empty());
    EXPECT_EQ(cuttle->childCount(), 0u);
}

TEST_F(ReactionTest, SubmarineClimbsWithTheViewWhichReturnsExactly) {
    Ref<Node> sub = node(GamePlayScene::kSubmarineTag);
    const Vec2 fishAt = sub->position();
    placeFish(fishAt);
    // A view that is not centred on the fish, though it shows it.
    const Vec2 view = Vec2{W() / 2 - fishAt.x, H() / 2 - fishAt.y} + Vec2{137.3f, -91.7f};
    // A world point p shows on the screen at p + world().position(), so a fish at x 3200 with W()
    // at 1024 gives a view x of 512 - 3200 + 137.3 = -2550.7. The frame and the assert after it
    // make sure that the camera leaves this view alone while the fish rests.
    world().setPosition(view);
    h().stepFrames(1);
    ASSERT_EQ(world().position(), view);
    begin([&] { scene().submarineAnimation(); });
    // The top of the climb is a quarter of the submarine's height below the world's upper edge:
    // with H() at 768 and a height of 400, 3072 - 100 = 2972.
    const float climb = 4 * H() - sub->boundingBox().size.height / 4;
    runFor(6.2f, {
                     {0.6f,
                      [&] {
                          EXPECT_EQ(fish().opacity(), 0);
                          ASSERT_TRUE(hasChild(*sub, 123));
                          EXPECT_EQ(sub->childWithTag(123)->zOrder(), -1);
                      }},
                     {3.0f + kFrame,
                      [&] {
                          // The world is four screens high, so -3 * H() is the highest the view
                          // can go. Only y follows the climb; x stays as it was.
                          EXPECT_NEAR(world().y(), -3 * H(), 0.01f);
                          EXPECT_FLOAT_EQ(world().x(), view.x);
                          EXPECT_NEAR(sub->y(), climb, 0.01f);
                      }},
                     {5.9f, [&] { EXPECT_TRUE(scene().busy().submarine); }},
                     {6.0f + 1.5f * kFrame, [&] { EXPECT_FALSE(scene().busy().submarine); }},
                 });
    expectSounds(
        {{"res/snd/submarine1.wav", 1}, {"res/snd/submarine2.wav", 3}, {"res/snd/submarine3.wav", 4.5f}});
    // No tolerance here, and the offset has fractions: a return added up from small float steps
    // could miss the starting view and fail.
    EXPECT_EQ(world().position(), view);
    EXPECT_EQ(fish().position(), fishAt);
    EXPECT_EQ(fish().opacity(), 255);
    EXPECT_FALSE(hasChild(*sub, 123));
    EXPECT_GE(sub->runningActions(), 2u);
    EXPECT_NEAR(sub->x(), 3200, 0.01f);
}

TEST_F(ReactionTest, EelCoversTheWholeScreenHomeButtonIncluded) {
    placeFish({3750, 1470});
    begin([&] { scene().eelAnimation(); });
    Ref<Button> home;
    Ref<Node> overlay;
    // The overlay is looked for among the scene's own children, not the world's, since it has to
    // cover the home button too. It is the child at z-order 100.
    for (const Ref<Node>& child : scene().children()) {
        if (auto button = std::dynamic_pointer_cast<Button>(child)) home = button;
        if (child->zOrder() == 100) overlay = child;
    }
    ASSERT_NE(home, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->childCount(), 2u);
    runFor(5.1f, {
                     {2.0f,
                      [&] {
                          // Under the eel the button is not seen at all.
                          const int x = static_cast<int>(home->x()), y = static_cast<int>(H() - home->y());
                          // The button's pixel is read with the button shown and then hidden;
                          // equal values mean that something opaque lies over it. Image rows count
                          // down from the top while node y counts up, hence H() - y: a button at y
                          // 700 is read in row 68.
                          const uint32_t shown = h().snapshot().pixel(x, y);
                          home->setVisible(false);
                          const uint32_t without = h().snapshot().pixel(x, y);
                          home->setVisible(true);
                          EXPECT_EQ(shown, without);
                          EXPECT_EQ(fish().opacity(), 0);
                      }},
                     {4.9f, [&] { EXPECT_TRUE(scene().busy().eel); }},
                 });
    EXPECT_FALSE(scene().busy().eel);
    // The reference held here keeps the overlay alive after the reaction, so its missing parent
    // can be read to show that it was taken off the scene.
    EXPECT_EQ(overlay->parent(), nullptr);
    expectSounds({{"res/snd/eel.wav", 1}, {"res/snd/eel.wav", 2}, {"res/snd/eel.wav", 3}});
    // The fish is checked a second after the flag has cleared, not at once: it need not be fully
    // opaque the moment the eel is gone.
    runFor(1.0f);
    EXPECT_EQ(fish().opacity(), 255);
}

TEST_F(ReactionTest, JellyfishPulsesRisesByItsHeightAndDriftsHome) {
    Ref<Node> jelly = node(GamePlayScene::kJellyfishTag);
    const float rise = jelly->boundingBox().size.height;
    // The 40 points separate two rules: the rise is measured from wherever the jellyfish is, while
    // the way back ends at its fixed home, (1600, 1900), and not at this shifted start.
    jelly->setPosition(jelly->position() + Vec2{0, 40});  // from wherever it is
    const Vec2 from = jelly->position();
    begin([&] { scene().jellyfishAnimation(); });
    runFor(2.8f, {{0.15f, [&] { EXPECT_TRUE(shows(*jelly, "jellyfish_2.png")); }},
                  {1.4f + kFrame, [&] { EXPECT_NEAR(jelly->y(), from.y + rise, 0.01f); }}});
    EXPECT_NEAR(timeUntilClear([&] { return scene().busy().jellyfish; }, 1), 2.9f, 1.5f * kFrame);
    expectSounds({{"res/snd/jellyfish.wav", 0}, {"res/snd/jellyfish.wav", 1.4f}});
    EXPECT_NEAR(jelly->x(), 1600, 0.01f);
    EXPECT_NEAR(jelly->y(), 1900, 0.01f);
    EXPECT_TRUE(shows(*jelly, "jellyfish_1.png"));
}

TEST_F(ReactionTest, EachStarfishAndMusselPlaysItsOwnSound) {
    // Each reaction runs until its flag clears before the next begins, and every begin() is
    // followed by a check for that one sound alone.
    for (int i = 0; i < GamePlayScene::kShells; ++i) {
        SCOPED_TRACE(i);
        // Sound files are numbered from 1 and the nodes from 0, so index 0 plays star1.wav and
        // mussel1.wav.
        const std::string n = std::to_string(i + 1);
        Ref<Node> star = node(GamePlayScene::kStarfishTag + i);
        begin([&] { scene().starfishAnimation(i); });
        runFor(0.3f + kFrame, {{0.3f, [&] { EXPECT_NEAR(star->rotation(), 60, 0.01f); }}});
        EXPECT_NEAR(timeUntilClear([&] { return scene().busy().starfish[i]; }, 2), 1.2f, 1.5f * kFrame);
        expectSounds({{"res/snd/star" + n + ".wav", 0}});
        EXPECT_FLOAT_EQ(star->rotation(), 0);
        EXPECT_TRUE(shows(*star, "starfish_1.png"));

        Ref<Node> mussel = node(GamePlayScene::kMusselTag + i);
        // Mussels come in two looks: even indices use pictures 11 and 12, odd ones 21 and 22, with
        // the second of each pair shown during the reaction.
        const bool even = i % 2 == 0;
        begin([&] { scene().musselAnimation(i); });
        runFor(0.25f,
               {{0.25f, [&] { EXPECT_TRUE(shows(*mussel, even ? "mussel_12.png" : "mussel_22.png")); }}});
        EXPECT_NEAR(timeUntilClear([&] { return scene().busy().mussel[i]; }, 2), 1.0f, 1.5f * kFrame);
        expectSounds({{"res/snd/mussel" + n + ".wav", 0}});
        EXPECT_TRUE(shows(*mussel, even ? "mussel_11.png" : "mussel_21.png"));
    }
}

TEST_F(ReactionTest, OctopusRisesFromBehindTheRockAndSinksBack) {
    Ref<Node> octopus = node(GamePlayScene::kOctopusTag);
    const float y0 = octopus->y(), height = octopus->boundingBox().size.height;
    begin([&] { scene().octopusAnimation(); });
    // It rises by 0.8 of its height, 160 points for one 200 high, within the first second. At 2.0
    // either of two pictures is accepted; picture 3 is the one it must show again at rest.
    runFor(
        3.9f,
        {{1.0f + kFrame / 2, [&] { EXPECT_NEAR(octopus->y(), y0 + 0.8f * height, 0.01f); }},
         {2.0f, [&] { EXPECT_TRUE(shows(*octopus, "octopus_1.png") || shows(*octopus, "octopus_2.png")); }}});
    EXPECT_NEAR(timeUntilClear([&] { return scene().busy().octopus; }, 1), 4.0f, 1.5f * kFrame);
    expectSounds({{"res/snd/cuttle.wav", 0}, {"res/snd/octopus.wav", 1}});
    EXPECT_NEAR(octopus->y(), y0, 0.01f);
    EXPECT_TRUE(shows(*octopus, "octopus_3.png"));
}

TEST_F(ReactionTest, SeahorseDartsOnATapAndIgnoresTapsUntilItIsBack) {
    Ref<Node> seahorse = node(GamePlayScene::kSeahorseTag);
    // 300 points to the side is less than half a 1024-wide screen, so with the view on the fish
    // the seahorse can still be tapped.
    placeFish(seahorse->position() + Vec2{-300, 0});
    auto tapSeahorse = [&] {
        // Adding the world's position turns the seahorse's place into a screen point. It is worked
        // out anew at each tap, as both may have moved.
        h().stage().touchDown(seahorse->position() + world().position());
        h().stage().touchUp(seahorse->position() + world().position());
    };
    begin(tapSeahorse);
    runFor(2.1f, {{1.0f, tapSeahorse}, {1.9f, [&] { EXPECT_TRUE(scene().busy().seahorse); }}});
    EXPECT_FALSE(scene().busy().seahorse);
    // One sound although it was tapped twice: the tap at 1.0 came while the flag was up. It starts
    // at one frame, not 0, because a tap is answered in the next frame while a direct call acts at
    // once.
    expectSounds({{"res/snd/seahorse.wav", kFrame}});
    // Its idle rocking and bobbing went on all along.
    EXPECT_GE(seahorse->runningActions(), 2u);
    mark();
    tapSeahorse();
    h().stepFrames(1);
    EXPECT_TRUE(scene().busy().seahorse);
}

TEST_F(ReactionTest, TurtlePartsSlideOutFromUnderTheShellAndBack) {
    Ref<Node> turtle = node(GamePlayScene::kTurtleTag);
    // Taken before the reaction starts, so the later checks use the resting shell whatever the
    // turtle does meanwhile.
    const Rect shell = turtle->boundingBox();
    begin([&] { scene().turtleAnimation(); });
    auto underShell = [&] {
        // Used both before the parts slide out and after they return: all four exist, are drawn
        // below the shell and have their positions inside its box.
        const std::vector<Node*> parts = turtleParts();
        ASSERT_EQ(parts.size(), 4u);
        for (Node* part : parts) {
            EXPECT_LT(part->zOrder(), turtle->zOrder());
            EXPECT_TRUE(shell.contains(part->position()));
        }
    };
    runFor(9.5f, {
                     {1.0f, [&] { EXPECT_TRUE(turtleParts().empty()); }},
                     {2.5f + kFrame, underShell},
                     {5.0f,
                      [&] {
                          // The head is out at the shell's left edge, wobbling.
                          Node* head = nullptr;
                          for (Node* part : turtleParts()) {
                              if (shows(*part, "turtle_head.png")) head = part;
                          }
                          ASSERT_NE(head, nullptr);
                          const float s = turtle->scale();
                          // contentSize() is unscaled, so both terms take the scale. A shell 400
                          // wide at scale 0.5 and x 1000 puts the head at 1000 - 100 + 3 = 903.
                          EXPECT_NEAR(head->x(), turtle->x() - turtle->contentSize().width * s / 2 + 6 * s,
                                      0.01f);
                          EXPECT_NE(head->rotation(), 0);
                      }},
                     {6.3f, [&] { EXPECT_FALSE(turtleParts().empty()); }},
                     {9.4f, underShell},
                 });
    EXPECT_NEAR(timeUntilClear([&] { return scene().busy().turtle; }, 1), 9.6f, 1.5f * kFrame);
    expectSounds({{"res/snd/cuttle.wav", 0}, {"res/snd/turtle.wav", 3.5f}});
    EXPECT_TRUE(turtleParts().empty());
    EXPECT_FLOAT_EQ(turtle->rotation(), 0);
}

TEST_F(ReactionTest, AReactionWhoseNodeIsMissingClearsItsFlagAndDoesNothing) {
    using Busy = GamePlayScene::BusyFlags;
    // One row per missing node: what to remove, which reaction to start and which flag to read.
    // The fish rows matter because several creatures act on the fish as well as on themselves.
    struct Case {
        const char* name;
        int removedTag;  // on the world layer
        std::function<void(GamePlayScene&)> start;
        std::function<bool(const Busy&)> flag;
    };
    const int fishTag = GamePlayScene::kFishTag;
    const Case cases[] = {
        {"whales without the fish", fishTag, [](GamePlayScene& s) { s.whaleAnimation(); },
         [](const Busy& b) { return b.whale; }},
        {"shark without the fish", fishTag, [](GamePlayScene& s) { s.sharkAnimation(); },
         [](const Busy& b) { return b.shark; }},
        {"cuttlefish without the fish", fishTag, [](GamePlayScene& s) { s.cuttleAnimation(); },
         [](const Busy& b) { return b.cuttle; }},
        {"submarine without the fish", fishTag, [](GamePlayScene& s) { s.submarineAnimation(); },
         [](const Busy& b) { return b.submarine; }},
        {"eel without the fish", fishTag, [](GamePlayScene& s) { s.eelAnimation(); },
         [](const Busy& b) { return b.eel; }},
        {"shark", GamePlayScene::kSharkTag, [](GamePlayScene& s) { s.sharkAnimation(); },
         [](const Busy& b) { return b.shark; }},
        {"cuttlefish", GamePlayScene::kCuttleTag, [](GamePlayScene& s) { s.cuttleAnimation(); },
         [](const Busy& b) { return b.cuttle; }},
        {"submarine", GamePlayScene::kSubmarineTag, [](GamePlayScene& s) { s.submarineAnimation(); },
         [](const Busy& b) { return b.submarine; }},
        {"lobster 2", GamePlayScene::kLobster2Tag, [](GamePlayScene& s) { s.lobsterAnimation(); },
         [](const Busy& b) { return b.lobster; }},
        {"jellyfish", GamePlayScene::kJellyfishTag, [](GamePlayScene& s) { s.jellyfishAnimation(); },
         [](const Busy& b) { return b.jellyfish; }},
        {"starfish 3", GamePlayScene::kStarfishTag + 3, [](GamePlayScene& s) { s.starfishAnimation(3); },
         [](const Busy& b) { return b.starfish[3]; }},
        {"mussel 1", GamePlayScene::kMusselTag + 1, [](GamePlayScene& s) { s.musselAnimation(1); },
         [](const Busy& b) { return b.mussel[1]; }},
        {"octopus", GamePlayScene::kOctopusTag, [](GamePlayScene& s) { s.octopusAnimation(); },
         [](const Busy& b) { return b.octopus; }},
        {"seahorse", GamePlayScene::kSeahorseTag, [](GamePlayScene& s) { s.seahorseAnimation(); },
         [](const Busy& b) { return b.seahorse; }},
        {"turtle", GamePlayScene::kTurtleTag, [](GamePlayScene& s) { s.turtleAnimation(); },
         [](const Busy& b) { return b.turtle; }},
    };
    // All rows share one scene, so each must leave the world as it found it. The reference keeps
    // the node alive while it is detached, and its z-order is noted before removal so that it can
    // go back at the same depth.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken out for this case and put back after it.
        Ref<Node> removed = node(c.removedTag);
        ASSERT_NE(removed, nullptr);
        const int z = removed->zOrder();
        world().removeChild(removed.get());
        c.start(scene());
        // Checked straight after the call, before any frame, and again half a second later. A flag
        // left up would, for the seahorse, mean that taps go unanswered from then on.
        EXPECT_FALSE(c.flag(scene().busy()));
        h().stepSeconds(0.5f);  // the per-frame update copes without the node too
        EXPECT_FALSE(c.flag(scene().busy()));
        world().addChild(removed, z, c.removedTag);
    }
    // The shark finds its head only after its lunge: the flag clears then.
    open({1024, 768});
    // With only the head gone the reaction does start, so the flag is up until 0.5 seconds, and
    // the star, tag 124, must not have been added.
    node(GamePlayScene::kSharkTag)->removeChildWithTag(123);
    begin([&] { scene().sharkAnimation(); });
    EXPECT_NEAR(timeUntilClear([&] { return scene().busy().shark; }, 1), 0.5f, 1.5f * kFrame);
    EXPECT_FALSE(hasChild(*node(GamePlayScene::kSharkTag), 124));
}

TEST_F(ReactionTest, LeavingMidReactionRunsNoCallBackAndReleasesTheScreen) {
    placeFish({3750, 1470});
    // Seven reactions are started together, so that actions are pending on many nodes, including
    // the eel's overlay on the scene itself, when the screen is left.
    begin([&] {
        scene().eelAnimation();
        scene().cuttleAnimation();
        scene().submarineAnimation();
        scene().turtleAnimation();
        scene().sharkAnimation();
        scene().whaleAnimation();
        scene().jellyfishAnimation();
    });
    runFor(1.5f);
    // Weak references watch the scene and its world without keeping them alive; strong ones here
    // would make the expiry checks at the end fail.
    WeakRef<GamePlayScene> gone = ocean();
    WeakRef<Node> gameWorld = ocean()->world()->shared_from_this();
    forgetScene();
    h().back();
    // The fade shows both screens for half a second; then the explorer is gone.
    runFor(0.6f);
    // Counted after the fade. Ten more seconds bring the total to 12.1 since the start, beyond the
    // longest reaction, the turtle's 9.6, so any call back still pending would have had time to
    // play a sound.
    const size_t before = sounds().size();
    runFor(10);
    EXPECT_EQ(sounds().size(), before) << soundList();
    EXPECT_EQ(h().scene()->screenName(), "GameSelectScene");
    // Expiry also shows that no unfinished action still holds the scene or the world through a
    // captured reference.
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(gameWorld.expired());
}

}  // namespace
}  // namespace wl
