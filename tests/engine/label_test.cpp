/*
 * Checks text labels for their measured size, their drawn colour and opacity, the sharing of
 * pictures between labels laid out alike, and the result of a font that cannot be loaded. Size
 * tests only create a label and read it back. Drawing tests run a scene on the harness's stage,
 * add the label and take a snapshot, after which the last draw list describes that frame.
 */
#include "engine/graphics/label.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/scene/scene.h"
#include "support/harness.h"

namespace wl {
namespace {

const std::string kFixtures = WAVELORN_SOURCE_DIR "/tests/fixtures/render";
const std::string kFont = "fonts/Comfortaa-Bold.ttf";

class LabelTest : public ::testing::Test {
  protected:
    // desc() is static because it runs before h exists: its result is what h is built from.
    LabelTest() : h(desc()) {}
    static test::HarnessDesc desc() {
        test::HarnessDesc d;
        d.assetRoot = kFixtures;
        return d;
    }
    test::GameHarness h;
};

TEST_F(LabelTest, ContentSizeIsTheLaidOutTextAndAnOutlineGrowsIt) {
    LabelDesc d;
    d.text = "Press & Hold 3s!";
    d.font = kFont;
    d.size = 40;
    auto plain = Label::create(d);
    d.outlineWidth = 5;
    d.outlineColor = {255, 255, 255, 200};
    auto outlined = Label::create(d);
    ASSERT_TRUE(plain->hasFont());
    Size p = plain->contentSize(), o = outlined->contentSize();
    EXPECT_GT(p.width, 200.0f);
    EXPECT_GT(p.height, 30.0f);
    EXPECT_NEAR(o.width, p.width + 10, 2);  // the outline's width on both sides
    EXPECT_NEAR(o.height, p.height + 10, 2);

    d.text = "Press & Hold 3s!\nor not";
    // The description still carries the outline, so both heights include it and the factor of 1.5
    // measures the second line alone.
    EXPECT_GT(Label::create(d)->contentSize().height, o.height * 1.5f);  // a second line
}

TEST_F(LabelTest, ChangingTheTextKeepsTheScaleAndResizes) {
    LabelDesc d;
    d.text = "  Placeholder title  ";
    d.font = kFont;
    d.size = 40;
    auto label = Label::create(d);
    label->setScale(0.5f);
    // Read after the scale is set, so the later comparison differs only in the text.
    float before = label->contentSize().width;
    label->setText("Fish");
    EXPECT_FLOAT_EQ(label->scale(), 0.5f);
    EXPECT_LT(label->contentSize().width, before);
    label->setText("");
    EXPECT_EQ(label->contentSize(), Size());
}

TEST_F(LabelTest, DrawsItsColourAndOpacity) {
    LabelDesc d;
    d.text = "O";
    d.font = kFont;
    d.size = 60;
    d.color = {0, 0, 200, 255};
    auto scene = Scene::create("LabelTest");
    h.stage().runScene(scene);
    auto label = Label::create(d);
    label->setPosition(512, 384);
    label->setOpacity(128);
    scene->addChild(label);
    Image shot = h.snapshot();
    // The whole label is one quad. This stops the test before vertex 0 is read from an empty list.
    ASSERT_EQ(h.lastDrawList().quadCount(), 1u);
    EXPECT_EQ(h.lastDrawList().vertices()[0].a, 128);
    // Somewhere on the ring of the O the blue shows at about half strength over black.
    int bluest = 0;
    for (int x = 480; x < 544; ++x)
        bluest = std::max(bluest, static_cast<int>((shot.pixel(x, 384) >> 8) & 0xFF));
    // Blue 200 at opacity 128 over black gives 200 x 128 / 255, about 100. Taking the largest
    // value along the row passes over the hollow middle and the soft edges of the letter.
    EXPECT_NEAR(bluest, 100, 8);
}

// Labels laid out alike share one picture, and an outlined label looks the same however many plain
// and outlined labels of its face were laid out before it (the face's outlined glyphs are kept apart
// from its plain ones).
TEST_F(LabelTest, LabelsLaidOutAlikeShareOnePictureThatLooksTheSameEveryTime) {
    LabelDesc d;
    d.text = "Tide Songs";
    d.font = kFont;
    d.size = 40;
    d.color = {120, 50, 0, 255};
    d.outlineColor = {255, 255, 255, 200};
    d.outlineWidth = 5;
    auto scene = Scene::create("LabelTest");
    h.stage().runScene(scene);
    auto shown = [&](const LabelDesc& desc) {
        // Clears the previous label so that command 0 belongs to the new one.
        scene->removeAllChildren();
        auto label = Label::create(desc);
        label->setPosition(512, 384);
        scene->addChild(label);
        Image shot = h.snapshot();
        return std::make_pair(h.lastDrawList().commands().at(0).texture, std::move(shot));
    };
    const auto [firstPicture, first] = shown(d);
    LabelDesc other = d;
    other.text = "Crab Counting";
    // Lays out other glyphs of the same face, with an outline of another width and then without
    // one, to disturb whatever the face keeps between the two identical labels.
    auto plain = Label::create(other);
    plain->enableOutline(d.outlineColor, 3);
    plain->disableOutline();
    plain->setText("Tide Songs");  // the same text unoutlined is another picture
    const auto [againPicture, again] = shown(d);
    EXPECT_EQ(againPicture, firstPicture);
    d.text = "Crab Counting";
    const auto [crabPicture, crab] = shown(d);
    EXPECT_NE(crabPicture, firstPicture);
    d.text = "Tide Songs";
    d.color = {0, 0, 200, 255};
    EXPECT_NE(shown(d).first, firstPicture);  // another colour
    d.color = {120, 50, 0, 255};
    // Compares a grid of 30 rows by 135 columns around the label. ASSERT stops at the first
    // differing pixel instead of reporting thousands.
    for (int y = 340; y < 430; y += 3)
        for (int x = 380; x < 650; x += 2)
            ASSERT_EQ(again.pixel(x, y), first.pixel(x, y)) << x << "," << y;
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelAndAMissingLine) {
    LabelDesc d;
    d.text = "Hello";
    d.font = "fonts/aachenb.ttf";
    auto label = Label::create(d);
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->contentSize(), Size());
    // Changing the text of a label without a font adds no second missing line, so two bad fonts
    // give two lines below.
    label->setText("still nothing");
    EXPECT_EQ(label->contentSize(), Size());
    d.font = "tile.png";  // a file, but no font
    EXPECT_FALSE(Label::create(d)->hasFont());
    auto missing = h.lines("missing");
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0]["name"], "fonts/aachenb.ttf");
    EXPECT_EQ(missing[1]["name"], "tile.png");
}

}  // namespace
}  // namespace wl
