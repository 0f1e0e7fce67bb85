/*
 * Plays taps and drags on a button in a running scene, and checks which events its callback gets
 * and which touches reach a layer behind it. The fixture's callback turns each event into a word
 * in one shared list, and the tests compare that list with the sequence they expect. A test that
 * plays several gestures has to clear the list between them or count what has piled up.
 */
#include "engine/graphics/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "support/harness.h"

namespace wl {
namespace {

const std::string kFixtures = WAVELORN_SOURCE_DIR "/tests/fixtures/render";

class ButtonTest : public ::testing::Test {
  protected:
    ButtonTest() : h(desc()) {
        // The sheet goes in before the button is made, because the button takes its picture by
        // frame name.
        h.frames().addSheet("sheet.plist");
        scene = Scene::create("ButtonTest");
        h.stage().runScene(scene);
        // A 16 x 16 button scaled to 64 x 64, centred at (100, 100): it covers 68..132 both ways.
        button = Button::createFromFrame("red.png");
        button->setScale(4);
        button->setPosition(100, 100);
        button->onTouch([this](Button&, ButtonEvent e) { events.push_back(name(e)); });
        scene->addChild(button, 1);
    }
    // Static because it runs in the initializer of h, before the other members exist.
    static test::HarnessDesc desc() {
        test::HarnessDesc d;
        d.assetRoot = kFixtures;
        return d;
    }
    static std::string name(ButtonEvent e) {
        switch (e) {
            case ButtonEvent::Began:
                return "began";
            case ButtonEvent::Moved:
                return "moved";
            case ButtonEvent::Ended:
                return "ended";
            case ButtonEvent::Cancelled:
                return "cancelled";
        }
        return "?";
    }
    // The events without the moves, which only say that a drag went on.
    std::vector<std::string> endsOnly() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e != "moved") out.push_back(e);
        }
        return out;
    }
    // Declared first, so it is built before the scene and button and destroyed after both
    // references are dropped.
    test::GameHarness h;
    Ref<Scene> scene;
    Ref<Button> button;
    std::vector<std::string> events;
};

TEST_F(ButtonTest, EndedWhenLiftedOnItCancelledWhenLiftedElsewhere) {
    using V = std::vector<std::string>;
    // With the button spanning 68..132, a lift at (130, 125) is still on it. A touch that starts
    // at x = 150 misses by 18, and moving to the centre afterwards does not start one.
    const struct {
        const char* what;
        Vec2 from, to;
        V expect;
    } cases[] = {
        {"tap", {100, 100}, {100, 100}, {"began", "ended"}},
        {"drag staying on it", {80, 80}, {130, 125}, {"began", "ended"}},
        {"drag that leaves", {100, 100}, {300, 100}, {"began", "cancelled"}},
        {"begins beside it", {150, 100}, {100, 100}, {}},
    };
    for (const auto& c : cases) {
        events.clear();
        h.drag(c.from, c.to, 0.2f);
        EXPECT_EQ(endsOnly(), c.expect) << c.what;
    }
    events.clear();
    h.drag({100, 100}, {120, 100}, 0.2f);
    // Began and ended account for two events, so more than three means at least two moves.
    EXPECT_GT(events.size(), 3u);  // moves reported along the way
    EXPECT_EQ(events[1], "moved");
}

TEST_F(ButtonTest, ClaimsAndSwallowsTouchesThatBeginOnIt) {
    auto behind = Layer::create();
    int heardBehind = 0;
    auto listener = TouchListener::create();
    listener->began = [&](const Touch&) {
        ++heardBehind;
        return true;
    };
    behind->addListener(listener);
    scene->addChild(behind, 0);
    h.tap(100, 100);
    EXPECT_EQ(heardBehind, 0);
    h.tap(10, 10);  // off the button: the layer behind hears it
    EXPECT_EQ(heardBehind, 1);

    // Disabled or hidden, the button lets touches through.
    button->setEnabled(false);
    h.tap(100, 100);
    button->setEnabled(true);
    button->setVisible(false);
    h.tap(100, 100);
    // One from the tap at (10, 10), one from the disabled tap and one from the hidden tap. The
    // button's own list still holds just the pair from the first tap.
    EXPECT_EQ(heardBehind, 3);
    EXPECT_EQ(endsOnly(), (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ButtonTest, ACallbackMayRemoveTheButton) {
    // Takes the place of the fixture's callback; if both ran, each event would be listed twice.
    // The fixture's reference still holds the button after the scene lets go of it.
    button->onTouch([this](Button& b, ButtonEvent e) {
        events.push_back(name(e));
        if (e == ButtonEvent::Ended) b.removeFromParent();
    });
    h.tap(100, 100);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(ButtonTest, MissingPictureGivesAButtonThatCannotBeHit) {
    auto empty = Button::createFromFile("res/menu/btn_play.png");
    // The size is empty, so even a tap exactly at the button's position finds nothing to hit.
    EXPECT_EQ(empty->contentSize(), Size());
    bool heard = false;
    empty->onTouch([&](Button&, ButtonEvent) { heard = true; });
    empty->setPosition(400, 400);
    scene->addChild(empty);
    h.tap(400, 400);
    EXPECT_FALSE(heard);
    ASSERT_EQ(h.lines("missing").size(), 1u);
    EXPECT_EQ(h.lines("missing")[0]["name"], "res/menu/btn_play.png");
}

}  // namespace
}  // namespace wl
