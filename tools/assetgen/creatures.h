#pragma once
// The 21 catalogue creatures: their art, rigs and motions, shared by the skeleton files, the
// catalogue and the creature puzzle (whose picture is the skeleton's rest pose).

#include <functional>
#include <string>
#include <vector>

#include "skeleton_writer.h"

namespace wl::assetgen {

struct CreatureDesign {
    std::string name;     // file stem, as in the game's creature list
    std::string display;  // shown on the puzzle's name board; words joined by "-"
    int pictureW = 0;     // puzzle picture, pixels; the skeleton's box is this frame
    int pictureH = 0;
    double artPerUnit = 1.0;  // picture pixels per skeleton unit
    Pt origin;                // picture point that is the skeleton's origin
    double atlasScale = 1.0;  // page pixels per picture pixel
    std::function<void(SkeletonWriter&)> build;
};

// In the order of the game's creature list.
const std::vector<CreatureDesign>& creatureDesigns();

// A ready rig for one creature: parts, bones and motions (idle first).
SkeletonWriter buildCreature(const CreatureDesign& design);

// The catalogue box of a creature in skeleton units: x the horizontal centre, y the bottom edge.
struct CatalogueBox {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
};
CatalogueBox catalogueBox(const CreatureDesign& design);

// Draws the creature's rest pose into a new picture-sized ARGB surface.
cairo_surface_t* renderCreaturePicture(const CreatureDesign& design);

// Shared rigging tools, also used by the scene puzzle's live creatures.
namespace rig {
// An eye layer with an open image and a "shut" image for blinking.
void eye(SkeletonWriter& w, const std::string& name, const std::string& bone, double x, double y, double r,
         double lookX = 0.2, double lookY = 0.1);
// Show keys that blink the given eye layers once, at `at` seconds.
void blink(Motion& m, const std::vector<std::string>& eyes, double at);
// Keys for a smooth back-and-forth: value 0 at the start and end, +a at a quarter, -a at three quarters.
std::vector<std::vector<double>> swing(double length, double amplitude, int cycles = 1, double phase = 0.0);
// The same for moves: (dx, dy) times the swing.
std::vector<std::vector<double>> swingMove(double length, double dx, double dy, int cycles = 1,
                                           double phase = 0.0);
// The same for scales: 1 + (sx, sy) times the swing.
std::vector<std::vector<double>> swingScale(double length, double sx, double sy, int cycles = 1,
                                            double phase = 0.0);
}  // namespace rig

}  // namespace wl::assetgen
