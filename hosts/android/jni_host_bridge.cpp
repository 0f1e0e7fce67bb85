#include "hosts/android/jni_host_bridge.h"

#include "hosts/android/jni_env.h"

#include <utility>

namespace wl {

using jni::LocalString;
using jni::StaticMethod;

JniHostBridge::JniHostBridge(std::string activityClass) : activityClass_(std::move(activityClass)) {}

// Each call looks its method up afresh: the class reference is local to the call and is deleted
// with every Java string made for it before the call returns.

void JniHostBridge::callVoid(const char* name) {
    StaticMethod method(activityClass_.c_str(), name, "()V");
    if (!method) return;
    method.env()->CallStaticVoidMethod(method.type(), method.id());
    jni::clearException(method.env());
}

void JniHostBridge::callVoid(const char* name, int value) {
    StaticMethod method(activityClass_.c_str(), name, "(I)V");
    if (!method) return;
    method.env()->CallStaticVoidMethod(method.type(), method.id(), static_cast<jint>(value));
    jni::clearException(method.env());
}

void JniHostBridge::callVoid(const char* name, const std::string& first) {
    StaticMethod method(activityClass_.c_str(), name, "(Ljava/lang/String;)V");
    if (!method) return;
    LocalString text(method.env(), first);
    if (text.get() == nullptr) return;
    method.env()->CallStaticVoidMethod(method.type(), method.id(), text.get());
    jni::clearException(method.env());
}

void JniHostBridge::callVoid(const char* name, const std::string& first, const std::string& second) {
    StaticMethod method(activityClass_.c_str(), name, "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!method) return;
    LocalString one(method.env(), first);
    LocalString two(method.env(), second);
    if (one.get() == nullptr || two.get() == nullptr) return;
    method.env()->CallStaticVoidMethod(method.type(), method.id(), one.get(), two.get());
    jni::clearException(method.env());
}

void JniHostBridge::quitApp() {
    callVoid("quitApp");
}
void JniHostBridge::moreApp(int value) {
    callVoid("moreApp", value);
}
void JniHostBridge::showMoreApp(int index) {
    callVoid("showMoreApp", index);
}
void JniHostBridge::sendEventScreen(const std::string& screen) {
    callVoid("sendEventScreen", screen);
}
void JniHostBridge::sendEventScreen2(const std::string& category, const std::string& name) {
    callVoid("sendEventScreen2", category, name);
}
void JniHostBridge::reviewApp() {
    callVoid("reviewApp");
}
void JniHostBridge::showChartBoost(int location) {
    callVoid("showChartBoost", location);
}
void JniHostBridge::loadChartBoost(int location) {
    callVoid("loadChartBoost", location);
}
void JniHostBridge::showInterstitialAds() {
    callVoid("showInterstitialAds");
}
void JniHostBridge::loadInterstitialAds() {
    callVoid("loadInterstitialAds");
}

bool JniHostBridge::isAppInstalled(const std::string& packageId) {
    StaticMethod method(activityClass_.c_str(), "isAppInstalled", "(Ljava/lang/String;)Z");
    if (!method) return false;
    LocalString id(method.env(), packageId);
    if (id.get() == nullptr) return false;
    const jboolean answer = method.env()->CallStaticBooleanMethod(method.type(), method.id(), id.get());
    if (jni::clearException(method.env())) return false;
    return answer != JNI_FALSE;
}

bool JniHostBridge::isChartboostReady(int location) {
    StaticMethod method(activityClass_.c_str(), "isChartboostReady", "(I)Z");
    if (!method) return false;
    const jboolean answer =
        method.env()->CallStaticBooleanMethod(method.type(), method.id(), static_cast<jint>(location));
    if (jni::clearException(method.env())) return false;
    return answer != JNI_FALSE;
}

}  // namespace wl
