/*
 * Carries the game's platform requests to static methods of one Java class. A constructor obtains
 * the class and resolve() fills the table of method ids; after that the operations only read both.
 * Each operation asks method() for its id and the calling thread's environment, turns its
 * arguments into JNI types, makes the call and clears whatever Java threw. A null id ends an
 * operation early, so a bridge that resolved nothing can still be called.
 */
#include "hosts/android/jni_host_bridge.h"

namespace wl {

using jni::LocalString;

// Leaves the id table all null when the thread has no environment or the class is not found, so
// every later operation stops in method().
JniHostBridge::JniHostBridge(const std::string& activityClass) {
    JNIEnv* env = jni::threadEnv();
    if (env == nullptr) return;
    jni::clearException(env);
    jclass found = env->FindClass(activityClass.c_str());
    if (found == nullptr) {
        jni::clearException(env);  // NoClassDefFoundError
        return;
    }
    resolve(env, found);
    // resolve() has taken its own global reference by now, so the local one is no longer needed.
    env->DeleteLocalRef(found);
}

// Unlike the lookup by name, this one leaves hostClass alone: the local reference stays the
// caller's.
JniHostBridge::JniHostBridge(JNIEnv* env, jclass hostClass) {
    if (env == nullptr || hostClass == nullptr) return;
    jni::clearException(env);
    resolve(env, hostClass);
}

void JniHostBridge::resolve(JNIEnv* env, jclass hostClass) {
    class_ = jni::GlobalClass(env, hostClass);
    if (class_.get() == nullptr) return;
    // A method id stays valid on every thread for as long as its class is loaded, which the global
    // reference guarantees.
    for (size_t i = 0; i < kHostMethodCount; ++i) {
        // The table index is the HostMethod value: isAppInstalled is entry 6 in kHostMethods and
        // HostMethod::IsAppInstalled is 6. A new operation must take the same position in both
        // lists, or calls reach the wrong method.
        methods_[i] = env->GetStaticMethodID(class_.get(), kHostMethods[i].name, kHostMethods[i].signature);
        // Cleared inside the loop because the next lookup must not start with an exception
        // pending; one missing method leaves the others usable.
        if (methods_[i] == nullptr) jni::clearException(env);  // NoSuchMethodError
    }
}

// Sets env only on the way to a non-null id, so callers test the id alone. The ids are shared by
// all threads, but an environment belongs to one thread and is fetched anew for each call.
jmethodID JniHostBridge::method(HostMethod which, JNIEnv*& env) const {
    const jmethodID id = methods_[static_cast<size_t>(which)];
    if (id == nullptr) return nullptr;
    env = jni::threadEnv();
    if (env == nullptr) return nullptr;
    // Calling into the VM with an exception pending is not allowed; nothing of ours left one.
    jni::clearException(env);
    return id;
}

// Every Java string made for a call is a local reference deleted before the call returns, so calls
// made from a long native loop never fill the thread's reference table.

void JniHostBridge::callVoid(HostMethod which) {
    JNIEnv* env = nullptr;
    const jmethodID id = method(which, env);
    if (id == nullptr) return;
    env->CallStaticVoidMethod(class_.get(), id);
    jni::clearException(env);
}

void JniHostBridge::callVoid(HostMethod which, int value) {
    JNIEnv* env = nullptr;
    const jmethodID id = method(which, env);
    if (id == nullptr) return;
    // The call is variadic, so nothing converts the argument to the signature's type; the cast
    // makes it the jint that "(I)V" reads.
    env->CallStaticVoidMethod(class_.get(), id, static_cast<jint>(value));
    jni::clearException(env);
}

void JniHostBridge::callVoid(HostMethod which, const std::string& first) {
    JNIEnv* env = nullptr;
    const jmethodID id = method(which, env);
    if (id == nullptr) return;
    LocalString text(env, first);
    // A string that could not be made drops the call, so Java is not handed a null in its place.
    if (text.get() == nullptr) return;
    env->CallStaticVoidMethod(class_.get(), id, text.get());
    jni::clearException(env);
}

void JniHostBridge::callVoid(HostMethod which, const std::string& first, const std::string& second) {
    JNIEnv* env = nullptr;
    const jmethodID id = method(which, env);
    if (id == nullptr) return;
    LocalString one(env, first);
    LocalString two(env, second);
    if (one.get() == nullptr || two.get() == nullptr) return;
    env->CallStaticVoidMethod(class_.get(), id, one.get(), two.get());
    jni::clearException(env);
}

void JniHostBridge::quitApp() {
    callVoid(HostMethod::QuitApp);
}
void JniHostBridge::moreApp(int value) {
    callVoid(HostMethod::MoreApp, value);
}
void JniHostBridge::showMoreApp(int index) {
    callVoid(HostMethod::ShowMoreApp, index);
}
void JniHostBridge::sendEventScreen(const std::string& screen) {
    callVoid(HostMethod::SendEventScreen, screen);
}
void JniHostBridge::sendEventScreen2(const std::string& category, const std::string& name) {
    callVoid(HostMethod::SendEventScreen2, category, name);
}
void JniHostBridge::reviewApp() {
    callVoid(HostMethod::ReviewApp);
}
void JniHostBridge::showChartBoost(int location) {
    callVoid(HostMethod::ShowChartBoost, location);
}
void JniHostBridge::loadChartBoost(int location) {
    callVoid(HostMethod::LoadChartBoost, location);
}
void JniHostBridge::showInterstitialAds() {
    callVoid(HostMethod::ShowInterstitialAds);
}
void JniHostBridge::loadInterstitialAds() {
    callVoid(HostMethod::LoadInterstitialAds);
}

bool JniHostBridge::isAppInstalled(const std::string& packageId) {
    JNIEnv* env = nullptr;
    const jmethodID id = method(HostMethod::IsAppInstalled, env);
    if (id == nullptr) return false;
    LocalString text(env, packageId);
    if (text.get() == nullptr) return false;
    const jboolean answer = env->CallStaticBooleanMethod(class_.get(), id, text.get());
    // The returned value means nothing once the method has thrown, so the exception is checked
    // before the answer is read.
    if (jni::clearException(env)) return false;
    return answer != JNI_FALSE;
}

bool JniHostBridge::isChartboostReady(int location) {
    JNIEnv* env = nullptr;
    const jmethodID id = method(HostMethod::IsChartboostReady, env);
    if (id == nullptr) return false;
    const jboolean answer = env->CallStaticBooleanMethod(class_.get(), id, static_cast<jint>(location));
    if (jni::clearException(env)) return false;
    return answer != JNI_FALSE;
}

}  // namespace wl
