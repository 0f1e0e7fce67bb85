#include "game/puzzle/puzzle_game_scene.h"

#include <algorithm>
#include <string>

#include "engine/actions.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/settings.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/app/admob_helper.h"
#include "game/app/game_app.h"
#include "game/app/routes.h"
#include "game/app/setting_keys.h"
#include "game/creatures/creature_names.h"
#include "game/creatures/reward_effect.h"
#include "game/kit/ambient_bubbles.h"
#include "game/kit/screen.h"
#include "game/puzzle/puzzle_rules.h"

namespace wl {

namespace {
constexpr int kBackgroundZ = 0;
// The sand-and-weed front layer lies behind the game layer here, not in front of the screen as on the
// menus: a piece resting in a bottom corner must not be half hidden by weed.
constexpr int kForegroundZ = 5;
constexpr int kAmbientZ = 100;  // ambient bubbles and their twins, on the game layer
constexpr int kNextZ = 15;      // on the screen layer

// The picture fills at most these shares of the screen.
constexpr float kPictureWidthShare = 0.45f;
constexpr float kPictureHeightShare = 0.75f;
constexpr float kScatterDelay = 1.5f;  // seconds the pieces lie on the picture before they fly out
constexpr float kFlySeconds = 0.5f;

// The completion.
constexpr float kSlideShare = 0.2f;  // of the screen width: how far picture and creature slide right
constexpr float kSlideSeconds = 0.5f;
constexpr float kCreatureFadeDelay = 0.15f;
constexpr float kCreatureFadeSeconds = 0.5f;
constexpr float kPieceFadeSeconds = 0.3f;
constexpr float kBoardLeftShare = 0.1f;            // of the screen width, added to the picture's left edge
constexpr float kBoardHeightShare = 0.825f;        // of the screen height, the board's tallest
constexpr float kBoardBottomShare = 0.11f;         // of the screen height
constexpr float kBoardRestShare = 0.2f;            // of the screen width, added to the picture's left edge
constexpr int kLabelSize = 50;                     // points
constexpr int kLabelOutline = 4;                   // points
constexpr float kLabelTilt = -2.0f;                // degrees, clockwise: a slight counter-clockwise tilt
constexpr float kLabelX = 0.45f, kLabelY = 0.78f;  // of the board's content size
constexpr float kLabelWidthShare = 0.75f, kLabelHeightShare = 0.2f;  // of the board's content size
constexpr float kSpokenNameDelay = 0.8f;
constexpr float kButtonHeightShare = 0.1f;  // of the screen height
constexpr float kButtonInset = 0.55f;       // of the scaled button size
constexpr float kButtonFadeSeconds = 0.5f;

const char* const kBoardImage = "res/puzzle/board.png";
const char* const kFont = "fonts/aachenb.ttf";

}  // namespace

Ref<Scene> PuzzleGameScene::createScene() {
    return wl::createScene<PuzzleGameScene>();
}

bool PuzzleGameScene::init() {
    visible_ = visibleSize();

    gameLayer_ = Node::create();
    gameLayer_->setPosition(0, 0);
    addChild(gameLayer_, kGameLayerZ, kGameLayerTag);

    addMenuBackdrop(*this, "res/menu/bg_menu.png", kBackgroundZ, kForegroundZ);

    Ref<Button> menu = addCornerButton(*this, "res/menu/btn_menu.png", [this] {
        if (touchEnabled_) leave();
    });
    menu->setTag(kMenuTag);

    loadItemsInfo(catalogue_);
    createGame();

    enableTouch();
    enableKeys();
    AdmobHelper::sendEventScreen2("MENU", "Puzzle Game");
    startUpdates();
    return true;
}

void PuzzleGameScene::update(float) {
    showBubble();
}

void PuzzleGameScene::showBubble() {
    launchAmbientBubble(*gameLayer_, kAmbientZ, *gameLayer_, kAmbientZ, visible_);
}

std::string PuzzleGameScene::creature() const {
    return creatureName(selected_);
}

void PuzzleGameScene::createGame() {
    selected_ = puzzleFromStored(storedInt(keys::kCurrPuzzleSelect, 0));
    createItem();
}

void PuzzleGameScene::createItem() {
    const float w = visible_.width, h = visible_.height;
    const std::string name = creature();

    picture_ = Sprite::createFromFile("res/puzzle/" + name + ".png");
    const Size image = picture_->contentSize();
    const float s = std::min(fitRatio(kPictureWidthShare * w, image.width),
                             fitRatio(kPictureHeightShare * h, image.height));
    picture_->setScale(s);
    picture_->setPosition(0.5f * w, 0.5f * h);
    gameLayer_->addChild(picture_, kPictureZ, kPictureTag);

    places_ = piecePlaces(selected_);
    const int n = static_cast<int>(places_.size());
    std::vector<uint32_t> swaps;
    for (int i = 0; i < n; ++i)
        swaps.push_back(draw32());
    const std::vector<int> order = shuffledOrder(n, swaps);

    const Rect box = picture_->boundingBox();
    ScatterField field;
    field.screen = visible_;
    field.pictureLeft = box.minX();
    field.pictureRight = box.maxX();
    if (Ref<Node> menu = childWithTag(kMenuTag)) field.keepClear = menu->boundingBox();
    PieceScatter scatter(field);
    for (int i = 0; i < n; ++i) {
        Ref<Sprite> piece = Sprite::createFromFile("res/puzzle/" + name + "_" + std::to_string(i) + ".png");
        piece->setScale(s);
        piece->setPosition(placeOf(i));
        gameLayer_->addChild(piece, kLoosePieceZ, kLooseTag + i);

        const uint32_t rx = draw32();
        const uint32_t ry = draw32();
        const Vec2 to =
            scatter.place(rx, ry, piece->boundingBox().size, fliesRight(order[static_cast<size_t>(i)], n));
        // The action belongs to the piece, so the piece outlives the call.
        Node* flown = piece.get();
        piece->run(
            act::sequence({act::delay(kScatterDelay), act::moveTo(kFlySeconds, to),
                           act::call([flown, i] { tracePieceBox(kScreenName, i, flown->boundingBox()); })}));
    }

    dragged_ = -1;
    placed_ = 0;
    completed_ = false;
    // Touches count from the moment the pieces start to fly; they land half a second later.
    gameLayer_->run(act::sequence({act::delay(kScatterDelay), act::call([this] { touchEnabled_ = true; })}));
}

Vec2 PuzzleGameScene::placeOf(int piece) const {
    if (picture_ == nullptr || piece < 0 || piece >= static_cast<int>(places_.size())) return {};
    const Rect box = picture_->boundingBox();
    const float s = picture_->scale();
    const PiecePlace& p = places_[static_cast<size_t>(piece)];
    return {box.minX() + s * p.x, box.minY() + s * p.y};
}

int PuzzleGameScene::pieceAt(Vec2 point) const {
    // Index order, not drawing order: under overlapping pieces the lowest index wins.
    for (int i = 0; i < static_cast<int>(places_.size()); ++i) {
        Ref<Node> piece = gameLayer_->childWithTag(kLooseTag + i);
        if (piece != nullptr && piece->boundingBox().contains(point)) return i;
    }
    return -1;
}

void PuzzleGameScene::pickUp(int piece) {
    dragged_ = piece;
    if (Ref<Node> node = gameLayer_->childWithTag(kLooseTag + piece)) node->setZOrder(node->zOrder() + 1);
}

bool PuzzleGameScene::onTouchBegan(const Touch& touch) {
    // Not claimed: a touch that lands before the pieces fly is ignored to its end.
    if (!touchEnabled_) return false;
    dragged_ = -1;
    const int hit = pieceAt(gameLayer_->toNode(touch.location));
    if (hit >= 0) pickUp(hit);
    return true;
}

void PuzzleGameScene::onTouchMoved(const Touch& touch) {
    if (!touchEnabled_) return;
    if (dragged_ >= 0) {
        if (Ref<Node> piece = gameLayer_->childWithTag(kLooseTag + dragged_))
            piece->setPosition(piece->position() + touch.delta());
        return;
    }
    // A drag begun on empty space picks up the first loose piece the finger passes over.
    const int hit = pieceAt(gameLayer_->toNode(touch.location));
    if (hit >= 0) pickUp(hit);
}

void PuzzleGameScene::onTouchEnded(const Touch& touch) {
    if (!touchEnabled_) return;
    if (completed_) tapAfterCompletion(gameLayer_->toNode(touch.location));
    dropPiece();
    dragged_ = -1;
}

void PuzzleGameScene::onTouchCancelled(const Touch& touch) {
    onTouchEnded(touch);
}

void PuzzleGameScene::dropPiece() {
    if (dragged_ < 0) return;
    Ref<Node> piece = gameLayer_->childWithTag(kLooseTag + dragged_);
    if (piece == nullptr) return;
    const Vec2 place = placeOf(dragged_);
    piece->setZOrder(piece->zOrder() - 1);
    if (!snapsInPlace(piece->position(), place, visible_.height)) return;

    piece->setPosition(place);
    piece->setTag(kPlacedTag + dragged_);
    ++placed_;
    showEffectAtPoint(place);
    if (placed_ == pieces()) gameover();
}

void PuzzleGameScene::showEffectAtPoint(Vec2 point) {
    showRewardBurst(*this, point, visible_.height);
}

const ItemsInfo* PuzzleGameScene::record() const {
    if (recordIndex_ < 0 || recordIndex_ >= static_cast<int>(catalogue_.size())) return nullptr;
    return &catalogue_[static_cast<size_t>(recordIndex_)];
}

void PuzzleGameScene::gameover() {
    if (GameApp::isShowAds()) AdmobHelper::showInterstitialAds();

    completed_ = true;
    recordIndex_ = findItemsInfo(catalogue_, creature());
    const float w = visible_.width;
    const Vec2 slide{kSlideShare * w, 0.0f};
    const float s = picture_->scale();
    const float left = picture_->boundingBox().minX();

    // With an empty catalogue there is no creature to bring to life; the board then stays blank.
    if (const ItemsInfo* info = record()) {
        Ref<Skeleton> animal = Skeleton::create(itemsSkeletonData(*info), itemsSkeletonAtlas(*info), 1.0f);
        if (!info->anim.empty()) animal->setAnimation(0, info->anim.front(), true);
        const float cs = creatureScale(creature(), s);
        animal->setScale(cs);
        // The centre of the creature's box lands on the centre of the picture.
        animal->setPosition(picture_->x() - cs * info->rect.x,
                            picture_->y() - cs * info->rect.h * 0.5f - cs * info->rect.y);
        gameLayer_->addChild(animal, kCreatureZ, kCreatureTag);
        animal->setOpacity(0);
        animal->run(
            act::spawn({act::sequence({act::delay(kCreatureFadeDelay), act::fadeIn(kCreatureFadeSeconds)}),
                        act::moveBy(kSlideSeconds, slide)}));
    }

    // Hidden, the picture keeps its box as it slides: that box is where the creature answers taps.
    picture_->run(act::moveBy(kSlideSeconds, slide));
    picture_->setVisible(false);

    for (int i = 0; i < pieces(); ++i) {
        if (Ref<Node> piece = gameLayer_->childWithTag(kPlacedTag + i))
            piece->run(act::spawn({act::fadeOut(kPieceFadeSeconds), act::moveBy(kSlideSeconds, slide)}));
    }

    addNameBoard(left);

    const std::string spoken = "res/snd/animal/" + creature() + "_read.mp3";
    gameLayer_->run(act::sequence({act::delay(kSpokenNameDelay),
                                   act::call([spoken] { GameApp::playSound(spoken, SoundKind::Effect); })}));

    addNextButton();
}

void PuzzleGameScene::addNameBoard(float pictureLeft) {
    const float w = visible_.width, h = visible_.height;
    Ref<Sprite> board = Sprite::createFromFile(kBoardImage);
    const Size content = board->contentSize();
    board->setScale(
        fitRatio(std::min(pictureLeft + kBoardLeftShare * w, kBoardHeightShare * h), content.height));
    const Size scaled = board->boundingBox().size;
    const float y = kBoardBottomShare * h + 0.5f * scaled.height;
    board->setPosition(-0.5f * scaled.width, y);
    gameLayer_->addChild(board, kBoardZ, kBoardTag);
    board->run(act::moveTo(kSlideSeconds, {0.5f * (pictureLeft + kBoardRestShare * w), y}));

    LabelDesc desc;
    const ItemsInfo* info = record();
    desc.text = info != nullptr ? boardName(info->name_vi) : std::string();
    desc.font = kFont;
    desc.size = kLabelSize;
    desc.color = {255, 255, 255, 255};
    desc.outlineColor = {170, 100, 0, 255};
    desc.outlineWidth = kLabelOutline;
    Ref<Label> label = Label::create(desc);
    label->setPosition(kLabelX * content.width, kLabelY * content.height);
    label->setRotation(kLabelTilt);
    const Size text = label->contentSize();
    label->setScale(std::min(fitRatio(kLabelWidthShare * content.width, text.width),
                             fitRatio(kLabelHeightShare * content.height, text.height)));
    board->addChild(label, 1);
}

void PuzzleGameScene::addNextButton() {
    const float w = visible_.width, h = visible_.height;
    Ref<Button> next = Button::createFromFile("res/menu/btn_next.png");
    next->setScale(fitRatio(kButtonHeightShare * h, next->contentSize().height));
    const Size box = next->boundingBox().size;
    next->setPosition(w - kButtonInset * box.width, h - kButtonInset * box.height);
    next->onTouch(whenTouchEnded([this] {
        if (touchEnabled_) openNextPuzzle();
    }));
    addChild(next, kNextZ, kNextTag);
    next->setOpacity(0);
    next->run(act::fadeIn(kButtonFadeSeconds));
}

void PuzzleGameScene::tapAfterCompletion(Vec2 point) {
    const std::string name = creature();
    if (picture_ != nullptr && picture_->boundingBox().contains(point)) {
        Ref<Skeleton> animal = gameLayer_->childWithTagAs<Skeleton>(kCreatureTag);
        const ItemsInfo* info = record();
        if (animal != nullptr && info != nullptr) {
            const int track = tapReaction(info->tap, static_cast<int>(info->anim.size()), draw32());
            if (track >= 0) {
                animal->setAnimation(0, info->anim[static_cast<size_t>(track)], false);
                animal->queueAnimation(0, info->anim.front(), true, 0.0f);
            }
        }
        GameApp::playSound("res/snd/animal/" + name + "_fx.mp3", SoundKind::Effect);
    }
    if (Ref<Node> board = gameLayer_->childWithTag(kBoardTag); board && board->boundingBox().contains(point))
        GameApp::playSound("res/snd/animal/" + name + "_read.mp3", SoundKind::Effect);
}

void PuzzleGameScene::openNextPuzzle() {
    GameApp::setIntByName(keys::kCurrPuzzleSelect, nextPuzzle(storedInt(keys::kCurrPuzzleSelect, 0)));
    goTo(Route::PuzzleGame);
    GameApp::playSound(kButtonSound, SoundKind::Effect);
}

void PuzzleGameScene::leave() {
    goTo(Route::PuzzleSelect);
    GameApp::playSound(kButtonSound, SoundKind::Effect);
}

void PuzzleGameScene::onKeyReleased(Key key) {
    if (!isBackKey(key)) return;
    leave();
}

}  // namespace wl
