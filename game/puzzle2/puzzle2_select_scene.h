#pragma once
// The scene-puzzle chooser: ten level cards on the card strip over the menu background, and the menu
// button back to the activity chooser. It opens with the card of the level played last in the middle
// and reports its screen event; it shows no ads.

#include "engine/geometry.h"
#include "engine/scene.h"

namespace wl {

class CardStrip;

class Puzzle2SelectScene final : public Layer {
  public:
    static constexpr const char* kScreenName = "Puzzle2SelectScene";
    static constexpr int kLevels = 10;
    static constexpr int kStripTag = 11;
    static constexpr int kMenuTag = 15;

    static Ref<Scene> createScene();

    bool init();
    void onKeyReleased(Key key) override;

    // Builds the card strip.
    void createItem();
    bool ready() const { return ready_; }

  private:
    void chooseLevel(int index);
    void leaveToChooser();

    Size visible_ = {};
    Ref<CardStrip> strip_ = nullptr;
    bool ready_ = false;
};

}  // namespace wl
