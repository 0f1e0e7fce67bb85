/*
 * Draws and animates the fish and the sea lettuce that placed puzzle pieces turn into, and paints
 * the matching piece images. A level's name, factor, offset and mirror flag go in as a LiveUse;
 * buildLiveCreature picks the look by name and puts bones, layers and an Idle motion into a
 * SkeletonWriter. renderLivePiece builds the same skeleton and draws its rest pose on a canvas,
 * while the generator writes each named skeleton once. Both routes take position and box from
 * artBottom and liveFrame, so a change there moves picture and creature together.
 */
#include "creatures_live.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "creatures.h"
#include "registry.h"

namespace wl::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// What a live fish looks like; sizes are in skeleton units.
struct FishLook {
    // The colours default to black, so a name absent from the table gives a black fish of 300 by
    // 200. The table rows fill these fields by position, and a reordering here must be repeated
    // there.
    double width = 300, height = 200;  // the drawn fish's box
    Rgb body, belly, fin, stripe;
    int stripes = 0;        // vertical bands across the body
    double tall = 1.0;      // body height against the box (angelfish are tall)
    bool longFins = false;  // flowing top and bottom fins
};

const std::map<std::string, FishLook>& looks() {
    static const std::map<std::string, FishLook> m = {
        {"fish_1", {450, 300, hex(0xFFD93B), hex(0xFFF3A8), hex(0xFFB627), hex(0xFFFFFF), 0, 1.0, false}},
        {"fish_2", {600, 400, hex(0x3F7FE8), hex(0xA8D4FF), hex(0xFFD23F), hex(0x1E3F90), 1, 0.9, false}},
        {"fish_3", {280, 187, hex(0xE8E8F8), hex(0xFFFFFF), hex(0xFFD23F), hex(0x2A2A48), 3, 1.15, true}},
        {"fish_4", {200, 150, hex(0xFF8FB0), hex(0xFFE0EA), hex(0xFF6A95), hex(0xFFFFFF), 0, 1.1, false}},
        {"fish_5", {400, 270, hex(0x5FD38A), hex(0xD8F8E0), hex(0x2FB06A), hex(0xFFE15A), 2, 0.85, false}},
        {"fish_8", {320, 224, hex(0xF25A4A), hex(0xFFD0C8), hex(0xD83A30), hex(0xFFFFFF), 0, 0.95, false}},
        {"fish_9", {533, 373, hex(0xFF8A1F), hex(0xFFD8B0), hex(0xFF9F3F), hex(0xFFFFFF), 2, 1.0, false}},
        {"fish_10", {110, 76, hex(0xA77BE0), hex(0xEEDCFF), hex(0xFFD23F), hex(0xFFFFFF), 0, 1.0, false}},
        {"fish_12", {287, 193, hex(0xFF9FD0), hex(0xFFE8F4), hex(0xC06FE0), hex(0xFFFFFF), 1, 1.0, true}},
        {"fish_13", {320, 200, hex(0x3CC8C0), hex(0xD0FFF8), hex(0x1FA09A), hex(0xFFF27A), 2, 0.9, false}},
        {"fish_14", {344, 240, hex(0xFF9A3C), hex(0xFFE2B8), hex(0xFF6A2A), hex(0xFFFFFF), 1, 1.0, false}},
        {"fish_15", {420, 280, hex(0xB8E84A), hex(0xF0FFD0), hex(0x6FC03A), hex(0x3A8A2A), 3, 0.95, false}},
        {"fish_16", {352, 240, hex(0xFFC83C), hex(0xFFF0B8), hex(0xFF8A3C), hex(0xE0502A), 2, 1.05, true}},
        {"fish_22", {280, 200, hex(0xFFE04A), hex(0xFFFFFF), hex(0xFFB020), hex(0x2A2A48), 1, 1.15, true}},
        {"fish_23", {300, 207, hex(0xF06A5A), hex(0xFFE8E0), hex(0xFFB0A0), hex(0xFFFFFF), 4, 1.0, true}},
    };
    return m;
}

// Where the drawn creature sits in skeleton units: the level shows the piece's bottom centre at
// the offset from the origin (mirrored when the creature is flipped).
Pt artBottom(const LiveUse& use) {
    // A flipped creature is shown as (-x, y), so its art is built on the opposite side: offset x
    // 40 puts the bottom at -40, which the mirror brings back to 40.
    return {use.flipped ? -use.offset.x : use.offset.x, use.offset.y};
}

void buildFish(SkeletonWriter& w, const FishLook& f, Pt bottom) {
    const double W = f.width, H = f.height, line = std::max(2.0, H * 0.03);
    const Pt c{bottom.x, bottom.y + H / 2};
    // Takes box fractions from the centre, with x 0.5 at the snout and y up: on a 450 by 300 fish,
    // at(-0.28, 0) is 126 units behind the centre. The layer closures copy this lambda and f by
    // value, so they stay valid after buildFish returns.
    auto at = [=](double nx, double ny) { return Pt{c.x + nx * W, c.y + ny * H}; };
    w.bone("root", "", {0, 0});
    w.bone("body", "root", c);
    w.bone("tail", "body", at(-0.28, 0));
    w.bone("fin_top", "body", at(0.0, 0.3 * f.tall));
    w.bone("fin_bottom", "body", at(0.0, -0.3 * f.tall));
    w.bone("fin_side", "body", at(0.08, -0.05));
    const double bodyH = 0.36 * f.tall;
    w.layer("tail", "tail", [=](cairo_t* cr) {
        smoothShape(cr, {at(-0.22, 0.02), at(-0.38, 0.2), at(-0.5, 0.3), at(-0.44, 0.0), at(-0.5, -0.3),
                         at(-0.38, -0.2), at(-0.22, -0.02)});
        paintBody(cr, f.fin, line);
    });
    const double finReach = f.longFins ? 0.5 : 0.42;
    w.layer("fin_top", "fin_top", [=](cairo_t* cr) {
        smoothShape(
            cr, {at(-0.2, bodyH * 0.7), at(-0.1, finReach), at(0.05, finReach * 0.98), at(0.2, bodyH * 0.8)});
        paintBody(cr, f.fin, line);
    });
    w.layer("fin_bottom", "fin_bottom", [=](cairo_t* cr) {
        smoothShape(cr, {at(-0.15, -bodyH * 0.7), at(-0.08, -finReach), at(0.06, -finReach * 0.9),
                         at(0.12, -bodyH * 0.8)});
        paintBody(cr, f.fin, line);
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        const std::vector<Pt> outline{
            at(-0.3, 0),  at(-0.12, bodyH * 0.95), at(0.18, bodyH),  at(0.42, bodyH * 0.55),
            at(0.5, 0.0), at(0.42, -bodyH * 0.55), at(0.18, -bodyH), at(-0.12, -bodyH * 0.95)};
        smoothShape(cr, outline);
        // Painted without an outline, as belly and stripes come on top and would cover its inner
        // half; the outline follows once they are done.
        paintRound(cr, f.body, c.x + W * 0.1, c.y + H * 0.15, W * 0.5, 0);
        cairo_save(cr);
        smoothShape(cr, outline);
        cairo_clip(cr);
        smoothShape(cr, {at(-0.35, -0.05), at(0.1, -0.12), at(0.55, -0.05), at(0.55, -0.6), at(-0.35, -0.6)});
        fillFlat(cr, f.belly, 0.85);
        for (int i = 0; i < f.stripes; ++i) {
            // Spreads the bands over 0.45 of the width from -0.12 on: three stripes land at -0.12,
            // 0.03 and 0.18.
            const double x = -0.12 + i * (0.45 / std::max(1, f.stripes));
            smoothShape(cr, {at(x - 0.035, 0.5), at(x + 0.035, 0.5), at(x + 0.045, 0), at(x + 0.035, -0.5),
                             at(x - 0.035, -0.5), at(x - 0.025, 0)});
            fillFlat(cr, f.stripe, 0.95);
        }
        // Lifts the clip, which would otherwise cut away the outer half of the outline stroke. The
        // shape has to be built again because clipping and filling used up the path.
        cairo_restore(cr);
        smoothShape(cr, outline);
        strokeLine(cr, f.body.darker(0.45), line);
        const Pt m = at(0.44, -0.08);
        drawSmile(cr, m.x, m.y, W * 0.07, H * 0.04, f.body.darker(0.6));
        const Pt ck = at(0.3, -0.08);
        drawCheek(cr, ck.x, ck.y, H * 0.06);
    });
    w.layer("fin_side", "fin_side", [=](cairo_t* cr) {
        smoothShape(cr,
                    {at(0.12, -0.02), at(0.02, -0.1), at(-0.04, -0.16), at(0.06, -0.14), at(0.14, -0.06)});
        paintBody(cr, f.fin.lighter(0.25), line * 0.8);
    });
    const Pt e = at(0.28, 0.08);
    rig::eye(w, "eye", "body", e.x, e.y, H * 0.13, 0.4, 0.1);

    Motion& idle = w.motion("Idle", 1.6);
    idle.move("body", rig::swingMove(1.6, 0, H * 0.05));
    // Two whole cycles in a length of 1.6 return the tail to its starting angle, so the loop has
    // no jump.
    idle.turn("tail", rig::swing(1.6, 14, 2));
    idle.turn("fin_top", rig::swing(1.6, 5, 2, 1));
    idle.turn("fin_bottom", rig::swing(1.6, -5, 2, 1));
    idle.turn("fin_side", rig::swing(1.6, 18, 4));
    rig::blink(idle, {"eye"}, 1.1);
}

// A floating tuft of sea lettuce with a happy face on its middle leaf.
void buildAlga(SkeletonWriter& w, Pt bottom) {
    const double line = 2.5;
    const Rgb green = hex(0x5FCF6A);
    w.bone("root", "", {0, 0});
    w.bone("body", "root", {bottom.x, bottom.y + 10});
    const double tips[3][2] = {{-24, 70}, {2, 88}, {26, 66}};
    for (int i = 0; i < 3; ++i)
        w.bone("leaf" + std::to_string(i), "body", {bottom.x + tips[i][0] * 0.2, bottom.y + 12});
    for (int i = 0; i < 3; ++i) {
        const double tx = tips[i][0], ty = tips[i][1];
        w.layer("leaf" + std::to_string(i), "leaf" + std::to_string(i), [=](cairo_t* cr) {
            const Pt b{bottom.x + tx * 0.2, bottom.y + 8};
            // The leaf starts at a fifth of the tip's x and bends right by 6 at mid height: for
            // the tip at 26 the base is at 5.2 and the middle at 24.2, where half its width of 24
            // brings the edge to about 36, inside the 38 that liveFrame allows.
            tubePath(cr, {b, {b.x + tx * 0.5 + 6, bottom.y + ty * 0.5}, {bottom.x + tx, bottom.y + ty}},
                     {10, i == 1 ? 34.0 : 24.0, 8});
            paintBody(cr, i == 1 ? green : green.darker(0.1), line);
        });
    }
    w.layer("stem", "body", [=](cairo_t* cr) {
        ellipsePath(cr, bottom.x, bottom.y + 8, 12, 7);
        paintBody(cr, hex(0x3F9F4A), line);
    });
    rig::eye(w, "eye_l", "leaf1", bottom.x - 6, bottom.y + 52, 6, 0.2, 0.1);
    rig::eye(w, "eye_r", "leaf1", bottom.x + 9, bottom.y + 53, 6, 0.3, 0.1);
    w.layer("smile", "leaf1",
            [=](cairo_t* cr) { drawSmile(cr, bottom.x + 2, bottom.y + 42, 12, 4, hex(0x1F5A2A)); });

    Motion& idle = w.motion("Idle", 2.4);
    idle.move("body", rig::swingMove(2.4, 0, 4));
    // Phases 0, 1.3 and 2.6 keep the leaves out of step; the shift doesn't upset the loop, because
    // each sine still runs a whole cycle.
    for (int i = 0; i < 3; ++i)
        idle.turn("leaf" + std::to_string(i), rig::swing(2.4, 8, 1, i * 1.3));
    rig::blink(idle, {"eye_l", "eye_r"}, 1.6);
}

ArtBox liveFrame(const LiveUse& use) {
    const Pt b = artBottom(use);
    // A fixed box that has to grow along with the leaves in buildAlga: the tallest tip at 88 ends
    // in a cap of radius 4, so about 92 of the 98 units are used before the outline.
    if (use.name == "alga") return {b.x - 38, b.y, b.x + 38, b.y + 98};
    auto it = looks().find(use.name);
    const FishLook f = it != looks().end() ? it->second : FishLook{};
    return {b.x - f.width / 2, b.y, b.x + f.width / 2, b.y + f.height};
}

}  // namespace

SkeletonWriter buildLiveCreature(const LiveUse& use) {
    SkeletonDesc d;
    d.origin = {0, 0};
    d.artPerUnit = 1.0;
    // The level shows a unit at `factor` picture pixels, and a picture pixel at up to about
    // two screen pixels.
    d.atlasScale = std::min(2.0, 2.0 * use.factor);
    d.frame = liveFrame(use);
    SkeletonWriter w(d);
    if (use.name == "alga") {
        buildAlga(w, artBottom(use));
    } else {
        auto it = looks().find(use.name);
        buildFish(w, it != looks().end() ? it->second : FishLook{}, artBottom(use));
    }
    return w;
}

gen::Canvas renderLivePiece(const LiveUse& use) {
    const ArtBox frame = liveFrame(use);
    // Piece pixels are `factor` units; even sizes keep the centre on a whole pixel.
    const int w = std::max(2, 2 * static_cast<int>(std::ceil(frame.width() * use.factor / 2)));
    const int h = std::max(2, 2 * static_cast<int>(std::ceil(frame.height() * use.factor / 2)));
    gen::Canvas c(w, h);
    const SkeletonWriter sk = buildLiveCreature(use);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Piece pixel p (from the bottom centre, y up) shows skeleton point u with p = factor * (M(u) - offset).
    cairo_translate(cr, w / 2.0, h);
    // Points pass these calls from last to first: the art's bottom centre goes to 0, then comes
    // the mirror, then the scale with its y flip, then the shift to the canvas's bottom middle.
    // Mirroring before the move to 0 could throw a flipped creature off the canvas.
    cairo_scale(cr, use.factor, -use.factor);
    if (use.flipped) cairo_scale(cr, -1, 1);
    const Pt b = artBottom(use);
    cairo_translate(cr, -b.x, -b.y);
    sk.drawRestPose(cr);
    cairo_restore(cr);
    return c;
}

namespace {

bool generateLiveCreatures(const gen::Output& out) {
    const Puzzle2Levels levels = makePuzzle2Levels();
    std::set<std::string> done;
    bool ok = true;
    for (int l = 0; l < levels.levelCount(); ++l) {
        const auto& names = levels.animNames[static_cast<size_t>(l)];
        for (size_t i = 0; i < names.size(); ++i) {
            // A skeleton that serves two levels is written once; both use the same offset and mirror.
            if (!done.insert(names[i]).second) continue;
            // The four level tables run in parallel, one entry per slot. For a shared skeleton the
            // first level's factor decides the atlas scale.
            LiveUse use{names[i], levels.animScales[static_cast<size_t>(l)][i],
                        levels.animOffsets[static_cast<size_t>(l)][i],
                        levels.animFlipped[static_cast<size_t>(l)][i]};
            const SkeletonWriter w = buildLiveCreature(use);
            const std::string json = out.res("fish/" + names[i] + ".json");
            // The write stands before && ok, so one failure is remembered but the remaining
            // creatures are still written.
            ok = w.write(std::filesystem::path(json).parent_path().string(), names[i]) && ok;
        }
    }
    return ok;
}

const gen::Registrar kLiveCreatures("creatures_live", &generateLiveCreatures);

}  // namespace

}  // namespace wl::assetgen
