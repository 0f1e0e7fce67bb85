/*
 * Writes a start line to the platform's log, then builds the application object and hands its sole
 * ownership to the caller.
 */
#include "game/shell/native_entry.h"

#include <cstdio>
#include <memory>

#include "game/app/game_app.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace wl {

namespace {

void logStart() {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_DEBUG, "wavelorn", "native entry: creating the application");
#else
    // Unlike the Android log call, fputs ends no line itself, so the text carries its own newline.
    std::fputs("wavelorn: native entry: creating the application\n", stderr);
#endif
}

}  // namespace

std::unique_ptr<GameApp> createGameApp() {
    // Logged first, so the line appears even if construction throws.
    logStart();
    return std::make_unique<GameApp>();
}

}  // namespace wl
