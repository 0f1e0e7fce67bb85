#pragma once
// The creature puzzle. The whole picture of the chosen creature stands in the middle with its pieces
// lying in place on it; after 1.5 s they fly out to both sides and the child drags them back. A piece
// dropped close enough to its place snaps in with a reward burst. With the last piece the picture
// comes alive: the creature fades in over it, slides right with it, and a board with its name slides
// in from the left while the name is spoken. The creature then reacts to taps, the board repeats the
// name, and a button in the top-right corner opens the next creature's puzzle.

#include <string>
#include <vector>

#include "engine/graphics/alpha_mask.h"
#include "engine/scene/scene.h"
#include "engine/system/geometry.h"
#include "game/creatures/items_info.h"
#include "game/puzzle/piece_places.h"

namespace wl {

class Sprite;

class PuzzleGameScene final : public Layer {
  public:
    static constexpr const char* kScreenName = "PuzzleGameScene";

    // Children of the screen layer.
    static constexpr int kGameLayerZ = 10;
    static constexpr int kGameLayerTag = 10;
    static constexpr int kMenuTag = 15;
    static constexpr int kNextTag = 16;
    // Children of the game layer.
    static constexpr int kPictureZ = 10;
    static constexpr int kPictureTag = 1;
    // Loose pieces lie above the sand-and-weed front layer (100); the dragged one is one above them.
    static constexpr int kLoosePieceZ = 101;
    static constexpr int kPlacedPieceZ = 11;
    static constexpr int kLooseTag = 100;   // + piece index while loose
    static constexpr int kPlacedTag = 200;  // + piece index once in its place
    static constexpr int kCreatureZ = 10;
    static constexpr int kCreatureTag = 20;
    static constexpr int kBoardZ = 20;
    static constexpr int kBoardTag = 21;

    static Ref<Scene> createScene();

    bool init();
    void update(float dt) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onKeyReleased(Key key) override;

    void createGame();
    void createItem();
    void showEffectAtPoint(Vec2 point);
    void gameover();
    void showBubble();

    // Where piece i belongs, from the picture's bounding box and scale as they are now.
    Vec2 placeOf(int piece) const;

    // For the game's own checks.
    int selected() const { return selected_; }
    int pieces() const { return static_cast<int>(places_.size()); }
    int placed() const { return placed_; }
    int dragged() const { return dragged_; }
    bool touchEnabled() const { return touchEnabled_; }
    bool completed() const { return completed_; }
    int recordIndex() const { return recordIndex_; }
    Node* gameLayer() const { return gameLayer_.get(); }
    Sprite* picture() const { return picture_.get(); }
    const ItemsInfoList& catalogue() const { return catalogue_; }

  private:
    // The loose piece a finger at the point (game-layer points) takes: the one drawn on top whose
    // picture is under it, else the one whose picture comes nearest within a finger's reach; -1 when
    // none.
    int pieceAt(Vec2 point) const;
    // Points from the point to loose piece i's picture; more than `within` when it is further.
    float pictureDistance(int piece, Vec2 point, float within) const;
    static AlphaMask maskOf(const Sprite& piece);
    // {"ev":"pick","screen":"PuzzleGameScene","index":I}: the piece a touch took, -1 for none.
    void tracePick(int piece) const;
    // {"ev":"guide","x":X,"y":Y,"w":W,"h":H}: the picture's box as the pieces fly out.
    void traceGuide() const;
    void pickUp(int piece);
    void dropPiece();
    void tapAfterCompletion(Vec2 point);
    void addNameBoard(float pictureLeft);
    void addNextButton();
    void openNextPuzzle();
    void leave();
    const ItemsInfo* record() const;
    std::string creature() const;

    Size visible_ = {};
    Ref<Node> gameLayer_ = nullptr;
    Ref<Sprite> picture_ = nullptr;
    bool touchEnabled_ = false;
    ItemsInfoList catalogue_;
    int selected_ = 0;
    int dragged_ = -1;
    int placed_ = 0;
    bool completed_ = false;
    int recordIndex_ = 0;
    std::vector<PiecePlace> places_;
    std::vector<AlphaMask> masks_;  // one per piece, made with it
};

}  // namespace wl
