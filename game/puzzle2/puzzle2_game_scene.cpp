/*
 * Runs one scene puzzle: a tray of loose pieces on the left, the level picture with piece shadows
 * on the right. The shuffled order_ links two numberings: an entry names a loose node and its tag,
 * and order_[entry] is the piece whose image, shadow and target it uses. A touch picks a piece up,
 * drags it and drops it. A drop near the target locks the piece in, may wake a creature, and then
 * refills the tray or ends the level. ready_ gates the touches: it turns true shortly after the
 * build and false again once the last piece lies.
 */
#include "game/puzzle2/puzzle2_game_scene.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/animation/skeleton.h"
#include "engine/audio/audio.h"
#include "engine/graphics/button.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/actions.h"
#include "engine/system/random.h"
#include "engine/system/services.h"
#include "engine/system/settings.h"
#include "game/app/admob_helper.h"
#include "game/app/game_app.h"
#include "game/app/routes.h"
#include "game/app/setting_keys.h"
#include "game/creatures/reward_effect.h"
#include "game/kit/ambient_bubbles.h"
#include "game/kit/screen.h"

namespace wl {
namespace {

// Board z-orders.
constexpr int kPictureZ = 10;
// A placed piece and its creature take over this z, so the overlay at 50 covers them only while k
// stays below 39.
constexpr int kFirstShadowZ = 11;  // shadow of piece k at 11 + k
constexpr int kOverlayZ = 50;
constexpr int kBubbleZ = 90;
constexpr int kTwinBubbleZ = 100;
constexpr int kTrayZ = 100;
constexpr int kDividerZ = 101;
constexpr int kLooseZ = 110;  // one more while dragged
// Screen-layer z-orders.
constexpr int kMenuButtonZ = 15;
constexpr int kEndButtonZ = 1001;

constexpr float kTrayShare = 0.2f;        // of the width: the tray column
constexpr float kDividerShare = 0.0125f;  // of the width
constexpr float kPictureShare = 0.8f;     // of the width: the picture right of the tray
// Centred at 0.1 of the width, a piece this wide spans at most 0.03 to 0.17, which keeps it inside
// the tray column of 0.2.
constexpr float kPieceWidthShare = 0.14f;
constexpr float kPieceHeightShare = 0.2f;
constexpr float kTrayX = 0.1f;          // of the width
constexpr float kFirstPlaceY = 0.12f;   // of the height
constexpr float kPlaceSpacing = 0.24f;  // of the height, at most: see the tray's layout
constexpr float kSnapShare = 0.05f;     // of the height: how near its target a piece must be dropped
constexpr float kReadyDelay = 1.5f;     // seconds before the first touch counts
constexpr float kRefillSeconds = 0.2f;

constexpr float kCelebrationDelay = 0.3f;  // seconds after the last piece
constexpr int kSparkles = 15;
constexpr float kSparkleSpacing = 0.1f;
constexpr float kEndButtonsDelay = 2.0f;  // seconds after the celebration began
constexpr float kEndButtonShare = 0.15f;  // of the width
constexpr float kEndMenuY = 0.3f;         // of the height
constexpr float kEndNextY = 0.7f;
constexpr float kEndGrowSeconds = 0.5f;
constexpr float kNextButtonDelay = 0.3f;

const char* const kWinSound = "res/snd/win.mp3";

const char* const kTrayImage = "res/puzzle2/bg_wood.png";
const char* const kDividerImage = "res/puzzle2/bg_bar.png";
const char* const kMenuImage = "res/menu/btn_menu.png";

// Level 3 with the stem "0s" gives res/puzzle2/3_0s.png, the shadow of piece 0; the stem "0" gives
// the piece itself.
std::string levelAsset(int level, const std::string& stem) {
    return "res/puzzle2/" + std::to_string(level) + "_" + stem + ".png";
}

}  // namespace

Ref<Scene> Puzzle2GameScene::createScene() {
    return wl::createScene<Puzzle2GameScene>();
}

// Anything outside the tables becomes level 0. The other methods index the level tables with this
// result unchecked, so a stored number has to pass through here first.
int Puzzle2GameScene::levelFor(int stored, int levelCount) {
    return stored >= 0 && stored < levelCount ? stored : 0;
}

// Static, so it fills its own copy of the tables instead of using a scene's. The level is clamped
// before hasFrontLayer is indexed, since that list has no range check of its own.
std::vector<std::string> Puzzle2GameScene::pictures(int level) {
    const Puzzle2Levels levels = makePuzzle2Levels();
    level = levelFor(level, levels.levelCount());
    std::vector<std::string> all = {kTrayImage, kDividerImage, kMenuImage, levelAsset(level, "bg")};
    if (levels.hasFrontLayer[static_cast<size_t>(level)]) all.push_back(levelAsset(level, "bg_front"));
    for (int k = 0; k < levels.pieceCount(level); ++k) {
        all.push_back(levelAsset(level, std::to_string(k) + "s"));
        all.push_back(levelAsset(level, std::to_string(k)));
    }
    return all;
}

bool Puzzle2GameScene::init() {
    // Set before anything is built, because the layout, the snap distance and the effects are all
    // shares of this size.
    visible_ = visibleSize();
    const float w = visible_.width, h = visible_.height;

    board_ = Node::create();
    // The board stays at the layer's origin, so a point on it means the same on the layer. The
    // reward burst relies on this: it is given a board position but is added to the layer.
    board_->setPosition(0, 0);
    addChild(board_, kBoardZ, kBoardTag);

    // Width and height are fitted separately, so the wood is stretched to fill its column whatever
    // the screen's proportions. Half the scaled height as y puts its lower edge on the screen's
    // bottom.
    Ref<Sprite> tray = Sprite::createFromFile(kTrayImage);
    tray->setScale(fitRatio(kTrayShare * w, tray->contentSize().width),
                   fitRatio(h, tray->contentSize().height));
    tray->setPosition(kTrayX * w, 0.5f * tray->boundingBox().size.height);
    board_->addChild(tray, kTrayZ, "tray");

    Ref<Sprite> divider = Sprite::createFromFile(kDividerImage);
    divider->setScale(fitRatio(kDividerShare * w, divider->contentSize().width),
                      fitRatio(h, divider->contentSize().height));
    divider->setPosition(kTrayShare * w, 0.5f * divider->boundingBox().size.height);
    board_->addChild(divider, kDividerZ, "divider");

    // A tap is ignored until ready_ is set, and again after the last piece, while the back key
    // works at any time.
    Ref<Button> menu = addCornerButton(*this, kMenuImage, [this] {
        if (ready_) leaveToChooser();
    });
    menu->setTag(kMenuButtonTag);
    menu->setZOrder(kMenuButtonZ);

    // Comes after the corner button has its tag: createItem looks the button up and measures it to
    // space the tray.
    createGame();

    enableTouch();
    enableKeys();
    AdmobHelper::sendEventScreen2("MENU", "Puzzle2 Game");
    startUpdates();
    return true;
}

void Puzzle2GameScene::createGame() {
    // Without a settings store the choice stays 0, so the first level opens.
    int stored = 0;
    if (Settings* store = services().settings) stored = store->getInt(keys::kCurrPuzzle2Select, 0);
    level_ = levelFor(stored, levels_.levelCount());
    createItem();
}

void Puzzle2GameScene::createItem() {
    const float w = visible_.width, h = visible_.height;
    const int n = levels_.pieceCount(level_);

    background_ = Sprite::createFromFile(levelAsset(level_, "bg"));
    // The two factors differ when the screen's proportions differ from the picture's. Shadows,
    // overlay and dragged pieces use the same pair, otherwise they would not line up with the
    // picture.
    const float sx = fitRatio(kPictureShare * w, background_->contentSize().width);
    const float sy = fitRatio(h, background_->contentSize().height);
    background_->setScale(sx, sy);
    background_->setPosition(w - 0.5f * background_->boundingBox().size.width, 0.5f * h);
    board_->addChild(background_, kPictureZ, "picture");

    if (levels_.hasFrontLayer[static_cast<size_t>(level_)]) {
        Ref<Sprite> front = Sprite::createFromFile(levelAsset(level_, "bg_front"));
        front->setScale(sx, sy);
        front->setPosition(background_->position());
        board_->addChild(front, kOverlayZ, "front");
    }

    order_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order_[static_cast<size_t>(i)] = i;
    // Swaps each entry with one drawn from the whole list, one draw per piece. With n = 3 and
    // draws 2, 0, 1 the order goes 0 1 2, then 2 1 0, 1 2 0 and finally 1 0 2.
    for (int i = 0; i < n; ++i) {
        const auto j = static_cast<size_t>(drawBelow(n));
        std::swap(order_[static_cast<size_t>(i)], order_[j]);
    }

    for (int k = 0; k < n; ++k) {
        Ref<Sprite> shadow = Sprite::createFromFile(levelAsset(level_, std::to_string(k) + "s"));
        shadow->setScale(sx, sy);
        shadow->setPosition(targetPoint(k));
        board_->addChild(shadow, kFirstShadowZ + k, kShadowTag + k);
    }

    // The places start at 12 % of the height and would rise by 24 % each, but the top one would put
    // a tall piece under the corner button (its lower edge at about 0.9 of the height), where a finger
    // on the piece leaves the puzzle. So they close up evenly beneath the button until even the
    // tallest piece (0.2 of the height) keeps clear of it: about 12, 34.5, 57 and 79.5 %.
    placeSpacing_ = kPlaceSpacing * h;
    if (Ref<Node> menu = childWithTag(kMenuButtonTag)) {
        // The highest centre a piece of the full 0.2 height may have with its top edge still under
        // the button.
        const float highest = menu->boundingBox().minY() - 0.5f * kPieceHeightShare * h;
        const float lastPlaces = static_cast<float>(kTrayPlaces - 1);
        // With the button's lower edge at 0.895 of the height, the top centre is 0.795 and four
        // places get (0.795 - 0.12) / 3 = 0.225 each. The lower bound of 0 keeps a very low button
        // from turning the stack downwards.
        placeSpacing_ = std::max(0.0f, std::min(placeSpacing_, (highest - kFirstPlaceY * h) / lastPlaces));
    }
    // Only the first entries are laid out, fewer when the level has fewer pieces; refillTray
    // brings in the rest in order.
    for (int p = 0; p < std::min(kTrayPlaces, n); ++p) {
        Ref<Sprite> piece = makePiece(p);
        piece->setScale(trayScale(*piece));
        piece->setPosition(trayPlace(p));
        board_->addChild(piece, kLooseZ, kLooseTag + p);
        tracePieceBox(kScreenName, order_[static_cast<size_t>(p)], piece->boundingBox());
    }

    selected_ = -1;
    placed_ = 0;
    board_->run(act::sequence({act::delay(kReadyDelay), act::call([this] { ready_ = true; })}));
}

// Takes a position in order_, not a piece number.
Ref<Sprite> Puzzle2GameScene::makePiece(int orderEntry) const {
    return Sprite::createFromFile(
        levelAsset(level_, std::to_string(order_[static_cast<size_t>(orderEntry)])));
}

Vec2 Puzzle2GameScene::trayPlace(int place) const {
    return {kTrayX * visible_.width,
            kFirstPlaceY * visible_.height + placeSpacing_ * static_cast<float>(place)};
}

float Puzzle2GameScene::trayScale(const Node& piece) const {
    const Size s = piece.contentSize();
    return std::min(fitRatio(kPieceWidthShare * visible_.width, s.width),
                    fitRatio(kPieceHeightShare * visible_.height, s.height));
}

// Converts a table point from picture units to the board. With the picture's left edge at 200 and
// an x scale of 0.5, a table x of 300 lands at 350.
Vec2 Puzzle2GameScene::targetPoint(int piece) const {
    const LevelPoint& t = levels_.piecePositions[static_cast<size_t>(level_)][static_cast<size_t>(piece)];
    const Vec2 origin = background_->boundingBox().origin;
    return {origin.x + t.x * background_->scaleX(), origin.y + t.y * background_->scaleY()};
}

void Puzzle2GameScene::update(float) {
    showBubble();
}

void Puzzle2GameScene::showBubble() {
    launchAmbientBubble(*board_, kBubbleZ, *board_, kTwinBubbleZ, visible_);
}

bool Puzzle2GameScene::onTouchBegan(const Touch& touch) {
    if (!ready_) return false;
    selected_ = -1;
    pick(touch.location);
    return true;
}

void Puzzle2GameScene::onTouchMoved(const Touch& touch) {
    if (!ready_) return;
    if (selected_ < 0) {
        // A finger that went down beside the tray may slide onto a piece and take it on the way.
        pick(touch.location);
        return;
    }
    // Moves by the finger's step, not to its position, so the spot that was grabbed stays under
    // the finger.
    if (Ref<Node> piece = board_->childWithTag(kLooseTag + selected_))
        piece->setPosition(piece->position() + touch.delta());
}

void Puzzle2GameScene::onTouchEnded(const Touch&) {
    drop();
}

void Puzzle2GameScene::onTouchCancelled(const Touch&) {
    drop();
}

// Takes the lowest entry whose bounding box holds the point; transparent corners count too. Call
// it only with no piece held, since it overwrites the saved place and scale that a wrong drop
// returns to.
bool Puzzle2GameScene::pick(Vec2 location) {
    const Vec2 p = board_->toNode(location);
    for (int entry = 0; entry < pieceCount(); ++entry) {
        Ref<Node> piece = board_->childWithTag(kLooseTag + entry);
        if (piece == nullptr || !piece->boundingBox().contains(p)) continue;
        selected_ = entry;
        piece->setZOrder(piece->zOrder() + 1);
        // A refill still growing into its place would keep scaling under the finger and leave a
        // wrong drop at part of its size: stop it and remember the size it was growing to.
        piece->stopAllActions();
        savedScale_ = trayScale(*piece);
        savedPosition_ = piece->position();
        // The piece takes the picture's scale, so it matches its shadow while dragged.
        // bringLiveCreature later derives the creature's size from this scale.
        piece->setScale(background_->scaleX(), background_->scaleY());
        return true;
    }
    return false;
}

// Ends a drag for both a lifted and a cancelled touch. The selection is cleared first, so a second
// call does nothing.
void Puzzle2GameScene::drop() {
    if (!ready_ || selected_ < 0) return;
    const int entry = selected_;
    selected_ = -1;
    Ref<Node> piece = board_->childWithTag(kLooseTag + entry);
    if (piece == nullptr) return;

    const int k = order_[static_cast<size_t>(entry)];
    // Strictly closer than 5 % of the height: on a screen 768 points high, 38.4 points.
    if (piece->position().distance(targetPoint(k)) < kSnapShare * visible_.height) {
        placePiece(*piece, entry);
        return;
    }
    // Undoes the one step pick added; without it the piece would climb a level with each wrong
    // drop.
    piece->setZOrder(piece->zOrder() - 1);
    piece->setScale(savedScale_);
    piece->setPosition(savedPosition_);
}

void Puzzle2GameScene::placePiece(Node& piece, int entry) {
    const int k = order_[static_cast<size_t>(entry)];
    piece.setPosition(targetPoint(k));
    // Tagged out of the loose range, so it can no longer be picked up.
    piece.setTag(kPlacedTag + entry);
    if (Ref<Node> shadow = board_->childWithTag(kShadowTag + k)) {
        // Brings the piece down from the loose layer to its shadow's, where the foreground overlay
        // can cover it.
        piece.setZOrder(shadow->zOrder());
        piece.setPosition(shadow->position());
        shadow->setVisible(false);
    }
    // Counted before the checks below, as the refill works out its entry from the new total.
    ++placed_;
    showEffectAtPoint(piece.position(), 1);
    bringLiveCreature(piece, k);

    const int n = pieceCount();
    if (placed_ >= n) {
        gameover();
        return;
    }
    // True while an entry is still waiting. With 6 pieces and 4 places, the first and second
    // placements bring in entries 4 and 5, and from the third on the emptied place stays empty.
    if (placed_ <= n - kTrayPlaces) refillTray(savedPosition_);
}

// Does nothing for a piece without a creature. Otherwise the skeleton takes the piece's z and
// scale, and the piece stays on the board, hidden.
void Puzzle2GameScene::bringLiveCreature(Node& piece, int k) {
    const size_t l = static_cast<size_t>(level_);
    const std::vector<std::string>& names = levels_.animNames[l];
    for (size_t i = 0; i < names.size(); ++i) {
        if (levels_.animPieces[l][i] != k) continue;
        Ref<Skeleton> creature =
            Skeleton::create("res/fish/" + names[i] + ".json", "res/fish/" + names[i] + ".atlas", 1.0f);
        creature->setAnimation(0, "Idle", true);
        const float factor = levels_.animScales[l][i];
        creature->setScale(piece.scaleX() * factor, piece.scaleY() * factor);
        const LevelPoint& offset = levels_.animOffsets[l][i];
        // The origin is measured from the middle of the piece's lower edge. For a piece at y 400
        // and 100 high, an offset of 20 at scale 0.5 gives 400 - (10 + 50) = 340.
        creature->setPosition(
            piece.x() - offset.x * creature->scaleX(),
            piece.y() - (offset.y * creature->scaleY() + 0.5f * piece.boundingBox().size.height));
        board_->addChild(creature, piece.zOrder(), "creature");
        if (levels_.animFlipped[l][i]) creature->setRotation3D(0, 180, 0);
        piece.setVisible(false);
        return;  // one creature per piece
    }
}

// Expects placed_ to include the piece just laid down, and an entry to be left. The place is the
// one the laid piece was picked up from, so the other loose pieces need not move.
void Puzzle2GameScene::refillTray(Vec2 place) {
    const int entry = placed_ + kTrayPlaces - 1;
    Ref<Sprite> piece = makePiece(entry);
    piece->setScale(0);
    piece->setPosition(place);
    board_->addChild(piece, kLooseZ, kLooseTag + entry);
    const float scale = trayScale(*piece);
    piece->run(act::scaleTo(kRefillSeconds, scale));
    // Its box once grown, the size it keeps in the tray.
    const Size grown{scale * piece->contentSize().width, scale * piece->contentSize().height};
    tracePieceBox(
        kScreenName, order_[static_cast<size_t>(entry)],
        Rect(place.x - 0.5f * grown.width, place.y - 0.5f * grown.height, grown.width, grown.height));
}

void Puzzle2GameScene::showEffectAtPoint(Vec2 point, int style) {
    if (style != 0) {
        showRewardBurst(*this, point, visible_.height);
    } else {
        showRewardSparkle(*board_, point, 0);
    }
}

void Puzzle2GameScene::gameover() {
    if (Ref<Node> menu = childWithTag(kMenuButtonTag)) menu->setVisible(false);
    if (GameApp::isShowAds()) AdmobHelper::showInterstitialAds();
    // Stops picking and dragging for the rest of the scene; nothing sets it true again.
    ready_ = false;
    GameApp::playSound(kWinSound, SoundKind::Effect);
    // The delays add up: sparkles start 0.3 s after the last piece and the buttons come at 2.3 s.
    // The last sparkle starts at 1.7 s, before the buttons appear.
    run(act::sequence({act::delay(kCelebrationDelay), act::call([this] { celebrate(); }),
                       act::delay(kEndButtonsDelay), act::call([this] { showEndButtons(); })}));
}

void Puzzle2GameScene::celebrate() {
    for (int i = 0; i < kSparkles; ++i) {
        // Each sparkle draws its point when its own delay ends, x before y, in whole points below
        // the screen's size.
        run(act::sequence({act::delay(static_cast<float>(i) * kSparkleSpacing), act::call([this] {
                               const float x =
                                   static_cast<float>(drawBelow(static_cast<long>(visible_.width)));
                               const float y =
                                   static_cast<float>(drawBelow(static_cast<long>(visible_.height)));
                               showEffectAtPoint({x, y}, 0);
                           })}));
    }
}

void Puzzle2GameScene::showEndButtons() {
    const float w = visible_.width, h = visible_.height;
    Ref<Button> menu = Button::createFromFile("res/menu/btn_menu.png");
    // The next button takes its size from the menu button's picture, so the two stand alike.
    const float s = fitRatio(kEndButtonShare * w, menu->contentSize().width);
    menu->setPosition(kTrayX * w, kEndMenuY * h);
    menu->onTouch(whenTouchEnded([] {
        if (AudioEngine* audio = services().audio) audio->stopMusic();
        GameApp::playSound(kButtonSound, SoundKind::Effect);
        goTo(Route::Puzzle2Select);
    }));
    addChild(menu, kEndButtonZ, kEndMenuTag);

    Ref<Button> next = Button::createFromFile("res/menu/btn_next.png");
    next->setPosition(kTrayX * w, kEndNextY * h);
    // Wraps round, so level 9 of ten leads to level 0.
    const int following = (level_ + 1) % levels_.levelCount();
    next->onTouch(whenTouchEnded([following] {
        GameApp::playSound(kButtonSound, SoundKind::Effect);
        // Stored before the route changes, because the next scene reads its level from this key
        // while it is built.
        GameApp::setIntByName(keys::kCurrPuzzle2Select, following);
        goTo(Route::Puzzle2Game);
    }));
    addChild(next, kEndButtonZ, kEndNextTag);

    growInEndButtons(*menu, *next, s, kEndGrowSeconds, kNextButtonDelay);
}

// Not gated by ready_, so the back key also leaves during the opening delay and the celebration.
void Puzzle2GameScene::onKeyReleased(Key key) {
    if (!isBackKey(key)) return;
    leaveToChooser();
}

void Puzzle2GameScene::leaveToChooser() {
    goTo(Route::Puzzle2Select);
    GameApp::playSound(kButtonSound, SoundKind::Effect);
}

}  // namespace wl
