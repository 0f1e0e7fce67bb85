/*
 * Puts up a single animated scene made from the engine's own parts. Launching makes sure there is
 * a view, sets the frame interval and runs the scene, whose layer builds its nodes once and leaves
 * the motion to repeating actions. Positions are fractions of the layer's size, while pictures and
 * text scale with its height. Button handlers reach settings and audio through services that may
 * be absent, and closing goes through the application.
 */
#include "hosts/desktop/demo_app.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/graphics/button.h"
#include "engine/graphics/color_layer.h"
#include "engine/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/actions.h"
#include "engine/scene/stage.h"
#include "engine/scene/view.h"
#include "engine/system/files.h"
#include "engine/system/services.h"
#include "engine/system/settings.h"
#include "hosts/desktop/demo_art.h"

namespace wl::desktop {

namespace {

constexpr float kFrameInterval = 0.016666668f;  // 1/60 s as a float
constexpr int kTitleTag = 10;
constexpr int kFishTag = 11;
constexpr int kPlayTag = 12;
constexpr int kQuitTag = 13;
constexpr int kTapsTag = 14;

// The game's font when the asset pack is there, else one the system has.
std::string demoFont() {
    FileSystem* files = services().files;
    for (const char* candidate :
         {"fonts/aachenb.ttf", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
        // The first candidate found wins. Without a file service none is tried and the last return
        // decides.
        if (files && files->exists(candidate)) return candidate;
    }
    return "fonts/aachenb.ttf";  // not found: the label stays empty and the trace says so
}

// A picture drawn in code, kept in the texture cache under a name of its own.
std::shared_ptr<Texture> demoTexture(const std::string& key, Image image) {
    TextureCache* textures = services().textures;
    // Without a cache each call makes a new texture. With one, a later scene reuses the first
    // picture under that key, and the image passed in is dropped.
    if (!textures) return Texture::create(std::move(image));
    if (auto cached = textures->find(key)) return cached;
    auto texture = Texture::create(std::move(image), key);
    textures->add(key, texture);
    return texture;
}

Ref<Label> makeLabel(const std::string& text, int size, Color4B colour, int outline) {
    LabelDesc d;
    d.text = text;
    d.font = demoFont();
    d.size = size;
    d.color = colour;
    d.outlineColor = {255, 255, 255, 220};
    d.outlineWidth = outline;
    return Label::create(d);
}

}  // namespace

void DemoApplication::contextAttributes() {
    if (Stage* stage = services().stage) stage->setContextAttributes(ContextAttributes{});
}

bool DemoApplication::launchFinished() {
    Stage* stage = services().stage;
    if (!stage) return false;
    auto view = stage->view();
    // A view that is already open is kept. This comes before the scene is built because the
    // desktop host sets the stage's visible size while opening the view.
    if (!view) {
        view = stage->openView("Wavelorn");
        stage->setView(view);
    }
    view->setFrameStatsShown(false);
    stage->setFrameInterval(kFrameInterval);
    // Added before createScene, because building the labels makes demoFont look for
    // fonts/aachenb.ttf, a name without the res/ part.
    if (FileSystem* files = services().files) files->addSearchPath("res");
    stage->runScene(DemoLayer::createScene(*this));
    return true;
}

void DemoApplication::enteredBackground() {
    if (Stage* stage = services().stage) stage->stopFrames();
}

void DemoApplication::enteringForeground() {
    if (Stage* stage = services().stage) stage->startFrames();
}

Ref<Scene> DemoLayer::createScene(Application& app) {
    auto scene = Scene::create("DemoLayer");
    auto layer = makeRef<DemoLayer>();
    // Must precede build, which copies the pointer into the quit button's handler; set afterwards,
    // that button would hold null and do nothing.
    layer->app_ = &app;
    layer->build();
    scene->addChild(layer);
    return scene;
}

void DemoLayer::build() {
    const Size vs = contentSize();
    // A height of 1080 gives 1.5, so the title's size of 96 becomes 144.
    const float unit = vs.height / 720.0f;  // the demo is laid out for 720 points of height

    addChild(ColorLayer::create({18, 70, 130, 255}), -10);

    // Bubbles rise from the sea floor one after another and start over at the bottom.
    auto bubble = demoTexture("demo/bubble.png", drawBubble(64));
    for (int i = 0; i < 6; ++i) {
        auto b = Sprite::createWithTexture(bubble);
        // Six columns, from 0.1 of the width to 0.1 + 0.16 * 5 = 0.9.
        const float x = vs.width * (0.1f + 0.16f * i);
        b->setScale(unit * (0.5f + 0.15f * (i % 3)));
        b->setPosition(x, -40.0f * unit);
        // Rises take 4, 5 or 6 seconds, and the scale grows with the same i % 3, so bigger bubbles
        // climb more slowly.
        const float rise = 4.0f + i % 3;
        // The delay stands outside the repeat, so it staggers only the first start, by 0 to 3.5
        // seconds. Each round is then a rise and a move of no duration back below the bottom edge.
        b->run(act::sequence({act::delay(0.7f * i), act::repeatForever(act::sequence({
                                                        act::moveTo(rise, {x, vs.height + 40 * unit}),
                                                        act::moveTo(0, {x, -40 * unit}),
                                                    }))}));
        addChild(b, 1);
    }

    // The fish swims from side to side, turning at each end (it faces left as drawn).
    auto fish = Sprite::createWithTexture(demoTexture("demo/fish.png", drawFish(200, 100, 255, 150, 40)));
    fish->setScale(unit);
    fish->setPosition(vs.width * 0.8f, vs.height * 0.55f);
    // A plain pointer, because the actions that use it run on the fish itself; an owning one would
    // tie the fish to its own actions.
    Sprite* f = fish.get();
    // One round lasts 8 seconds and ends where it began, at 0.8 of the width and unflipped, so it
    // repeats without a jump.
    fish->run(act::repeatForever(act::sequence({
        act::moveTo(4.0f, {vs.width * 0.2f, vs.height * 0.55f}),
        act::call([f] { f->setFlipX(true); }),
        act::moveTo(4.0f, {vs.width * 0.8f, vs.height * 0.55f}),
        act::call([f] { f->setFlipX(false); }),
    })));
    addChild(fish, 2, kFishTag);

    auto title =
        makeLabel("Wavelorn", static_cast<int>(96 * unit), {0, 60, 140, 255}, static_cast<int>(4 * unit));
    title->setPosition(vs.width * 0.5f, vs.height * 0.82f);
    addChild(title, 5, kTitleTag);

    auto taps = makeLabel("Tap the button", static_cast<int>(36 * unit), {255, 255, 255, 255}, 0);
    taps->setPosition(vs.width * 0.5f, vs.height * 0.12f);
    addChild(taps, 5, kTapsTag);

    auto play = Button::createWithFrame(
        SpriteFrame::whole(demoTexture("demo/button.png", drawButton(240, 96, 60, 190, 90))));
    play->setScale(unit);
    play->setPosition(playButtonCentre(vs));
    // The handler does not own the label; it relies on the label staying a child of this layer for
    // as long as the button can be tapped.
    Label* tapsLabel = taps.get();
    play->onTouch([this, tapsLabel](Button&, ButtonEvent e) {
        // Other button events are ignored, so a press adds one tap, when it ends.
        if (e != ButtonEvent::Ended) return;
        ++taps_;
        tapsLabel->setText("Taps: " + std::to_string(taps_));
        if (Settings* settings = services().settings) settings->setInt("demo_taps", taps_);
        if (AudioEngine* audio = services().audio) audio->play("res/snd/button.mp3", {});
    });
    addChild(play, 6, kPlayTag);
    // The text is a child of the layer rather than of the button, so the button's scale does not
    // apply to it and its size takes unit directly. Order 7 against the button's 6 keeps it on
    // top.
    auto playText = makeLabel("Play", static_cast<int>(44 * unit), {255, 255, 255, 255}, 0);
    playText->setPosition(playButtonCentre(vs));
    addChild(playText, 7);

    auto quit = Button::createWithFrame(
        SpriteFrame::whole(demoTexture("demo/quit.png", drawButton(96, 96, 200, 70, 60))));
    quit->setScale(unit * 0.8f);
    quit->setPosition(quitButtonCentre(vs));
    quit->onTouch([app = app_](Button&, ButtonEvent e) {
        if (e == ButtonEvent::Ended && app) app->requestQuit();
    });
    addChild(quit, 6, kQuitTag);

    enableKeys();
}

void DemoLayer::onKeyReleased(Key key) {
    // The window loop reports both Escape and Android's back key as Key::Back, so either one
    // closes the demo.
    if (key == Key::Back && app_) app_->requestQuit();
}

}  // namespace wl::desktop
