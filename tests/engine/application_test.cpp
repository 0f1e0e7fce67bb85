#include "engine/application.h"

#include <gtest/gtest.h>

#include "engine/view.h"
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

TEST(View, OpensThroughThePlatformAndSizesTheStage) {
    test::GameHarness h;
    FakePlatform platform;
    View::setPlatform(&platform);
    auto view = View::createWindowed("Wavelorn");
    view->setTitle("Wavelorn!");
    // The platform lives on this stack frame, so the pointer is dropped before the object goes.
    // The later createWindowed also depends on there being none.
    View::setPlatform(nullptr);
    EXPECT_EQ(platform.opened, std::vector<std::string>{"Wavelorn"});
    EXPECT_EQ(platform.titles, std::vector<std::string>{"Wavelorn!"});
    EXPECT_EQ(view->visibleSize(), Size(800, 450));
    EXPECT_EQ(h.stage().visibleSize(), Size(800, 450));  // screens read the stage's size

    // Without a platform (as in tests) the view keeps the stage's size.
    EXPECT_EQ(View::createWindowed("again")->visibleSize(), Size(800, 450));
    EXPECT_FALSE(view->frameStatsShown());
}

TEST(Application, TheLatestOneIsTheInstanceUntilItGoes) {
    EXPECT_EQ(Application::instance(), nullptr);
    {
        TestApp first;
        EXPECT_EQ(Application::instance(), &first);
        auto second = std::make_unique<TestApp>();
        EXPECT_EQ(Application::instance(), second.get());
        // Destroying the latest leaves null; the pointer does not fall back to first, although
        // first is still alive.
        second.reset();
        EXPECT_EQ(Application::instance(), nullptr);
        EXPECT_FALSE(first.quitRequested());
        first.requestQuit();
        EXPECT_TRUE(first.quitRequested());
    }
    EXPECT_EQ(Application::instance(), nullptr);
}

}  // namespace
}  // namespace wl
