#pragma once
// The activity chooser: four large activity cards on the card strip over the menu background, and a
// home button back to the main menu. It opens with the card of the last chosen activity in the middle,
// reports its screen event and, when an ad is due, shows or preloads one.

#include "engine/geometry.h"
#include "engine/scene.h"

namespace wl {

class CardStrip;

class GameSelectScene final : public Layer {
  public:
    static constexpr const char* kScreenName = "GameSelectScene";
    static constexpr int kActivities = 4;
    static constexpr int kStripTag = 11;
    static constexpr int kHomeTag = 15;

    static Ref<Scene> createScene();

    bool init();
    void onKeyReleased(Key key) override;

    // Builds the card strip.
    void createItem();
    bool ready() const { return ready_; }

  private:
    void chooseActivity(int index);
    void goHome();

    Size visible_ = {};
    Ref<CardStrip> strip_ = nullptr;
    bool ready_ = false;
};

}  // namespace wl
