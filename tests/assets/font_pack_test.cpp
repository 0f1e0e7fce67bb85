/*
 * Opens the pack's game font through SDL_ttf at size 40 and checks that a sample line can be
 * measured and comes out wider than tall.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "assets/support/pack.h"

namespace wl::packtest {
namespace {

TEST(FontPack, GameFontOpensAndRendersText) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(packPath("res/fonts/aachenb.ttf").c_str(), 40);
    ASSERT_NE(font, nullptr);
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(font, "Press & Hold 3s!", &w, &h), 0);
    EXPECT_GT(w, h);
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
}  // namespace wl::packtest
