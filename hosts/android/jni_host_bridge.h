#pragma once
// The host bridge on the phone: each operation calls the static method of the same name on the
// app's activity class over JNI. A class or method that cannot be found makes the operation do
// nothing (the queries answer false); so does a Java exception thrown by the method, which is
// cleared so that it never reaches the next call into the VM.

#include "game/app/host_bridge.h"

#include <string>

namespace wl {

// The Java class, in JNI's slash form, whose static methods answer the game. The app's Java side
// must keep this name (docs/android.md lists the methods and their signatures).
inline constexpr const char* kHostActivityClass = "com/wavelorn/game/WavelornActivity";

class JniHostBridge final : public HostBridge {
  public:
    explicit JniHostBridge(std::string activityClass = kHostActivityClass);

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

    const std::string& activityClass() const { return activityClass_; }

  private:
    void callVoid(const char* name);
    void callVoid(const char* name, int value);
    void callVoid(const char* name, const std::string& first);
    void callVoid(const char* name, const std::string& first, const std::string& second);

    std::string activityClass_;
};

}  // namespace wl
