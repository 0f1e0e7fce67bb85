/*
 * Checks how skeleton atlas text and skeleton JSON are read into data, without a stage or any
 * drawing. Most tests parse the crab atlas first and hand it to SkeletonData::parse, which
 * resolves each layer image's region name against it. Input that does not hold together must give
 * an invalid atlas or a null skeleton, never a partly filled one. Later tests feed cut and damaged
 * text, JSON built to sit exactly on the count limits, and whatever asset pack the build has
 * produced.
 */
#include "engine/animation/skeleton_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/animation/skeleton_atlas.h"

namespace wl {
namespace {

// Returns the file's bytes unchanged, binary mode keeping line endings as they are on disk. A file
// that cannot be opened gives an empty string, so a wrong path shows up as failed expectations in
// the caller rather than as an error here.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(WAVELORN_SOURCE_DIR) + "/tests/fixtures/media/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(SkeletonAtlas, ReadsPageAndRegionsWithTextureCoordinates) {
    SkeletonAtlas atlas = SkeletonAtlas::parse(fixture("crab.atlas"));
    ASSERT_TRUE(atlas.valid());
    EXPECT_EQ(atlas.page(), "crab.png");
    EXPECT_EQ(atlas.pageWidth(), 64);
    EXPECT_EQ(atlas.pageHeight(), 32);
    ASSERT_EQ(atlas.regions().size(), 3u);
    const AtlasRegion* claw = atlas.find("claw");
    ASSERT_NE(claw, nullptr);
    EXPECT_EQ(claw->x, 32);
    EXPECT_EQ(claw->width, 16);
    // Texture coordinates are pixels divided by the page size. The claw spans x 32 to 48 on a page
    // 64 wide, so u runs from 32/64 = 0.5 to 48/64 = 0.75.
    EXPECT_FLOAT_EQ(claw->u0, 0.5f);
    EXPECT_FLOAT_EQ(claw->u1, 0.75f);
    EXPECT_FLOAT_EQ(claw->v1, 0.5f);
    EXPECT_EQ(atlas.find("leg"), nullptr);
}

// Each text breaks one rule of the format, so a rule dropped from the parser fails on its own
// line. A single bad region makes the whole atlas invalid; it is not skipped.
TEST(SkeletonAtlas, RejectsMalformedText) {
    const char* cases[] = {
        "",                                        // nothing
        "region a 0 0 4 4\n",                      // region before the page
        "page a.png 16\n",                         // page without height
        "page a.png 16 x\n",                       // not a number
        "page a.png 0 16\n",                       // empty page
        "page a.png 16 16\nregion a 0 0 4\n",      // short region
        "page a.png 16 16\nregion a 12 0 8 4\n",   // leaves the page
        "page a.png 16 16\nregion a -1 0 4 4\n",   // negative corner
        "page a.png 16 16\nregion a 0 0 4 4.5\n",  // fraction of a pixel
        "page a.png 16 16\npage b.png 16 16\n",    // two pages
        "page a.png 99999999999 16\n",             // overflows
    };
    for (const char* text : cases)
        EXPECT_FALSE(SkeletonAtlas::parse(text).valid()) << text;
    // The counterpart to the rejected texts: a # note after the values and a Windows line ending
    // must both be accepted.
    EXPECT_TRUE(SkeletonAtlas::parse("page a.png 16 16   # trailing note\r\nregion a 0 0 4 4\n").valid());
}

// Loads at scale 2 so that a length left unscaled stands out. Positions, sizes and movement values
// are doubled, while key times are not: the wave still lasts 1 second.
TEST(SkeletonData, ReadsBonesLayersAndMotionsAtLoadScale) {
    SkeletonAtlas atlas = SkeletonAtlas::parse(fixture("crab.atlas"));
    auto data = SkeletonData::parse(fixture("crab.json"), atlas, 2.0f);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->bones().size(), 4u);
    EXPECT_EQ(data->bones()[2].parent, 1);
    EXPECT_EQ(data->bones()[1].at, Vec2(0, 20));
    EXPECT_EQ(data->size(), Size(120, 80));
    ASSERT_EQ(data->layers().size(), 3u);
    EXPECT_EQ(data->layers()[0].images[0].size, Size(64, 32));  // region size, scaled
    EXPECT_EQ(data->layers()[1].images[0].size, Size(16, 16));  // given size, scaled
    // With no image shown at the start, the index is -1 rather than 0, which would mean the
    // layer's first image.
    EXPECT_EQ(data->layers()[2].show, -1);
    int wave = data->findMotion("wave");
    ASSERT_GE(wave, 0);
    const MotionData& m = data->motions()[static_cast<size_t>(wave)];
    EXPECT_FLOAT_EQ(m.length, 1.0f);    // the last key's time
    EXPECT_EQ(m.timelines.size(), 4u);  // the unknown property is skipped
    // The walk raises the body by 4 in the file's units, so at load scale 2 the stored value is 8.
    EXPECT_FLOAT_EQ(data->motions()[static_cast<size_t>(data->findMotion("walk"))].timelines[0].values[3],
                    8.0f);
}

TEST(SkeletonData, FilesThatDoNotHoldTogetherGiveNothing) {
    SkeletonAtlas atlas = SkeletonAtlas::parse(fixture("crab.atlas"));
    // The cases go from wrong overall shape to wrong detail: no bones, a parent that is unknown or
    // declared after its child, a position with one number, text in place of an angle, names of
    // bones, regions or images that do not exist, a move key with a single value, an unknown curve
    // name, an empty key list, and a number too large for a float.
    const char* cases[] = {
        "",
        "[1, 2]",
        R"({"bones": []})",
        R"({"bones": [{"id": "root"}, {"id": "a", "parent": "nobody"}]})",
        R"({"bones": [{"id": "a", "parent": "b"}, {"id": "b"}]})",
        R"({"bones": [{"id": "root", "at": [1]}]})",
        R"({"bones": [{"id": "root", "turn": "left"}]})",
        R"({"bones": [{"id": "root"}], "layers": [{"id": "l", "bone": "ghost"}]})",
        R"({"bones": [{"id": "root"}], "layers": [{"id": "l", "bone": "root", "images": {"i": {"region": "nope"}}}]})",
        R"({"bones": [{"id": "root"}], "layers": [{"id": "l", "bone": "root", "show": "missing"}]})",
        R"({"bones": [{"id": "root"}], "motions": {"m": {"keys": [{"bone": "ghost", "what": "turn", "keys": [[0, 1]]}]}}})",
        R"({"bones": [{"id": "root"}], "motions": {"m": {"keys": [{"bone": "root", "what": "move", "keys": [[0, 1]]}]}}})",
        R"({"bones": [{"id": "root"}], "motions": {"m": {"keys": [{"bone": "root", "what": "turn", "keys": [[0, 1, "hop"]]}]}}})",
        R"({"bones": [{"id": "root"}], "motions": {"m": {"keys": [{"bone": "root", "what": "turn", "keys": []}]}}})",
        R"({"bones": [{"id": "root", "at": [1e300, 0]}]})",
    };
    for (const char* text : cases)
        EXPECT_EQ(SkeletonData::parse(text, atlas, 1.0f), nullptr) << text;
    // This JSON reads well with its own atlas, so the null result comes from the empty atlas
    // alone.
    EXPECT_EQ(SkeletonData::parse(fixture("crab.json"), SkeletonAtlas{}, 1.0f), nullptr);
}

// Every prefix of the files and a run of deterministic garbage: nothing may crash or leak.
TEST(SkeletonData, TruncatedAndGarbageFilesLoadAsEmpty) {
    // Both files are read once and reused, since the loops below parse hundreds of variants of
    // them.
    const std::string json = fixture("crab.json");
    const std::string atlasText = fixture("crab.atlas");
    SkeletonAtlas atlas = SkeletonAtlas::parse(atlasText);
    // Stops before the prefix that lacks only the last character: if that is a newline, the rest
    // is still a complete document and would read. Writing n + 1 < size also avoids the wrap that
    // size - 1 would give for an empty file.
    for (size_t n = 0; n + 1 < json.size(); ++n)
        EXPECT_EQ(SkeletonData::parse(json.substr(0, n), atlas, 1.0f), nullptr);
    // Results are dropped on purpose. A cut at a line end can leave a valid atlas with fewer
    // regions, so the only demand is that parsing returns.
    for (size_t n = 0; n < atlasText.size(); ++n)
        (void)SkeletonAtlas::parse(atlasText.substr(0, n));

    // A small linear congruential generator with a fixed seed. Unsigned arithmetic wraps modulo
    // 2^32, so every run and platform sees the same inputs and a failure can be repeated.
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    for (int round = 0; round < 200; ++round) {
        // Each round starts from a fresh copy, so at most eight bytes differ from the good file
        // and the damage often lies deep in the structure instead of stopping the parser at once.
        std::string garbage = json;
        // Bytes come from the top of the word because the low bits of such a generator repeat
        // after short periods.
        for (int k = 0; k < 8; ++k)
            garbage[next() % garbage.size()] = static_cast<char>(next() >> 24);
        (void)SkeletonData::parse(garbage, atlas, 1.0f);
        // The length is 0 to 299, so empty input can occur as well.
        std::string noise(next() % 300, '\0');
        for (char& c : noise)
            c = static_cast<char>(next() >> 24);
        (void)SkeletonData::parse(noise, atlas, 1.0f);
        (void)SkeletonAtlas::parse(noise);
    }
    // Deep nesting must end in a null result. A parser that recursed once per bracket without a
    // limit could exhaust the stack here.
    EXPECT_EQ(SkeletonData::parse(std::string(100000, '['), atlas, 1.0f), nullptr);
}

// A skeleton of `bones` bones in one chain, `layers` layers of `images` images each, `motions` motions
// and `keys` turn keys on the last bone in the first motion.
std::string countedSkeleton(size_t bones, size_t layers, size_t images, size_t motions, size_t keys) {
    // The first bone is written outside the loop because it has no parent. Each later one names
    // the bone just before it, which keeps parents ahead of their children as the reader demands.
    std::string j = R"({"bones":[{"id":"b0"})";
    for (size_t i = 1; i < bones; ++i)
        j += R"(,{"id":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i - 1) + "\"}";
    j += R"(],"layers":[)";
    for (size_t l = 0; l < layers; ++l) {
        j += (l ? "," : "") + std::string(R"({"id":"l)") + std::to_string(l) + R"(","bone":"b0","images":{)";
        // Every image uses the region "eye", so the atlas passed along with this text must contain
        // it.
        for (size_t i = 0; i < images; ++i)
            j += (i ? "," : "") + std::string("\"i") + std::to_string(i) + R"(":{"region":"eye"})";
        j += "}}";
    }
    j += R"(],"motions":{)";
    for (size_t m = 0; m < motions; ++m) {
        j += (m ? "," : "") + std::string("\"m") + std::to_string(m) + R"(":{"keys":[)";
        // Only the first motion gets a timeline; the others have an empty list, so the key count
        // does not multiply with the motion count. Keys are [time, value] pairs with rising times:
        // [0,1], [1,1], [2,1]. The bone name needs bones to be at least 1, or the subtraction
        // wraps.
        if (m == 0) {
            j += R"({"bone":"b)" + std::to_string(bones - 1) + R"(","what":"turn","keys":[)";
            for (size_t k = 0; k < keys; ++k)
                j += (k ? "," : "") + std::string("[") + std::to_string(k) + ",1]";
            j += "]}";
        }
        j += "]}";
    }
    return j + "}}";
}

// A file may declare far more than any creature, but not without end: past the bounds it is no
// skeleton, and a long chain of bones reads in linear time up to them.
TEST(SkeletonData, CountsAFileDeclaresAreBounded) {
    SkeletonAtlas atlas = SkeletonAtlas::parse(fixture("crab.atlas"));
    // Each row raises one count and leaves the others at 1, so a failure points to a single bound.
    // The pairs sit on both sides of it: 1000 bones read and 1001 do not, and likewise for 1000
    // layers, 256 images in a layer, 256 motions and 200000 keys.
    const struct {
        size_t bones, layers, images, motions, keys;
        bool reads;
    } cases[] = {
        {1000, 1, 1, 1, 1, true},   {1001, 1, 1, 1, 1, false},   {50000, 1, 1, 1, 1, false},
        {1, 1000, 1, 1, 1, true},   {1, 1001, 1, 1, 1, false},   {1, 1, 256, 1, 1, true},
        {1, 1, 257, 1, 1, false},   {1, 1, 1, 256, 1, true},     {1, 1, 1, 257, 1, false},
        {1, 1, 1, 1, 200000, true}, {1, 1, 1, 1, 200001, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bones) + " bones, " + std::to_string(c.layers) + " layers, " +
                     std::to_string(c.images) + " images, " + std::to_string(c.motions) + " motions, " +
                     std::to_string(c.keys) + " keys");
        auto data =
            SkeletonData::parse(countedSkeleton(c.bones, c.layers, c.images, c.motions, c.keys), atlas, 1.0f);
        EXPECT_EQ(data != nullptr, c.reads);
        if (!data) continue;
        EXPECT_EQ(data->bones().size(), c.bones);
        EXPECT_EQ(data->findBone("b" + std::to_string(c.bones - 1)), static_cast<int>(c.bones - 1));
        // The cast comes before the subtraction so that a single bone gives 1 - 2 = -1, the mark
        // for no parent. In size_t it would wrap. For 1000 bones the last parent is 998.
        EXPECT_EQ(data->bones().back().parent, static_cast<int>(c.bones) - 2);
        const std::string last = "m" + std::to_string(c.motions - 1);
        // Looked up by name, since the test does not assume that motions are stored in the order
        // of the file. The index only has to lead back to the same name.
        const int motion = data->findMotion(last);
        ASSERT_GE(motion, 0);
        EXPECT_EQ(data->motions()[static_cast<size_t>(motion)].name, last);
        EXPECT_EQ(data->findBone("nobody"), -1);
        EXPECT_EQ(data->layers().back().images.size(), c.images);
    }
}

// The generated asset pack, when the build has made it: every skeleton in it must read.
TEST(SkeletonData, EverySkeletonOfTheAssetPackReads) {
    namespace fs = std::filesystem;
    const fs::path res = fs::path(WAVELORN_BINARY_DIR) / "assets" / "res";
    int read = 0;
    for (const char* folder : {"anim", "fish"}) {
        // With an error code, a missing folder gives an end iterator and the loop body is not
        // entered. The overload without it would throw when the pack has not been built.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(res / folder, ec)) {
            if (entry.path().extension() != ".json") continue;
            fs::path atlasPath = entry.path();
            atlasPath.replace_extension(".atlas");
            // An atlas that is absent leaves its stream empty, and empty text is an invalid atlas.
            std::ifstream j(entry.path()), a(atlasPath);
            std::stringstream js, as;
            js << j.rdbuf();
            as << a.rdbuf();
            auto data = SkeletonData::parse(js.str(), SkeletonAtlas::parse(as.str()), 1.0f);
            EXPECT_NE(data, nullptr) << entry.path();
            if (data) {
                EXPECT_FALSE(data->motions().empty()) << entry.path();
            }
            // Counts files found, not files that parsed, so a pack of broken skeletons fails
            // instead of being skipped below.
            ++read;
        }
    }
    if (read == 0) GTEST_SKIP() << "no asset pack under " << res;
}

}  // namespace
}  // namespace wl
