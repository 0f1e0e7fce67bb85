#include "game/shell/native_entry.h"

#include <cstdio>
#include <memory>

#include "game/app/game_app.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace wl {

namespace {

std::unique_ptr<GameApp>& theApp() {
    static std::unique_ptr<GameApp> app;
    return app;
}

void logStart() {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_DEBUG, "wavelorn", "native entry: creating the application");
#else
    std::fputs("wavelorn: native entry: creating the application\n", stderr);
#endif
}

}  // namespace

std::unique_ptr<GameApp> createGameApp() {
    logStart();
    return std::make_unique<GameApp>();
}

GameApp& gameMain() {
    // The new object registers itself as the running application before the old one goes.
    std::unique_ptr<GameApp> next = createGameApp();
    theApp() = std::move(next);
    return *theApp();
}

}  // namespace wl
