#pragma once
// The bubble game: for 35 seconds a bubble carrying a sea creature rises from below the screen every
// 0.4 s, drifting up under a gravity-free physics space and turning back at the side edges. A tap
// bursts every bubble under the finger and frees its creature, which swims off in its own direction.
// At the end the bubbles left burst at once, fireworks fill the screen and a dialog offers the
// activity chooser or a new round.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/graphics/physics_body.h"
#include "engine/scene/scene.h"
#include "engine/system/geometry.h"
#include "game/creatures/items_info.h"

struct cpSpace;

namespace wl {

class PhysicsSprite;

class BubbleGameScene final : public Layer {
  public:
    static constexpr const char* kScreenName = "BubbleGameScene";
    static Ref<Scene> createScene();

    // Children of the screen layer, found again by these.
    static constexpr int kGameLayerZ = 10;
    static constexpr int kGameLayerTag = 10;
    static constexpr int kMenuButtonTag = 15;
    static constexpr int kDialogShadeTag = 1000;
    static constexpr int kDialogMenuTag = 1001;
    static constexpr int kDialogNextTag = 1002;
    // Children of a bubble.
    static constexpr int kCreatureZ = 10;
    static constexpr int kFrontCopyZ = 90;
    static constexpr int kOverlayZ = 100;
    static constexpr int kGameSeconds = 35;

    // Where the round is: before it, while it runs, once it has ended.
    enum class State : uint8_t { Ready, Running, Ended };

    // Escape codes: 0 right, 1 up, 2 left, 3 down, by creature index.
    static int escapeCode(int creature);
    // The move of an escaping creature: one screen size in its direction, the horizontal ones swapped
    // for a creature that was framed mirrored.
    static Vec2 escapeMove(int code, bool mirrored, Size visible);

    BubbleGameScene();
    ~BubbleGameScene() override;

    bool init();
    void update(float dt) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onKeyReleased(Key key) override;

    void createGame();
    void createItems();
    Ref<PhysicsSprite> createPhysicsSprite(Vec2 point);
    void updateTime(float dt);
    void bubblePop(const Ref<PhysicsSprite>& bubble);
    void finishGame();
    void gameover();
    void showEffectAtPoint(Vec2 point, int type);
    void showBubble();

    // For the game's own checks.
    State state() const { return state_; }
    int timeLeft() const { return timeLeft_; }
    bool touchEnabled() const { return touchEnabled_; }
    Node* gameLayer() const { return gameLayer_.get(); }
    const std::vector<Ref<PhysicsSprite>>& bubbles() const { return bubbles_; }
    cpSpace* space() const { return space_.get(); }
    const ItemsInfoList& catalogue() const { return catalogue_; }

  private:
    struct SpaceFree {
        void operator()(cpSpace* space) const;
    };

    void hitTest(Vec2 location);
    // Takes the bubble's body out of the space and frees it, then removes the bubble from the game layer.
    void discardBubble(const Ref<PhysicsSprite>& bubble);
    void showEndDialog();
    void leaveToChooser();

    Size visible_ = {};
    Ref<Node> gameLayer_;
    bool touchEnabled_ = false;
    int timeLeft_ = 0;
    State state_ = State::Ready;
    float spawnClock_ = 0.0f;  // seconds since the last bubble
    TimerId timer_ = kNoTimer;
    std::unique_ptr<cpSpace, SpaceFree> space_;
    std::vector<Ref<PhysicsSprite>> bubbles_;  // in launch order; a body is in the space exactly while listed
    // The bubbles' bodies, by sprite: after the space, so they go first.
    std::map<const PhysicsSprite*, PhysicsBody> bodies_;
    ItemsInfoList catalogue_;
};

}  // namespace wl
