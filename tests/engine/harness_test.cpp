#include "support/harness.h"

#include <gtest/gtest.h>

namespace wl::test {
namespace {

TEST(Harness, InstallsServicesAndRestoresThem) {
    Services before = wl::services();
    {
        GameHarness h({{800, 600}});
        EXPECT_EQ(wl::services().stage, &h.stage());
        EXPECT_EQ(wl::services().trace, &h.trace());
        EXPECT_EQ(h.visibleSize(), Size(800, 600));
    }
    EXPECT_EQ(wl::services().stage, before.stage);
    EXPECT_EQ(wl::services().trace, before.trace);
}

}  // namespace
}  // namespace wl::test
