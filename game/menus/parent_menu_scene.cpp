#include "game/menus/parent_menu_scene.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/graphics/button.h"
#include "engine/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/actions.h"
#include "engine/system/services.h"
#include "engine/system/settings.h"
#include "game/app/admob_helper.h"
#include "game/app/game_app.h"
#include "game/app/languages.h"
#include "game/app/routes.h"
#include "game/app/setting_keys.h"
#include "game/kit/screen.h"
#include "game/menus/promotions.h"

namespace wl {

namespace {

constexpr int kPanelZ = 1;
constexpr int kIconZ = 10;
constexpr int kQuitZ = 10;
constexpr int kBadgeZ = 11;
constexpr int kLabelZ = 51;
constexpr int kHomeZ = 1000;

const char* const kFont = "fonts/aachenb.ttf";
const char* const kHeading = "More Games by Tollu Studio";
// Every title is scaled as if it were this wide, so short and long titles share one size.
const char* const kTitlePlaceholder = "  Ocean Adventures  ";
const char* const kCatalogueButton = "res/btn_more.png";
const char* const kNewBadge = "res/more_new.png";
// Each switch shows stem + "_on.png" or stem + "_off.png".
const char* const kMusicSwitch = "res/menu/btn_music";
const char* const kEffectsSwitch = "res/menu/btn_sound";
constexpr int kSwitchZ = 10;
// The globe that steps through the languages, and what each language says of itself as it is chosen.
const char* const kLanguageButton = "res/menu/btn_language.png";
const char* const kLanguageName = "snd/language.mp3";
// The switches share the corner buttons' size and row, and stand left of the quit button with this
// much space between neighbours, in their own widths: clear of the heading below and the grid.
constexpr float kSwitchPitch = 1.25f;

}  // namespace

Ref<Scene> ParentMenuScene::createScene() {
    return wl::createScene<ParentMenuScene>();
}

bool ParentMenuScene::init() {
    visible_ = visibleSize();
    const float vw = visible_.width, vh = visible_.height;

    Ref<Button> home = Button::createFromFile("res/menu/btn_home.png");
    home->setScale(fitRatio(0.12f * vh, home->contentSize().height));
    const Size homeBox = home->boundingBox().size;
    home->setPosition(0.6f * homeBox.width, vh - 0.55f * homeBox.height);
    home->onTouch(whenTouchEnded([this] {
        if (!ready_) return;
        if (AudioEngine* audio = services().audio) audio->stopAll();
        GameApp::playSound(kMenuButtonSound, SoundKind::Effect);
        goTo(Route::MainMenu);
    }));
    addChild(home, kHomeZ, kHomeTag);

    AdmobHelper::sendEventScreen("More Game");

    Ref<Sprite> panel = Sprite::createFromFrame("bg_more.png");
    panel->setScale(fitRatio(vw, panel->contentSize().width), fitRatio(vh, panel->contentSize().height));
    panel->setPosition(0.5f * vw, 0.5f * vh);
    addChild(panel, kPanelZ, kPanelTag);

    // Mirrors the home button in the top-right corner.
    Ref<Button> quit = Button::createFromFile("res/menu/btn_quit.png");
    quit->setScale(fitRatio(0.12f * vh, quit->contentSize().height));
    quit->setPosition(vw - 0.6f * homeBox.width, vh - 0.55f * homeBox.height);
    quit->onTouch(whenTouchEnded([] { AdmobHelper::quitApp(); }));
    addChild(quit, kQuitZ, kQuitTag);

    addSoundSwitch(keys::kSoundMusicEnable, kMusicSwitch, 2, kMusicSwitchTag);
    addSoundSwitch(keys::kSoundFxEnable, kEffectsSwitch, 1, kEffectsSwitchTag);
    addLanguageButton(3);

    // Where no store page can open, the other apps are not offered at all, nor their heading.
    if (AdmobHelper::hasStore()) addPromotions();

    enableKeys();
    ready_ = true;
    return true;
}

void ParentMenuScene::addPromotions() {
    const float vw = visible_.width, vh = visible_.height;
    PromotionGrid grid = choosePromotions(promotionList(), AdmobHelper::isAppInstalled);
    for (size_t j = 0; j < grid.shown.size(); ++j)
        addEntry(grid.shown[j], static_cast<int>(j), grid.removedIndex);

    LabelDesc headingDesc;
    headingDesc.text = translated(kHeading);
    headingDesc.font = kFont;
    headingDesc.size = 100;
    headingDesc.color = {0, 120, 0, 255};
    headingDesc.align = TextAlign::Center;
    Ref<Label> heading = Label::create(headingDesc);
    heading->setPosition(0.5f * vw, 0.79f * vh);
    addChild(heading, kLabelZ, kHeadingTag);
    fitHeading();
}

void ParentMenuScene::addEntry(const Promotion& entry, int cell, int removedIndex) {
    const float vw = visible_.width, vh = visible_.height;
    const float g = 0.2f * vh;                        // icon size
    const float cw = (0.9f * vw - 3.0f * g) * 0.25f;  // cell width
    const float ch = (0.7f * vh - 2.0f * g) / 3.0f;   // cell height
    const int column = cell % 3, row = cell / 3;

    const bool catalogue = isCatalogueEntry(entry);
    Ref<Button> icon =
        catalogue ? Button::createFromFile(kCatalogueButton) : Button::createFromFrame(entry.icon);
    icon->setScale(fitRatio(g, icon->contentSize().height));
    icon->setPosition(cw + 0.05f * vw + 0.5f * g + (g + cw) * static_cast<float>(column),
                      ch + 0.1f * vh + 0.5f * g + (g + ch) * static_cast<float>(row));
    const int storeIndex = promotionStoreIndex(cell, removedIndex);
    icon->onTouch(whenTouchEnded([icon = entry.icon, title = entry.title, storeIndex] {
        GameApp::setBoolByName(icon, false);
        AdmobHelper::sendEventScreen2("FT_APP", title);
        AdmobHelper::showMoreApp(storeIndex);
    }));
    addChild(icon, kIconZ, kFirstIconTag + cell);

    // Read as the shipped game did; what the value should steer is not settled, so nothing uses it.
    if (Settings* store = services().settings) (void)store->getBool(entry.icon, true);

    if (!catalogue && !AdmobHelper::isAppInstalled(entry.packageId)) {
        Ref<Sprite> badge = Sprite::createFromFile(kNewBadge);
        badge->setScale(icon->scale());
        badge->setPosition(icon->position());
        badge->setOpacity(0);
        addChild(badge, kBadgeZ, kFirstBadgeTag + cell);
        badge->run(
            act::repeatForever(act::sequence({act::fadeIn(0.3f), act::delay(1.5f), act::fadeOut(2.0f)})));
    }

    LabelDesc desc;
    desc.text = kTitlePlaceholder;
    desc.font = kFont;
    desc.size = 40;
    desc.color = {120, 50, 0, 255};
    desc.outlineColor = {255, 255, 255, 200};
    desc.outlineWidth = 5;
    Ref<Label> title = Label::create(desc);
    title->setPosition(icon->x(), icon->y() - 0.5f * icon->boundingBox().size.height - 0.5f * ch);
    title->setScale(fitRatio(g + cw, title->contentSize().width));
    addChild(title, kLabelZ, kFirstTitleTag + cell);
    title->setText(entry.title);
}

namespace {

bool switchOn(const std::string& key) {
    Settings* store = services().settings;
    return store ? store->getBool(key, true) : true;
}

std::shared_ptr<const SpriteFrame> switchLook(const std::string& stem, bool on) {
    const std::string path = stem + (on ? "_on.png" : "_off.png");
    TextureCache* textures = services().textures;
    return textures ? SpriteFrame::whole(textures->load(path), path) : nullptr;
}

}  // namespace

// A switch stores its new state at once and takes effect at once: the game reads both keys before
// every sound. Music that plays stops when it is switched off; nothing starts it here, the ocean
// starts it on its next visit. The click is played through the effects switch, so turning effects on
// is heard and turning them off is not.
void ParentMenuScene::addSoundSwitch(const char* key, const char* stem, int slot, int tag) {
    const float vw = visible_.width, vh = visible_.height;
    const bool on = switchOn(key);
    Ref<Button> button = Button::createWithFrame(switchLook(stem, on));
    button->setScale(fitRatio(0.12f * vh, button->contentSize().height));
    const Size box = button->boundingBox().size;
    // The quit button's centre is slot 0; the switches take the slots to its left.
    button->setPosition(vw - 0.6f * box.width - kSwitchPitch * box.width * static_cast<float>(slot),
                        vh - 0.55f * box.height);
    Button* self = button.get();  // the call-back belongs to the button, so it cannot outlive it
    button->onTouch(whenTouchEnded([this, self, key = std::string(key), stem = std::string(stem)] {
        if (!ready_) return;
        const bool nowOn = !switchOn(key);
        GameApp::setBoolByName(key, nowOn);
        self->setFrame(switchLook(stem, nowOn));
        if (!nowOn && key == keys::kSoundMusicEnable) {
            if (AudioEngine* audio = services().audio) audio->stopMusic();
        }
        if (!nowOn && key == keys::kSoundFxEnable) {
            if (AudioEngine* audio = services().audio) audio->stopAll();
        }
        GameApp::playSound("snd/button.mp3", true);
    }));
    addChild(button, kSwitchZ, tag);
}

void ParentMenuScene::fitHeading() {
    Ref<Label> heading = childWithTagAs<Label>(kHeadingTag);
    if (!heading) return;
    const float vw = visible_.width, vh = visible_.height;
    heading->setScale(std::min(fitRatio(0.6f * vw, heading->contentSize().width),
                               fitRatio(0.1f * vh, heading->contentSize().height)));
}

// Each tap chooses the next language (the device's after the last), stores the choice and speaks the
// language's name in itself; the heading follows at once, every other screen when it is next built.
void ParentMenuScene::addLanguageButton(int slot) {
    const float vw = visible_.width, vh = visible_.height;
    Ref<Button> button = Button::createFromFile(kLanguageButton);
    button->setScale(fitRatio(0.12f * vh, button->contentSize().height));
    const Size box = button->boundingBox().size;
    button->setPosition(vw - 0.6f * box.width - kSwitchPitch * box.width * static_cast<float>(slot),
                        vh - 0.55f * box.height);
    button->onTouch(whenTouchEnded([this] {
        if (!ready_) return;
        const int count = static_cast<int>(shippedLanguages().size());
        int choice = storedInt(keys::kLanguage, 0);
        choice = choice >= 0 && choice < count ? choice + 1 : 0;
        GameApp::setIntByName(keys::kLanguage, choice);
        useLanguage(languageForChoice(choice));
        if (AudioEngine* audio = services().audio) audio->stopAll();  // one name at a time
        GameApp::playSound(kLanguageName, SoundKind::Effect);
        if (Ref<Label> heading = childWithTagAs<Label>(kHeadingTag)) {
            heading->setText(translated(kHeading));
            fitHeading();
        }
    }));
    addChild(button, kSwitchZ, kLanguageTag);
}

void ParentMenuScene::onKeyReleased(Key key) {
    if (!isBackKey(key)) return;
    GameApp::playSound(kMenuButtonSound, SoundKind::Effect);
    goTo(Route::MainMenu);
}

}  // namespace wl
