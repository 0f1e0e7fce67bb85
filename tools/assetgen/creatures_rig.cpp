/*
 * Turns a few numbers into key lists for skeleton motions and builds a creature from its design.
 * The swing functions share one sampler, which lays sine keys evenly over a motion; eye and blink
 * work as a pair through layer and image names. The design's picture size feeds the skeleton's
 * frame, the catalogue box and the rendered picture, so all three line up.
 */
#include <cmath>

#include "creatures.h"

namespace wl::assetgen {

namespace rig {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kSamplesPerCycle = 8;

template <typename F>
std::vector<std::vector<double>> sampled(double length, int cycles, F keyAt) {
    std::vector<std::vector<double>> keys;
    // Both ends get a key, and whole cycles make the last value match the first, so the loop
    // closes. A length of 1.6 with 2 cycles gives 16 steps of 0.1, thus 17 keys; counts below 1
    // run as 1.
    const int n = std::max(1, cycles) * kSamplesPerCycle;
    for (int i = 0; i <= n; ++i) {
        const double t = length * i / n;
        keys.push_back(keyAt(t, 2 * kPi * i / kSamplesPerCycle));
    }
    return keys;
}
}  // namespace

void eye(SkeletonWriter& w, const std::string& name, const std::string& bone, double x, double y, double r,
         double lookX, double lookY) {
    w.layer(name, bone, [=](cairo_t* cr) { drawEye(cr, x, y, r, lookX, lookY); });
    w.layerImage(name, "shut", [=](cairo_t* cr) { drawEyeShut(cr, x, y, r); });
}

// Relies on eye(): the open image goes by the layer's own name and the closed one by "shut". A
// blink at 1.1 opens again at 1.25, so the motion has to last longer than that.
void blink(Motion& m, const std::vector<std::string>& eyes, double at) {
    for (const std::string& e : eyes)
        m.show(e, {{0.0, e}, {at, "shut"}, {at + 0.15, e}});
}

std::vector<std::vector<double>> swing(double length, double a, int cycles, double phase) {
    return sampled(length, cycles, [&](double t, double ang) {
        return std::vector<double>{t, a * std::sin(ang + phase)};
    });
}

std::vector<std::vector<double>> swingMove(double length, double dx, double dy, int cycles, double phase) {
    return sampled(length, cycles, [&](double t, double ang) {
        const double s = std::sin(ang + phase);
        return std::vector<double>{t, dx * s, dy * s};
    });
}

std::vector<std::vector<double>> swingScale(double length, double sx, double sy, int cycles, double phase) {
    return sampled(length, cycles, [&](double t, double ang) {
        const double s = std::sin(ang + phase);
        return std::vector<double>{t, 1 + sx * s, 1 + sy * s};
    });
}

}  // namespace rig

SkeletonWriter buildCreature(const CreatureDesign& design) {
    SkeletonDesc d;
    d.origin = design.origin;
    d.artPerUnit = design.artPerUnit;
    d.atlasScale = design.atlasScale;
    d.frame = {0, 0, static_cast<double>(design.pictureW), static_cast<double>(design.pictureH)};
    SkeletonWriter w(d);
    design.build(w);
    return w;
}

CatalogueBox catalogueBox(const CreatureDesign& design) {
    // The box is the puzzle picture's frame, so the finished puzzle turns into the living creature
    // exactly where the picture was.
    const double k = design.artPerUnit;
    CatalogueBox b;
    b.w = design.pictureW / k;
    b.h = design.pictureH / k;
    // x is the picture's middle and y its lower edge, both seen from the origin: a width of 800,
    // an origin x of 300 and artPerUnit 2 give x = 50 and w = 400.
    b.x = (design.pictureW / 2.0 - design.origin.x) / k;
    b.y = (0.0 - design.origin.y) / k;
    return b;
}

cairo_surface_t* renderCreaturePicture(const CreatureDesign& design) {
    SkeletonWriter w = buildCreature(design);
    const ArtBox frame{0, 0, static_cast<double>(design.pictureW), static_cast<double>(design.pictureH)};
    return renderArt(frame, 1.0, [&](cairo_t* cr) { w.drawRestPose(cr); });
}

}  // namespace wl::assetgen
