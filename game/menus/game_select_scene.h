#pragma once
// The activity chooser: four large activity cards on the card strip over the menu background, and a
// home button back to the main menu. It opens with the card of the last chosen activity in the middle,
// reports its screen event and, when an ad is due, shows or preloads one.

#include "game/kit/chooser_scene.h"

namespace wl {

class GameSelectScene final : public ChooserScene {
  public:
    static constexpr const char* kScreenName = "GameSelectScene";
    static constexpr int kActivities = 4;
    static constexpr int kHomeTag = kCornerTag;

    static Ref<Scene> createScene();
    // The pictures its build reads from files.
    static std::vector<std::string> pictures();

    bool init();

  private:
    void chooseActivity(int index);
    void showAdWhenDue();
};

}  // namespace wl
