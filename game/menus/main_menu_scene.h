#pragma once
// The main menu: an underwater title picture with three animated animals, a play button that opens
// the activity chooser and a small parents' button that opens the parents' area only when pressed and
// held for more than three seconds (the back key never opens it). Bubbles rise over it all the time.
// Every return here lets go of the pictures the screen before loaded (as every screen does once its
// fade is over, see makeScene), so a long play comes back to the memory of its first visit.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/system/geometry.h"

namespace wl {

class Button;
enum class ButtonEvent : uint8_t;

// The wall clock as a 32-bit millisecond count (seconds * 1000 + microseconds / 1000), wrapping modulo
// 2^32; differences of two readings are taken unsigned, so a press held across the wrap still counts.
uint32_t wallMillis32(int64_t wallMicros);

class MainMenuScene final : public Layer {
  public:
    static constexpr const char* kScreenName = "MainMenuScene";
    static Ref<Scene> createScene();
    // The pictures its build reads from files (the animals' are the start-up's).
    static std::vector<std::string> pictures();

    bool init();
    void update(float dt) override;
    void onKeyReleased(Key key) override;

    // Preloads the ocean explorer's 24 effects.
    static void loadSound();
    void showBubble();

    bool ready() const { return ready_; }

  private:
    void onPlayTouch(ButtonEvent event);
    void onParentTouch(Button& button, ButtonEvent event);
    void showHint(const Node& button);
    void openParents();

    Size visible_ = {};
    bool ready_ = false;
    uint32_t pressTime_ = 0;  // ms, wallMillis32 of the latest touch-down on the parents' button
};

}  // namespace wl
