/*
 * Exercises the creature catalogue from XML text to drawn placement: records are parsed into a
 * list, looked up by name, turned into skeleton file paths and framed inside a given size. Most
 * tests go through parse(), which starts from an empty list, and compare either single fields or
 * just the names in order. The load tests instead write a catalogue under a temporary asset root
 * and start a harness on that root, because loadItemsInfo takes only the list and finds the file
 * through the running game.
 */
#include "game/creatures/items_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "support/harness.h"

namespace wl {
namespace {

using Names = std::vector<std::string>;

// parseItemsInfo appends to the list it is given, so the fresh list here makes index 0 the first
// record of this text. Malformed text gives an empty list rather than an error, which is why
// callers assert the size before they index.
ItemsInfoList parse(const std::string& text) {
    ItemsInfoList list;
    parseItemsInfo(text, list);
    return list;
}

// Keeps list order and duplicates, so one comparison checks which records were accepted, how many
// there are and in what order.
Names namesOf(const ItemsInfoList& list) {
    Names names;
    for (const ItemsInfo& i : list)
        names.push_back(i.name);
    return names;
}

TEST(ItemsInfoAnimSplit, PlainSpacesOnly) {
    struct Case {
        const char* text;
        Names expected;
    };
    // Every space separates, so n spaces give n + 1 names: "idle  tap" has two and gives three
    // names, the middle one empty. By the same rule an empty text gives one empty name, not an
    // empty list.
    const Case cases[] = {
        {"idle tap1 tap2", {"idle", "tap1", "tap2"}}, {"idle", {"idle"}},      {"", {""}},
        {"idle  tap", {"idle", "", "tap"}},           {"idle ", {"idle", ""}}, {" idle", {"", "idle"}},
        {"idle\ttap\nrun", {"idle\ttap\nrun"}},  // tabs and newlines are not separators
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitAnimNames(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ItemsInfoParse, ReadsEveryFieldOfARecord) {
    // The numbers all differ, so a value read into the wrong field fails the test.
    ItemsInfoList list =
        parse(R"(<items><pos name="crab" name_vi="con-cua" snd="crab.mp3" x="-12.5" y="4" w="300" h="210.25")"
              R"( anim="idle tap1 tap2" idle="2" tap="1" snd_type="3"/></items>)");
    ASSERT_EQ(list.size(), 1u);
    const ItemsInfo& r = list[0];
    EXPECT_EQ(r.name, "crab");
    EXPECT_EQ(r.name_vi, "con-cua");
    EXPECT_EQ(r.snd, "crab.mp3");
    EXPECT_FLOAT_EQ(r.rect.x, -12.5f);
    EXPECT_FLOAT_EQ(r.rect.y, 4.0f);
    EXPECT_FLOAT_EQ(r.rect.w, 300.0f);
    EXPECT_FLOAT_EQ(r.rect.h, 210.25f);
    EXPECT_EQ(r.anim, (Names{"idle", "tap1", "tap2"}));
    EXPECT_EQ(r.idle, 2);
    EXPECT_EQ(r.tap, 1);
    EXPECT_EQ(r.snd_type, 3);
}

TEST(ItemsInfoParse, EntitiesAndWhitespaceInValuesAreKept) {
    // Character 225 is U+00E1, which is the two bytes C3 A1 in UTF-8. The double space must
    // survive the parsing for the split to produce the empty middle name in anim.
    ItemsInfoList list = parse(R"(<items><pos name="a&amp;b" name_vi="c&#225;  heo" anim="x  y"/></items>)");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "a&b");
    EXPECT_EQ(list[0].name_vi, "c\xC3\xA1  heo");
    EXPECT_EQ(list[0].anim, (Names{"x", "", "y"}));
}

// Character references read as the characters they name; those that name none read as U+FFFD, and
// whatever bytes the file holds, every text comes back as valid UTF-8.
TEST(ItemsInfoParse, EveryTextIsValidUtf8AndNoReferencePastUnicodeGetsThrough) {
    // 57343 is 0xDFFF, the last surrogate, and 0x110000 is one past the last Unicode character. In
    // the final case each bad byte gets its own U+FFFD: six before "ok", and two for the sequence
    // cut short after it.
    const struct {
        std::string value, text;
    } cases[] = {
        {"&#65;&#x42;&#x1F41F;", "AB\xF0\x9F\x90\x9F"},
        {"&#x100000041;", "\xEF\xBF\xBD"},  // would wrap round to "A"
        {"&#xD800;", "\xEF\xBF\xBD"},       // a surrogate
        {"&#57343;", "\xEF\xBF\xBD"},
        {"&#x110000;", "\xEF\xBF\xBD"},
        {"&#99999999999999999999;", "\xEF\xBF\xBD"},
        {"&#0;", "\xEF\xBF\xBD"},
        {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
        {"a&#x;b", "a&#x;b"},  // no reference at all: kept, and so is the rest
        {"a&#;b&#x41b&unknown;&amp", "a&#;b&#x41b&unknown;&amp"},
        {"&lt;&gt;&quot;&apos;&amp;amp;", "<>\"'&amp;"},
        {"\xFF\xC0\x80\xED\xA0\x80ok\xE2\x82",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
         "\xEF\xBF\xBDok\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The same value goes into all four text attributes, so none of them can skip the
        // decoding. No value holds a space, so anim must come back as exactly one name.
        ItemsInfoList list = parse("<items><pos name=\"" + c.value + "\" name_vi=\"" + c.value + "\" snd=\"" +
                                   c.value + "\" anim=\"" + c.value + "\"/></items>");
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].name, c.text);
        EXPECT_EQ(list[0].name_vi, c.text);
        EXPECT_EQ(list[0].snd, c.text);
        ASSERT_EQ(list[0].anim.size(), 1u);
        EXPECT_EQ(list[0].anim[0], c.text);
    }
    // Numbers written with references read as before.
    ItemsInfoList list = parse(R"(<items><pos x="&#49;&#x32;" tap="&#51;"/></items>)");
    // The references stand for the digits 1, 2 and 3, so x is "12" once decoded. Decoding
    // therefore has to come before the conversion to a number.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].rect.x, 12.0f);
    EXPECT_EQ(list[0].tap, 3);
}

TEST(ItemsInfoParse, OnlyEmptyPosElementsAreRecords) {
    ItemsInfoList list = parse(
        "<items>\n"
        "  <!-- a comment between records -->\n"
        "  <pos name=\"a\"/>\n"
        "  <pos name=\"b\"></pos>\n"         // explicit closing tag, nothing between: a record
        "  <pos name=\"spaces\">  </pos>\n"  // whitespace alone makes no child node
        "  <pos name=\"text\">x</pos>\n"
        "  <pos name=\"child\"><pos name=\"inner\"/></pos>\n"  // nested records are not walked
        "  <pos name=\"note\"><!-- c --></pos>\n"
        "  <item name=\"other\"/>\n"
        "  <Pos name=\"case\"/>\n"
        "  <pos name=\"c\"/>\n"
        "</items>\n");
    // A child of any kind, be it text, an element or a comment, disqualifies the pos around it.
    // The element name must match exactly, case included, so Pos is passed over like item.
    EXPECT_EQ(namesOf(list), (Names{"a", "b", "spaces", "c"}));
}

TEST(ItemsInfoParse, RootNameIsFreeAndOnlyItsChildrenCount) {
    // The declaration and the comment before the root are skipped, and the root may have any name.
    EXPECT_EQ(namesOf(parse(R"(<?xml version="1.0"?><!-- c --><catalogue><pos name="a"/></catalogue>)")),
              Names{"a"});
    EXPECT_TRUE(parse(R"(<pos name="alone"/>)").empty());  // the root itself is never a record
    EXPECT_TRUE(parse("<items/>").empty());
    EXPECT_TRUE(parse("<!-- no root -->").empty());
    EXPECT_TRUE(parse("").empty());
}

TEST(ItemsInfoParse, MissingAttributesReadAsEmptyOrZero) {
    ItemsInfoList list = parse("<items><pos/></items>");
    // A pos without attributes still counts as a record, so code using the list must cope with an
    // empty name.
    ASSERT_EQ(list.size(), 1u);
    const ItemsInfo& r = list[0];
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.name_vi, "");
    EXPECT_EQ(r.snd, "");
    EXPECT_EQ(r.anim, Names{""});  // one empty track name, like an empty attribute
    EXPECT_EQ(r.rect.x, 0.0f);
    EXPECT_EQ(r.rect.h, 0.0f);
    EXPECT_EQ(r.idle, 0);
    EXPECT_EQ(r.tap, 0);
    EXPECT_EQ(r.snd_type, 0);
}

TEST(ItemsInfoParse, MalformedNumbersReadAsZero) {
    ItemsInfoList list =
        parse(R"(<items><pos x="abc" y="" w="7" h="-" idle="two" tap="" snd_type="4.5q"/></items>)");
    ASSERT_EQ(list.size(), 1u);
    // Each number fails by itself: a bad value becomes 0 without dropping the record or disturbing
    // the other attributes.
    EXPECT_EQ(list[0].rect.x, 0.0f);
    EXPECT_EQ(list[0].rect.y, 0.0f);
    EXPECT_EQ(list[0].rect.w, 7.0f);  // a good neighbour still reads
    EXPECT_EQ(list[0].rect.h, 0.0f);
    EXPECT_EQ(list[0].idle, 0);
    EXPECT_EQ(list[0].tap, 0);
}

TEST(ItemsInfoParse, NumbersThatAreNoNumbersReadAsZero) {
    // The usual C and C++ conversions accept "nan" and "inf" as numbers, so these need a check of
    // their own beyond the malformed ones. 1e39 is past the largest float, about 3.4e38. Letting
    // any of them through would spoil the scale and position computed from the box.
    ItemsInfoList list = parse(R"(<items><pos x="nan" y="-inf" w="1e39" h="INF" idle="1"/></items>)");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].rect.x, 0.0f);
    EXPECT_EQ(list[0].rect.y, 0.0f);
    EXPECT_EQ(list[0].rect.w, 0.0f);  // too large for a float
    EXPECT_EQ(list[0].rect.h, 0.0f);
    EXPECT_EQ(list[0].idle, 1);
}

TEST(ItemsInfoParse, MalformedXmlAppendsNothingAndKeepsTheList) {
    ItemsInfoList list = parse(R"(<items><pos name="kept"/></items>)");
    // The first text holds a complete record and lacks only the closing root tag, yet that record
    // must not be appended: a text counts as a whole or not at all. The list is shared by all the
    // rounds, so anything wrongly added would stay visible.
    for (const char* bad : {"<items><pos name=\"a\"/>", "<items><pos name=\"a/></items>", "not xml at all",
                            "<items><pos name=\"a\"/></itemz>", "\xFF\xFE<"}) {
        parseItemsInfo(bad, list);
        EXPECT_EQ(namesOf(list), Names{"kept"}) << bad;
    }
}

TEST(ItemsInfoParse, AppendsInFileOrder) {
    ItemsInfoList list = parse(R"(<items><pos name="whale"/><pos name="crab"/></items>)");
    // The second call must continue after the existing records, neither replacing nor sorting
    // them.
    parseItemsInfo(R"(<items><pos name="seal"/></items>)", list);
    EXPECT_EQ(namesOf(list), (Names{"whale", "crab", "seal"}));
}

TEST(ItemsInfoFind, ByExactNameFirstMatchAndZeroOtherwise) {
    // Out of the creature-list order, with a duplicate.
    ItemsInfoList list = parse(R"(<items><pos name="whale" w="1"/><pos name="crab" w="2"/>)"
                               R"(<pos name="seal"/><pos name="crab" w="3"/></items>)");
    // Index 0 means both "found first" and "not found", so the result alone cannot tell whale from
    // an unknown name. Case, partial names and the empty name all count as no match.
    EXPECT_EQ(findItemsInfo(list, "whale"), 0);
    EXPECT_EQ(findItemsInfo(list, "crab"), 1);  // the earlier of the two
    EXPECT_EQ(findItemsInfo(list, "seal"), 2);
    EXPECT_EQ(findItemsInfo(list, "Crab"), 0);
    EXPECT_EQ(findItemsInfo(list, "cra"), 0);
    EXPECT_EQ(findItemsInfo(list, ""), 0);

    // The pointer follows the same rule as the index: first match, otherwise the first record. The
    // width tells the two crabs apart, 2 being the earlier one.
    ASSERT_NE(findItemsRecord(list, "crab"), nullptr);
    EXPECT_EQ(findItemsRecord(list, "crab")->rect.w, 2.0f);
    EXPECT_EQ(findItemsRecord(list, "nobody"), &list[0]);
}

TEST(ItemsInfoFind, EmptyCatalogueHasNoRecord) {
    ItemsInfoList empty;
    // The index is 0 even here, where no element 0 exists, so a caller must check for an empty
    // list before using it. The record lookup returns null instead.
    EXPECT_EQ(findItemsInfo(empty, "crab"), 0);
    EXPECT_EQ(findItemsRecord(empty, "crab"), nullptr);
}

TEST(ItemsInfoPaths, SkeletonFilesFromRecordName) {
    ItemsInfo info;
    info.name = "crab";
    EXPECT_EQ(itemsSkeletonData(info), "res/anim/crab.json");
    EXPECT_EQ(itemsSkeletonAtlas(info), "res/anim/crab.atlas");
}

TEST(ItemsInfoFraming, CentresTheBoxInTheFrame) {
    struct Case {
        ItemsBox box;
        Size frame;
        float scale;
    };
    // The scale is 0.8 times the smaller of frame width / box width and frame height / box height.
    // In the third case that is min(100/100, 50/100) * 0.8 = 0.4.
    const Case cases[] = {
        {{10, -20, 200, 100}, {100, 100}, 0.4f},  // width limits: 80/200 < 80/100
        {{10, -20, 100, 200}, {100, 100}, 0.4f},  // height limits
        {{0, 0, 100, 100}, {100, 50}, 0.4f},      // frame shape decides
        {{5, 5, 100, 100}, {100, 100}, 0.8f},     // equal ratios
    };
    for (const Case& c : cases) {
        ItemsInfo info;
        info.rect = c.box;
        const ItemsFraming plain = frameItems(info, c.frame);
        const ItemsFraming mirrored = frameItems(info, c.frame, true);
        EXPECT_FLOAT_EQ(plain.scale, c.scale);
        EXPECT_FLOAT_EQ(mirrored.scale, c.scale);
        EXPECT_EQ(plain.rotationY, 0.0f);
        EXPECT_EQ(mirrored.rotationY, 180.0f);

        // The box centre in skeleton units is (x, y + h/2); after scaling and placing it must sit on
        // the frame centre, the mirrored one with x running the other way.
        const float s = plain.scale;
        // In the first case the scale is 0.4 and the frame centre is 50, so the plain x is 50 -
        // 0.4 * 10 = 46, the mirrored x is 54, and y is 50 - 0.4 * (-20 + 50) = 38. Half a turn
        // about the vertical axis reverses x only, so both share the same y.
        EXPECT_FLOAT_EQ(plain.position.x + s * c.box.x, c.frame.width / 2);
        EXPECT_FLOAT_EQ(mirrored.position.x - s * c.box.x, c.frame.width / 2);
        EXPECT_FLOAT_EQ(plain.position.y + s * (c.box.y + c.box.h / 2), c.frame.height / 2);
        EXPECT_FLOAT_EQ(mirrored.position.y, plain.position.y);
    }
}

// A side that is zero or negative takes no part in the fit: with h = 50 alone the scale is 0.8 *
// 100 / 50 = 1.6. With no usable side, or a result too large for a float, the scale falls back to
// 1.
TEST(ItemsInfoFraming, BoxWithoutSizeStaysFinite) {
    struct Case {
        float w, h, scale;
    };
    // The last: so small a box that fitting it overflows a float.
    const Case cases[] = {
        {0, 50, 1.6f}, {50, 0, 1.6f}, {0, 0, 1.0f}, {-50, -50, 1.0f}, {1e-40f, 1e-40f, 1.0f}};
    for (const Case& c : cases) {
        ItemsInfo info;
        info.rect = {4, 2, c.w, c.h};
        const ItemsFraming f = frameItems(info, {100, 100});
        EXPECT_FLOAT_EQ(f.scale, c.scale) << c.w << " x " << c.h;
        EXPECT_TRUE(std::isfinite(f.position.x) && std::isfinite(f.position.y)) << c.w << " x " << c.h;
    }
}

// A throwaway asset root; removed with the fixture.
class ItemsInfoLoadTest : public ::testing::Test {
  protected:
    // The process id and test name keep test runs going on at the same time out of each other's
    // directories. Removing the path first clears what an aborted run may have left under the same
    // name.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("wavelorn-items-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The res/anim directory is created only here, so a test that skips this call has an asset
    // root without a catalogue. The stream is a temporary, closed at the end of its statement, so
    // the text is written out before anything loads it.
    void writeCatalogue(const std::string& text) {
        std::filesystem::create_directories(root_ / "res" / "anim");
        std::ofstream(root_ / "res" / "anim" / "items.xml", std::ios::binary) << text;
    }
    test::HarnessDesc desc() const {
        test::HarnessDesc d;
        d.assetRoot = root_.string();
        return d;
    }

    std::filesystem::path root_;
};

TEST_F(ItemsInfoLoadTest, ReadsTheCatalogueFileAndAppends) {
    writeCatalogue(R"(<items><pos name="crab" anim="idle tap"/><pos name="seal"/></items>)");
    test::GameHarness harness(desc());
    // Starting with a record already in the list shows that loading appends; the file's first
    // record is then at index 1.
    ItemsInfoList list = parse(R"(<items><pos name="earlier"/></items>)");
    loadItemsInfo(list);
    EXPECT_EQ(namesOf(list), (Names{"earlier", "crab", "seal"}));
    EXPECT_EQ(list[1].anim, (Names{"idle", "tap"}));
}

TEST_F(ItemsInfoLoadTest, MissingOrEmptyFileLeavesTheListAsItWas) {
    {
        // No catalogue has been written yet, so this is the missing-file case. The block ends this
        // harness before the next one is built for the empty file.
        test::GameHarness harness(desc());
        ItemsInfoList list = parse(R"(<items><pos name="kept"/></items>)");
        loadItemsInfo(list);
        EXPECT_EQ(namesOf(list), Names{"kept"});
    }
    writeCatalogue("");
    test::GameHarness harness(desc());
    ItemsInfoList list;
    loadItemsInfo(list);
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace wl
