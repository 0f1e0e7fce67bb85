// The desktop host bridge writes every call to the trace and answers from what the host was given.

#include "game/app/desktop_host_bridge.h"
#include "tests/game/app/app_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wl {
namespace {

using Json = nlohmann::ordered_json;

// Adds reading of the trace to the application fixture. The bridge is not handed a trace by these
// tests; it finds the one in the services, which is the harness's.
class DesktopHostBridgeTest : public AppFixture {
  protected:
    // The host lines of the trace without their time stamps.
    std::vector<std::string> hostLines() {
        std::vector<std::string> out;
        // The loop variable is a copy, so erasing the time stamp leaves the harness's lines
        // untouched. The ordered JSON type keeps the fields in the order they were written, which
        // the exact text comparison needs.
        for (Json line : harness().lines("host")) {
            line.erase("t");
            out.push_back(line.dump());
        }
        // Reading empties the trace, so the next call to this helper returns just what was written
        // since.
        harness().clearTrace();
        return out;
    }
};

TEST_F(DesktopHostBridgeTest, EachCallIsOneTraceLine) {
    int quits = 0;
    // The first field lists the installed apps and the second is run on quitting. The counter is
    // there to show that none of the calls in the table closes the window.
    DesktopHostBridge host({{"com.wavelorn.crab"}, [&] { ++quits; }, {}});
    // Calls without an answer write no "result" field, while the three queries carry theirs in the
    // line as well as returning it. The eel row is an app that was not listed.
    const struct {
        std::function<bool()> call;
        std::string line;
        bool answer;
    } cases[] = {
        {[&] {
             host.moreApp(4);
             return false;
         },
         R"({"ev":"host","call":"moreApp","args":[4]})", false},
        {[&] {
             host.showMoreApp(0);
             return false;
         },
         R"({"ev":"host","call":"showMoreApp","args":[0]})", false},
        {[&] {
             host.sendEventScreen("MainMenuScene");
             return false;
         },
         R"({"ev":"host","call":"sendEventScreen","args":["MainMenuScene"]})", false},
        {[&] {
             host.sendEventScreen2("Parents", "com.wavelorn.crab");
             return false;
         },
         R"({"ev":"host","call":"sendEventScreen2","args":["Parents","com.wavelorn.crab"]})", false},
        {[&] {
             host.reviewApp();
             return false;
         },
         R"({"ev":"host","call":"reviewApp","args":[]})", false},
        {[&] { return host.isAppInstalled("com.wavelorn.crab"); },
         R"({"ev":"host","call":"isAppInstalled","args":["com.wavelorn.crab"],"result":true})", true},
        {[&] { return host.isAppInstalled("com.wavelorn.eel"); },
         R"({"ev":"host","call":"isAppInstalled","args":["com.wavelorn.eel"],"result":false})", false},
        {[&] {
             host.showChartBoost(1);
             return false;
         },
         R"({"ev":"host","call":"showChartBoost","args":[1]})", false},
        {[&] {
             host.loadChartBoost(1);
             return false;
         },
         R"({"ev":"host","call":"loadChartBoost","args":[1]})", false},
        {[&] { return host.isChartboostReady(1); },
         R"({"ev":"host","call":"isChartboostReady","args":[1],"result":false})", false},
        {[&] {
             host.showInterstitialAds();
             return false;
         },
         R"({"ev":"host","call":"showInterstitialAds","args":[]})", false},
        {[&] {
             host.loadInterstitialAds();
             return false;
         },
         R"({"ev":"host","call":"loadInterstitialAds","args":[]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The call must come before the trace is read, since it is what writes the line compared
        // next.
        EXPECT_EQ(c.call(), c.answer);
        EXPECT_EQ(hostLines(), std::vector<std::string>{c.line});
    }
    EXPECT_EQ(quits, 0);
}

// The call-back reads the trace while quitApp is still running. If the line were written after it,
// seen would be empty.
TEST_F(DesktopHostBridgeTest, QuitIsTracedThenClosesTheWindow) {
    std::vector<std::string> seen;
    DesktopHostBridge host({{}, [&] { seen = hostLines(); }, {}});
    host.quitApp();
    EXPECT_EQ(seen, std::vector<std::string>{R"({"ev":"host","call":"quitApp","args":[]})"});

    // The call-back above has already emptied the trace, so the single line counted below belongs
    // to this second bridge.
    DesktopHostBridge noCallBack;  // nothing to close: only the line
    noCallBack.quitApp();
    EXPECT_EQ(hostLines().size(), 1u);
}

TEST_F(DesktopHostBridgeTest, WithoutATraceTheAnswersStand) {
    services().trace = nullptr;
    DesktopHostBridge host({{"com.wavelorn.crab"}, {}, {}});
    EXPECT_TRUE(host.isAppInstalled("com.wavelorn.crab"));
    host.sendEventScreen("MainMenuScene");
    EXPECT_FALSE(host.hasStore());  // so the parents' area offers no other apps here
}

TEST(DesktopHostBridgeInstalled, ParsesTheCommaList) {
    using Set = std::set<std::string>;
    EXPECT_EQ(DesktopHostBridge::parseInstalled(""), Set{});
    EXPECT_EQ(DesktopHostBridge::parseInstalled("com.a"), Set{"com.a"});
    // Three items give two entries, as a set drops the repeated one. The extra parentheses keep
    // the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(DesktopHostBridge::parseInstalled("com.a,com.b,com.a"), (Set{"com.a", "com.b"}));
    // Leading, doubled and trailing commas must not put an empty name into the set.
    EXPECT_EQ(DesktopHostBridge::parseInstalled(",com.a,,com.b,"), (Set{"com.a", "com.b"}));
}

}  // namespace
}  // namespace wl
