#include "game/loading/splash_screen.h"

#include <algorithm>

#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_cache.h"
#include "engine/system/services.h"
#include "game/app/game_app.h"
#include "game/app/routes.h"
#include "game/kit/screen.h"
#include "game/loading/async_atlas_loader.h"
#include "game/loading/async_image_loader.h"

namespace wl {

namespace {

// The textures of the sprite sheets (res/game, res/marbelo, res/bubble) and of the skeletons (res/anim).
const char* const kFixedImages[] = {
    "res/game/fish_animate.png", "res/game/crab_animate.png", "res/game/turtle.png",
    "res/game/seahorse.png",     "res/game/octopus.png",      "res/game/mussel.png",
    "res/game/starfish.png",     "res/game/eel.png",          "res/game/jellyfish.png",
    "res/game/submarine.png",    "res/game/game_items.png",   "res/game/cuttle.png",
    "res/game/lobster.png",      "res/game/shark.png",        "res/game/whale.png",
    "res/game/more.png",         "res/marbelo/more.png",      "res/anim/crab.png",
    "res/anim/dolphin.png",      "res/anim/fish.png",         "res/anim/ill.png",
    "res/anim/jellyfish.png",    "res/anim/narwhal.png",      "res/anim/octopus.png",
    "res/anim/orca.png",         "res/anim/oyster_pearl.png", "res/anim/puffer_fish.png",
    "res/anim/sea_turtle.png",   "res/anim/seahorse.png",     "res/anim/seal.png",
    "res/anim/sealion.png",      "res/anim/shark.png",        "res/anim/starfish.png",
    "res/anim/stingray.png",     "res/anim/submarine.png",    "res/anim/swordfish.png",
    "res/anim/walrus.png",       "res/anim/whale.png",        "res/bubble/bubble.png",
};

const char* const kSheets[] = {
    "res/game/fish_animate.plist", "res/game/crab_animate.plist", "res/game/turtle.plist",
    "res/game/seahorse.plist",     "res/game/octopus.plist",      "res/game/mussel.plist",
    "res/game/starfish.plist",     "res/game/eel.plist",          "res/game/jellyfish.plist",
    "res/game/submarine.plist",    "res/game/game_items.plist",   "res/game/cuttle.plist",
    "res/game/lobster.plist",      "res/game/shark.plist",        "res/game/whale.plist",
    "res/game/more.plist",         "res/marbelo/more.plist",      "res/bubble/bubble.plist",
};

constexpr float kMediumFromHeight = 400.0f;  // device pixels
constexpr float kHighFromHeight = 600.0f;    // device pixels
const char* const kSplashPicture = "res/splash.png";
const char* const kSkeletonFolder = "res/anim/";

}  // namespace

std::string backgroundTilePrefix(float pixelHeight) {
    if (pixelHeight < kMediumFromHeight) return "res/game/low/bg_";
    if (pixelHeight < kHighFromHeight) return "res/game/medium/bg_";
    return "res/game/high/bg_";
}

float backgroundTileShare(float pixelHeight) {
    if (pixelHeight < kMediumFromHeight) return 0.25f;
    if (pixelHeight < kHighFromHeight) return 0.5f;
    return 1.0f;
}

std::vector<std::string> oceanTileList(float pixelHeight) {
    std::vector<std::string> tiles;
    const std::string prefix = backgroundTilePrefix(pixelHeight);
    for (int row = 1; row <= 4; ++row) {
        for (int column : {1, 2, 3, 4, 1}) {
            tiles.push_back(prefix + std::to_string(row) + std::to_string(column) + ".png");
        }
    }
    return tiles;
}

std::vector<std::string> skeletonPageList() {
    std::vector<std::string> pages;
    for (const char* image : kFixedImages) {
        if (std::string(image).rfind(kSkeletonFolder, 0) == 0) pages.emplace_back(image);
    }
    return pages;
}

std::vector<std::string> splashImageList(float pixelHeight) {
    std::vector<std::string> images(std::begin(kFixedImages), std::end(kFixedImages));
    for (std::string& tile : oceanTileList(pixelHeight))
        images.push_back(std::move(tile));
    return images;
}

std::vector<std::string> splashSheetList() {
    return {std::begin(kSheets), std::end(kSheets)};
}

SplashScreen::~SplashScreen() = default;

bool SplashScreen::init() {
    oneOfTwoDone_ = false;
    visible_ = visibleSize();

    // Covers the whole screen, cropped at two edges.
    Ref<Sprite> picture = Sprite::createFromFile(kSplashPicture);
    Size size = picture->contentSize();
    picture->setScale(std::max(fitRatio(visible_.width, size.width), fitRatio(visible_.height, size.height)));
    picture->setPosition(visible_.width * 0.5f, visible_.height * 0.5f);
    addChild(picture, 0);

    imageLoader_ = AsyncImageLoader::create(
        splashImageList(visiblePixelHeight()), [this](int index) { onImageLoaded(index); },
        [this](bool allLoaded) { onImageLoadingFinished(allLoaded); });
    atlasLoader_ = AsyncAtlasLoader::create(
        splashSheetList(), [this] { onAtlasLoaded(); }, [this] { onAtlasLoadingFinished(); });
    // The sheets load the way the pictures do: a replay that awaits every decode awaits every sheet,
    // and a cache without threads means a loader without them.
    if (TextureCache* textures = services().textures) {
        atlasLoader_->setLockstep(textures->waitsForDecodes());
        atlasLoader_->setSliced(textures->sliced());
    }
    imageLoader_->start();
    scheduleOnce([this](float) { openApp(); }, kMinimumSeconds);
    return true;
}

void SplashScreen::onImageLoaded(int index) {}

// A texture that failed ends the images early; the sheets load all the same.
void SplashScreen::onImageLoadingFinished(bool allLoaded) {
    atlasLoader_->start();
}

void SplashScreen::onAtlasLoaded() {}

// The main menu's own pictures are decoded, and the sounds it preloads read, while the splash waits
// out its time, a sound a frame, so that building the menu does neither and no frame of the splash's
// last moment waits for them (a compressed sound is decoded whole as it is read).
void SplashScreen::onAtlasLoadingFinished() {
    decodeAheadFor(Route::MainMenu);
    menuSounds_ = soundsOf(Route::MainMenu);
    soundTimer_ = schedule(
        [this](float) {
            if (nextSound_ < menuSounds_.size()) GameApp::loadSound(menuSounds_[nextSound_++]);
            if (nextSound_ >= menuSounds_.size()) unschedule(soundTimer_);
        },
        0.0f);
    endLoading();
}

void SplashScreen::openApp() {
    leaveWhenBothDone();
}

void SplashScreen::endLoading() {
    leaveWhenBothDone();
}

// Counts arrivals without asking which one came, so openApp and endLoading must each run once. If
// loading takes 2 s, it sets the flag and the timer leaves at 3.5 s; if it takes 5 s, the timer
// sets the flag and the end of loading leaves.
void SplashScreen::leaveWhenBothDone() {
    if (!oneOfTwoDone_) {
        oneOfTwoDone_ = true;
        return;
    }
    goTo(Route::MainMenu);
}

}  // namespace wl
