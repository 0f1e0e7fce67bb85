// The phone's game loop on this machine: SDL's dummy video stands in for the phone's surface, a
// native thread for SDL's game thread, and the recording host for the activity. The game must run
// its frames in SDL's window from the class handed over, tell the activity when it takes the back key
// and take the back press the activity sends.

#include "hosts/android/android_game.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "hosts/android/jni_app_link.h"
#include "hosts/android/jni_env.h"
#include "support/jvm.h"

namespace {

#ifdef WAVELORN_ASSET_DIR

std::vector<std::string> takeCalls(JNIEnv* env) {
    wl::jni::StaticMethod method("fixture/RecordingHost", "takeCalls", "()[Ljava/lang/String;");
    if (!method) return {"takeCalls not found"};
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(method.type(), method.id()));
    if (wl::jni::clearException(env) || calls == nullptr) return {"takeCalls failed"};
    std::vector<std::string> out = wl::test::javaTexts(env, calls);
    env->DeleteLocalRef(calls);
    return out;
}

TEST(AndroidGame, RunsInSdlsWindowFromTheHandedOverClassAndTakesTheActivitysWord) {
    JavaVM* vm = wl::test::sharedVm();
    ASSERT_NE(vm, nullptr);
    ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    JNIEnv* env = wl::jni::threadEnv();
    ASSERT_NE(env, nullptr);
    takeCalls(env);
    wl::jni::takeBackPresses();
    wl::jni::StaticMethod back("com/wavelorn/game/LibraryDriver", "back", "()V");
    ASSERT_TRUE(back);
    wl::jni::StaticMethod host("fixture/RecordingHost", "reset", "()V");
    ASSERT_TRUE(host);
    auto activity = static_cast<jclass>(env->NewGlobalRef(host.type()));

    const std::string store =
        std::filesystem::temp_directory_path() / ("wl_android_game_" + std::to_string(::getpid()) + ".store");
    std::atomic<int> code{-1};
    std::thread game([&] {
        wl::AndroidGameDesc desc;
        desc.env = wl::jni::threadEnv();
        desc.activity = activity;
        desc.assets = WAVELORN_ASSET_DIR;
        desc.store = store;
        code = wl::runAndroidGame(desc);
    });
    // The splash takes the back key: the activity hears so from the game's first frames (waited for
    // up to 20 s on a busy machine).
    std::vector<std::string> calls;
    for (int i = 0; i < 2000 && calls.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        calls = takeCalls(env);
    }
    // A back press the activity sends then is taken by the game at its next frame.
    env->CallStaticVoidMethod(back.type(), back.id());
    ASSERT_FALSE(wl::jni::clearException(env));
    for (int i = 0; i < 2000 && wl::jni::backPressesWaiting(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(wl::jni::backPressesWaiting()) << "the game did not take the back press";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    game.join();
    env->DeleteGlobalRef(activity);
    std::filesystem::remove(store);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"gameTakesBack(true)"});
    // Said once: the splash still showed when the app closed.
    EXPECT_EQ(takeCalls(env), std::vector<std::string>{});
    const std::string complaints = wl::test::takeVmOutput();
    EXPECT_TRUE(complaints.empty()) << complaints.substr(0, 600);
}

#endif

}  // namespace
