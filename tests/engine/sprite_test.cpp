/*
 * The cases put sprites and layers in a running scene, have the stage draw it into a list, and
 * read the result back from the quads' vertices instead of from pixels. The fixture adds the sheet
 * first, so that frames can be found by name, and the tests share its scene and list. A quad can
 * be read only after a fresh drawing has filled the list. Draw-call counts come from handing that
 * same list to an offscreen renderer, and failed loads are read from the harness's recorded lines.
 */
#include "engine/graphics/sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/color_layer.h"
#include "engine/scene/actions.h"
#include "engine/scene/scene.h"
#include "support/harness.h"

namespace wl {
namespace {

// The macro has to expand to a string literal, since the compiler joins it to the path that
// follows.
const std::string kFixtures = WAVELORN_SOURCE_DIR "/tests/fixtures/render";

class SpriteTest : public ::testing::Test {
  protected:
    SpriteTest() : h(desc()) {
        h.frames().addSheet("sheet.plist");
        scene = Scene::create("SpriteTest");
        h.stage().runScene(scene);
    }
    // Static because the constructor calls it to build h, before any member exists.
    static test::HarnessDesc desc() {
        test::HarnessDesc d;
        d.visibleSize = {200, 100};
        d.assetRoot = kFixtures;
        return d;
    }
    // Returns the shared list, so the next call overwrites what an earlier one returned.
    const DrawList& drawn() {
        list.clear();
        h.stage().draw(list);
        return list;
    }
    // The box of quad i of the last drawing, world points.
    Rect quadBox(size_t i) const {
        // Four vertices make a quad, and 0 and 2 are opposite corners, so their difference gives
        // the size.
        const Vertex* q = &list.vertices()[4 * i];
        return {q[0].x, q[0].y, q[2].x - q[0].x, q[2].y - q[0].y};
    }
    // Declared first, so it is destroyed last: the scene reference and the list go while the
    // harness still exists.
    test::GameHarness h;
    Ref<Scene> scene;
    DrawList list;
};

TEST_F(SpriteTest, ContentSizeIsTheSourceSizeAndTheQuadTheTrimmedPicture) {
    auto file = Sprite::createFromFile("tile.png");
    auto trimmed = Sprite::createFromFrame("blue.png");
    EXPECT_EQ(file->contentSize(), Size(8, 4));
    EXPECT_EQ(trimmed->contentSize(), Size(20, 20));
    trimmed->setPosition(50, 50);
    scene->addChild(trimmed);
    drawn();
    // Box 40..60 both ways; the 10 x 12 picture sits at (7, 3) in it.
    EXPECT_EQ(quadBox(0).origin, Vec2(47, 43));
    EXPECT_EQ(quadBox(0).size, Size(10, 12));

    trimmed->setFlipX(true);
    trimmed->setFlipY(true);
    drawn();
    // The trim offset is mirrored too: 20 - 7 - 10 = 3 from the left and 20 - 3 - 12 = 5 from the
    // bottom, hence 40 + 3 and 40 + 5.
    EXPECT_EQ(quadBox(0).origin, Vec2(43, 45));  // mirrored within the box
    const Vertex* q = &list.vertices()[0];
    EXPECT_GT(q[0].u, q[1].u);  // the picture's right edge now on the left
    EXPECT_LT(q[0].v, q[3].v);  // and its top at the bottom
}

TEST_F(SpriteTest, FrameChangesFollowTheAnimationAndResizeTheSprite) {
    auto s = Sprite::createFromFrame("red.png");
    scene->addChild(s);
    FrameList frames = {h.frames().find("green.png"), h.frames().find("white.png")};
    s->run(act::animate(frames, 0.1f));
    h.stepFrames(1);
    EXPECT_EQ(s->frame()->name(), "green.png");
    EXPECT_EQ(s->contentSize(), Size(24, 8));  // as shown, though stored turned in the sheet
    // Both 0.1 s frames have run out by now, and the last one stays on.
    h.stepSeconds(0.2f);
    EXPECT_EQ(s->frame()->name(), "white.png");
    EXPECT_TRUE(s->setFrameByName("red.png"));
    EXPECT_FALSE(s->setFrameByName("nothing.png"));
    // The failed change left the frame set just before it in place.
    EXPECT_EQ(s->frame()->name(), "red.png");
}

TEST_F(SpriteTest, DrawOrderFollowsZOrderNegativeZBehindTheParentAndArrival) {
    // Each sprite is tinted with its own red value, so the drawing order reads off the quads.
    auto make = [&](uint8_t id) {
        auto s = Sprite::createFromFrame("white.png");
        s->setColor({id, 0, 0});
        return s;
    };
    auto a = make(1), b = make(2), c = make(3), d = make(4), e = make(5), f = make(6);
    scene->addChild(a, 0);
    a->addChild(b, -1);  // behind its parent
    a->addChild(f, 0);   // in front of it
    scene->addChild(c, 2);
    scene->addChild(d, 0);  // same z as a, arrived later: in front of a
    scene->addChild(e, -3);
    drawn();
    std::vector<int> order;
    for (size_t i = 0; i < list.quadCount(); ++i)
        order.push_back(list.vertices()[4 * i].r);
    // e has the lowest z; then a's whole subtree is drawn (b, a, f) before its sibling d, and c
    // comes last although it was added before d.
    EXPECT_EQ(order, (std::vector<int>{5, 2, 1, 6, 4, 3}));

    d->setVisible(false);
    a->setOpacity(0);  // a itself vanishes; its children keep their own opacity
    drawn();
    order.clear();
    for (size_t i = 0; i < list.quadCount(); ++i)
        order.push_back(list.vertices()[4 * i].r);
    // Hidden or fully transparent sprites give no quad at all, so six become four.
    EXPECT_EQ(order, (std::vector<int>{5, 2, 6, 3}));
}

TEST_F(SpriteTest, OneDrawCallPerRunOfOneTextureAndBlendMode) {
    auto target = SdlRenderer::createOffscreen(200, 100);
    const struct {
        std::vector<std::string> sprites;  // frame names, or files ending in "file"
        std::vector<BlendMode> blends;
        // Draw order is kept, so alternating two textures over four sprites costs four calls,
        // while Alpha, Additive, Additive on one sheet costs two.
        uint32_t calls;
    } cases[] = {
        {{"red.png", "green.png", "blue.png", "white.png", "red.png", "blue.png"}, {}, 1},
        {{"red.png", "tile.png", "blue.png", "tile.png"}, {}, 4},
        {{"red.png", "blue.png", "white.png"},
         {BlendMode::Alpha, BlendMode::Additive, BlendMode::Additive},
         2},
    };
    for (const auto& c : cases) {
        scene->removeAllChildren();
        for (size_t i = 0; i < c.sprites.size(); ++i) {
            const std::string& n = c.sprites[i];
            // The tile comes from its own file and so has a different texture from the sheet's
            // frames.
            auto s = n == "tile.png" ? Sprite::createFromFile(n) : Sprite::createFromFrame(n);
            if (i < c.blends.size()) s->setBlend(c.blends[i]);
            // The sixth sprite lands at x = 20 + 25 * 5 = 145, still on the 200 wide target.
            s->setPosition(20.0f + 25.0f * i, 50);
            scene->addChild(s);
        }
        target->render(drawn(), {200, 100}, {});
        EXPECT_EQ(target->stats().drawCalls, c.calls);
        EXPECT_EQ(target->stats().quads, c.sprites.size());
    }
}

TEST_F(SpriteTest, MissingPicturesGiveEmptySpritesAndMissingLines) {
    auto noFile = Sprite::createFromFile("nowhere.png");
    auto noFrame = Sprite::createFromFrame("nothing.png");
    for (auto& s : {noFile, noFrame}) {
        EXPECT_TRUE(s->empty());
        EXPECT_EQ(s->contentSize(), Size());
        scene->addChild(s);
    }
    // Empty sprites may sit in the scene; they add nothing to the drawing.
    EXPECT_EQ(drawn().quadCount(), 0u);
    auto missing = h.lines("missing");
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0]["kind"], "file");
    EXPECT_EQ(missing[0]["name"], "nowhere.png");
    EXPECT_EQ(missing[1]["kind"], "frame");
    EXPECT_EQ(missing[1]["name"], "nothing.png");
}

TEST_F(SpriteTest, ColourLayerFillsTheScreenWithItsOpacity) {
    auto layer = ColorLayer::create({10, 20, 30, 128});
    scene->addChild(layer);
    drawn();
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_EQ(list.commands()[0].texture, nullptr);
    // No size was given to the layer; it matches the visible size set in desc().
    EXPECT_EQ(quadBox(0).size, Size(200, 100));
    const Vertex& v = list.vertices()[0];
    // Colour reaches the vertex unmultiplied: 10 stays 10 at alpha 128, not about 5.
    EXPECT_EQ(v.r, 10);
    EXPECT_EQ(v.b, 30);
    EXPECT_EQ(v.a, 128);
}

}  // namespace
}  // namespace wl
