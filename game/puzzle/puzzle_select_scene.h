#pragma once
// The creature puzzle chooser: the 21 creatures, each alive inside a bubble like the ones of the bubble
// game, on the card strip over the menu background and its foreground. It opens with the creature
// played last in the middle; a tapped bubble opens that creature's puzzle, and the top-left button
// leads back to the activity chooser. Air bubbles rise in front of the strip, their twins on it.

#include "game/creatures/items_info.h"
#include "game/kit/chooser_scene.h"

namespace wl {

class PuzzleSelectScene final : public ChooserScene {
  public:
    static constexpr const char* kScreenName = "PuzzleSelectScene";
    // Children of a card.
    static constexpr int kCreatureZ = 10;
    static constexpr int kFrontCopyZ = 90;
    static constexpr int kOverlayZ = 100;

    static Ref<Scene> createScene();
    // The pictures its build reads from files.
    static std::vector<std::string> pictures();

    bool init();
    void showBubble();
    const ItemsInfoList& catalogue() const { return catalogue_; }

  private:
    Ref<Node> makeCard(int index);
    void choosePuzzle(int index);

    ItemsInfoList catalogue_;
};

}  // namespace wl
