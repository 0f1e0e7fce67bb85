#include "game/ocean/game_play_scene.h"

#include <algorithm>

#include "engine/graphics/button.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/scene/actions.h"
#include "engine/system/services.h"
#include "game/app/admob_helper.h"
#include "game/app/game_app.h"
#include "game/app/routes.h"
#include "game/kit/ambient_bubbles.h"
#include "game/kit/screen.h"
#include "game/loading/splash_screen.h"
#include "game/ocean/ocean_layout.h"
#include "game/ocean/seam_echo.h"

namespace wl {

using namespace ocean;

namespace {

constexpr int kColumns = 5;  // the fifth repeats the first
constexpr int kRows = 4;
const char* const kRockImage = "res/game/bg_23_1.png";
const char* const kMenuImage = "res/menu/btn_menu.png";

const char* const kMusic = "res/snd/bg.wav";

// The star and mussel names are put together from index + 1 when they are played, so one numbered
// file for each of the five shells has to stay in this list to be preloaded.
const char* const kEffects[] = {
    "res/snd/whale1.wav",     "res/snd/whale2.wav",     "res/snd/cuttle.wav",     "res/snd/eel.wav",
    "res/snd/food.wav",       "res/snd/jellyfish.wav",  "res/snd/lobster.wav",    "res/snd/mussel1.wav",
    "res/snd/mussel2.wav",    "res/snd/mussel3.wav",    "res/snd/mussel4.wav",    "res/snd/mussel5.wav",
    "res/snd/octopus.wav",    "res/snd/seahorse.wav",   "res/snd/shark.wav",      "res/snd/star1.wav",
    "res/snd/star2.wav",      "res/snd/star3.wav",      "res/snd/star4.wav",      "res/snd/star5.wav",
    "res/snd/submarine1.wav", "res/snd/submarine2.wav", "res/snd/submarine3.wav", "res/snd/turtle.wav",
};

// Uniform scale that makes the content `target` tall (or wide).
float heightRule(const Node& node, float target) {
    return fitRatio(target, node.contentSize().height);
}
float widthRule(const Node& node, float target) {
    return fitRatio(target, node.contentSize().width);
}

}  // namespace

// The wl:: is needed: an unqualified createScene would find this member function first and hide
// the template of the same name.
Ref<Scene> GamePlayScene::createScene() {
    return wl::createScene<GamePlayScene>();
}

std::vector<std::string> GamePlayScene::pictures() {
    return {kRockImage, kMenuImage};
}

// visible_ and frames_ are filled before createGame() because its sizes, positions and animations
// are computed from them.
bool GamePlayScene::init() {
    speedMode_ = 1.0f;
    frames_ = services().frames;
    visible_ = visibleSize();
    createGame();
    enableKeys();
    AdmobHelper::sendEventScreen("Game Play");
    return true;
}

void GamePlayScene::onKeyReleased(Key key) {
    if (!isBackKey(key)) return;
    play(kButtonSound);
    goTo(Route::GameSelect);
}

void GamePlayScene::createGame() {
    addWorld();
    Ref<Sprite> fish = addFish();
    addBackground();
    addCrab(*fish);
    addWhales();
    addTurtle();
    addSeahorse();
    addRockAndOctopus();
    addShells();
    addJellyfish();
    addSubmarine();
    addCuttlefish();
    addLobsters();
    addShark();
    addSeamEchoes();
    startPlay();
    addHomeButton();
}

// At (0, -H): the first view shows the second row of screens.
void GamePlayScene::addWorld() {
    world_ = Node::create();
    world_->setPosition(0, -visible_.height);
    addChild(world_, kWorldZ);
}

// In the middle of the first view, resting on its own target until a finger leads it.
Ref<Sprite> GamePlayScene::addFish() {
    const float w = visible_.width, h = visible_.height;
    Ref<Sprite> fish = createAnimation("fish_", 1, 4, 0.15f);
    fish->setScale(heightRule(*fish, h / 5));
    fish->setPosition(w / 2 - world_->x(), h / 2 - world_->y());
    world_->addChild(fish, kFishZ, kFishTag);
    target_ = fish->position();
    return fish;
}

void GamePlayScene::addBackground() {
    const float w = visible_.width, h = visible_.height;
    // The tiles are chosen by the pixels the world is drawn over, not its points.
    const float pixelHeight = visiblePixelHeight();
    const std::string prefix = backgroundTilePrefix(pixelHeight);
    float tileSx = 1.0f, tileSy = 1.0f;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int column = c < kColumns - 1 ? c + 1 : 1;
            Ref<Sprite> tile =
                Sprite::createFromFile(prefix + std::to_string(r + 1) + std::to_string(column) + ".png");
            tileSx = fitRatio(w, tile->contentSize().width);
            tileSy = fitRatio(h, tile->contentSize().height);
            tile->setScale(tileSx, tileSy);
            tile->setPosition(w / 2 + static_cast<float>(c) * w, h / 2 + static_cast<float>(r) * h);
            world_->addChild(tile, kTileZ);
        }
    }
    // The low and medium tiles are a quarter and a half of the full-resolution art, whose pixels the
    // design coordinates count.
    const float quality = backgroundTileShare(pixelHeight);
    sx_ = tileSx * quality;
    sy_ = tileSy * quality;
    touch_ = {-1.0f, -1.0f};
}

// The crab's size follows the fish's frame height, so both read at the same scale.
void GamePlayScene::addCrab(const Node& fish) {
    Ref<Sprite> crab = createAnimation("crab_", 1, 4, 0.1f);
    crab->setScale(fitRatio(visible_.height / 3, fish.contentSize().height));
    crab->setPosition(design(kCrabHome.x, kCrabHome.y));
    world_->addChild(crab, kCrabZ);
    const float q = crab->scale() * crab->contentSize().height * 0.25f;
    std::vector<Ref<Action>> walk;
    for (Vec2 p : kCrabPath)
        walk.push_back(act::moveTo(1.5f, design(p.x, p.y) + Vec2{0, q}));
    crab->run(act::repeatForever(act::sequence(std::move(walk))));
}

Ref<Sprite> GamePlayScene::addCreature(const char* frame, float height, Vec2 position, int z, int tag) {
    Ref<Sprite> creature = Sprite::createFromFrame(frame);
    creature->setScale(heightRule(*creature, height));
    creature->setPosition(position);
    world_->addChild(creature, z, tag);
    return creature;
}

// Whale 2 is whale 1's twin in the fifth column, which repeats the first.
void GamePlayScene::addWhales() {
    const float w = visible_.width, h = visible_.height;
    for (int tag : {kWhale1Tag, kWhale2Tag}) {
        const Vec2 column = {static_cast<float>(tag - kWhale1Tag) * kWrapWidths * w, 0};
        Ref<Sprite> whale =
            addCreature("whale_1.png", h / 2, design(kWhaleHome.x, kWhaleHome.y) + column, kWhaleZ, tag);
        whale->setRotation(-4);
        startWhaleIdle(*whale);
    }
}

void GamePlayScene::addTurtle() {
    Ref<Sprite> turtle = Sprite::createFromFrame("turtle_body.png");
    turtle->setScale(widthRule(*turtle, 2 * visible_.width / 3));
    turtle->setPosition(design(kTurtleHome.x, kTurtleHome.y));
    world_->addChild(turtle, kCreatureZ, kTurtleTag);
}

void GamePlayScene::addSeahorse() {
    Ref<Sprite> seahorse = addCreature("seahorse_1.png", visible_.height / 2,
                                       design(kSeahorseHome.x, kSeahorseHome.y), kCreatureZ, kSeahorseTag);
    seahorse->setRotation(-2);
    startSeahorseIdle(*seahorse);
}

void GamePlayScene::addRockAndOctopus() {
    const float w = visible_.width, h = visible_.height;
    // The rock in front of the octopus: its lower edge on the top of the first row of screens.
    Ref<Sprite> rock = Sprite::createFromFile(kRockImage);
    rock->setScale(sx_, sy_);
    rock->setPosition(2.5f * w, h + rock->boundingBox().size.height / 2);
    world_->addChild(rock, kRockZ);

    // The octopus hides behind the rock with only its top fifth above it.
    Ref<Sprite> octopus = Sprite::createFromFrame("octopus_3.png");
    octopus->setScale(heightRule(*octopus, h / 2));
    octopus->setPosition(sx_ * kOctopusX,
                         h + rock->boundingBox().size.height - 0.3f * octopus->boundingBox().size.height);
    world_->addChild(octopus, kCreatureZ, kOctopusTag);
}

// Five of each in a row on the sea floor, spaced so the row spans a share of one screen.
void GamePlayScene::addShells() {
    const float w = visible_.width, h = visible_.height;
    for (int i = 0; i < kShells; ++i) {
        Ref<Sprite> mussel = Sprite::createFromFrame(i % 2 == 0 ? "mussel_11.png" : "mussel_21.png");
        mussel->setScale(std::min(heightRule(*mussel, h / 3), widthRule(*mussel, w / 6)));
        const float b = mussel->boundingBox().size.width;
        mussel->setPosition(3 * w + static_cast<float>(i) * ((2 * w / 3 - 4 * b) / 3 + b), sy_ * kMusselY[i]);
        world_->addChild(mussel, kShellZ, kMusselTag + i);
    }
    for (int i = 0; i < kShells; ++i) {
        Ref<Sprite> star = Sprite::createFromFrame("starfish_1.png");
        star->setScale(std::min(heightRule(*star, h / 4), widthRule(*star, w / 8)));
        const float b = star->boundingBox().size.width;
        star->setPosition(w + static_cast<float>(i) * ((w / 2 - 4 * b) / 3 + b), sy_ * kStarfishY[i]);
        world_->addChild(star, kShellZ, kStarfishTag + i);
    }
}

void GamePlayScene::addJellyfish() {
    addCreature("jellyfish_1.png", 0.6f * visible_.height, design(kJellyfishHome.x, kJellyfishHome.y),
                kCreatureZ, kJellyfishTag);
}

void GamePlayScene::addSubmarine() {
    Ref<Sprite> submarine =
        addCreature("submarine.png", 0.75f * visible_.height, design(kSubmarineHome.x, kSubmarineHome.y),
                    kCreatureZ, kSubmarineTag);
    submarine->setRotation(-2);
    startSubmarineIdle(*submarine);
}

void GamePlayScene::addCuttlefish() {
    Ref<Sprite> cuttle = Sprite::createFromFrame("cuttle_body.png");
    cuttle->setScale(sx_, sy_);
    cuttle->setPosition(3.5f * visible_.width, 0.5f * visible_.height);
    world_->addChild(cuttle, kCreatureZ, kCuttleTag);
}

// Lobster 2 is lobster 1's twin in the fifth column. The parts share the body's canvas and lie
// behind it.
void GamePlayScene::addLobsters() {
    struct Part {
        const char* frame;
        int tag;
        bool flipY;
    };
    const Part lobsterParts[] = {
        {"lobster_claw_left1.png", 123, false}, {"lobster_claw_right1.png", 124, false},
        {"lobster_left.png", 125, false},       {"lobster_right.png", 126, false},
        {"lobster_beard.png", 127, false},      {"lobster_beard.png", 128, true},
    };
    const float w = visible_.width;
    for (int tag : {kLobster1Tag, kLobster2Tag}) {
        const Vec2 column = {static_cast<float>(tag - kLobster1Tag) * kWrapWidths * w, 0};
        Ref<Sprite> lobster = addCreature("lobster_body.png", visible_.height / 3,
                                          design(kLobsterHome.x, kLobsterHome.y) + column, kCreatureZ, tag);
        const Size body = lobster->contentSize();
        for (const Part& part : lobsterParts) {
            Ref<Sprite> piece = Sprite::createFromFrame(part.frame);
            piece->setFlipY(part.flipY);
            piece->setPosition(body.width / 2, body.height / 2);
            lobster->addChild(piece, -1, part.tag);
        }
    }
}

// The head lies in front of the body, on its canvas.
void GamePlayScene::addShark() {
    Ref<Sprite> shark = addCreature("shark_body.png", visible_.height / 2, design(kSharkHome.x, kSharkHome.y),
                                    kCreatureZ, kSharkTag);
    Ref<Sprite> head = Sprite::createFromFrame("shark_head1.png");
    head->setPosition(shark->contentSize().width / 2, shark->contentSize().height / 2);
    shark->addChild(head, 1, kPartTag);
}

// Whatever the first column shows, the repeated fifth shows too, and the other way round: starfish 0
// sits on the first column's right edge and the turtle reaches past the fifth's left edge. The whales
// and lobsters have twins of their own, and the fish is carried across.
void GamePlayScene::addSeamEchoes() {
    SeamEchoDesc desc;
    desc.columnWidth = visible_.width;
    desc.repeat = kWrapWidths * visible_.width;
    desc.echoes = [](const Node& node) {
        const int tag = node.tag();
        return tag != kWhale1Tag && tag != kWhale2Tag && tag != kLobster1Tag && tag != kLobster2Tag;
    };
    for (int z : {kCrabZ, kCreatureZ, kShellZ})
        world_->addChild(SeamEcho::create(desc), z);
}

void GamePlayScene::startPlay() {
    enableTouch();
    startUpdates();
    GameApp::playSound(kMusic, SoundKind::Music);
    loadSound();
}

void GamePlayScene::addHomeButton() {
    addCornerButton(*this, kMenuImage, [] {
        goTo(Route::GameSelect);
        play(kButtonSound);
    });
}

// Loops the frames first to last over a sprite that starts on the last one. Frames the cache does
// not have are left out, and if none is found the sprite stays a still picture.
Ref<Sprite> GamePlayScene::createAnimation(const std::string& name, int first, int last, float delay) {
    FrameList list;
    for (int i = first; i <= last; ++i) {
        if (frames_ == nullptr) break;
        if (auto frame = frames_->frame(name + std::to_string(i) + ".png")) list.push_back(frame);
    }
    Ref<Sprite> node = Sprite::createFromFrame(name + std::to_string(last) + ".png");
    if (!list.empty()) node->run(act::animateForever(std::move(list), delay));
    return node;
}

void GamePlayScene::loadSound() {
    for (const char* path : kEffects)
        GameApp::loadSound(path);
}

std::vector<std::string> GamePlayScene::effects() {
    return {std::begin(kEffects), std::end(kEffects)};
}

void GamePlayScene::showBubble() {
    launchAmbientBubble(*world_, kBubbleZ, *world_, kBubbleZ, visible_);
}

// Rocking and bobbing run side by side for ever; the bobbing's ends are fixed from where it starts.
void GamePlayScene::startWhaleIdle(Node& whale) {
    // The whale must already be at home when this is called, because y0 becomes the middle of
    // endless absolute moves. With h = 720 it swings between y0 - 36 and y0 + 18. whaleAnimation()
    // stops these actions before the lunge, so the restart does not run a second set beside the
    // first.
    const float x = whale.x(), y0 = whale.y(), h = visible_.height;
    whale.run(act::repeatForever(act::sequence({act::rotateTo(3, 4), act::rotateTo(3, -4)})));
    whale.run(act::repeatForever(
        act::sequence({act::moveTo(3, {x, y0 - h / 20}), act::moveTo(3, {x, y0 + h / 40})})));
}

void GamePlayScene::startSeahorseIdle(Node& seahorse) {
    const float x = seahorse.x(), y0 = seahorse.y();
    // Drawn height without the tilt. For d = 350 the bobbing runs from y0 - 14 to y0 + 10.
    const float d = seahorse.contentSize().height * seahorse.scale();
    seahorse.run(act::repeatForever(act::sequence({act::rotateTo(3, 2), act::rotateTo(3, -2)})));
    seahorse.run(act::repeatForever(
        act::sequence({act::moveTo(3, {x, y0 - d / 25}), act::moveTo(3, {x, y0 + d / 35})})));
}

// The submarine rises first.
void GamePlayScene::startSubmarineIdle(Node& submarine) {
    // Like the whale, the submarine has to be back at its home before this runs; submarineEnd()
    // calls it after the last move has ended there.
    const float x = submarine.x(), y0 = submarine.y();
    const float b = submarine.boundingBox().size.height;
    submarine.run(act::repeatForever(act::sequence({act::rotateTo(3, 2), act::rotateTo(3, -2)})));
    submarine.run(act::repeatForever(
        act::sequence({act::moveTo(3, {x, y0 + b / 35}), act::moveTo(3, {x, y0 - b / 25})})));
}

// --- Shared by the steering and the reactions -------------------------------------------------------

FrameList GamePlayScene::frameList(std::initializer_list<const char*> names) const {
    FrameList list;
    if (frames_ == nullptr) return list;
    for (const char* name : names) {
        if (auto frame = frames_->frame(name)) list.push_back(frame);
    }
    return list;
}

// Null when the world is not built or holds no such tag. The reactions check for that and take
// back their busy_ flag, which would otherwise block them for good.
Ref<Node> GamePlayScene::creature(int tag) const {
    return world_ ? world_->childWithTag(tag) : nullptr;
}

void GamePlayScene::play(const std::string& path) {
    GameApp::playSound(path, SoundKind::Effect);
}

Sprite* GamePlayScene::asSprite(Node* node) {
    return dynamic_cast<Sprite*>(node);
}

}  // namespace wl
