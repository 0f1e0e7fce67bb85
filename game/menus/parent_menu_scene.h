#pragma once
// The grown-ups' screen: where the host has a store, a grid of up to six of the maker's other apps
// (each opens its store page through the host) under a heading; a home button back to the main menu
// and a quit button; beside the quit button, two switches for the music and the sound effects and a
// globe choosing the language.

#include "engine/scene/scene.h"
#include "engine/system/geometry.h"

namespace wl {

struct Promotion;

class ParentMenuScene final : public Layer {
  public:
    static constexpr const char* kScreenName = "ParentMenuScene";
    // Tags of the grid's icon buttons (cell j is kFirstIconTag + j), badges and titles.
    static constexpr int kFirstIconTag = 200;
    static constexpr int kFirstBadgeTag = 300;
    static constexpr int kFirstTitleTag = 400;
    static constexpr int kHomeTag = 10;
    static constexpr int kQuitTag = 11;
    static constexpr int kPanelTag = 12;
    static constexpr int kHeadingTag = 13;
    // The parents' two sound switches, in the top bar beside the quit button.
    static constexpr int kMusicSwitchTag = 14;
    static constexpr int kEffectsSwitchTag = 15;
    // The globe beside them that steps through the languages.
    static constexpr int kLanguageTag = 16;

    static Ref<Scene> createScene();

    bool init();
    void onKeyReleased(Key key) override;
    bool ready() const { return ready_; }

  private:
    void addPromotions();
    void addEntry(const Promotion& entry, int cell, int removedIndex);
    void addSoundSwitch(const char* key, const char* stem, int slot, int tag);
    void addLanguageButton(int slot);
    void fitHeading();

    Size visible_ = {};
    bool ready_ = false;
};

}  // namespace wl
