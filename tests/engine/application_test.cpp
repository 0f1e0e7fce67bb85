#include "engine/scene/application.h"

#include <gtest/gtest.h>

#include "engine/scene/view.h"
#include "support/harness.h"

namespace wl {
namespace {

// Keeps the titles in call order and reports a fixed 800 x 450, so the sizes checked can be traced
// to this object.
class FakePlatform final : public ViewPlatform {
  public:
    Size openView(const std::string& title) override {
        opened.push_back(title);
        return {800, 450};
    }
    void setViewTitle(const std::string& title) override { titles.push_back(title); }
    std::vector<std::string> opened, titles;
};

class TestApp final : public Application {
  public:
    bool launchFinished() override { return true; }
};

TEST(View, OpensThroughTheStagesPlatformAndSizesTheStage) {
    test::GameHarness h;
    FakePlatform platform;
    h.stage().setViewPlatform(&platform);
    auto view = h.stage().openView("Wavelorn");
    view->setTitle("Wavelorn!");
    h.stage().setViewPlatform(nullptr);
    EXPECT_EQ(platform.opened, std::vector<std::string>{"Wavelorn"});
    EXPECT_EQ(platform.titles, std::vector<std::string>{"Wavelorn!"});
    EXPECT_EQ(view->visibleSize(), Size(800, 450));
    EXPECT_EQ(h.stage().visibleSize(), Size(800, 450));  // screens read the stage's size

    // Without a platform (as in tests) the view keeps the stage's size.
    EXPECT_EQ(h.stage().openView("again")->visibleSize(), Size(800, 450));
    EXPECT_FALSE(view->frameStatsShown());
    // The stage's view is the one the application chose; the installed stage's is View::current().
    EXPECT_EQ(View::current(), nullptr);
    View::setCurrent(view);
    EXPECT_EQ(h.stage().view(), view);
}

TEST(Application, AQuitAskedForIsThatApplicationsOwn) {
    TestApp first, second;
    first.requestQuit();
    EXPECT_TRUE(first.quitRequested());
    EXPECT_FALSE(second.quitRequested());
}

}  // namespace
}  // namespace wl
