// The library's entry from the Java VM: System.loadLibrary runs it once, before any native call.

#include "hosts/android/jni_env.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    wl::jni::keepJavaVM(vm);
    return JNI_VERSION_1_6;
}
