// The card strip driven as a child would: drags, flicks, rests and taps on four plain cards.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene.h"
#include "game/kit/card_strip.h"
#include "support/harness.h"

namespace wl {
namespace {

constexpr float kW = 1280, kH = 720;
constexpr Size kCard{400, 300};  // base scale: min(0.55*1280/400, 0.65*720/300) = 1.56

struct StripFixture {
    test::GameHarness game{{Size{kW, kH}}};
    Ref<CardStrip> strip;
    std::vector<int> chosen;

    explicit StripFixture(int stored = -100) {
        if (stored != -100) game.settings().setInt("curr_test_select", stored);
        CardStripDesc desc;
        desc.count = 4;
        desc.storedKey = "curr_test_select";
        desc.makeCard = [](int) {
            Ref<Node> card = Node::create();
            card->setContentSize(kCard);
            card->setAnchor({0.5f, 0.5f});
            return card;
        };
        desc.choose = [this](int i) { chosen.push_back(i); };
        strip = CardStrip::create({kW, kH}, desc);
        Ref<Scene> scene = Scene::create("StripScene");
        scene->addChild(strip, kCardStripZ);
        strip->build();
        game.stage().runScene(scene);
        game.stepFrames(1);
    }
    Ref<Node> card(int i) const { return strip->childWithTag(kFirstCardTag + i); }
    // Down at from, moves in equal steps for the frames, up at the end without resting.
    void flick(Vec2 from, Vec2 to, int frames) {
        game.stage().touchDown(from);
        game.stepFrames(1);
        for (int i = 1; i <= frames; ++i) {
            game.stage().touchMove(from + (to - from) * (static_cast<float>(i) / frames));
            game.stepFrames(1);
        }
        game.stage().touchUp(to);
        game.stepFrames(1);
    }
};

constexpr float kBase = 1.56f;

TEST(CardStrip, CentresTheStoredCard) {
    struct Case {
        int stored;
        float stripX;
    };
    const Case cases[] = {{-100, 0}, {0, 0}, {2, -1280}, {3, -1920}, {4, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StripFixture f(c.stored);
        EXPECT_FLOAT_EQ(f.strip->x(), c.stripX);
        EXPECT_TRUE(f.strip->ready());
    }
    StripFixture first;
    EXPECT_FLOAT_EQ(first.card(0)->scale(), kBase);
    EXPECT_FLOAT_EQ(first.card(1)->scale(), kBase * 2 / 3);
    EXPECT_FLOAT_EQ(first.card(1)->x(), 640 + 640);
    EXPECT_FLOAT_EQ(first.card(0)->y(), 0.48f * kH);
}

TEST(CardStrip, ReleaseGlidesToTheProjectedCard) {
    // Quick flick: 300 points left in 6 frames, last step -50, projected 500 further: card 1 wins,
    // where the finger let go (-300) would have kept card 0.
    StripFixture flick;
    flick.flick({900, 300}, {600, 300}, 6);
    flick.game.stepSeconds(1);
    EXPECT_NEAR(flick.strip->x(), -640, 0.01);
    EXPECT_TRUE(flick.chosen.empty());

    // The same drag held still for 2 s before lifting: no flick, back to card 0.
    StripFixture rest;
    rest.game.stage().touchDown({900, 300});
    rest.game.stepFrames(1);
    for (int i = 1; i <= 6; ++i) {
        rest.game.stage().touchMove({900.0f - 50.0f * i, 300});
        rest.game.stepFrames(1);
    }
    rest.game.stepSeconds(2.0f);
    rest.game.stage().touchUp({600, 300});
    rest.game.stepFrames(1);
    rest.game.stepSeconds(1);
    EXPECT_NEAR(rest.strip->x(), 0, 0.01);
}

TEST(CardStrip, DraggedFarPastAnEndGlidesBackToThatEnd) {
    StripFixture right;
    right.game.drag({100, 300}, {1700, 300}, 1.0f);  // strip at +1600: no card within a width
    right.game.stepSeconds(2);
    EXPECT_NEAR(right.strip->x(), 0, 0.01);

    StripFixture left(3);
    left.game.drag({1700, 300}, {100, 300}, 1.0f);  // strip at -3520
    left.game.stepSeconds(2);
    EXPECT_NEAR(left.strip->x(), -1920, 0.01);
}

TEST(CardStrip, TapSqueezesAndChoosesHalfASecondLater) {
    StripFixture f(1);
    Ref<Node> card = f.card(1);
    // Moves 8 points in X and 60 in Y: still a tap.
    f.flick({640, 330}, {648, 390}, 4);
    float atTap = card->scale();
    EXPECT_FLOAT_EQ(atTap, kBase * (1 - 8.0f / 1920));  // the finger carried the strip 8 points
    f.game.stepSeconds(0.3f);
    EXPECT_NEAR(card->scale(), 0.8f * atTap, 0.02);
    EXPECT_TRUE(f.chosen.empty());
    f.game.stepSeconds(0.3f);
    EXPECT_EQ(f.chosen, std::vector<int>{1});
    EXPECT_NEAR(card->scale(), atTap, 1e-4);
    EXPECT_FLOAT_EQ(f.strip->x(), -632);  // no glide after a tap
}

TEST(CardStrip, NewTouchCancelsThePendingChoiceAndScalesStayFrozen) {
    StripFixture f;
    f.game.tap(640, 330);
    f.game.stepSeconds(0.2f);
    f.game.stage().touchDown({200, 300});
    f.game.stepFrames(1);
    f.game.stepSeconds(1.0f);
    EXPECT_TRUE(f.chosen.empty());
    float frozen = f.card(1)->scale();
    f.game.stage().touchMove({100, 300});
    f.game.stepFrames(1);
    f.game.stage().touchUp({100, 300});
    f.game.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(f.card(1)->scale(), frozen);
}

TEST(CardStrip, TapBesideEveryCardGlides) {
    StripFixture f;
    f.game.tap(640, 40);  // below the card: no hit, so the strip glides (and stays on card 0)
    f.game.stepSeconds(1);
    EXPECT_TRUE(f.chosen.empty());
    EXPECT_FLOAT_EQ(f.strip->x(), 0);
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// A child's tap wobbles a little; a finger that travels ten points sideways is dragging the strip.
TEST(CardStrip, ATouchIsATapOnlyBelowTenPointsOfSidewaysTravel) {
    struct Case {
        float travel;  // points in X between down and up
        bool chooses;
    };
    for (const Case c : {Case{0, true}, Case{9.5f, true}, Case{10, false}, Case{14, false}}) {
        StripFixture f(1);
        f.flick({640, 330}, {640 + c.travel, 330}, 4);
        f.game.stepSeconds(0.6f);
        EXPECT_EQ(f.chosen, c.chooses ? std::vector<int>{1} : std::vector<int>{}) << c.travel;
    }
}

}  // namespace
}  // namespace wl
