// The game's picture in a phone's window buffer: a straight copy at the same size, scaled by whole
// pixels into its letterbox otherwise, the bars and a missing picture black.

#include "hosts/android/frame_blit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

struct Pixels {
    int width, height;
    std::vector<uint32_t> data;
    wl::PixelRows rows() {
        return {reinterpret_cast<uint8_t*>(data.data()), width, height,
                static_cast<int>(width * sizeof(uint32_t))};
    }
};

TEST(FrameBlit, PictureFillsItsBoxAndEverythingElseIsBlack) {
    const struct {
        const char* what;
        Pixels source;
        int targetWidth, targetHeight;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"same size", {2, 2, {1, 2, 3, 4}}, 2, 2, {1, 2, 3, 4}},
        {"twice as large", {2, 1, {1, 2}}, 4, 2, {1, 1, 2, 2, 1, 1, 2, 2}},
        {"bars left and right", {1, 1, {7}}, 3, 1, {kBlack, 7, kBlack}},
        {"bars above and below", {1, 1, {7}}, 1, 3, {kBlack, 7, kBlack}},
        {"no picture", {0, 0, {}}, 2, 1, {kBlack, kBlack}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        Pixels target{c.targetWidth, c.targetHeight, std::vector<uint32_t>(c.expected.size(), 0x12345678u)};
        const wl::Size game{static_cast<float>(std::max(1, c.source.width)),
                            static_cast<float>(std::max(1, c.source.height))};
        const wl::Letterbox box =
            wl::fitLetterbox(game, {static_cast<float>(c.targetWidth), static_cast<float>(c.targetHeight)});
        wl::blitLetterboxed(c.source.rows(), target.rows(), box);
        EXPECT_EQ(target.data, c.expected);
    }
}

}  // namespace
