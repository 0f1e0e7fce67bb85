#pragma once
// Where the ocean's creatures live and how they stack: their homes and paths in design pixels (pixels
// of the full-resolution background art), the drawing order inside the world layer, the tags of the
// parts and props their reactions reach, and the fixed fish speeds. The build-up places them; the
// steering and the reactions send them home again.

#include "engine/system/geometry.h"

namespace wl::ocean {

constexpr float kWrapWidths = 4.0f;  // the world repeats after this many screen widths

// Drawing order in the world layer (the eel's overlay lies on the scene).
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

// Design pixels of the creatures' homes and paths.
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

// Speed modes above kFastFrom move the fish at H / (mode - kFastFrom) points per second.
constexpr float kFastFrom = 1000.0f;
constexpr float kWhaleFleeMode = 1000.65f;  // about 1.54 screen heights per second
constexpr float kSharkFleeMode = 1000.25f;  // four screen heights per second

}  // namespace wl::ocean
