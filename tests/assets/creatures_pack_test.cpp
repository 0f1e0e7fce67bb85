// The creatures' part of the pack: the catalogue, every skeleton it names and the game's own track
// names, the live creatures of the scene puzzle, and the per-creature sounds.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/support/pack.h"
#include "game/creatures/creature_names.h"
#include "game/creatures/items_info.h"
#include "game/puzzle2/levels.h"

namespace wl::packtest {
namespace {

using nlohmann::json;

std::string readText(const std::string& relative) {
    std::ifstream f(packPath(relative), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

ItemsInfoList catalogue() {
    ItemsInfoList list;
    parseItemsInfo(readText(kItemsInfoPath), list);
    return list;
}

struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void add(double x, double y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

// A skeleton file read back the way a runtime would: bones, layers, regions of its atlas.
struct Skeleton {
    bool ok = false;
    json doc;
    std::map<std::string, std::array<int, 4>> regions;  // x, y, w, h on the page
    std::string page;
    int pageW = 0, pageH = 0;

    std::set<std::string> motions() const {
        std::set<std::string> m;
        for (auto it = doc["motions"].begin(); it != doc["motions"].end(); ++it)
            m.insert(it.key());
        return m;
    }

    // The box of every image shown at rest, in skeleton units (bone offsets, turns and scales applied).
    Box restBox() const {
        struct Affine {
            double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
            Affine then(double x, double y, double deg, double sx, double sy) const {
                const double r = deg * 3.14159265358979323846 / 180, cs = std::cos(r), sn = std::sin(r);
                Affine o;
                o.tx = a * x + c * y + tx;
                o.ty = b * x + d * y + ty;
                o.a = (a * cs + c * sn) * sx;
                o.b = (b * cs + d * sn) * sx;
                o.c = (-a * sn + c * cs) * sy;
                o.d = (-b * sn + d * cs) * sy;
                return o;
            }
        };
        std::map<std::string, Affine> world;
        for (const json& bone : doc["bones"]) {
            const Affine parent =
                bone.contains("parent") ? world[bone["parent"].get<std::string>()] : Affine{};
            const json at = bone.value("at", json::array({0, 0}));
            const json sc = bone.value("scale", json::array({1, 1}));
            world[bone["id"].get<std::string>()] =
                parent.then(at[0], at[1], bone.value("turn", 0.0), sc[0], sc[1]);
        }
        Box box;
        for (const json& layer : doc["layers"]) {
            if (!layer.contains("show") || layer["show"].is_null()) continue;
            const json& img = layer["images"][layer["show"].get<std::string>()];
            const Affine m = world[layer["bone"].get<std::string>()].then(img["at"][0], img["at"][1],
                                                                          img.value("turn", 0.0), 1, 1);
            const double hw = img["size"][0].get<double>() / 2, hh = img["size"][1].get<double>() / 2;
            for (const double sx : {-1.0, 1.0})
                for (const double sy : {-1.0, 1.0})
                    box.add(m.a * sx * hw + m.c * sy * hh + m.tx, m.b * sx * hw + m.d * sy * hh + m.ty);
        }
        return box;
    }
};

Skeleton readSkeleton(const std::string& stem) {
    Skeleton s;
    s.doc = json::parse(readText(stem + ".json"), nullptr, false);
    if (s.doc.is_discarded() || s.doc.value("format", "") != "wavelorn-skeleton") return s;
    std::istringstream atlas(readText(stem + ".atlas"));
    std::string line;
    while (std::getline(atlas, line)) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        if (kind == "page") {
            s.page = name;
            words >> s.pageW >> s.pageH;
        } else if (kind == "region") {
            std::array<int, 4> r{};
            words >> r[0] >> r[1] >> r[2] >> r[3];
            s.regions[name] = r;
        }
    }
    s.ok = !s.page.empty();
    return s;
}

// Bones name existing parents (listed first), layers existing bones, images existing regions that lie
// on the page, and the page decodes at the size the atlas gives.
void expectWellFormed(const Skeleton& s, const std::string& folder, const std::string& what) {
    ASSERT_TRUE(s.ok) << what;
    std::set<std::string> bones;
    for (const json& bone : s.doc["bones"]) {
        if (bone.contains("parent")) {
            EXPECT_TRUE(bones.count(bone["parent"].get<std::string>())) << what;
        }
        bones.insert(bone["id"].get<std::string>());
    }
    for (const json& layer : s.doc["layers"]) {
        EXPECT_TRUE(bones.count(layer["bone"].get<std::string>())) << what;
        for (auto it = layer["images"].begin(); it != layer["images"].end(); ++it) {
            const std::string region = it.value()["region"];
            ASSERT_TRUE(s.regions.count(region)) << what << " region " << region;
            const auto& r = s.regions.at(region);
            EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= s.pageW && r[1] + r[3] <= s.pageH)
                << what << " " << region;
        }
    }
    // Every timeline names a bone or layer of this skeleton, and show keys name that layer's images.
    std::map<std::string, std::set<std::string>> layerImages;
    for (const json& layer : s.doc["layers"]) {
        for (auto it = layer["images"].begin(); it != layer["images"].end(); ++it) {
            layerImages[layer["id"].get<std::string>()].insert(it.key());
        }
    }
    for (auto m = s.doc["motions"].begin(); m != s.doc["motions"].end(); ++m) {
        for (const json& t : m.value()["keys"]) {
            if (t.contains("bone")) {
                EXPECT_TRUE(bones.count(t["bone"].get<std::string>()))
                    << what << " " << m.key() << " " << t["bone"];
                continue;
            }
            const std::string layer = t.value("layer", "");
            ASSERT_TRUE(layerImages.count(layer)) << what << " " << m.key() << " layer " << layer;
            if (t["what"] != "show") continue;
            for (const json& k : t["keys"]) {
                if (k[1].is_null()) continue;
                EXPECT_TRUE(layerImages[layer].count(k[1].get<std::string>())) << what << " " << m.key();
            }
        }
    }
    const ImageInfo page = decodeImage(folder + s.page);
    ASSERT_TRUE(page.ok) << what;
    EXPECT_EQ(page.width, s.pageW) << what;
    EXPECT_EQ(page.height, s.pageH) << what;
}

TEST(CreaturesPack, CatalogueHoldsOneRecordPerCreatureInListOrder) {
    const ItemsInfoList list = catalogue();
    ASSERT_EQ(list.size(), creatureNames().size());
    for (size_t i = 0; i < list.size(); ++i) {
        const ItemsInfo& r = list[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.name, creatureNames()[i]);
        EXPECT_FALSE(r.name_vi.empty());
        EXPECT_EQ(r.name_vi.find(' '), std::string::npos) << "display words are joined by '-'";
        EXPECT_GT(r.rect.w, 0);
        EXPECT_GT(r.rect.h, 0);
        // Idle first, then at least two tap reactions.
        ASSERT_GE(r.anim.size(), 3u);
        EXPECT_EQ(r.tap, 1);
        EXPECT_LT(static_cast<size_t>(r.tap), r.anim.size());
    }
}

TEST(CreaturesPack, EverySkeletonIsWellFormedHasItsTracksAndFitsItsBox) {
    for (const ItemsInfo& r : catalogue()) {
        SCOPED_TRACE(r.name);
        const Skeleton s = readSkeleton("res/anim/" + r.name);
        expectWellFormed(s, "res/anim/", r.name);
        const std::set<std::string> motions = s.motions();
        for (const std::string& track : r.anim)
            EXPECT_TRUE(motions.count(track)) << "track " << track;
        // The catalogue box frames the creature: nothing drawn at rest lies outside it (images carry a
        // couple of clear pixels round their edges).
        const Box rest = s.restBox();
        const double tol = 3.5;
        EXPECT_GE(rest.x0, r.rect.x - r.rect.w / 2 - tol);
        EXPECT_LE(rest.x1, r.rect.x + r.rect.w / 2 + tol);
        EXPECT_GE(rest.y0, r.rect.y - tol);
        EXPECT_LE(rest.y1, r.rect.y + r.rect.h + tol);
        // ...and the creature fills a good part of it, so framing does not shrink it to a dot.
        EXPECT_GT((rest.x1 - rest.x0) * (rest.y1 - rest.y0), 0.35 * r.rect.w * r.rect.h);
    }
}

// The main menu plays fixed track names and places its three animals by fixed amounts in their own
// units, which assume these box sizes and positions.
TEST(CreaturesPack, MainMenuAnimalsKeepTheirTracksAndBoxes) {
    struct Case {
        const char* name;
        const char* track;
        float x, y, h;
    };
    const Case cases[] = {{"starfish", "idle", -6, 31, 485},
                          {"sea_turtle", "Idle", 51, -5, 282},
                          {"stingray", "idle", -49.5f, -11, 276}};
    const ItemsInfoList list = catalogue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemsInfo* r = findItemsRecord(list, c.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->name, c.name);
        EXPECT_EQ(r->anim.front(), c.track);
        EXPECT_TRUE(readSkeleton(std::string("res/anim/") + c.name).motions().count(c.track));
        // Within half a unit: the turtle's picture is a whole number of pixels at 1.778 per unit.
        EXPECT_NEAR(r->rect.x, c.x, 0.5);
        EXPECT_NEAR(r->rect.y, c.y, 0.5);
        EXPECT_NEAR(r->rect.h, c.h, 0.5);
    }
    // The menu stands the stingray's origin 36 units left of 0.89 of the width, at one unit per
    // point on a 1280-point-wide screen (and proportionally on any screen up to 16:9): its rest pose
    // must end 0.11 of the width plus those 36 units right of the origin, less the idle swing.
    const Box ray = readSkeleton("res/anim/stingray").restBox();
    EXPECT_LE(ray.x1, 0.11 * 1280 + 36 - 12);
}

TEST(CreaturesPack, LiveCreaturesOfTheScenePuzzleHaveAnIdleTrackAndSitOnTheirPiece) {
    const Puzzle2Levels levels = makePuzzle2Levels();
    for (int l = 0; l < levels.levelCount(); ++l) {
        const size_t li = static_cast<size_t>(l);
        for (size_t i = 0; i < levels.animNames[li].size(); ++i) {
            const std::string& name = levels.animNames[li][i];
            SCOPED_TRACE("level " + std::to_string(l) + " " + name);
            const Skeleton s = readSkeleton("res/fish/" + name);
            expectWellFormed(s, "res/fish/", name);
            EXPECT_TRUE(s.motions().count("Idle"));

            // Where the scene puts the creature when its piece is placed, in level units (picture scale 1):
            // origin = piece centre - (offset.x * f, offset.y * f + piece height / 2), mirrored when flipped.
            const int k = levels.animPieces[li][i];
            const LevelPoint target = levels.piecePositions[li][static_cast<size_t>(k)];
            const ImageInfo piece =
                decodeImage("res/puzzle2/" + std::to_string(l) + "_" + std::to_string(k) + ".png");
            ASSERT_TRUE(piece.ok);
            const double f = levels.animScales[li][i];
            const LevelPoint off = levels.animOffsets[li][i];
            const double ox = target.x - off.x * f, oy = target.y - (off.y * f + piece.height / 2.0);
            const Box rest = s.restBox();
            const double flip = levels.animFlipped[li][i] ? -1 : 1;
            const double ax = ox + flip * rest.x0 * f, bx = ox + flip * rest.x1 * f;
            const double cx = (ax + bx) / 2, cy = oy + (rest.y0 + rest.y1) / 2 * f;
            // The creature covers its piece: it lies within the piece's image, centred like it, and
            // fills most of it.
            const double tol = 4;  // clear edge pixels of the images
            EXPECT_GE(std::min(ax, bx), target.x - piece.width / 2.0 - tol);
            EXPECT_LE(std::max(ax, bx), target.x + piece.width / 2.0 + tol);
            EXPECT_GE(oy + rest.y0 * f, target.y - piece.height / 2.0 - tol);
            EXPECT_LE(oy + rest.y1 * f, target.y + piece.height / 2.0 + tol);
            EXPECT_NEAR(cx, target.x, 0.12 * piece.width + 2);
            EXPECT_NEAR(cy, target.y, 0.12 * piece.height + 2);
            EXPECT_GT(std::abs(bx - ax) * (rest.y1 - rest.y0) * f, 0.5 * piece.width * piece.height);
        }
    }
}

TEST(CreaturesPack, EveryCreatureHasItsCallAndSpokenName) {
    for (const std::string& name : creatureNames()) {
        for (const char* suffix : {"_fx.mp3", "_read.mp3"}) {
            const std::string file = "res/snd/animal/" + name + suffix;
            const double seconds = decodeSoundSeconds(file);
            EXPECT_GT(seconds, 0.2) << file;
            EXPECT_LT(seconds, 4.0) << file;
        }
    }
}

}  // namespace
}  // namespace wl::packtest
