// The library's entry from the Java VM: System.loadLibrary runs it once, before any native call, on
// the Java thread that loaded the library. That thread's class loader is the app's own, so this is
// where the app's GameLibrary class is found and its native methods are bound. (SDL2, loaded before,
// has a JNI_OnLoad of its own for its own classes.)

#include "hosts/android/jni_app_link.h"
#include "hosts/android/jni_env.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    wl::jni::keepJavaVM(vm);
    JNIEnv* env = wl::jni::threadEnv();
    if (env == nullptr) return JNI_ERR;
    jclass library = env->FindClass(wl::jni::kEntryClass);
    if (library == nullptr) {
        // Loaded by something other than the app (the desktop's JNI tests): they bind what they drive.
        wl::jni::clearException(env);
        return JNI_VERSION_1_6;
    }
    const bool bound = wl::jni::registerEntry(env, library);
    env->DeleteLocalRef(library);
    // A library whose entry does not fit the app's Java side fails its load at once, loudly, rather
    // than at the first frame.
    return bound ? JNI_VERSION_1_6 : JNI_ERR;
}
