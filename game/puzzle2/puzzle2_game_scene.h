#pragma once
// The scene puzzle. On the left a wooden tray holds up to four loose pieces; on the right the level's
// picture shows the outline (shadow) of every piece in its place. A piece dragged from the tray and
// released near its own place snaps in with a burst, and some pieces come alive as animated
// creatures; released anywhere else it jumps back to its tray place. Each placed piece frees its
// place, refilled from a shuffled order while pieces remain. The last piece sets off the celebration:
// sparkles over the screen, then a button back to the chooser and one to the next level.

#include <vector>

#include "engine/scene/scene.h"
#include "engine/system/geometry.h"
#include "game/puzzle2/levels.h"

namespace wl {

class Sprite;

class Puzzle2GameScene final : public Layer {
  public:
    static constexpr const char* kScreenName = "Puzzle2GameScene";
    static Ref<Scene> createScene();

    // Children of the screen layer.
    static constexpr int kBoardZ = 10;
    static constexpr int kBoardTag = 10;
    static constexpr int kMenuButtonTag = 789;
    static constexpr int kEndMenuTag = 1001;
    static constexpr int kEndNextTag = 1002;
    // Children of the board: shadow of piece k, loose piece of order entry p, placed piece of entry p.
    static constexpr int kShadowTag = 100;
    static constexpr int kLooseTag = 200;
    static constexpr int kPlacedTag = 300;
    static constexpr int kTrayPlaces = 4;

    // The level to play for a stored choice: a value outside the tables (a damaged store) plays the
    // first level rather than reading past them.
    static int levelFor(int stored, int levelCount);
    // The pictures the build of this level reads from files, and those of its pieces.
    static std::vector<std::string> pictures(int level);

    bool init();
    void update(float dt) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onKeyReleased(Key key) override;

    void createGame();
    void createItem();
    void showEffectAtPoint(Vec2 point, int style);
    void gameover();
    void showBubble();

    // Where piece k's centre comes to rest, in board (screen) points.
    Vec2 targetPoint(int piece) const;
    // The centre of tray place 0..3, board points.
    Vec2 trayPlace(int place) const;

    // For the game's own checks.
    bool ready() const { return ready_; }
    int level() const { return level_; }
    int pieceCount() const { return static_cast<int>(order_.size()); }
    const std::vector<int>& pieceOrder() const { return order_; }
    int selectedSlot() const { return selected_; }
    int placedCount() const { return placed_; }
    Node* board() const { return board_.get(); }
    const Puzzle2Levels& levels() const { return levels_; }

  private:
    Ref<Sprite> makePiece(int orderEntry) const;
    float trayScale(const Node& piece) const;
    bool pick(Vec2 location);
    void drop();
    void placePiece(Node& piece, int orderEntry);
    void bringLiveCreature(Node& piece, int pieceIndex);
    void refillTray(Vec2 place);
    void celebrate();
    void showEndButtons();
    void leaveToChooser();

    Puzzle2Levels levels_ = makePuzzle2Levels();
    Size visible_ = {};
    Ref<Node> board_;
    Ref<Sprite> background_;
    bool ready_ = false;
    int level_ = 0;
    std::vector<int> order_;  // piece indices in the order they enter the tray
    int selected_ = -1;       // order entry of the piece being dragged, -1 for none
    int placed_ = 0;
    float savedScale_ = 1.0f;  // tray scale of the piece being dragged
    Vec2 savedPosition_;       // its tray place
    float placeSpacing_ = 0;   // points between the centres of two tray places
};

}  // namespace wl
