#pragma once
// The frame every screen is built on. A screen is a Layer subclass with
//   static constexpr const char* kScreenName = "MainMenuScene";  // its name in the trace
//   bool init();                                                  // builds it; false gives it up
// and every member given a default initialiser, so whatever a screen does not set starts at zero,
// false or null (the ready flags rely on that). createLayer / createScene build it fresh on every
// visit; switchScene leaves the running screen through the game's one fade.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/graphics/sprite.h"
#include "engine/scene/input.h"
#include "engine/scene/scene.h"
#include "engine/system/geometry.h"
#include "engine/system/ref.h"

namespace wl {

class Button;
enum class ButtonEvent : uint8_t;

// Every screen switch fades over this long, seconds.
constexpr float kSceneFadeSeconds = 0.5f;

// The buttons' click. The main menu and the parents' area name it through the search path, the
// other screens from the pack's root; both spellings are what the sound lines of the trace show.
constexpr const char* kButtonSound = "res/snd/button.mp3";
constexpr const char* kMenuButtonSound = "snd/button.mp3";

// Builds and initialises a screen layer; null when its initialisation gives up.
template <class T>
Ref<T> createLayer() {
    Ref<T> layer = makeRef<T>();
    if (!layer->init()) return nullptr;
    return layer;
}

// A new scene named after the screen, holding a fresh layer at z-order 0 (nothing when the layer
// gave up, so the scene stays empty).
template <class T>
Ref<Scene> createScene() {
    Ref<Scene> scene = Scene::create(T::kScreenName);
    if (Ref<T> layer = createLayer<T>()) scene->addChild(layer, 0);
    return scene;
}

// Replaces the running scene with `next` through the 0.5 s fade. A null scene changes nothing.
void switchScene(const Ref<Scene>& next);

// The engine's visible size in points (1280 x 720 when no stage is installed).
Size visibleSize();
// The visible height in the device pixels it is drawn over: what the screen's pictures must be sharp at.
float visiblePixelHeight();

// Back (the Android back key, Escape on the desktop) and Backspace leave a screen; other keys do not.
inline bool isBackKey(Key key) {
    return key == Key::Back || key == Key::Backspace;
}

// target ÷ content, or 1 when the content has no size (a missing picture), so that no scale is infinite.
inline float fitRatio(float target, float content) {
    return content > 0.0f ? target / content : 1.0f;
}

// Buttons act on their touch-ended event only: a button call-back that runs fn then.
std::function<void(Button&, ButtonEvent)> whenTouchEnded(std::function<void()> fn);

// The top-left button of the activities and their choosers: 0.1 of the screen height tall, its centre
// 0.55 of its scaled size in from the top-left corner, z-order 15. onEnded runs on touch-ended only.
// Its box goes to the trace once, {"ev":"button","name":"corner","x":X,"y":Y,"w":W,"h":H} (points,
// origin bottom left), so that a replay can tell whether anything lies under it.
Ref<Button> addCornerButton(Node& layer, const std::string& image, std::function<void()> onEnded);

// {"ev":"piece","screen":SCREEN,"index":I,"x":X,"y":Y,"w":W,"h":H}: where a puzzle piece has come to
// rest, its bounding box in points with the origin bottom left. With a place, the line goes on with
// "px":PX,"py":PY, the point its centre snaps to.
void tracePieceBox(const char* screen, int index, const Rect& box);
void tracePieceBox(const char* screen, int index, const Rect& box, Vec2 place);

// The menus' seabed: `picture` stretched over the screen and standing on its bottom edge, named
// "background", and, with a front z-order, the sand-and-weed front layer at the same scale 0.05 of
// the screen height lower, named "front", drawn over the screen's content.
struct Backdrop {
    Ref<Sprite> background;
    Ref<Sprite> front;  // null without a front z-order
};
constexpr int kNoFront = INT32_MIN;
// The sand-and-weed front layer's picture.
constexpr const char* kMenuFront = "res/menu/bg_menu_front.png";

// The end screen's two buttons grow in from nothing to `scale` with a back-out ease over `seconds`:
// the menu button at once, the next button after `nextDelay` seconds.
void growInEndButtons(Node& menu, Node& next, float scale, float seconds, float nextDelay);
Backdrop addMenuBackdrop(Node& layer, const std::string& picture, int backgroundZ, int frontZ = kNoFront);

}  // namespace wl
