#pragma once
// The scene-puzzle chooser: ten level cards on the card strip over the menu background, and the menu
// button back to the activity chooser. It opens with the card of the level played last in the middle
// and reports its screen event; it shows no ads.

#include "game/kit/chooser_scene.h"

namespace wl {

class Puzzle2SelectScene final : public ChooserScene {
  public:
    static constexpr const char* kScreenName = "Puzzle2SelectScene";
    static constexpr int kLevels = 10;
    static constexpr int kMenuTag = kCornerTag;

    static Ref<Scene> createScene();
    // The pictures its build reads from files.
    static std::vector<std::string> pictures();

    bool init();

  private:
    void chooseLevel(int index);
};

}  // namespace wl
