#pragma once
// The host bridge on the phone: each operation calls the static method of the same name on the
// app's activity class over JNI. A class or method that cannot be found makes the operation do
// nothing (the queries answer false); so does a Java exception thrown by the method, which is
// cleared so that it never reaches the next call into the VM.
//
// The class and its twelve methods are resolved once, when the bridge is made, and kept as a global
// reference: on a phone the app's classes come from the app's own class loader, which a native
// thread cannot search, so the bridge must be made on a Java thread (in JNI_OnLoad or in a native
// method the app called) and then answers from every thread.

#include "game/app/host_bridge.h"
#include "hosts/android/jni_env.h"

#include <array>
#include <cstddef>
#include <string>

namespace wl {

// The Java class, in JNI's slash form, whose static methods answer the game. The app's Java side
// must keep this name (docs/android.md lists the methods and their signatures).
inline constexpr const char* kHostActivityClass = "com/wavelorn/game/WavelornActivity";

// A Java method the native side names: its name and JNI signature.
struct JniMethod {
    const char* name;
    const char* signature;
};

// The twelve static methods of the host class, in the order of HostMethod.
enum class HostMethod : size_t {
    QuitApp,
    MoreApp,
    ShowMoreApp,
    SendEventScreen,
    SendEventScreen2,
    ReviewApp,
    IsAppInstalled,
    ShowChartBoost,
    LoadChartBoost,
    IsChartboostReady,
    ShowInterstitialAds,
    LoadInterstitialAds,
};
inline constexpr size_t kHostMethodCount = 12;
inline constexpr std::array<JniMethod, kHostMethodCount> kHostMethods = {{
    {"quitApp", "()V"},
    {"moreApp", "(I)V"},
    {"showMoreApp", "(I)V"},
    {"sendEventScreen", "(Ljava/lang/String;)V"},
    {"sendEventScreen2", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"reviewApp", "()V"},
    {"isAppInstalled", "(Ljava/lang/String;)Z"},
    {"showChartBoost", "(I)V"},
    {"loadChartBoost", "(I)V"},
    {"isChartboostReady", "(I)Z"},
    {"showInterstitialAds", "()V"},
    {"loadInterstitialAds", "()V"},
}};

class JniHostBridge final : public HostBridge {
  public:
    // Finds the class by name through the calling thread's class loader: call it on a Java thread.
    explicit JniHostBridge(const std::string& activityClass = kHostActivityClass);
    // The class as the app handed it over (the class of a static native method, say).
    JniHostBridge(JNIEnv* env, jclass hostClass);

    void quitApp() override;
    void moreApp(int value) override;
    void showMoreApp(int index) override;
    void sendEventScreen(const std::string& screen) override;
    void sendEventScreen2(const std::string& category, const std::string& name) override;
    void reviewApp() override;
    bool isAppInstalled(const std::string& packageId) override;
    void showChartBoost(int location) override;
    void loadChartBoost(int location) override;
    bool isChartboostReady(int location) override;
    void showInterstitialAds() override;
    void loadInterstitialAds() override;
    // The phone's app store opens the pages of the maker's other apps.
    bool hasStore() const override { return true; }

    // True when the class was found; a missing method still leaves its operation doing nothing.
    bool resolved() const { return class_.get() != nullptr; }

  private:
    void resolve(JNIEnv* env, jclass hostClass);
    // The method's id on the calling thread's environment, or null (nothing is called then).
    jmethodID method(HostMethod which, JNIEnv*& env) const;
    void callVoid(HostMethod which);
    void callVoid(HostMethod which, int value);
    void callVoid(HostMethod which, const std::string& first);
    void callVoid(HostMethod which, const std::string& first, const std::string& second);

    jni::GlobalClass class_;
    std::array<jmethodID, kHostMethodCount> methods_{};
};

}  // namespace wl
