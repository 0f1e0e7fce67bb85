#pragma once
// The first screen: one full-screen picture for at least 3.5 s while the image loader puts every large
// texture into the texture cache and the sheet loader then adds every sprite sheet to the frame cache.
// Whichever of the timer and the end of loading comes second fades to the main menu.

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/system/geometry.h"

namespace wl {

class AsyncAtlasLoader;
class AsyncImageLoader;

// Folder and stem of the ocean background tiles for a world drawn this many device pixels high (the
// visible height times the pixels per point), so that a sharp phone gets sharp tiles.
std::string backgroundTilePrefix(float pixelHeight);
// Those tiles' size as a share of the full-resolution art: 0.25, 0.5 or 1.
float backgroundTileShare(float pixelHeight);

// The 59 images loaded at start: the 39 fixed textures, then the 20 ocean tiles of the screen's quality
// (rows 1..4, columns 1, 2, 3, 4 and 1 again, since the ocean repeats its first column).
std::vector<std::string> splashImageList(float pixelHeight);
// Of them, the ocean's tiles (only the ocean draws them) and the creatures' skeleton pages (the
// ocean never draws one).
std::vector<std::string> oceanTileList(float pixelHeight);
std::vector<std::string> skeletonPageList();

// The 18 sprite sheets; each one's texture is in the image list, so the sheet loader never loads one.
std::vector<std::string> splashSheetList();

class SplashScreen final : public Layer {
  public:
    static constexpr const char* kScreenName = "SplashScreen";
    // How long the splash stays at least, seconds.
    static constexpr float kMinimumSeconds = 3.5f;

    bool init();
    ~SplashScreen() override;

    void onImageLoaded(int index);
    void onImageLoadingFinished(bool allLoaded);
    void onAtlasLoaded();
    void onAtlasLoadingFinished();
    // The timer and the end of loading: the second of the two fades to the main menu.
    void openApp();
    void endLoading();

  private:
    void leaveWhenBothDone();

    Size visible_ = {};
    bool oneOfTwoDone_ = false;
    // The main menu's sounds, read one a frame once loading has finished.
    std::vector<std::string> menuSounds_;
    size_t nextSound_ = 0;
    TimerId soundTimer_ = kNoTimer;
    // Kept for the screen's life; both have finished before the screen leaves.
    Ref<AsyncAtlasLoader> atlasLoader_ = nullptr;
    Ref<AsyncImageLoader> imageLoader_ = nullptr;
};

}  // namespace wl
