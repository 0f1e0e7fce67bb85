#pragma once
// The creature puzzle chooser: the 21 creatures, each alive inside a bubble like the ones of the bubble
// game, on the card strip over the menu background and its foreground. It opens with the creature
// played last in the middle; a tapped bubble opens that creature's puzzle, and the top-left button
// leads back to the activity chooser. Air bubbles rise behind the strip, their twins on it.

#include "engine/geometry.h"
#include "engine/scene.h"
#include "game/creatures/items_info.h"

namespace wl {

class CardStrip;

class PuzzleSelectScene final : public Layer {
  public:
    static constexpr const char* kScreenName = "PuzzleSelectScene";
    static constexpr int kStripTag = 11;
    static constexpr int kMenuTag = 15;
    // Children of a card.
    static constexpr int kCreatureZ = 10;
    static constexpr int kFrontCopyZ = 90;
    static constexpr int kOverlayZ = 100;

    static Ref<Scene> createScene();

    bool init();
    void onKeyReleased(Key key) override;

    // Builds the 21 bubble cards on the strip.
    void createItem();
    void showBubble();
    bool ready() const { return ready_; }
    const ItemsInfoList& catalogue() const { return catalogue_; }

  private:
    Ref<Node> makeCard(int index);
    void choosePuzzle(int index);
    void leave();

    Size visible_ = {};
    Ref<CardStrip> strip_ = nullptr;
    bool ready_ = false;
    ItemsInfoList catalogue_;
};

}  // namespace wl
