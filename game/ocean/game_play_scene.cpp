#include "game/ocean/game_play_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/button.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "game/app/admob_helper.h"
#include "game/app/game_app.h"
#include "game/app/routes.h"
#include "game/kit/ambient_bubbles.h"
#include "game/kit/screen.h"
#include "game/loading/splash_screen.h"
#include "game/ocean/seam_echo.h"

namespace wl {

namespace {

constexpr int kColumns = 5;  // the fifth repeats the first
constexpr int kRows = 4;
const char* const kRockImage = "res/game/bg_23_1.png";
const char* const kMenuImage = "res/menu/btn_menu.png";
constexpr float kWrapWidths = 4.0f;  // the world repeats after this many screen widths

constexpr int kWorldZ = 0;
constexpr int kTileZ = 0;
constexpr int kCrabZ = 1;
constexpr int kWhaleZ = 1;
constexpr int kCreatureZ = 2;
constexpr int kRockZ = 3;
constexpr int kShellZ = 3;  // mussels and starfish
constexpr int kFishZ = 10;
constexpr int kBubbleZ = 100;
constexpr int kLungingWhaleZ = 100;
constexpr int kWhaleAfterZ = 3;    // whales stay above the other creatures once they have reacted
constexpr int kEelOverlayZ = 100;  // above the world and the home button
constexpr int kTurtlePartZ = 1;    // behind the shell

// Children of composite creatures and reaction props.
constexpr int kPartTag = 123;  // shark's head, lobster's left claw, fish in the submarine
constexpr int kRightClawTag = 124;
constexpr int kSharkStarTag = 124;
constexpr int kFoodTagBase = 10;  // + piece 1..8

const char* const kMusic = "res/snd/bg.wav";

const char* const kEffects[] = {
    "res/snd/whale1.wav",     "res/snd/whale2.wav",     "res/snd/cuttle.wav",     "res/snd/eel.wav",
    "res/snd/food.wav",       "res/snd/jellyfish.wav",  "res/snd/lobster.wav",    "res/snd/mussel1.wav",
    "res/snd/mussel2.wav",    "res/snd/mussel3.wav",    "res/snd/mussel4.wav",    "res/snd/mussel5.wav",
    "res/snd/octopus.wav",    "res/snd/seahorse.wav",   "res/snd/shark.wav",      "res/snd/star1.wav",
    "res/snd/star2.wav",      "res/snd/star3.wav",      "res/snd/star4.wav",      "res/snd/star5.wav",
    "res/snd/submarine1.wav", "res/snd/submarine2.wav", "res/snd/submarine3.wav", "res/snd/turtle.wav",
};

// Design pixels of the creatures' homes.
constexpr Vec2 kCrabPath[] = {{2768, 150}, {3090, 136}, {2768, 150}, {2572, 65}};
constexpr Vec2 kCrabHome = {2572, 65};
constexpr Vec2 kWhaleHome = {600, 2500};
constexpr Vec2 kTurtleHome = {4000, 3000};
constexpr Vec2 kSeahorseHome = {2800, 1700};
constexpr Vec2 kSeahorseDart = {2900, 1900};
constexpr float kOctopusX = 3250;
constexpr float kMusselY[] = {1240, 1200, 1160, 1150, 1090};
constexpr float kStarfishY[] = {1140, 1130, 1155, 1180, 1180};
constexpr Vec2 kJellyfishHome = {1600, 1900};
constexpr Vec2 kSubmarineHome = {3200, 2400};
constexpr Vec2 kLobsterHome = {400, 120};
constexpr Vec2 kSharkHome = {2500, 2800};
constexpr Vec2 kSharkLunge = {1400, 2450};
constexpr Rect kEelArea = {3550, 1320, 400, 300};
constexpr Vec2 kCuttleBites[] = {{85, 222},  {112, 295}, {160, 350}, {206, 380},
                                 {580, 414}, {635, 320}, {660, 260}, {680, 205}};

constexpr float kWhaleFleeMode = 1000.65f;  // about 1.54 screen heights per second
constexpr float kSharkFleeMode = 1000.25f;  // four screen heights per second
constexpr float kFastFrom = 1000.0f;

void play(const char* path) {
    GameApp::playSound(path, SoundKind::Effect);
}
void play(const std::string& path) {
    GameApp::playSound(path, SoundKind::Effect);
}

Sprite* asSprite(Node* node) {
    return dynamic_cast<Sprite*>(node);
}

// Uniform scale that makes the content `target` tall (or wide).
float heightRule(const Node& node, float target) {
    return fitRatio(target, node.contentSize().height);
}
float widthRule(const Node& node, float target) {
    return fitRatio(target, node.contentSize().width);
}

// The shell's wobble, which the turtle's head repeats: 2.5 s.
Ref<Action> wobble() {
    return act::sequence({act::rotateTo(0.25f, -5), act::rotateTo(0.5f, 5), act::rotateTo(0.5f, -5),
                          act::rotateTo(0.5f, 5), act::rotateTo(0.5f, -5), act::rotateTo(0.25f, 0)});
}

}  // namespace

Ref<Scene> GamePlayScene::createScene() {
    return wl::createScene<GamePlayScene>();
}

std::vector<std::string> GamePlayScene::pictures() {
    return {kRockImage, kMenuImage};
}

bool GamePlayScene::init() {
    speedMode_ = 1.0f;
    frames_ = services().frames;
    visible_ = visibleSize();
    createGame();
    enableKeys();
    AdmobHelper::sendEventScreen("Game Play");
    return true;
}

// --- Build-up ----------------------------------------------------------------------------------------

void GamePlayScene::createGame() {
    const float w = visible_.width, h = visible_.height;

    world_ = Node::create();
    world_->setPosition(0, -h);
    addChild(world_, kWorldZ);

    Ref<Sprite> fish = createAnimation("fish_", 1, 4, 0.15f);
    fish->setScale(heightRule(*fish, h / 5));
    fish->setPosition(w / 2 - world_->x(), h / 2 - world_->y());
    world_->addChild(fish, kFishZ, kFishTag);
    target_ = fish->position();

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

    // The crab's size follows the fish's frame height, so both read at the same scale.
    Ref<Sprite> crab = createAnimation("crab_", 1, 4, 0.1f);
    crab->setScale(fitRatio(h / 3, fish->contentSize().height));
    crab->setPosition(design(kCrabHome.x, kCrabHome.y));
    world_->addChild(crab, kCrabZ);
    {
        const float q = crab->scale() * crab->contentSize().height * 0.25f;
        std::vector<Ref<Action>> walk;
        for (Vec2 p : kCrabPath)
            walk.push_back(act::moveTo(1.5f, design(p.x, p.y) + Vec2{0, q}));
        crab->run(act::repeatForever(act::sequence(std::move(walk))));
    }

    for (int tag : {kWhale1Tag, kWhale2Tag}) {
        Ref<Sprite> whale = Sprite::createFromFrame("whale_1.png");
        whale->setScale(heightRule(*whale, h / 2));
        whale->setPosition(design(kWhaleHome.x, kWhaleHome.y) +
                           Vec2{static_cast<float>(tag - kWhale1Tag) * kWrapWidths * w, 0});
        world_->addChild(whale, kWhaleZ, tag);
        whale->setRotation(-4);
        startWhaleIdle(*whale);
    }

    Ref<Sprite> turtle = Sprite::createFromFrame("turtle_body.png");
    turtle->setScale(widthRule(*turtle, 2 * w / 3));
    turtle->setPosition(design(kTurtleHome.x, kTurtleHome.y));
    world_->addChild(turtle, kCreatureZ, kTurtleTag);

    Ref<Sprite> seahorse = Sprite::createFromFrame("seahorse_1.png");
    seahorse->setScale(heightRule(*seahorse, h / 2));
    seahorse->setPosition(design(kSeahorseHome.x, kSeahorseHome.y));
    world_->addChild(seahorse, kCreatureZ, kSeahorseTag);
    seahorse->setRotation(-2);
    startSeahorseIdle(*seahorse);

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

    Ref<Sprite> jellyfish = Sprite::createFromFrame("jellyfish_1.png");
    jellyfish->setScale(heightRule(*jellyfish, 0.6f * h));
    jellyfish->setPosition(design(kJellyfishHome.x, kJellyfishHome.y));
    world_->addChild(jellyfish, kCreatureZ, kJellyfishTag);

    Ref<Sprite> submarine = Sprite::createFromFrame("submarine.png");
    submarine->setScale(heightRule(*submarine, 0.75f * h));
    submarine->setPosition(design(kSubmarineHome.x, kSubmarineHome.y));
    world_->addChild(submarine, kCreatureZ, kSubmarineTag);
    submarine->setRotation(-2);
    startSubmarineIdle(*submarine);

    Ref<Sprite> cuttle = Sprite::createFromFrame("cuttle_body.png");
    cuttle->setScale(sx_, sy_);
    cuttle->setPosition(3.5f * w, 0.5f * h);
    world_->addChild(cuttle, kCreatureZ, kCuttleTag);

    // The lobster's parts share the body's canvas and lie behind it.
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
    for (int tag : {kLobster1Tag, kLobster2Tag}) {
        Ref<Sprite> lobster = Sprite::createFromFrame("lobster_body.png");
        lobster->setScale(heightRule(*lobster, h / 3));
        lobster->setPosition(design(kLobsterHome.x, kLobsterHome.y) +
                             Vec2{static_cast<float>(tag - kLobster1Tag) * kWrapWidths * w, 0});
        world_->addChild(lobster, kCreatureZ, tag);
        const Size body = lobster->contentSize();
        for (const Part& part : lobsterParts) {
            Ref<Sprite> piece = Sprite::createFromFrame(part.frame);
            piece->setFlipY(part.flipY);
            piece->setPosition(body.width / 2, body.height / 2);
            lobster->addChild(piece, -1, part.tag);
        }
    }

    Ref<Sprite> shark = Sprite::createFromFrame("shark_body.png");
    shark->setScale(heightRule(*shark, h / 2));
    shark->setPosition(design(kSharkHome.x, kSharkHome.y));
    world_->addChild(shark, kCreatureZ, kSharkTag);
    {
        Ref<Sprite> head = Sprite::createFromFrame("shark_head1.png");
        head->setPosition(shark->contentSize().width / 2, shark->contentSize().height / 2);
        shark->addChild(head, 1, kPartTag);
    }

    addSeamEchoes();

    enableTouch();
    startUpdates();
    GameApp::playSound(kMusic, SoundKind::Music);
    loadSound();

    addCornerButton(*this, kMenuImage, [] {
        goTo(Route::GameSelect);
        play(kButtonSound);
    });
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
    const float x = whale.x(), y0 = whale.y(), h = visible_.height;
    whale.run(act::repeatForever(act::sequence({act::rotateTo(3, 4), act::rotateTo(3, -4)})));
    whale.run(act::repeatForever(
        act::sequence({act::moveTo(3, {x, y0 - h / 20}), act::moveTo(3, {x, y0 + h / 40})})));
}

void GamePlayScene::startSeahorseIdle(Node& seahorse) {
    const float x = seahorse.x(), y0 = seahorse.y();
    const float d = seahorse.contentSize().height * seahorse.scale();
    seahorse.run(act::repeatForever(act::sequence({act::rotateTo(3, 2), act::rotateTo(3, -2)})));
    seahorse.run(act::repeatForever(
        act::sequence({act::moveTo(3, {x, y0 - d / 25}), act::moveTo(3, {x, y0 + d / 35})})));
}

// The submarine rises first.
void GamePlayScene::startSubmarineIdle(Node& submarine) {
    const float x = submarine.x(), y0 = submarine.y();
    const float b = submarine.boundingBox().size.height;
    submarine.run(act::repeatForever(act::sequence({act::rotateTo(3, 2), act::rotateTo(3, -2)})));
    submarine.run(act::repeatForever(
        act::sequence({act::moveTo(3, {x, y0 + b / 35}), act::moveTo(3, {x, y0 - b / 25})})));
}

FrameList GamePlayScene::frameList(std::initializer_list<const char*> names) const {
    FrameList list;
    if (frames_ == nullptr) return list;
    for (const char* name : names) {
        if (auto frame = frames_->frame(name)) list.push_back(frame);
    }
    return list;
}

Ref<Node> GamePlayScene::creature(int tag) const {
    return world_ ? world_->childWithTag(tag) : nullptr;
}

// --- Navigation and touches ------------------------------------------------------------------------

void GamePlayScene::onKeyReleased(Key key) {
    if (!isBackKey(key)) return;
    play(kButtonSound);
    goTo(Route::GameSelect);
}

bool GamePlayScene::touchesBlocked() const {
    return busy_.eel || busy_.submarine || busy_.cuttle || busy_.shark || busy_.whale;
}

void GamePlayScene::recordTouch(const Touch& touch) {
    if (!touchesBlocked()) touch_ = touch.location;
}

bool GamePlayScene::onTouchBegan(const Touch& touch) {
    recordTouch(touch);
    return true;
}

void GamePlayScene::onTouchMoved(const Touch& touch) {
    recordTouch(touch);
}

void GamePlayScene::onTouchEnded(const Touch& touch) {
    endTouch(touch);
}

void GamePlayScene::onTouchCancelled(const Touch& touch) {
    endTouch(touch);
}

// The seahorse answers a tap whatever else is running.
void GamePlayScene::endTouch(const Touch& touch) {
    touch_ = {-1.0f, -1.0f};
    Ref<Node> seahorse = creature(kSeahorseTag);
    if (seahorse == nullptr) return;
    const Vec2 p = touch.location - world_->position();
    if (seahorse->boundingBox().contains(p)) seahorseAnimation();
}

// --- Steering, camera and hit tests ----------------------------------------------------------------

void GamePlayScene::update(float dt) {
    showBubble();
    if (busy_.whale) return;

    const float w = visible_.width, h = visible_.height;
    if (touch_.x >= 0 || touch_.y >= 0) target_ = touch_ - world_->position();

    Ref<Node> fish = creature(kFishTag);
    if (fish != nullptr && !(fish->x() == target_.x && fish->y() == target_.y)) {
        const Vec2 from = fish->position();
        const float d = std::hypot(from.x - target_.x, from.y - target_.y);
        float s;
        if (speedMode_ > kFastFrom) {
            s = h * dt / (speedMode_ - kFastFrom);
        } else {
            // Proportional to the distance far away, a third of the screen height per second near.
            const float k = std::min(h / (2 * d), 3.0f);
            s = h * dt / k;
        }

        // The art faces left: 0 degrees looks left, and a target on the right flips it upright.
        float a = std::acos(std::clamp((from.x - target_.x) / d, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
        if (from.y > target_.y) a = 360 - a;
        const bool flipped = a > 90 && a < 270;
        if (Sprite* sprite = asSprite(fish.get())) sprite->setFlipY(flipped);
        fish->setRotation(a);

        if (s >= d) {
            arrive(*fish);
        } else {
            stepTowardsTarget(*fish, s);
        }
        passingTests(*fish);

        // Wrap-around: the fifth column repeats the first, so the jump cannot be seen.
        if (fish->x() > 4.5f * w) {
            fish->setPosition(fish->x() - kWrapWidths * w, fish->y());
            target_.x -= kWrapWidths * w;
        }
        if (fish->x() < 0.5f * w) {
            fish->setPosition(fish->x() + kWrapWidths * w, fish->y());
            target_.x += kWrapWidths * w;
        }

        cameraGoal_ = {w / 2 - fish->x(), h / 2 - fish->y()};
        if (!(world_->x() == cameraGoal_.x && world_->y() == cameraGoal_.y)) {
            world_->setPosition(std::clamp(cameraGoal_.x, -kWrapWidths * w, 0.0f),
                                std::clamp(cameraGoal_.y, -3 * h, 0.0f));
        }
    }

    // The submarine moves the view itself.
    if (busy_.submarine) return;
    keepInsideWorld();
    if (fish != nullptr) screenEdges(*fish);
}

void GamePlayScene::arrive(Node& fish) {
    fish.setPosition(target_);
    const Sprite* sprite = asSprite(&fish);
    fish.setRotation(sprite != nullptr && sprite->flipY() ? 180 : 0);

    const Vec2 p = fish.position();
    const Rect eel = {design(kEelArea.origin.x, kEelArea.origin.y),
                      Size{sx_ * kEelArea.size.width, sy_ * kEelArea.size.height}};
    if (eel.contains(p)) {
        eelAnimation();
        return;
    }
    const float w = visible_.width;
    if (Ref<Node> turtle = creature(kTurtleTag); turtle && turtle->boundingBox().contains(p))
        turtleAnimation();
    if (Ref<Node> octopus = creature(kOctopusTag); octopus && octopus->boundingBox().contains(p)) {
        octopusAnimation();
    }
    if (Ref<Node> sub = creature(kSubmarineTag); sub && sub->boundingBox().contains(p)) submarineAnimation();
    if (Rect{3 * w + 270 * sx_, 210 * sy_, 250 * sx_, 250 * sy_}.contains(p)) cuttleAnimation();
    if (Ref<Node> shark = creature(kSharkTag)) {
        const Rect b = shark->boundingBox();
        const float bw = b.size.width, bh = b.size.height;
        if (Rect{b.origin.x - bw / 6, b.origin.y, bw / 2.5f, bh}.contains(p)) sharkAnimation();
    }
    // The whales' mouths; whale 2's area is twice as tall.
    for (int tag : {kWhale1Tag, kWhale2Tag}) {
        Ref<Node> whale = creature(tag);
        if (whale == nullptr) continue;
        const Rect b = whale->boundingBox();
        const float bw = b.size.width, bh = b.size.height;
        const float areaHeight = tag == kWhale1Tag ? bh / 2 : bh;
        if (Rect{b.origin.x - bw / 6, b.origin.y - bh / 4, bw / 4, areaHeight}.contains(p)) whaleAnimation();
    }
}

// The point of the line through fish and target at distance s from the fish, on the target's side.
void GamePlayScene::stepTowardsTarget(Node& fish, float s) {
    const float fx = fish.x(), fy = fish.y();
    const float tx = target_.x, ty = target_.y;
    if (std::fabs(tx - fx) < 1) {
        fish.setPosition(tx, ty < fy ? fy - s : fy + s);
        return;
    }
    // Solved in double: in float the squares of world coordinates swamp a short step's square.
    const double k = (static_cast<double>(fy) - ty) / (static_cast<double>(fx) - tx);
    const double m = fy - k * fx;
    const double a2 = 1 + k * k;
    const double a1 = 2 * k * (m - fy) - 2.0 * fx;
    const double a0 = static_cast<double>(fx) * fx + (m - fy) * (m - fy) - static_cast<double>(s) * s;
    const double disc = a1 * a1 - 4 * a2 * a0;
    if (disc >= 0) {
        const double root = std::sqrt(disc);
        double x = (-a1 - root) / (2 * a2);
        const bool rightwards = tx > fx;
        if ((rightwards && x < fx) || (!rightwards && x > fx)) x = (-a1 + root) / (2 * a2);
        fish.setPosition(static_cast<float>(x), static_cast<float>(m + k * x));
    } else {
        // Only rounding gets here (large coordinates, a short step): go halfway.
        fish.setPosition((tx + fx) / 2, ty < fy ? fy - s / 2 : fy + s / 2);
    }
}

void GamePlayScene::passingTests(const Node& fish) {
    const Vec2 p = fish.position();
    if (Ref<Node> jelly = creature(kJellyfishTag)) {
        const Rect b = jelly->boundingBox();
        const float jw = b.size.width, jh = b.size.height;
        // A band a quarter of its height tall, a quarter of its width above its centre.
        if (Rect{jelly->x() - jw / 2, jelly->y() + jw / 4, jw, jh / 4}.contains(p)) jellyfishAnimation();
    }
    for (int tag : {kLobster1Tag, kLobster2Tag}) {
        if (Ref<Node> lobster = creature(tag); lobster && lobster->boundingBox().contains(p))
            lobsterAnimation();
    }
    for (int i = 0; i < kShells; ++i) {
        if (Ref<Node> mussel = creature(kMusselTag + i); mussel && mussel->boundingBox().contains(p)) {
            musselAnimation(i);
            break;
        }
        if (Ref<Node> star = creature(kStarfishTag + i); star && star->boundingBox().contains(p)) {
            starfishAnimation(i);
            break;
        }
    }
}

void GamePlayScene::keepInsideWorld() {
    const float w = visible_.width, h = visible_.height;
    Vec2 p = world_->position();
    if (p.x > 0) p.x = 0;
    if (p.x < -kWrapWidths * w) p.x = -kWrapWidths * w;
    if (p.y > 0) p.y = 0;
    if (p.y < -3 * h) p.y = -3 * h;
    world_->setPosition(p);
}

// A fish that leaves the screen is put back in its middle.
void GamePlayScene::screenEdges(Node& fish) {
    const float w = visible_.width, h = visible_.height;
    const float cx = world_->x(), cy = world_->y();
    if (fish.x() + cx >= w) {
        fish.setPosition(w / 2 - cx, fish.y());
    } else if (fish.x() + cx <= 0) {
        fish.setPosition(w / 2 - cx, fish.y());
        target_ = fish.position();
    }
    if (fish.y() + cy >= h) {
        fish.setPosition(fish.x(), h / 2 - cy);
        target_ = fish.position();
    } else if (fish.y() + cy <= 0) {
        fish.setPosition(fish.x(), h / 2 - cy);
        target_ = fish.position();
    }
}

// --- Reactions: whales ------------------------------------------------------------------------------

void GamePlayScene::whaleAnimation() {
    if (busy_.whale) return;
    busy_.whale = true;
    whaleAnimation(kWhale1Tag);
    whaleAnimation(kWhale2Tag);
}

void GamePlayScene::whaleAnimation(int tag) {
    Ref<Node> whale = creature(tag);
    Ref<Node> fish = creature(kFishTag);
    if (whale == nullptr || fish == nullptr) {
        busy_.whale = false;
        return;
    }
    const float w = visible_.width;
    const float column = static_cast<float>(tag - kWhale1Tag) * kWrapWidths * w;
    whale->stopAllActions();
    whale->setZOrder(kLungingWhaleZ);
    play("res/snd/whale1.wav");

    // Both whales lunge to the same place within their own column of screens.
    const float fx = fish->x() < w ? fish->x() : fish->x() - kWrapWidths * w;
    const Rect wb = whale->boundingBox(), fb = fish->boundingBox();
    const Vec2 lunge = {fx + column + (wb.size.width - fb.size.width) / 2,
                        fish->y() + (wb.size.height - fb.size.height) / 4};
    Node* fishNode = fish.get();
    Node* whaleNode = whale.get();
    whale->run(
        act::sequence({act::moveTo(0.2f, lunge), act::call([fishNode] { fishNode->setVisible(false); })}));

    const Vec2 home = design(kWhaleHome.x, kWhaleHome.y) + Vec2{column, 0};
    auto spoutStage = [this, whaleNode, tag, home] {
        whaleNode->run(act::animate(frameList({"whale_2.png", "whale_1.png"}), 0.3f));
        whaleNode->run(act::sequence({act::delay(0.2f), act::call([] { play("res/snd/whale2.wav"); })}));
        whaleNode->run(act::sequence({act::delay(0.6f), act::call([this, tag] { whaleSpout(tag); }),
                                      act::delay(1.0f), act::moveTo(1.0f, home), act::call([this, whaleNode] {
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
    if (fish == nullptr || whale == nullptr) {
        busy_.whale = false;
        return;
    }
    const float w = visible_.width, h = visible_.height;
    const bool fishInFirstColumn = fish->x() < w;
    if (fishInFirstColumn != (tag == kWhale1Tag)) return;

    fish->setVisible(true);
    fish->setPosition(fish->x() + whale->boundingBox().size.width / 10, fish->y());
    fish->setRotation(90);
    const float sX = fish->scaleX(), sY = fish->scaleY();
    fish->setScale(0);
    fish->run(act::scaleTo(0.3f, sX, sY));
    Node* fishNode = fish.get();
    fish->run(act::sequence({act::moveBy(0.3f, {0, 0.75f * h}), act::call([fishNode, w] {
                                 fishNode->setPosition(fishNode->x() - 0.2f * w, fishNode->y());
                                 fishNode->setRotation(270);
                             }),
                             act::moveBy(0.8f, {0, -0.75f * h}), act::call([this, fishNode, w] {
                                 busy_.whale = false;
                                 target_ = {fishNode->x() - 0.2f * w, fishNode->y()};
                                 speedMode_ = kWhaleFleeMode;
                             })}));
}

// --- Shark ------------------------------------------------------------------------------------------

void GamePlayScene::sharkAnimation() {
    if (busy_.shark) return;
    busy_.shark = true;
    Ref<Node> fish = creature(kFishTag);
    Ref<Node> shark = creature(kSharkTag);
    if (fish == nullptr || shark == nullptr) {
        busy_.shark = false;
        return;
    }
    speedMode_ = kSharkFleeMode;
    const float b = shark->boundingBox().size.width;
    target_ = design(kSharkLunge.x, kSharkLunge.y) - Vec2{b / 3, 0};
    play("res/snd/shark.wav");
    Node* sharkNode = shark.get();
    shark->run(act::sequence(
        {act::moveTo(0.5f, design(kSharkLunge.x, kSharkLunge.y) + Vec2{b / 3, 0}),
         act::call([this, sharkNode] {
             Sprite* head = asSprite(sharkNode->childWithTag(kPartTag).get());
             if (head == nullptr) {
                 busy_.shark = false;
                 return;
             }
             head->setFrameByName("shark_head2.png");
             Ref<Sprite> star = Sprite::createFromFrame("shark_star.png");
             const Size c = sharkNode->contentSize();
             star->setPosition(c.width / 2, c.height / 2);
             sharkNode->addChild(star, 2, kSharkStarTag);
             star->run(act::repeat(act::sequence({act::rotateTo(0.25f, -2), act::rotateTo(0.25f, 2)}), 3));
             head->run(act::sequence({act::delay(1.5f), act::fadeOut(1), act::fadeIn(1)}));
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
    if (busy_.lobster) return;
    busy_.lobster = true;
    play("res/snd/lobster.wav");
    lobsterAnimation(kLobster1Tag);
    lobsterAnimation(kLobster2Tag);
}

void GamePlayScene::lobsterAnimation(int tag) {
    Ref<Node> lobster = creature(tag);
    Ref<Node> left = lobster ? lobster->childWithTag(kPartTag) : nullptr;
    Ref<Node> right = lobster ? lobster->childWithTag(kRightClawTag) : nullptr;
    if (left == nullptr || right == nullptr) {
        busy_.lobster = false;
        return;
    }
    left->run(
        act::sequence({act::animate(frameList({"lobster_claw_left2.png", "lobster_claw_left1.png"}), 0.2f),
                       act::call([this] { busy_.lobster = false; })}));
    right->run(act::animate(frameList({"lobster_claw_right2.png", "lobster_claw_right1.png"}), 0.2f));
}

// --- Cuttlefish -------------------------------------------------------------------------------------

void GamePlayScene::cuttleAnimation() {
    if (busy_.cuttle) return;
    busy_.cuttle = true;
    Ref<Node> fish = creature(kFishTag);
    Ref<Node> cuttle = creature(kCuttleTag);
    if (fish == nullptr || cuttle == nullptr) {
        busy_.cuttle = false;
        return;
    }
    const float w = visible_.width;

    // A stand-in facing left does the swimming; the real fish keeps its heading for afterwards.
    Ref<Sprite> decoy = Sprite::createFromFrame("fish_4.png");
    decoy->setScale(fish->scaleX(), fish->scaleY());
    decoy->setPosition(fish->position());
    world_->addChild(decoy, kFishZ);
    fish->setVisible(false);
    play("res/snd/cuttle.wav");

    const Size c = cuttle->contentSize();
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
    for (int n = 1; n <= 8; ++n) {
        Ref<Sprite> food = Sprite::createFromFrame("cuttle_food_" + std::to_string(n) + ".png");
        food->setPosition(raised);
        (n <= 4 ? left : right)->addChild(food, -1, kFoodTagBase + n);
    }
    left->run(act::spawn({act::moveTo(1, raised), act::rotateTo(1, 0)}));
    right->run(act::spawn({act::moveTo(1, raised), act::rotateTo(1, 0)}));

    const Size bb = decoy->boundingBox().size;
    Sprite* decoyNode = decoy.get();
    Node* leftNode = left.get();
    Node* rightNode = right.get();
    decoy->run(act::sequence({act::delay(1),
                              act::moveTo(1, Vec2{3 * w + sx_ * kCuttleBites[0].x - bb.width / 2,
                                                  sy_ * kCuttleBites[0].y - bb.height / 2}),
                              act::call([decoyNode] {
                                  decoyNode->setFlipY(true);
                                  decoyNode->setRotation(180);
                              })}));
    for (int i = 1; i <= 8; ++i) {
        const Vec2 bite = kCuttleBites[i - 1];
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
        target_ = fish->position();
    }
    decoy->removeFromParent();
    leftHand->removeFromParent();
    rightHand->removeFromParent();
    busy_.cuttle = false;
}

// --- Submarine --------------------------------------------------------------------------------------

void GamePlayScene::submarineAnimation() {
    if (busy_.submarine) return;
    busy_.submarine = true;
    Ref<Node> fish = creature(kFishTag);
    Ref<Node> sub = creature(kSubmarineTag);
    if (fish == nullptr || sub == nullptr) {
        busy_.submarine = false;
        return;
    }
    const float h = visible_.height;
    fish->run(act::fadeOut(0.5f));
    sub->stopAllActions();
    const Vec2 view = world_->position();

    Ref<Sprite> inside = Sprite::createFromFrame("submarine_fish.png");
    inside->setPosition(sub->contentSize().width / 2, sub->contentSize().height / 2);
    inside->setOpacity(0);
    sub->addChild(inside, -1, kPartTag);
    inside->run(act::sequence({act::delay(0.5f), act::fadeIn(0.5f)}));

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
    world_->run(
        act::sequence({act::delay(1), act::moveTo(2, {view.x, -3 * h}), act::delay(1.5f),
                       act::moveTo(1, view), act::call([world, view] { world->setPosition(view); })}));
}

void GamePlayScene::submarineEnd(Node* submarine, Node* fishInside) {
    if (Ref<Node> fish = creature(kFishTag)) fish->run(act::fadeIn(0.5f));
    fishInside->run(act::sequence({act::fadeOut(0.5f), act::call([this, submarine] {
                                       submarine->removeChildWithTag(kPartTag);
                                       busy_.submarine = false;
                                       startSubmarineIdle(*submarine);
                                   })}));
}

// --- Eel ----------------------------------------------------------------------------------------------

void GamePlayScene::eelAnimation() {
    if (busy_.eel) return;
    busy_.eel = true;
    Ref<Node> fish = creature(kFishTag);
    if (fish == nullptr) {
        busy_.eel = false;
        return;
    }
    const float w = visible_.width, h = visible_.height;
    fish->run(act::fadeOut(1));

    // A full-screen picture over everything, the home button included.
    Ref<Node> overlay = Node::create();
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
                                             overlayNode->removeFromParent();
                                         })}));
         })}));
}

// --- Jellyfish, starfish, mussels -------------------------------------------------------------------

void GamePlayScene::jellyfishAnimation() {
    if (busy_.jellyfish) return;
    busy_.jellyfish = true;
    Ref<Node> jelly = creature(kJellyfishTag);
    if (jelly == nullptr) {
        busy_.jellyfish = false;
        return;
    }
    play("res/snd/jellyfish.wav");
    jelly->run(
        act::repeat(act::sequence({act::animate(frameList({"jellyfish_2.png", "jellyfish_1.png"}), 0.3f),
                                   act::delay(0.3f)}),
                    2));
    const Vec2 up = {jelly->x(), jelly->y() + jelly->boundingBox().size.height};
    jelly->run(act::sequence({act::delay(0.3f), act::moveTo(1.1f, up),
                              act::call([] { play("res/snd/jellyfish.wav"); }), act::delay(0.5f),
                              act::moveTo(1, design(kJellyfishHome.x, kJellyfishHome.y)),
                              act::call([this] { busy_.jellyfish = false; })}));
}

void GamePlayScene::starfishAnimation(int index) {
    if (index < 0 || index >= kShells || busy_.starfish[index]) return;
    busy_.starfish[index] = true;
    Ref<Node> star = creature(kStarfishTag + index);
    if (star == nullptr) {
        busy_.starfish[index] = false;
        return;
    }
    play("res/snd/star" + std::to_string(index + 1) + ".wav");
    star->run(act::sequence({act::rotateTo(0.3f, 60), act::rotateTo(0.6f, -60), act::rotateTo(0.3f, 0)}));
    star->run(
        act::sequence({act::animate(frameList({"starfish_2.png", "starfish_3.png", "starfish_1.png"}), 0.4f),
                       act::call([this, index] { busy_.starfish[index] = false; })}));
}

void GamePlayScene::musselAnimation(int index) {
    if (index < 0 || index >= kShells || busy_.mussel[index]) return;
    busy_.mussel[index] = true;
    Ref<Node> mussel = creature(kMusselTag + index);
    if (mussel == nullptr) {
        busy_.mussel[index] = false;
        return;
    }
    play("res/snd/mussel" + std::to_string(index + 1) + ".wav");
    FrameList frames = index % 2 == 0 ? frameList({"mussel_12.png", "mussel_11.png"})
                                      : frameList({"mussel_22.png", "mussel_21.png"});
    mussel->run(act::sequence(
        {act::animate(std::move(frames), 0.5f), act::call([this, index] { busy_.mussel[index] = false; })}));
}

// --- Octopus, seahorse, turtle ----------------------------------------------------------------------

void GamePlayScene::octopusAnimation() {
    if (busy_.octopus) return;
    busy_.octopus = true;
    Ref<Node> octopus = creature(kOctopusTag);
    if (octopus == nullptr) {
        busy_.octopus = false;
        return;
    }
    play("res/snd/cuttle.wav");
    const float y0 = octopus->y();
    Node* node = octopus.get();
    octopus->run(
        act::sequence({act::moveTo(1, {octopus->x(), y0 + 0.8f * octopus->boundingBox().size.height}),
                       act::call([] { play("res/snd/octopus.wav"); }),
                       act::repeat(act::animate(frameList({"octopus_1.png", "octopus_2.png"}), 0.1f), 10),
                       act::moveTo(1, {sx_ * kOctopusX, y0}), act::call([this, node] {
                           if (Sprite* sprite = asSprite(node)) sprite->setFrameByName("octopus_3.png");
                           busy_.octopus = false;
                       })}));
}

// The dart runs on top of the idle bobbing, which keeps going.
void GamePlayScene::seahorseAnimation() {
    if (busy_.seahorse) return;
    busy_.seahorse = true;
    Ref<Node> seahorse = creature(kSeahorseTag);
    if (seahorse == nullptr) {
        busy_.seahorse = false;
        return;
    }
    play("res/snd/seahorse.wav");
    seahorse->run(act::animate(frameList({"seahorse_1.png", "seahorse_2.png"}), 0.1f));
    Node* node = seahorse.get();
    seahorse->run(
        act::sequence({act::moveTo(0.8f, design(kSeahorseDart.x, kSeahorseDart.y)), act::call([this, node] {
                           node->run(act::animate(frameList({"seahorse_2.png", "seahorse_1.png"}), 0.1f));
                       }),
                       act::delay(0.4f), act::moveTo(0.8f, design(kSeahorseHome.x, kSeahorseHome.y)),
                       act::call([this] { busy_.seahorse = false; })}));
}

void GamePlayScene::turtleAnimation() {
    if (busy_.turtle) return;
    busy_.turtle = true;
    Ref<Node> turtle = creature(kTurtleTag);
    if (turtle == nullptr) {
        busy_.turtle = false;
        return;
    }
    play("res/snd/cuttle.wav");
    Node* shell = turtle.get();
    turtle->run(act::sequence(
        {wobble(), act::call([this, shell] {
             // Head, legs and tail slide out from under the shell; their offsets are pixels of the art.
             const float tx = shell->x(), ty = shell->y(), s = shell->scale();
             const Size c = shell->contentSize();
             auto corner = [=](float a, float b) {
                 return Vec2{tx - c.width * s / 2 + s * a, ty - c.height * s / 2 + s * b};
             };
             auto centre = [=](float a, float b) { return Vec2{tx + s * a, ty - c.height * s / 2 + s * b}; };
             struct PartPath {
                 const char* frame;
                 Vec2 start, out;
             };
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
                 world_->addChild(part, kTurtlePartZ);
                 parts[i] = part.get();
             }
             for (int i = 1; i < 4; ++i) {
                 parts[i]->run(act::sequence(
                     {act::moveTo(1, paths[i].out), act::delay(4.1f), act::moveTo(1, paths[i].start)}));
             }
             Node* head = parts[0];
             head->run(act::sequence(
                 {act::moveTo(1, paths[0].out), act::call([] { play("res/snd/turtle.wav"); }), wobble(),
                  act::animate(frameList({"turtle_head.png", "turtle_head2.png"}), 0.3f), act::delay(1),
                  act::moveTo(1, paths[0].start), act::delay(1), act::call([this, parts] {
                      busy_.turtle = false;
                      for (Node* part : parts)
                          part->removeFromParent();
                  })}));
         })}));
}

}  // namespace wl
