#include "game/puzzle/puzzle_game_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/skeleton.h"
#include "engine/graphics/alpha_mask.h"
#include "engine/graphics/button.h"
#include "engine/graphics/image.h"
#include "engine/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/scene/actions.h"
#include "engine/system/files.h"
#include "engine/system/random.h"
#include "engine/system/services.h"
#include "engine/system/settings.h"
#include "engine/system/trace.h"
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
// The sand-and-weed front layer stands in front of the picture, the placed pieces, the creature and
// its board, as on the menus; it is kept in the game layer so that the loose pieces, drawn above it,
// are never half hidden by weed in a bottom corner.
constexpr int kForegroundZ = 100;  // on the game layer
constexpr int kAmbientZ = 100;     // ambient bubbles and their twins, on the game layer, over the weed
constexpr int kNextZ = 15;         // on the screen layer

// The picture fills at most these shares of the screen.
constexpr float kPictureWidthShare = 0.45f;
constexpr float kPictureHeightShare = 0.75f;
constexpr float kScatterDelay = 1.5f;  // seconds the pieces lie on the picture before they fly out
constexpr float kFlySeconds = 0.5f;
// A finger's reach, of the screen height: a touch this close to a piece's picture still takes it.
constexpr float kReachShare = 0.04f;
// Of the screen height: the side of the square of its picture each loose piece keeps uncovered.
constexpr float kFingerShare = 0.08f;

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

    Backdrop backdrop = addMenuBackdrop(*this, "res/menu/bg_menu.png", kBackgroundZ, kForegroundZ);
    gameLayer_->addChild(backdrop.front, kForegroundZ, "front");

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

    // Every piece is made first, with its mask, so the scatter can see them all.
    std::vector<Ref<Sprite>> made;
    masks_.clear();
    for (int i = 0; i < n; ++i) {
        Ref<Sprite> piece = Sprite::createFromFile("res/puzzle/" + name + "_" + std::to_string(i) + ".png");
        piece->setScale(s);
        piece->setPosition(placeOf(i));
        gameLayer_->addChild(piece, kLoosePieceZ, kLooseTag + i);
        masks_.push_back(maskOf(*piece));
        made.push_back(piece);
    }

    const Rect box = picture_->boundingBox();
    ScatterField field;
    field.screen = visible_;
    field.pictureLeft = box.minX();
    field.pictureRight = box.maxX();
    field.finger = kFingerShare * h;
    if (Ref<Node> menu = childWithTag(kMenuTag)) field.keepClear = menu->boundingBox();
    PieceScatter scatter(field);
    for (int i = 0; i < n; ++i) {
        const Ref<Sprite>& piece = made[static_cast<size_t>(i)];
        const uint32_t rx = draw32();
        const uint32_t ry = draw32();
        const ScatterPiece seen{piece->boundingBox().size, &masks_[static_cast<size_t>(i)], s};
        const Vec2 to = scatter.place(rx, ry, seen, fliesRight(order[static_cast<size_t>(i)], n));
        // The action belongs to the piece, so the piece outlives the call.
        Node* flown = piece.get();
        piece->run(act::sequence(
            {act::delay(kScatterDelay), act::moveTo(kFlySeconds, to), act::call([this, flown, i] {
                 tracePieceBox(kScreenName, i, flown->boundingBox(), placeOf(i));
             })}));
    }

    dragged_ = -1;
    placed_ = 0;
    completed_ = false;
    // Touches count from the moment the pieces start to fly; they land half a second later.
    gameLayer_->run(act::sequence({act::delay(kScatterDelay), act::call([this] {
                                       touchEnabled_ = true;
                                       traceGuide();
                                   })}));
}

Vec2 PuzzleGameScene::placeOf(int piece) const {
    if (picture_ == nullptr || piece < 0 || piece >= static_cast<int>(places_.size())) return {};
    const Rect box = picture_->boundingBox();
    const float s = picture_->scale();
    const PiecePlace& p = places_[static_cast<size_t>(piece)];
    return {box.minX() + s * p.x, box.minY() + s * p.y};
}

// Where the texture no longer holds its pixels (a renderer keeps the only copy, or a GPU target let
// them go), the file is read once more rather than bringing them back into the texture: the mask must
// not depend on what the texture keeps, nor make it keep more.
AlphaMask PuzzleGameScene::maskOf(const Sprite& piece) {
    const std::shared_ptr<const SpriteFrame>& frame = piece.frame();
    if (frame == nullptr || frame->texture() == nullptr) return {};
    const Texture& texture = *frame->texture();
    if (texture.holdsPixels()) return AlphaMask::fromImage(texture.image());
    FileSystem* files = services().files;
    if (files == nullptr) return {};
    return AlphaMask::fromImage(Image::decode(files->readBytes(frame->name())));
}

float PuzzleGameScene::pictureDistance(int piece, Vec2 point, float within) const {
    Ref<Node> node = gameLayer_->childWithTag(kLooseTag + piece);
    if (node == nullptr) return within + 1.0f;
    const AlphaMask& mask = masks_[static_cast<size_t>(piece)];
    const float s = node->scale();
    if (mask.empty() || !(s > 0.0f)) {
        // Nothing known of the picture: its box stands for it.
        const Rect b = node->boundingBox();
        const float dx = std::max({b.minX() - point.x, 0.0f, point.x - b.maxX()});
        const float dy = std::max({b.minY() - point.y, 0.0f, point.y - b.maxY()});
        return std::sqrt(dx * dx + dy * dy);
    }
    return s * mask.distanceTo(node->toNode(gameLayer_->toWorld(point)), within / s);
}

int PuzzleGameScene::pieceAt(Vec2 point) const {
    const int n = static_cast<int>(places_.size());
    auto looseIndex = [n](const Node& node) {
        const int i = node.tag() - kLooseTag;
        return i >= 0 && i < n ? i : -1;
    };
    // The piece drawn on top whose picture is under the finger: what the child sees is what moves.
    const std::vector<Ref<Node>>& children = gameLayer_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const int i = looseIndex(**it);
        if (i >= 0 && (*it)->boundingBox().contains(point) && pictureDistance(i, point, 0.0f) <= 0.0f)
            return i;
    }
    // A near miss: the piece whose picture comes nearest, within a finger's reach; the lowest index
    // of equally near ones.
    const float reach = kReachShare * visible_.height;
    int best = -1;
    float nearest = reach;
    for (int i = 0; i < n; ++i) {
        const float d = pictureDistance(i, point, reach);
        if (d <= reach && (best < 0 || d < nearest)) {
            best = i;
            nearest = d;
        }
    }
    return best;
}

void PuzzleGameScene::tracePick(int piece) const {
    if (Trace* t = trace(); t && t->enabled()) t->write("pick", {{"screen", kScreenName}, {"index", piece}});
}

void PuzzleGameScene::traceGuide() const {
    Trace* t = trace();
    if (t == nullptr || !t->enabled() || picture_ == nullptr) return;
    const Rect b = picture_->boundingBox();
    t->write("guide", {{"x", b.minX()}, {"y", b.minY()}, {"w", b.size.width}, {"h", b.size.height}});
}

void PuzzleGameScene::pickUp(int piece) {
    dragged_ = piece;
    if (Ref<Node> node = gameLayer_->childWithTag(kLooseTag + piece)) node->setZOrder(node->zOrder() + 1);
}

bool PuzzleGameScene::onTouchBegan(const Touch& touch) {
    // Not claimed: a touch that lands before the pieces fly is ignored to its end.
    if (!touchEnabled_) {
        tracePick(-1);
        return false;
    }
    dragged_ = -1;
    const int hit = pieceAt(gameLayer_->toNode(touch.location));
    if (hit >= 0) pickUp(hit);
    tracePick(hit);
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
    piece->setZOrder(kPlacedPieceZ);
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
