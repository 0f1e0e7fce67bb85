// A normal run says one thing on its own: the start-up line. Nothing else reaches stdout or stderr,
// not even from the physics library during a bubble round.

#include <gtest/gtest.h>

#include <string>

#include "run_game.h"

namespace {

using namespace wavelorn_test;

TEST(QuietRun, ABubbleRoundPrintsOnlyTheStartUpLine) {
    const fs::path dir = freshDir("quiet");
    const fs::path out = dir / "out.txt", err = dir / "err.txt";
    ASSERT_EQ(runReplay(dir,
                        "4000 go BubbleGameScene\n"
                        "6000 tap 640 300\n"
                        "9000 tap 400 500\n"
                        "12000 key back\n"
                        "14000 quit\n",
                        "--seed 2 >" + quoted(out), err),
              0);
    EXPECT_EQ(readAll(out), "");
    EXPECT_EQ(readAll(err), "wavelorn: native entry: creating the application\n");
    fs::remove_all(dir);
}

}  // namespace
