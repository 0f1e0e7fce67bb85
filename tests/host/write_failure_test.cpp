// A run asked for a trace or a picture it could not write says so and does not pass for a good one.

#include <gtest/gtest.h>

#include <string>

#include "run_game.h"

namespace {

using namespace wavelorn_test;

TEST(WriteFailure, ATraceOrScreenshotThatCannotBeWrittenFailsTheRunAndSaysSo) {
    const fs::path dir = freshDir("write-failure");
    const struct {
        std::string args, said;
    } cases[] = {
        {"--trace /dev/full", "wavelorn: cannot write the trace /dev/full\n"},
        {"--screenshot 5:/dev/full", "wavelorn: cannot write /dev/full\n"},
        {"--screenshot 5:" + (dir / "no-folder" / "shot.png").string(), "shot.png\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const fs::path err = dir / "err.txt";
        EXPECT_EQ(runGame("--headless --frames 30 --store " + quoted(dir / "store.json") + " " + c.args, err),
                  1);
        const std::string said = readAll(err);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // Said once, not once per line lost.
        EXPECT_EQ(said.find("cannot write"), said.rfind("cannot write")) << said;
    }
    fs::remove_all(dir);
}

}  // namespace
