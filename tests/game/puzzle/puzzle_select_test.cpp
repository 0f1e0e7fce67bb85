// The creature puzzle chooser: its 21 bubble cards with their creatures, the card it opens with, the
// way into a puzzle and back out, and the air bubbles on and behind the strip.

#include <gtest/gtest.h>

#include "engine/animation/skeleton.h"
#include "game/creatures/creature_names.h"
#include "game/creatures/items_info.h"
#include "puzzle_fixture.h"

namespace wl::test {
namespace {

// Each test builds its own PuzzleHarness, runs the chooser scene and then reads the node tree back
// by tag, name or z order. Most checks go through strip(), the node that carries the cards and
// whose x is the scroll position. Tests that touch or press something step the game clock
// afterwards and then look at the sounds, the settings or the name of the screen now showing. A
// creature number has to be stored before the scene is created, since it decides where the strip
// starts.
constexpr Size kScreen{1024, 768};

// Card i lies at 512 + 512 i within the strip, so an x of -512 i brings it to the middle of the
// screen: for card 7, 4096 - 3584 = 512.
Ref<Node> strip(const PuzzleHarness& h) {
    return h.layer()->childWithTag(PuzzleSelectScene::kStripTag);
}

TEST(PuzzleSelect, TwentyOneBubblesEachHoldingItsCreature) {
    PuzzleHarness h;
    h.run(PuzzleSelectScene::createScene());
    ASSERT_EQ(h.screen(), "PuzzleSelectScene");
    EXPECT_TRUE(h.chooser().ready());
    EXPECT_TRUE(h.host.calls().empty()) << "no screen event, no ad";
    Ref<Node> cards = strip(h);
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->x(), 0.0f) << "first visit: the crab in the middle";
    const ItemsInfoList& catalogue = h.chooser().catalogue();
    ASSERT_FALSE(catalogue.empty());

    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(creatureName(i));
        Ref<Node> card = cards->childWithTag(100 + i);
        ASSERT_NE(card, nullptr);
        // The three bubble sizes repeat along the strip: cards 0, 3, 6 share one side length, and
        // card 20 takes style 2.
        const int style = i % 3;
        EXPECT_EQ(card->contentSize(), Size(bubbleSide(style), bubbleSide(style)));
        EXPECT_EQ(card->zOrder(), 1);
        EXPECT_EQ(card->opacity(), 100);
        EXPECT_EQ(card->position(), Vec2(kScreen.width / 2 + static_cast<float>(i) * kScreen.width / 2,
                                         0.48f * kScreen.height));

        // Without a record of its own (the dolphin, the submarine, ...) a creature takes the first one.
        Ref<Skeleton> animal = std::dynamic_pointer_cast<Skeleton>(card->childWithName("item"));
        ASSERT_NE(animal, nullptr);
        EXPECT_FALSE(animal->empty());
        EXPECT_EQ(animal->zOrder(), PuzzleSelectScene::kCreatureZ);
        EXPECT_EQ(animal->rotationY(), 0.0f) << "never mirrored";
        // The index goes straight into the list, so the lookup has to give a valid one for
        // creatures without a record as well.
        const ItemsInfo& info = catalogue[static_cast<size_t>(findItemsInfo(catalogue, creatureName(i)))];
        const ItemsFraming framing = frameItems(info, card->contentSize());
        EXPECT_FLOAT_EQ(animal->scale(), framing.scale);
        EXPECT_EQ(animal->position(), framing.position);
        EXPECT_EQ(animal->animation().current(0), info.anim.front());

        // The two layers are recognised by z order alone. Counting them matters because the
        // opacity checks inside the loop would pass unnoticed on a card that lacked the layer.
        int fronts = 0, overlays = 0;
        for (const Ref<Node>& child : card->children()) {
            if (child->zOrder() == PuzzleSelectScene::kFrontCopyZ) {
                ++fronts;
                EXPECT_EQ(child->opacity(), 80);
            } else if (child->zOrder() == PuzzleSelectScene::kOverlayZ) {
                ++overlays;
                EXPECT_EQ(child->opacity(), 200);
                EXPECT_EQ(child->runningActions(), 1u) << "turning forever";
            }
        }
        EXPECT_EQ(fronts, 1);
        EXPECT_EQ(overlays, 1);
    }
    // The card tags run from 100 to 120, so 121 would be a twenty-second card.
    EXPECT_EQ(cards->childWithTag(121), nullptr);

    // The foreground sits 0.05 of the height below the background, in front of the strip.
    Ref<Node> back, front;
    for (const Ref<Node>& child : h.layer()->children()) {
        if (child->zOrder() == 0) back = child;
        if (child->zOrder() == 100) front = child;
    }
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->scaleX(), back->scaleX());
    EXPECT_EQ(front->scaleY(), back->scaleY());
    // 0.05 of 768 is 38.4 points.
    EXPECT_NEAR(front->y(), back->y() - 0.05f * kScreen.height, 1e-3);
}

TEST(PuzzleSelect, OpensWithTheStoredCreatureInTheMiddle) {
    // Stored numbers 0 to 20 name a card, so 20 starts the strip at -10240. Beyond either end (21,
    // 57, -3) the strip starts at 0, with the first card in the middle.
    struct Case {
        int stored;
        float stripX;
    } cases[] = {{7, -7 * kScreen.width / 2}, {20, -10 * kScreen.width}, {21, 0}, {57, 0}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PuzzleHarness h;
        h.game.settings().setInt("curr_puzzle_select", c.stored);
        h.run(PuzzleSelectScene::createScene());
        EXPECT_NEAR(strip(h)->x(), c.stripX, 1e-3);
    }
}

TEST(PuzzleSelect, ATappedBubbleOpensItsPuzzleAndStopsTheAirBubbles) {
    // Creature 7 opens in the middle, so the tap at half the width further down lands on its
    // bubble.
    PuzzleHarness h(7);
    h.run(PuzzleSelectScene::createScene());
    h.game.stepFrames(20);
    // The corner button shares z order 15 with the air bubbles, so it is left out by its tag.
    auto ambient = [&] {
        int n = 0;
        for (const Ref<Node>& child : h.layer()->children())
            if (child->zOrder() == 15 && child->tag() != PuzzleSelectScene::kCornerTag) ++n;
        return n;
    };
    const int before = ambient();
    EXPECT_GT(before, 10);
    int twins = 0;
    // Cards carry tags from 100 up; a tag below 100 keeps them out of this count.
    for (const Ref<Node>& child : strip(h)->children())
        if (child->zOrder() == 100 && child->tag() < 100) ++twins;
    EXPECT_GT(twins, 0) << "twins ride on the strip";

    h.game.tap(kScreen.width / 2, 0.48f * kScreen.height);
    EXPECT_EQ(h.played(), std::vector<std::string>{"res/effect/tap_particle.mp3"});
    // The count is taken right after the tap and again 0.4 s later; an equal number shows that
    // bubbles are no longer being added.
    const int atTap = ambient();
    h.game.stepSeconds(0.4f);
    EXPECT_EQ(ambient(), atTap);
    EXPECT_EQ(h.game.settings().getInt("curr_puzzle_select", -1), 7);
    // Together with the 0.4 s above, 1.2 s are stepped between the tap and the check of the new
    // screen.
    h.game.stepSeconds(0.2f);
    h.game.stepSeconds(0.6f);
    ASSERT_EQ(h.screen(), "PuzzleGameScene");
    EXPECT_EQ(h.puzzle().selected(), 7);
}

TEST(PuzzleSelect, MenuButtonAndBackKeyLeadToTheActivityChooser) {
    for (bool useBack : {false, true}) {
        SCOPED_TRACE(useBack ? "back key" : "menu button");
        PuzzleHarness h;
        h.run(PuzzleSelectScene::createScene());
        Ref<Node> menu = h.layer()->childWithTag(PuzzleSelectScene::kCornerTag);
        ASSERT_NE(menu, nullptr);
        EXPECT_NEAR(menu->boundingBox().size.height, 0.1f * kScreen.height, 1e-3);
        if (useBack) {
            h.game.back();
        } else {
            h.game.tap(menu->position());
        }
        // Comparing the whole list also proves that the sound played once and that no other sound
        // came with it.
        EXPECT_EQ(h.played(), std::vector<std::string>{"res/snd/button.mp3"});
        h.game.stepSeconds(0.6f);
        EXPECT_EQ(h.screen(), "GameSelectScene");
    }
}

TEST(PuzzleSelect, DraggedPastAnEndTheStripGlidesBackToThatEnd) {
    // Both drags move 1228.8 points outwards from a strip already at its end: right from 0, left
    // from -10240, which is 20 cards times 512 points.
    struct Case {
        int stored;
        float by, restX;
    } cases[] = {{0, 1.2f * kScreen.width, 0}, {20, -1.2f * kScreen.width, -10 * kScreen.width}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PuzzleHarness h(c.stored);
        h.run(PuzzleSelectScene::createScene());
        h.game.drag({500, 200}, {500 + c.by, 200}, 0.5f);
        // Two seconds give the glide time to finish; the half point of tolerance allows for where
        // it settles.
        h.game.stepSeconds(2.0f);
        EXPECT_NEAR(strip(h)->x(), c.restX, 0.5);
    }
}

}  // namespace
}  // namespace wl::test
