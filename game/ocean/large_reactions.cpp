// The large reactions: the whales, the shark, the lobsters, the cuttlefish, the submarine and the eel.
// All but the lobsters take the fish over for a while (hide it, chase it, stand in for it or fade it
// out) and keep new touches away while they run. Each lives in the actions and call-backs on its
// nodes, and its last call-back clears its busy flag.

#include <string>

#include "engine/graphics/sprite.h"
#include "engine/scene/actions.h"
#include "game/ocean/game_play_scene.h"
#include "game/ocean/ocean_layout.h"
#include "game/ocean/reaction_guard.h"

namespace wl {

using namespace ocean;

// --- Whales -----------------------------------------------------------------------------------------

void GamePlayScene::whaleAnimation() {
    // No nodes are passed here because each whale looks up its own in the call below. Both calls
    // share the one flag set on this line.
    if (!startReaction(busy_.whale, {})) return;
    whaleAnimation(kWhale1Tag);
    whaleAnimation(kWhale2Tag);
}

// Runs one whale's half of the reaction without testing whether the flag is already set, so it is
// to be started through the pair method above. The work is split into a lunge, a stage of parallel
// actions and whaleSpout(), which brings the fish back.
void GamePlayScene::whaleAnimation(int tag) {
    Ref<Node> whale = creature(tag);
    Ref<Node> fish = creature(kFishTag);
    if (!reactionNeeds(busy_.whale, {whale.get(), fish.get()})) return;
    const float w = visible_.width;
    // The first whale's tag gives 0 and the second's, one higher, gives a shift of kWrapWidths
    // screens. The same shift is added to the lunge and to the way home, so the two whales stay
    // exact copies of each other.
    const float column = static_cast<float>(tag - kWhale1Tag) * kWrapWidths * w;
    // Besides the idle motion, this drops a return home that is still under way: the flag is
    // cleared before the whales are back, so a new lunge can begin during it.
    whale->stopAllActions();
    whale->setZOrder(kLungingWhaleZ);
    play("res/snd/whale1.wav");

    // Both whales lunge to the same place within their own column of screens.
    const float fx = fish->x() < w ? fish->x() : fish->x() - kWrapWidths * w;
    const Rect wb = whale->boundingBox(), fb = fish->boundingBox();
    // Half the difference in width lines up the left edges of two centred boxes. With a whale 400
    // wide and a fish 100 wide the whale's centre goes 150 right of the fish's, so both left edges
    // lie 50 left of the fish's centre.
    const Vec2 lunge = {fx + column + (wb.size.width - fb.size.width) / 2,
                        fish->y() + (wb.size.height - fb.size.height) / 4};
    // The call-backs below keep plain pointers, so both nodes must stay in the world until the
    // last action has run.
    Node* fishNode = fish.get();
    Node* whaleNode = whale.get();
    whale->run(
        act::sequence({act::moveTo(0.2f, lunge), act::call([fishNode] { fishNode->setVisible(false); })}));

    const Vec2 home = design(kWhaleHome.x, kWhaleHome.y) + Vec2{column, 0};
    // Three actions run side by side. Counted from the start of this stage, the sound comes at 0.2
    // s, the spout at 0.6 s, the way home begins at 1.6 s and the idle motion resumes at 2.6 s.
    auto spoutStage = [this, whaleNode, tag, home] {
        whaleNode->run(act::animate(frameList({"whale_2.png", "whale_1.png"}), 0.3f));
        whaleNode->run(act::sequence({act::delay(0.2f), act::call([] { play("res/snd/whale2.wav"); })}));
        whaleNode->run(act::sequence({act::delay(0.6f), act::call([this, tag] { whaleSpout(tag); }),
                                      act::delay(1.0f), act::moveTo(1.0f, home), act::call([this, whaleNode] {
                                          // Ends the fish's flight. The fish lands 1.1 s after the
                                          // spout, at 1.7 s of this stage, so the flight speed set
                                          // there lasts about 0.9 s.
                                          speedMode_ = 1.0f;
                                          whaleNode->setRotation(-4);
                                          startWhaleIdle(*whaleNode);
                                          whaleNode->setZOrder(kWhaleAfterZ);
                                      })}));
    };
    whale->run(act::sequence({act::animate(frameList({"whale_2.png", "whale_1.png"}), 0.2f), act::delay(1.0f),
                              act::call(spoutStage)}));
}

// Only the whale on the fish's side of the wrap shoots it up.
void GamePlayScene::whaleSpout(int tag) {
    Ref<Node> fish = creature(kFishTag);
    Ref<Node> whale = creature(tag);
    if (!reactionNeeds(busy_.whale, {fish.get(), whale.get()})) return;
    const float w = visible_.width, h = visible_.height;
    const bool fishInFirstColumn = fish->x() < w;
    // Exactly one of the two whales gets past this test, so the fish is launched once and its
    // landing clears the flag once. With the fish at 4.3 screen widths, the first whale returns
    // here and the second goes on.
    if (fishInFirstColumn != (tag == kWhale1Tag)) return;

    fish->setVisible(true);
    fish->setPosition(fish->x() + whale->boundingBox().size.width / 10, fish->y());
    // The art faces left, so 90 degrees points the fish up for the climb and 270 points it down
    // for the fall.
    fish->setRotation(90);
    // The scale has to be read before it is set to 0, as it is what the fish grows back to during
    // the climb.
    const float sX = fish->scaleX(), sY = fish->scaleY();
    fish->setScale(0);
    fish->run(act::scaleTo(0.3f, sX, sY));
    Node* fishNode = fish.get();
    // Up and down cover the same distance, so the fish lands at the height it left, 0.2 screen
    // widths further left. With h = 800 it rises 600 points in 0.3 s and falls them in 0.8 s.
    fish->run(act::sequence({act::moveBy(0.3f, {0, 0.75f * h}), act::call([fishNode, w] {
                                 fishNode->setPosition(fishNode->x() - 0.2f * w, fishNode->y());
                                 fishNode->setRotation(270);
                             }),
                             act::moveBy(0.8f, {0, -0.75f * h}), act::call([this, fishNode, w] {
                                 busy_.whale = false;
                                 // A fresh target to the left replaces the one from before the
                                 // lunge, which would otherwise draw the fish back once the update
                                 // steers it again.
                                 target_ = {fishNode->x() - 0.2f * w, fishNode->y()};
                                 speedMode_ = kWhaleFleeMode;
                             })}));
}

// --- Shark ------------------------------------------------------------------------------------------

void GamePlayScene::sharkAnimation() {
    Ref<Node> fish = creature(kFishTag);
    Ref<Node> shark = creature(kSharkTag);
    if (!startReaction(busy_.shark, {fish.get(), shark.get()})) return;
    speedMode_ = kSharkFleeMode;
    const float b = shark->boundingBox().size.width;
    // The fish flees to a third of the shark's width left of the lunge point and the shark stops a
    // third to the right of it. For a shark 300 wide they end up 200 points apart.
    target_ = design(kSharkLunge.x, kSharkLunge.y) - Vec2{b / 3, 0};
    play("res/snd/shark.wav");
    Node* sharkNode = shark.get();
    shark->run(act::sequence(
        {act::moveTo(0.5f, design(kSharkLunge.x, kSharkLunge.y) + Vec2{b / 3, 0}),
         act::call([this, sharkNode] {
             Sprite* head = asSprite(sharkNode->childWithTag(kPartTag).get());
             if (!reactionNeeds(busy_.shark, {head})) return;
             head->setFrameByName("shark_head2.png");
             Ref<Sprite> star = Sprite::createFromFrame("shark_star.png");
             const Size c = sharkNode->contentSize();
             star->setPosition(c.width / 2, c.height / 2);
             sharkNode->addChild(star, 2, kSharkStarTag);
             // Three swings of 0.5 s fill the 1.5 s that the shark and its head wait before fading
             // out.
             star->run(act::repeat(act::sequence({act::rotateTo(0.25f, -2), act::rotateTo(0.25f, 2)}), 3));
             // The head is a separate child with its own fade, timed like the body's below. The
             // two sets of delays must be changed together.
             head->run(act::sequence({act::delay(1.5f), act::fadeOut(1), act::fadeIn(1)}));
             // The jump home and the change back to the first head picture happen 2.5 s after the
             // lunge, when body and head have both faded out, so neither is seen. The flag is
             // already clear while the shark fades in again.
             sharkNode->run(
                 act::sequence({act::delay(1.5f), act::fadeOut(1), act::call([this, sharkNode, head] {
                                    sharkNode->removeChildWithTag(kSharkStarTag);
                                    busy_.shark = false;
                                    sharkNode->setPosition(design(kSharkHome.x, kSharkHome.y));
                                    head->setFrameByName("shark_head1.png");
                                    speedMode_ = 1.0f;
                                }),
                                act::fadeIn(1)}));
         })}));
}

// --- Lobsters ---------------------------------------------------------------------------------------

void GamePlayScene::lobsterAnimation() {
    if (!startReaction(busy_.lobster, {})) return;
    play("res/snd/lobster.wav");
    lobsterAnimation(kLobster1Tag);
    lobsterAnimation(kLobster2Tag);
}

void GamePlayScene::lobsterAnimation(int tag) {
    Ref<Node> lobster = creature(tag);
    Ref<Node> left = lobster ? lobster->childWithTag(kPartTag) : nullptr;
    Ref<Node> right = lobster ? lobster->childWithTag(kRightClawTag) : nullptr;
    // A missing lobster leaves both claws null, so this one test covers the lobster as well as its
    // parts.
    if (!reactionNeeds(busy_.lobster, {left.get(), right.get()})) return;
    // Only the left claw's sequence clears the flag. Both lobsters start together with equal
    // timings, so the second clearing changes nothing.
    left->run(
        act::sequence({act::animate(frameList({"lobster_claw_left2.png", "lobster_claw_left1.png"}), 0.2f),
                       act::call([this] { busy_.lobster = false; })}));
    right->run(act::animate(frameList({"lobster_claw_right2.png", "lobster_claw_right1.png"}), 0.2f));
}

// --- Cuttlefish -------------------------------------------------------------------------------------

void GamePlayScene::cuttleAnimation() {
    Ref<Node> fish = creature(kFishTag);
    Ref<Node> cuttle = creature(kCuttleTag);
    if (!startReaction(busy_.cuttle, {fish.get(), cuttle.get()})) return;
    const float w = visible_.width;

    // A stand-in facing left does the swimming; the real fish keeps its heading for afterwards.
    Ref<Sprite> decoy = Sprite::createFromFrame("fish_4.png");
    decoy->setScale(fish->scaleX(), fish->scaleY());
    decoy->setPosition(fish->position());
    world_->addChild(decoy, kFishZ);
    fish->setVisible(false);
    play("res/snd/cuttle.wav");

    const Size c = cuttle->contentSize();
    // Hand positions are in the cuttlefish's own coordinates, since the hands are its children.
    // The left hand rests on the viewer's right, at three quarters of the width.
    const Vec2 leftRest = {0.75f * c.width, 0}, rightRest = {0.25f * c.width, 0};
    const Vec2 raised = {c.width / 2, c.height / 2};
    Ref<Sprite> left = Sprite::createFromFrame("cuttle_hand_left.png");
    left->setPosition(leftRest);
    left->setRotation(10);
    cuttle->addChild(left, -1);
    Ref<Sprite> right = Sprite::createFromFrame("cuttle_hand_right.png");
    right->setPosition(rightRest);
    right->setRotation(-10);
    cuttle->addChild(right, -1);
    // Pieces 1 to 4 hang on the left hand and 5 to 8 on the right, and they move with it. The tag
    // carries the number, by which the bites below find their piece.
    for (int n = 1; n <= 8; ++n) {
        Ref<Sprite> food = Sprite::createFromFrame("cuttle_food_" + std::to_string(n) + ".png");
        food->setPosition(raised);
        (n <= 4 ? left : right)->addChild(food, -1, kFoodTagBase + n);
    }
    left->run(act::spawn({act::moveTo(1, raised), act::rotateTo(1, 0)}));
    right->run(act::spawn({act::moveTo(1, raised), act::rotateTo(1, 0)}));

    // Measured before the decoy is turned, and used for all the stops below.
    const Size bb = decoy->boundingBox().size;
    Sprite* decoyNode = decoy.get();
    Node* leftNode = left.get();
    Node* rightNode = right.get();
    // The first swim lasts from 1 s to 2 s, after the hands have come up. Flipping vertically and
    // turning by 180 degrees together mirror the picture sideways, so the fish faces right and is
    // still upright.
    decoy->run(act::sequence({act::delay(1),
                              act::moveTo(1, Vec2{3 * w + sx_ * kCuttleBites[0].x - bb.width / 2,
                                                  sy_ * kCuttleBites[0].y - bb.height / 2}),
                              act::call([decoyNode] {
                                  decoyNode->setFlipY(true);
                                  decoyNode->setRotation(180);
                              })}));
    // All eight bites are queued at once and kept apart by their delays alone. Each takes 0.5 s of
    // swimming and two frames of 0.1 s, which is the 0.7 s spacing: bite 3 runs from 3.4 s to 4.1
    // s, when bite 4 begins.
    for (int i = 1; i <= 8; ++i) {
        const Vec2 bite = kCuttleBites[i - 1];
        // This split must match the one that hung up the food, or the piece would be looked for on
        // the wrong hand.
        Node* hand = i < 5 ? leftNode : rightNode;
        decoy->run(act::sequence(
            {act::delay(2 + 0.7f * static_cast<float>(i - 1)),
             act::moveTo(0.5f,
                         Vec2{3 * w + sx_ * bite.x - 0.35f * bb.width, sy_ * bite.y + 0.15f * bb.height}),
             act::animate(frameList({"cuttle_fish.png", "fish_4.png"}), 0.1f), act::call([hand, i] {
                 play("res/snd/food.wav");
                 hand->removeChildWithTag(kFoodTagBase + i);
             })}));
    }
    // The eighth bite starts at 6.9 s and ends at 7.6 s, which is this delay. A change to the
    // number or spacing of the bites has to change it too. The hands then take 1 s to sink before
    // cuttleFinish() runs.
    decoy->run(act::sequence(
        {act::delay(7.6f), act::call([this, decoyNode, leftNode, rightNode, leftRest, rightRest] {
             leftNode->run(act::spawn({act::moveTo(1, leftRest), act::rotateTo(1, 10)}));
             rightNode->run(act::sequence({act::spawn({act::moveTo(1, rightRest), act::rotateTo(1, -10)}),
                                           act::call([this, decoyNode, leftNode, rightNode] {
                                               cuttleFinish(decoyNode, leftNode, rightNode);
                                           })}));
         })}));
}

void GamePlayScene::cuttleFinish(Node* decoy, Node* leftHand, Node* rightHand) {
    if (Ref<Node> fish = creature(kFishTag)) {
        fish->setPosition(decoy->position());
        fish->setVisible(true);
        // Making the fish's own place its target keeps it from swimming off to where it was
        // heading before the meal.
        target_ = fish->position();
    }
    decoy->removeFromParent();
    leftHand->removeFromParent();
    rightHand->removeFromParent();
    busy_.cuttle = false;
}

// --- Submarine --------------------------------------------------------------------------------------

void GamePlayScene::submarineAnimation() {
    Ref<Node> fish = creature(kFishTag);
    Ref<Node> sub = creature(kSubmarineTag);
    if (!startReaction(busy_.submarine, {fish.get(), sub.get()})) return;
    const float h = visible_.height;
    fish->run(act::fadeOut(0.5f));
    // The idle motion must stop first, as it would go on moving the submarine during the climb;
    // submarineEnd() starts it again.
    sub->stopAllActions();
    const Vec2 view = world_->position();

    Ref<Sprite> inside = Sprite::createFromFrame("submarine_fish.png");
    inside->setPosition(sub->contentSize().width / 2, sub->contentSize().height / 2);
    inside->setOpacity(0);
    sub->addChild(inside, -1, kPartTag);
    // The passenger appears between 0.5 s and 1 s, after the real fish has faded out and before
    // the climb begins.
    inside->run(act::sequence({act::delay(0.5f), act::fadeIn(0.5f)}));

    // The climb stops with the submarine's centre a quarter of its height below the top of the
    // world. With h = 800 and b = 200 that is y = 3150 out of 3200.
    const float b = sub->boundingBox().size.height;
    Node* subNode = sub.get();
    Node* insideNode = inside.get();
    sub->run(act::sequence({act::delay(1), act::call([] { play("res/snd/submarine1.wav"); }),
                            act::moveTo(2, {sub->x(), 4 * h - b / 4}),
                            act::call([] { play("res/snd/submarine2.wav"); }), act::delay(1.5f),
                            act::call([] { play("res/snd/submarine3.wav"); }),
                            act::moveTo(1, design(kSubmarineHome.x, kSubmarineHome.y)),
                            act::call([this, subNode, insideNode] { submarineEnd(subNode, insideNode); })}));
    // The view climbs with it and comes back to exactly where it was.
    Node* world = world_.get();
    // These steps have the same lengths as the submarine's: 1, 2, 1.5 and 1 s, 5.5 s in all, so
    // view and submarine move together. An offset of -3 * h puts the topmost of the four rows on
    // the screen.
    world_->run(
        act::sequence({act::delay(1), act::moveTo(2, {view.x, -3 * h}), act::delay(1.5f),
                       act::moveTo(1, view), act::call([world, view] { world->setPosition(view); })}));
}

void GamePlayScene::submarineEnd(Node* submarine, Node* fishInside) {
    if (Ref<Node> fish = creature(kFishTag)) fish->run(act::fadeIn(0.5f));
    // The flag is held until the passenger has faded and been removed, so the next ride starts
    // with no child left under kPartTag.
    fishInside->run(act::sequence({act::fadeOut(0.5f), act::call([this, submarine] {
                                       submarine->removeChildWithTag(kPartTag);
                                       busy_.submarine = false;
                                       startSubmarineIdle(*submarine);
                                   })}));
}

// --- Eel --------------------------------------------------------------------------------------------

void GamePlayScene::eelAnimation() {
    Ref<Node> fish = creature(kFishTag);
    if (!startReaction(busy_.eel, {fish.get()})) return;
    const float w = visible_.width, h = visible_.height;
    fish->run(act::fadeOut(1));

    // A full-screen picture over everything, the home button included.
    Ref<Node> overlay = Node::create();
    // The overlay is a child of this layer and not of the world, so the camera offset does not
    // move it.
    addChild(overlay, kEelOverlayZ);
    Ref<Sprite> background = Sprite::createFromFrame("bg_eel.png");
    Ref<Sprite> eel = Sprite::createFromFrame("eel_1.png");
    for (const Ref<Sprite>& image : {background, eel}) {
        image->setScale(2 * sx_, 2 * sy_);
        image->setPosition(w / 2, h / 2);
        image->setOpacity(0);
        image->run(act::fadeIn(1));
    }
    overlay->addChild(background, 0);
    overlay->addChild(eel, 2);

    Node* fishNode = fish.get();
    Node* overlayNode = overlay.get();
    Node* backgroundNode = background.get();
    Node* eelNode = eel.get();
    auto eelSound = [] { play("res/snd/eel.wav"); };
    // The sounds fall at 1, 2 and 3 s, each with the change to the next eel picture in the
    // sequence below.
    eel->run(act::sequence({act::delay(1), act::call(eelSound), act::delay(1), act::call(eelSound),
                            act::delay(1), act::call(eelSound)}));
    eel->run(act::sequence(
        {act::delay(1), act::animate(frameList({"eel_2.png", "eel_3.png", "eel_4.png"}), 1),
         act::call([this, fishNode, overlayNode, backgroundNode, eelNode] {
             fishNode->run(act::fadeIn(2));
             backgroundNode->run(act::fadeOut(1));
             eelNode->run(act::sequence({act::fadeOut(1), act::call([this, fishNode, overlayNode] {
                                             fishNode->setOpacity(255);
                                             busy_.eel = false;
                                             // Removing the overlay takes the background and the
                                             // eel with it, and the eel's sequence is what runs
                                             // this call-back, so it comes last.
                                             overlayNode->removeFromParent();
                                         })}));
         })}));
}

}  // namespace wl
