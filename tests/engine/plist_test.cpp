/*
 * Feeds small property lists to parsePlist and checks the tree that comes back. Well-formed input
 * is read through typed accessors that take a fallback, while rejected input shows as an empty
 * value. Most texts are wrapped in a valid header and plist element, so that what is tested is the
 * part inside; those about a missing or cut-off plist element are passed bare.
 */
#include "engine/system/plist.h"

#include <gtest/gtest.h>

#include <string>

namespace wl {
namespace {

// The body is pasted in unescaped, so it must already be written as XML.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

TEST(Plist, ReadsEveryValueKindIntoTree) {
    PlistValue v = parsePlist(wrap(R"(<dict>
        <key>name</key><string>fish &amp; chips</string>
        <key>count</key><integer>-12</integer>
        <key>speed</key><real>2.5</real>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>blob</key><data>AAEC</data>
        <key>list</key><array><integer>1</integer><dict><key>x</key><real>3</real></dict></array>
        <key>count</key><integer>7</integer>
    </dict>)"));
    ASSERT_TRUE(v.isDict());
    EXPECT_EQ(v["name"].asString(), "fish & chips");
    EXPECT_EQ(v["count"].asInt(), 7);  // a repeated key keeps the later value
    EXPECT_DOUBLE_EQ(v["speed"].asDouble(), 2.5);
    EXPECT_TRUE(v["on"].asBool());
    // The fallback is true, so a false here must come from the file.
    EXPECT_FALSE(v["off"].asBool(true));
    EXPECT_TRUE(v.has("blob"));
    // A data element keeps its key but reads as empty; has() tells it from an absent key.
    EXPECT_TRUE(v["blob"].empty());
    ASSERT_EQ(v["list"].size(), 2u);
    EXPECT_EQ(v["list"][0].asInt(), 1);
    EXPECT_FLOAT_EQ(v["list"][1]["x"].asFloat(), 3.0f);
    // Absent members and out-of-range indices read as empty, all the way down.
    EXPECT_TRUE(v["nope"]["deeper"][3].empty());
    EXPECT_EQ(v["nope"].asInt(42), 42);
}

TEST(Plist, ConvertsLenientlyBetweenNumberForms) {
    PlistValue v = parsePlist(wrap(R"(<dict>
        <key>s</key><string> 3.75 </string>
        <key>r</key><real>-2.9</real>
        <key>word</key><string>fast</string>
        <key>huge</key><real>1e30</real>
    </dict>)"));
    EXPECT_FLOAT_EQ(v["s"].asFloat(), 3.75f);
    // Conversion cuts toward zero; rounding or flooring would give -3.
    EXPECT_EQ(v["r"].asInt(), -2);
    EXPECT_EQ(v["word"].asInt(5), 5);
    EXPECT_EQ(v["huge"].asInt(5), 5);  // would overflow an int
    // Compares four characters, so trailing digits such as "-2.900000" would pass too.
    EXPECT_EQ(v["r"].asString().substr(0, 4), "-2.9");
}

TEST(Plist, MalformedInputGivesEmptyValue) {
    // Well formed, so depth alone can get it rejected: the parser has to give up before 300
    // levels.
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < 300; ++i)
            s += "<array>";
        for (int i = 0; i < 300; ++i)
            s += "</array>";
        return s;
    }();
    const char* cases[] = {
        "", "not xml at all",
        "<plist><dict><key>a</key>",  // truncated
        "<root><dict/></root>",       // no plist element
    };
    for (const char* text : cases)
        EXPECT_TRUE(parsePlist(text).empty()) << text;
    // One bad element empties the whole document, even where a good entry stands beside it, as
    // with the second key below.
    const std::string bodies[] = {
        "",                                              // nothing inside
        "<dict/><dict/>",                                // two roots
        "<dict><key>a</key></dict>",                     // key without value
        "<dict><key>a</key><key>b</key><true/></dict>",  // key followed by key
        "<dict><string>x</string></dict>",               // value without key
        "<integer>12abc</integer>",
        "<real>fast</real>",
        "<integer>99999999999999999999999</integer>",
        "<dict><key>a</key><banana/></dict>",  // unknown element
        deep,
    };
    // The message is cut short because the deep case runs to 4500 characters.
    for (const std::string& body : bodies)
        EXPECT_TRUE(parsePlist(wrap(body)).empty()) << body.substr(0, 60);
}

}  // namespace
}  // namespace wl
