#pragma once
// The native entry the Java activity calls to run the game: create (the asset root and the store
// path the app chose), the surface's size, one frame per display frame (step and draw), the single
// touch's four phases, the back key, pause and resume, and destroy. Every call comes on the app's UI
// thread, which is the game's main thread.
//
// The functions are registered on the app's GameLibrary class (RegisterNatives) from JNI_OnLoad,
// which runs on the Java thread that loaded the library and so sees the app's own classes. The game is
// launched at the first surface size, so the first screen is laid out in the screen's own size; a later
// surface of another shape shows the game letterboxed in it.

#include <jni.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosts/android/jni_host_bridge.h"

namespace wl::jni {

// The Java class, in JNI's slash form, that declares the entry's native methods.
inline constexpr const char* kEntryClass = "com/wavelorn/game/GameLibrary";

// Its native methods, in the order the Java side declares them.
inline constexpr size_t kEntryMethodCount = 11;
inline constexpr std::array<JniMethod, kEntryMethodCount> kEntryMethods = {{
    {"nativeCreate", "(Ljava/lang/Class;Ljava/lang/String;Ljava/lang/String;)Z"},
    {"nativeSurfaceChanged", "(Landroid/view/Surface;II)V"},
    {"nativeFrame", "(J)V"},
    {"nativeTouchDown", "(FF)V"},
    {"nativeTouchMove", "(FF)V"},
    {"nativeTouchUp", "(FF)V"},
    {"nativeTouchCancel", "(FF)V"},
    {"nativeBackKey", "()V"},
    {"nativePause", "()V"},
    {"nativeResume", "()V"},
    {"nativeDestroy", "()V"},
}};

// Binds kEntryMethods to the class's native methods. False (the exception cleared) when one is missing
// or has another signature.
bool registerEntry(JNIEnv* env, jclass library);

// How the entry runs the game where there is no phone: a test's trace, fixed clock and seed, SDL's
// dummy audio and the loaders in lockstep, as the desktop host's headless replay runs it. Set before
// the create call; the phone leaves every one unset.
struct EntryOptions {
    std::function<void(const std::string&)> traceSink;
    std::optional<int64_t> clockStartMicros;  // local calendar time of frame 0, read as UTC
    std::optional<uint64_t> seed;
    std::string audioDriver;             // SDL's audio driver; empty: SDL's choice
    bool headless = false;               // decodes and the sprite-sheet worker are awaited frame by frame
    std::vector<std::string> languages;  // the phone's languages; empty: the system's own
};
void setEntryOptions(EntryOptions options);

}  // namespace wl::jni
