#pragma once
// The frame of the three choosers (activities, creature puzzles, scene puzzles): the menu background,
// the top-left button, the card strip and the back key. Each chooser gives what differs in a
// ChooserDesc and keeps its own choice, screen event and ad step.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/system/geometry.h"
#include "game/app/routes.h"
#include "game/kit/card_strip.h"

namespace wl {

struct ChooserDesc {
    CardStripDesc cards;                                // count, card builder, stored key, choice
    std::string cornerImage = "res/menu/btn_menu.png";  // the top-left button
    Route cornerRoute = Route::GameSelect;              // where that button and the back key go
    bool foreground = false;                            // the menu's front layer over the background
    std::function<void()> announce;                     // screen event and ad step, after the cards
};

class ChooserScene : public Layer {
  public:
    static constexpr int kStripTag = 11;
    static constexpr int kCornerTag = 15;

    // The pictures every chooser's frame reads from files: the background (and its front layer) and
    // the top-left button.
    static std::vector<std::string> framePictures(const std::string& cornerImage, bool foreground);

    void onKeyReleased(Key key) override;
    bool ready() const { return ready_; }
    CardStrip* strip() const { return strip_.get(); }

  protected:
    // Reads the visible size, then builds the background, the top-left button and the cards
    // (createItem), takes the back key and runs the chooser's announcement.
    bool initChooser(ChooserDesc desc);
    // Builds the card strip.
    void createItem();

    Size visible_ = {};

  private:
    void leave();

    ChooserDesc desc_ = {};
    Ref<CardStrip> strip_ = nullptr;
    bool ready_ = false;
};

}  // namespace wl
