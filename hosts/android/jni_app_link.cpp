/*
 * Hands word between the activity's thread and the game's. The natives bound by registerEntry
 * write two atomics, which the game polls without locks. BackNotice goes the other way, calling a
 * static Java method when the answer changes.
 */
#include "hosts/android/jni_app_link.h"

#include <atomic>

namespace wl::jni {

namespace {

std::atomic<int> gBackPresses{0};
std::atomic<bool> gAudioFocus{true};

void JNICALL nativeBack(JNIEnv* /*env*/, jclass /*library*/) {
    gBackPresses.fetch_add(1);
}

void JNICALL nativeAudioFocus(JNIEnv* /*env*/, jclass /*library*/, jboolean held) {
    gAudioFocus.store(held != JNI_FALSE);
}

}  // namespace

bool registerEntry(JNIEnv* env, jclass library) {
    // Paired with kEntryMethods by index, so both must keep the same order.
    void* const functions[kEntryMethodCount] = {reinterpret_cast<void*>(&nativeBack),
                                                reinterpret_cast<void*>(&nativeAudioFocus)};
    JNINativeMethod methods[kEntryMethodCount];
    for (size_t i = 0; i < kEntryMethodCount; ++i) {
        methods[i] = {const_cast<char*>(kEntryMethods[i].name), const_cast<char*>(kEntryMethods[i].signature),
                      functions[i]};
    }
    if (env->RegisterNatives(library, methods, static_cast<jint>(kEntryMethodCount)) == 0) return true;
    clearException(env);
    return false;
}

int takeBackPresses() {
    // Reads and zeroes in one step, so a press arriving meanwhile is left for the next call: two
    // presses give 2, then 0.
    return gBackPresses.exchange(0);
}

bool backPressesWaiting() {
    return gBackPresses.load() > 0;
}

bool holdsAudioFocus() {
    return gAudioFocus.load();
}

BackNotice::BackNotice(JNIEnv* env, jclass activity) : class_(env, activity) {
    if (env == nullptr || class_.get() == nullptr) return;
    method_ = env->GetStaticMethodID(class_.get(), kBackTakenMethod.name, kBackTakenMethod.signature);
    // With the exception cleared, method_ stays null and update does nothing.
    if (method_ == nullptr) clearException(env);
}

void BackNotice::update(bool takes) {
    if (said_ == static_cast<int>(takes)) return;
    JNIEnv* env = threadEnv();
    if (env == nullptr || method_ == nullptr) return;
    // Recorded before the call, so a throwing Java method isn't called again for the same value.
    said_ = static_cast<int>(takes);
    env->CallStaticVoidMethod(class_.get(), method_, takes ? JNI_TRUE : JNI_FALSE);
    clearException(env);
}

}  // namespace wl::jni
