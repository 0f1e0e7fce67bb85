#pragma once
// The ocean explorer: a world five screens wide and four high in which the child steers a small fish
// by touch. The view follows the fish, the world wraps around sideways (its fifth column of screens
// repeats the first, and the fish is carried back four screen widths when it swims into it), and each
// creature plays its scripted reaction when the fish reaches it; the seahorse also reacts to a tap.
//
// Everything in the ocean is a child of the world layer, whose position is the camera offset: a world
// point p shows at screen point p + world layer position. Creature places are given in design pixels
// (pixels of the full-resolution background art), mapped to world points by the design scale.
//
// Written in four sources: the build-up (game_play_scene.cpp), the touches and the frame
// (fish_steering.cpp), and the reactions, large (large_reactions.cpp: those that take the fish over)
// and small (small_reactions.cpp).

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/frame_animation.h"
#include "engine/scene/scene.h"
#include "engine/system/geometry.h"

namespace wl {

class Sprite;
class SpriteFrameCache;

class GamePlayScene final : public Layer {
  public:
    static constexpr const char* kScreenName = "GamePlayScene";

    // Tags on the world layer.
    static constexpr int kFishTag = 123;
    static constexpr int kTurtleTag = 1000;
    static constexpr int kSeahorseTag = 1001;
    static constexpr int kOctopusTag = 1002;
    static constexpr int kMusselTag = 1003;    // + index 0..4
    static constexpr int kStarfishTag = 1008;  // + index 0..4
    static constexpr int kJellyfishTag = 1013;
    static constexpr int kSubmarineTag = 1014;
    static constexpr int kCuttleTag = 1017;
    static constexpr int kLobster1Tag = 1018;
    static constexpr int kLobster2Tag = 1019;
    static constexpr int kSharkTag = 1020;
    static constexpr int kWhale1Tag = 1021;
    static constexpr int kWhale2Tag = 1022;
    static constexpr int kShells = 5;  // mussels, and starfish

    // One per reacting creature: set while its reaction runs, so that it cannot start twice at once.
    struct BusyFlags {
        bool turtle = false;
        bool seahorse = false;
        bool octopus = false;
        bool mussel[kShells] = {};
        bool starfish[kShells] = {};
        bool eel = false;  // also: touches are not recorded
        bool jellyfish = false;
        bool submarine = false;  // also: touches are not recorded, no camera clamp or edge rules
        bool cuttle = false;     // also: touches are not recorded
        bool lobster = false;    // shared by both lobsters
        bool shark = false;      // also: touches are not recorded
        bool whale = false;      // shared by both whales; also: the update only launches bubbles
    };

    static Ref<Scene> createScene();
    // The pictures its build reads from files (the rest are the start-up's).
    static std::vector<std::string> pictures();

    bool init();
    void onKeyReleased(Key key) override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void update(float dt) override;

    // Builds the world: tiles, fish, every creature with its idle motion, music, home button.
    void createGame();
    // An image node looping the frames name + first .. name + last (".png"), delay seconds each; it
    // shows the last frame until the animation begins.
    Ref<Sprite> createAnimation(const std::string& name, int first, int last, float delay);
    // Preloads the explorer's effects.
    static void loadSound();
    static std::vector<std::string> effects();
    // One ambient bubble over four screen widths of the world, with its twin in the fifth.
    void showBubble();

    // Reactions. Each returns at once while its flag is set; otherwise it sets the flag, and the
    // reaction's last call-back clears it. The whales and the lobsters react in pairs, through the
    // method of one animal each.
    void whaleAnimation();
    void whaleAnimation(int tag);
    void sharkAnimation();
    void lobsterAnimation();
    void lobsterAnimation(int tag);
    void cuttleAnimation();
    void submarineAnimation();
    void eelAnimation();
    void jellyfishAnimation();
    void starfishAnimation(int index);
    void musselAnimation(int index);
    void octopusAnimation();
    void seahorseAnimation();
    void turtleAnimation();

    // State, for the hosts that drive and inspect the explorer.
    Node* world() const { return world_.get(); }
    Vec2 designScale() const { return {sx_, sy_}; }
    // World points of a point of the full-resolution art.
    Vec2 design(float x, float y) const { return {sx_ * x, sy_ * y}; }
    Vec2 touchPoint() const { return touch_; }
    Vec2 fishTarget() const { return target_; }
    void setFishTarget(Vec2 target) { target_ = target; }
    float speedMode() const { return speedMode_; }
    void setSpeedMode(float mode) { speedMode_ = mode; }
    const BusyFlags& busy() const { return busy_; }

  private:
    // The build-up's steps, in the order the nodes are made (a later node of the same z-order is
    // drawn on top).
    void addWorld();
    Ref<Sprite> addFish();
    // The 4 x 5 tiles, and the design scale they give.
    void addBackground();
    void addCrab(const Node& fish);
    void addWhales();
    void addTurtle();
    void addSeahorse();
    // The overlay rock and the octopus peeking over it.
    void addRockAndOctopus();
    // The mussels, then the starfish.
    void addShells();
    void addJellyfish();
    void addSubmarine();
    void addCuttlefish();
    void addLobsters();
    void addShark();
    void addSeamEchoes();
    // Touches, the per-frame update, the music and the effects.
    void startPlay();
    void addHomeButton();
    // A creature of one frame, scaled to `height` points tall, at a world point.
    Ref<Sprite> addCreature(const char* frame, float height, Vec2 position, int z, int tag);

    bool touchesBlocked() const;
    void recordTouch(const Touch& touch);
    void endTouch(const Touch& touch);
    // Points the fish moves this frame: closing in on the target, or the fixed speed of a flight.
    float stepLength(float distance, float dt) const;
    // Turns the fish towards the target; the art faces left.
    void headTowardsTarget(Node& fish, float distance);
    // The end of a swim: the fish has reached its target.
    void arrive(Node& fish);
    // Moves the fish one step of length s towards the target along their line.
    void stepTowardsTarget(Node& fish, float s);
    // The creatures that react as the fish swims past them; at most one mussel or starfish per frame.
    void passingTests(const Node& fish);
    // Carries the fish (and its target) across the seam between the fifth column and the first.
    void wrapAround(Node& fish);
    void followWithCamera(const Node& fish);
    void keepInsideWorld();
    void screenEdges(Node& fish);

    void whaleSpout(int tag);
    void cuttleFinish(Node* decoy, Node* leftHand, Node* rightHand);
    void submarineEnd(Node* submarine, Node* fishInside);

    void startWhaleIdle(Node& whale);
    void startSeahorseIdle(Node& seahorse);
    void startSubmarineIdle(Node& submarine);
    FrameList frameList(std::initializer_list<const char*> names) const;
    Ref<Node> creature(int tag) const;
    // An effect, through the stored sound switches.
    static void play(const std::string& path);
    static Sprite* asSprite(Node* node);

    Size visible_ = {};
    Ref<Node> world_ = nullptr;
    SpriteFrameCache* frames_ = nullptr;
    float sx_ = 0.0f, sy_ = 0.0f;  // design pixels to world points
    Vec2 touch_ = {-1.0f, -1.0f};  // screen points; (-1, -1) while no finger is down
    Vec2 target_ = {};             // world points: where the fish swims to
    Vec2 cameraGoal_ = {};         // world layer position that would centre the fish
    // 1000 or less: steering closes in on the target; above: the fish moves at H / (mode - 1000)
    // points per second. The shark and whale reactions set it.
    float speedMode_ = 1.0f;
    BusyFlags busy_;
};

}  // namespace wl
