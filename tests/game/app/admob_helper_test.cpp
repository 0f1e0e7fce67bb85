// AdmobHelper forwards each operation to the installed host bridge, and does nothing without one.

#include "game/app/admob_helper.h"
#include "support/recording_host_bridge.h"
#include "tests/game/app/app_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace wl {
namespace {

// Pairs a call through the helper with the entry the recording bridge must hold afterwards.
// Arguments are compared as text, so moreApp(5) is expected as "5".
struct Operation {
    std::function<bool()> call;  // answers false for the operations without a result
    HostCall recorded;
};

// Shared by both tests below, so an operation added here is checked with a bridge and without one.
// The lambdas give functions with and without a result one signature, which lets a single loop run
// them.
std::vector<Operation> everyOperation() {
    return {
        {[] {
             AdmobHelper::quitApp();
             return false;
         },
         {"quitApp", {}}},
        {[] {
             AdmobHelper::moreApp(5);
             return false;
         },
         {"moreApp", {"5"}}},
        {[] {
             AdmobHelper::showMoreApp(2);
             return false;
         },
         {"showMoreApp", {"2"}}},
        {[] {
             AdmobHelper::sendEventScreen("MainMenuScene");
             return false;
         },
         {"sendEventScreen", {"MainMenuScene"}}},
        {[] {
             AdmobHelper::sendEventScreen2("Parents", "com.wavelorn.other");
             return false;
         },
         {"sendEventScreen2", {"Parents", "com.wavelorn.other"}}},
        {[] {
             AdmobHelper::reviewApp();
             return false;
         },
         {"reviewApp", {}}},
        {[] { return AdmobHelper::isAppInstalled("com.wavelorn.other"); },
         {"isAppInstalled", {"com.wavelorn.other"}}},
        {[] {
             AdmobHelper::showChartBoost(1);
             return false;
         },
         {"showChartBoost", {"1"}}},
        {[] {
             AdmobHelper::loadChartBoost(1);
             return false;
         },
         {"loadChartBoost", {"1"}}},
        {[] { return AdmobHelper::isChartboostReady(1); }, {"isChartboostReady", {"1"}}},
        {[] {
             AdmobHelper::showInterstitialAds();
             return false;
         },
         {"showInterstitialAds", {}}},
        {[] {
             AdmobHelper::loadInterstitialAds();
             return false;
         },
         {"loadInterstitialAds", {}}},
    };
}

using AdmobHelperTest = AppFixture;

TEST_F(AdmobHelperTest, EachOperationReachesTheInstalledBridge) {
    RecordingHostBridge host;
    host.installed = {"com.wavelorn.other"};
    host.ready = {1};
    installedHostBridge() = &host;
    for (const Operation& op : everyOperation()) {
        SCOPED_TRACE(op.recorded.name);
        host.clear();
        const bool answer = op.call();
        EXPECT_EQ(host.calls(), std::vector<HostCall>{op.recorded});
        EXPECT_EQ(answer, op.recorded.name.rfind("is", 0) == 0);  // the two queries answer from the sets
    }

    host.installed.clear();
    host.ready.clear();
    EXPECT_FALSE(AdmobHelper::isAppInstalled("com.wavelorn.other"));
    EXPECT_FALSE(AdmobHelper::isChartboostReady(1));
}

TEST_F(AdmobHelperTest, WithoutABridgeNothingHappensAndQueriesAnswerFalse) {
    installedHostBridge() = nullptr;
    for (const Operation& op : everyOperation())
        EXPECT_FALSE(op.call()) << op.recorded.name;
}

}  // namespace
}  // namespace wl
