// The small reactions: the jellyfish, the starfish, the mussels, the octopus, the seahorse and the
// turtle. They leave the fish alone and never keep touches away, so several can run at once; each
// clears its busy flag in its last call-back.

#include <string>

#include "engine/graphics/sprite.h"
#include "engine/scene/actions.h"
#include "game/ocean/game_play_scene.h"
#include "game/ocean/ocean_layout.h"
#include "game/ocean/reaction_guard.h"

namespace wl {

using namespace ocean;

namespace {

// The shell's wobble, which the turtle's head repeats: 2.5 s.
Ref<Action> wobble() {
    // The first and last swings turn 5 degrees in 0.25 s and the middle ones 10 degrees in 0.5 s,
    // so the speed stays at 20 degrees per second. Ending at 0 leaves the node upright.
    return act::sequence({act::rotateTo(0.25f, -5), act::rotateTo(0.5f, 5), act::rotateTo(0.5f, -5),
                          act::rotateTo(0.5f, 5), act::rotateTo(0.5f, -5), act::rotateTo(0.25f, 0)});
}

}  // namespace

// --- Jellyfish, starfish, mussels -------------------------------------------------------------------

void GamePlayScene::jellyfishAnimation() {
    Ref<Node> jelly = creature(kJellyfishTag);
    if (!startReaction(busy_.jellyfish, {jelly.get()})) return;
    play("res/snd/jellyfish.wav");
    // Runs beside the movement below: two frames of 0.3 s and a 0.3 s rest, twice, take 1.8 s. The
    // movement takes 2.9 s, so the flag is cleared there.
    jelly->run(
        act::repeat(act::sequence({act::animate(frameList({"jellyfish_2.png", "jellyfish_1.png"}), 0.3f),
                                   act::delay(0.3f)}),
                    2));
    // Worked out before the movement starts: one height of its own box above where it is now. The
    // way back goes to the fixed layout home instead, so a displaced jellyfish ends at home.
    const Vec2 up = {jelly->x(), jelly->y() + jelly->boundingBox().size.height};
    jelly->run(act::sequence({act::delay(0.3f), act::moveTo(1.1f, up),
                              act::call([] { play("res/snd/jellyfish.wav"); }), act::delay(0.5f),
                              act::moveTo(1, design(kJellyfishHome.x, kJellyfishHome.y)),
                              act::call([this] { busy_.jellyfish = false; })}));
}

// The index picks the node's tag, the busy flag and the sound, so each starfish reacts
// independently of the others. Sound files count from 1: index 0 plays star1.wav.
void GamePlayScene::starfishAnimation(int index) {
    // Must come before the guard, which takes a reference to the flag at this index.
    if (index < 0 || index >= kShells) return;
    Ref<Node> star = creature(kStarfishTag + index);
    if (!startReaction(busy_.starfish[index], {star.get()})) return;
    play("res/snd/star" + std::to_string(index + 1) + ".wav");
    // The turn lasts 0.3 + 0.6 + 0.3 = 1.2 s, the same as three frames of 0.4 s, so the flag
    // clears as both end.
    star->run(act::sequence({act::rotateTo(0.3f, 60), act::rotateTo(0.6f, -60), act::rotateTo(0.3f, 0)}));
    star->run(
        act::sequence({act::animate(frameList({"starfish_2.png", "starfish_3.png", "starfish_1.png"}), 0.4f),
                       act::call([this, index] { busy_.starfish[index] = false; })}));
}

void GamePlayScene::musselAnimation(int index) {
    if (index < 0 || index >= kShells) return;
    Ref<Node> mussel = creature(kMusselTag + index);
    if (!startReaction(busy_.mussel[index], {mussel.get()})) return;
    play("res/snd/mussel" + std::to_string(index + 1) + ".wav");
    // Mussels alternate between two sets of art: index 2 shows mussel_12 then mussel_11, index 3
    // mussel_22 then mussel_21.
    FrameList frames = index % 2 == 0 ? frameList({"mussel_12.png", "mussel_11.png"})
                                      : frameList({"mussel_22.png", "mussel_21.png"});
    mussel->run(act::sequence(
        {act::animate(std::move(frames), 0.5f), act::call([this, index] { busy_.mussel[index] = false; })}));
}

// --- Octopus, seahorse, turtle ----------------------------------------------------------------------

void GamePlayScene::octopusAnimation() {
    Ref<Node> octopus = creature(kOctopusTag);
    if (!startReaction(busy_.octopus, {octopus.get()})) return;
    play("res/snd/cuttle.wav");
    // The layout fixes only the octopus's x, so its resting height is remembered here, before the
    // rise, for the way down.
    const float y0 = octopus->y();
    Node* node = octopus.get();
    octopus->run(
        act::sequence({act::moveTo(1, {octopus->x(), y0 + 0.8f * octopus->boundingBox().size.height}),
                       act::call([] { play("res/snd/octopus.wav"); }),
                       act::repeat(act::animate(frameList({"octopus_1.png", "octopus_2.png"}), 0.1f), 10),
                       act::moveTo(1, {sx_ * kOctopusX, y0}), act::call([this, node] {
                           // The repeated animation ends on octopus_2.png, so the last frame is
                           // set by hand. The flag is cleared even if the node is not a sprite.
                           if (Sprite* sprite = asSprite(node)) sprite->setFrameByName("octopus_3.png");
                           busy_.octopus = false;
                       })}));
}

// The dart runs on top of the idle bobbing, which keeps going.
void GamePlayScene::seahorseAnimation() {
    Ref<Node> seahorse = creature(kSeahorseTag);
    if (!startReaction(busy_.seahorse, {seahorse.get()})) return;
    play("res/snd/seahorse.wav");
    seahorse->run(act::animate(frameList({"seahorse_1.png", "seahorse_2.png"}), 0.1f));
    Node* node = seahorse.get();
    seahorse->run(
        act::sequence({act::moveTo(0.8f, design(kSeahorseDart.x, kSeahorseDart.y)), act::call([this, node] {
                           // Started as an action of its own, so the sequence does not wait for
                           // it: its 0.2 s fall within the 0.4 s pause before the return.
                           node->run(act::animate(frameList({"seahorse_2.png", "seahorse_1.png"}), 0.1f));
                       }),
                       act::delay(0.4f), act::moveTo(0.8f, design(kSeahorseHome.x, kSeahorseHome.y)),
                       act::call([this] { busy_.seahorse = false; })}));
}

void GamePlayScene::turtleAnimation() {
    Ref<Node> turtle = creature(kTurtleTag);
    if (!startReaction(busy_.turtle, {turtle.get()})) return;
    play("res/snd/cuttle.wav");
    Node* shell = turtle.get();
    // The parts are made only after the wobble, when the shell is level again, because their
    // offsets take no account of rotation.
    turtle->run(act::sequence(
        {wobble(), act::call([this, shell] {
             // Head, legs and tail slide out from under the shell; their offsets are pixels of the art.
             const float tx = shell->x(), ty = shell->y(), s = shell->scale();
             const Size c = shell->contentSize();
             // Offsets count from the shell's bottom-left corner, scaled with it; its position is
             // taken as its centre. The head's 172 to 6 is thus a slide to the left.
             auto corner = [=](float a, float b) {
                 return Vec2{tx - c.width * s / 2 + s * a, ty - c.height * s / 2 + s * b};
             };
             // Here x counts from the shell's middle, while y still counts from its bottom edge.
             auto centre = [=](float a, float b) { return Vec2{tx + s * a, ty - c.height * s / 2 + s * b}; };
             struct PartPath {
                 const char* frame;
                 Vec2 start, out;
             };
             // The head must stay first: the loop below moves entries 1 to 3 alike, and entry 0
             // gets its own longer sequence.
             const PartPath paths[] = {
                 {"turtle_head.png", corner(172, 57), corner(6, 57)},
                 {"turtle_first_leg.png", corner(75, 48), corner(130, -34)},
                 {"turtle_after_leg.png", centre(152, 48), centre(206, -30)},
                 {"turtle_tail.png", centre(208, 48), centre(310, 47)},
             };
             Node* parts[4] = {};
             for (int i = 0; i < 4; ++i) {
                 Ref<Sprite> part = Sprite::createFromFrame(paths[i].frame);
                 part->setScale(s);
                 part->setPosition(paths[i].start);
                 // Added to the world, not to the shell, since the paths are worked out from the
                 // shell's position in its parent.
                 world_->addChild(part, kTurtlePartZ);
                 parts[i] = part.get();
             }
             for (int i = 1; i < 4; ++i) {
                 // The wait of 4.1 s matches the head's wobble, two frames and pause (2.5 + 0.6 +
                 // 1), so all four parts start back together, 5.1 s after sliding out.
                 parts[i]->run(act::sequence(
                     {act::moveTo(1, paths[i].out), act::delay(4.1f), act::moveTo(1, paths[i].start)}));
             }
             Node* head = parts[0];
             head->run(act::sequence(
                 {act::moveTo(1, paths[0].out), act::call([] { play("res/snd/turtle.wav"); }), wobble(),
                  act::animate(frameList({"turtle_head.png", "turtle_head2.png"}), 0.3f), act::delay(1),
                  act::moveTo(1, paths[0].start), act::delay(1), act::call([this, parts] {
                      // Reached a second after the parts are back under the shell. The flag stays
                      // set until now, so a new touch cannot add a second set while these exist.
                      busy_.turtle = false;
                      for (Node* part : parts)
                          part->removeFromParent();
                  })}));
         })}));
}

}  // namespace wl
