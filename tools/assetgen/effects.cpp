// The reward effect's signs (particle textures, white so the particles' colours tint them) and the
// two particle files: the sparkle over a success and the burst of a tapped card.

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kit/canvas.h"
#include "kit/draw.h"
#include "registry.h"

namespace wl::gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSign = 64;

// Paints a soft white disc that fades from 0.7 alpha at the centre to none at r. cairo_paint
// covers the whole canvas, but past r the last stop goes on, so the rest stays clear. The callers
// pass 30 against a half size of 32, which leaves 2 pixels free and keeps the glow from being cut
// off at the texture's edge.
void glow(cairo_t* cr, double r) {
    cairo_pattern_t* g =
        cairo_pattern_create_radial(kSign / 2.0, kSign / 2.0, 0, kSign / 2.0, kSign / 2.0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// The glow goes down first, so the solid star sits on top and the soft light shows around it. The
// other two signs are built in the same order.
Canvas starSign() {
    Canvas c(kSign, kSign);
    glow(c.cr(), 30);
    starPath(c.cr(), 32, 33, 28, 12, 5, 0.0, 0.3);
    cairo_set_source_rgb(c.cr(), 1, 1, 1);
    cairo_fill(c.cr());
    return c;
}

Canvas heartSign() {
    Canvas c(kSign, kSign);
    cairo_t* cr = c.cr();
    glow(cr, 30);
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 54);
    // The two curves mirror each other about x = 32: the handles at 4 and 8 answer those at 60 and
    // 56. Here y points down, so the point at 54 is the heart's tip and 22 its notch.
    cairo_curve_to(cr, 4, 36, 8, 10, 32, 22);
    cairo_curve_to(cr, 56, 10, 60, 36, 32, 54);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return c;
}

Canvas sparkleSign() {
    Canvas c(kSign, kSign);
    cairo_t* cr = c.cr();
    glow(cr, 30);
    starPath(cr, 32, 32, 30, 6, 4, 0.0, 0.1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    starPath(cr, 32, 32, 16, 4, 4, kPi / 4, 0.1);
    cairo_fill(cr);
    return c;
}

using Entry = std::pair<std::string, double>;

// A particle property list; whole values are written as integers where the key is a count or enum.
std::string particleList(const std::vector<Entry>& reals, const std::string& texture) {
    // Entries come out in the order given, and nothing is escaped, so keys and texture name must
    // be free of XML's special characters.
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n";
    for (const Entry& e : reals) {
        // These four keys become integer elements and the rest reals: maxParticles 60 is written
        // as an integer, duration 0.5 as a real, and so is gravityy -240 although it has no
        // fraction. A new key that holds a count or an enum has to be added here, or it goes out
        // as a real. The cast to long drops any fraction.
        const bool whole = e.first == "maxParticles" || e.first == "emitterType" ||
                           e.first == "blendFuncSource" || e.first == "blendFuncDestination";
        o << "  <key>" << e.first << "</key>";
        if (whole)
            o << "<integer>" << static_cast<long>(e.second) << "</integer>\n";
        else
            o << "<real>" << e.second << "</real>\n";
    }
    o << "  <key>textureFileName</key><string>" << texture << "</string>\n</dict>\n</plist>\n";
    return o.str();
}

bool writeText(const std::string& path, const std::string& text) {
    // Binary mode keeps line feeds as they are on every platform, and trunc replaces an earlier
    // run's output. An ofstream creates no folders, so the target folder has to exist; a failed
    // open sets the stream's fail state and comes back as false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// The caller chooses the start colour, which gets a variance of 0.2 on red, green and blue and
// none on alpha. The finish is plain white at alpha 0 for both effects, so particles lose their
// tint as they fade out.
std::vector<Entry> colours(double r, double g, double b) {
    return {{"startColorRed", r},
            {"startColorGreen", g},
            {"startColorBlue", b},
            {"startColorAlpha", 1},
            {"startColorVarianceRed", 0.2},
            {"startColorVarianceGreen", 0.2},
            {"startColorVarianceBlue", 0.2},
            {"startColorVarianceAlpha", 0},
            {"finishColorRed", 1},
            {"finishColorGreen", 1},
            {"finishColorBlue", 1},
            {"finishColorAlpha", 0},
            {"finishColorVarianceRed", 0},
            {"finishColorVarianceGreen", 0},
            {"finishColorVarianceBlue", 0},
            {"finishColorVarianceAlpha", 0}};
}

// Writes the three signs first, then two particle lists that name the first two of them as
// textures. Both effects throw particles all the way round, angle 90 with a variance of 180;
// gravity sends them different ways, -240 for the sparkle and 160 for the tap.
bool generateEffects(const Output& out) {
    bool ok = starSign().writePng(out.res("effect/sign1.png"));
    // The write stands left of && ok, so it runs even after an earlier failure, and a single false
    // lasts to the end.
    ok = heartSign().writePng(out.res("effect/sign2.png")) && ok;
    ok = sparkleSign().writePng(out.res("effect/sign3.png")) && ok;

    // The sparkle: a ring of signs thrown out and falling softly; the game sets its colours, texture
    // and a half-second emission.
    std::vector<Entry> sparkle = {{"maxParticles", 60},
                                  {"duration", 0.5},
                                  {"emitterType", 0},
                                  {"particleLifespan", 1.0},
                                  {"particleLifespanVariance", 0.3},
                                  {"angle", 90},
                                  {"angleVariance", 180},
                                  {"speed", 220},
                                  {"speedVariance", 70},
                                  {"gravityx", 0},
                                  {"gravityy", -240},
                                  {"radialAcceleration", -40},
                                  {"radialAccelVariance", 10},
                                  {"tangentialAcceleration", 0},
                                  {"tangentialAccelVariance", 20},
                                  {"startParticleSize", 44},
                                  {"startParticleSizeVariance", 16},
                                  {"finishParticleSize", 12},
                                  {"finishParticleSizeVariance", 4},
                                  {"rotationStart", 0},
                                  {"rotationStartVariance", 180},
                                  {"rotationEnd", 360},
                                  {"rotationEndVariance", 90},
                                  {"sourcePositionx", 0},
                                  {"sourcePositiony", 0},
                                  {"sourcePositionVariancex", 12},
                                  {"sourcePositionVariancey", 12}};
    for (const Entry& e : colours(1.0, 0.85, 0.3))
        sparkle.push_back(e);
    sparkle.push_back({"blendFuncSource", 1});
    sparkle.push_back({"blendFuncDestination", 771});
    // The texture name has to match the star written above; both go to the same effect folder.
    ok = writeText(out.res("effect/particle.plist"), particleList(sparkle, "sign1.png")) && ok;

    // The card tap: a quick puff of hearts that drift upwards like bubbles.
    std::vector<Entry> tap = {{"maxParticles", 30},
                              {"duration", 0.2},
                              {"emitterType", 0},
                              {"particleLifespan", 0.8},
                              {"particleLifespanVariance", 0.2},
                              {"angle", 90},
                              {"angleVariance", 180},
                              {"speed", 260},
                              {"speedVariance", 60},
                              {"gravityx", 0},
                              {"gravityy", 160},
                              {"radialAcceleration", -120},
                              {"radialAccelVariance", 20},
                              {"tangentialAcceleration", 0},
                              {"tangentialAccelVariance", 0},
                              {"startParticleSize", 40},
                              {"startParticleSizeVariance", 12},
                              {"finishParticleSize", 8},
                              {"finishParticleSizeVariance", 2},
                              {"rotationStart", 0},
                              {"rotationStartVariance", 30},
                              {"rotationEnd", 0},
                              {"rotationEndVariance", 30},
                              {"sourcePositionx", 0},
                              {"sourcePositiony", 0},
                              {"sourcePositionVariancex", 20},
                              {"sourcePositionVariancey", 20}};
    for (const Entry& e : colours(1.0, 0.55, 0.8))
        tap.push_back(e);
    // The source factor is 770 here and 1 in the sparkle, with 771 as destination in both, so
    // blending is set per effect and not in colours().
    tap.push_back({"blendFuncSource", 770});
    tap.push_back({"blendFuncDestination", 771});
    return writeText(out.res("effect/tap_particle.plist"), particleList(tap, "sign2.png")) && ok;
}

const Registrar kEffects("effects", &generateEffects);

}  // namespace
}  // namespace wl::gen
