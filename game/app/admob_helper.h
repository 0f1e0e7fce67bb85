#pragma once
// The game's way to the app around it: ads, analytics screen events, store pages, whether another
// app is installed, and closing the app. Each operation forwards to the host bridge installed in
// services().host; with none installed it does nothing and the queries answer false.
// Main thread only.

#include <string>

namespace wl {

class AdmobHelper {
  public:
    AdmobHelper() = delete;

    static void quitApp();
    static void moreApp(int value);
    static void showMoreApp(int index);  // cross-promotion entry of the parents' area
    static void sendEventScreen(const std::string& screen);
    static void sendEventScreen2(const std::string& category, const std::string& name);
    static void reviewApp();
    static bool isAppInstalled(const std::string& packageId);
    static void showChartBoost(int location);
    static void loadChartBoost(int location);
    static bool isChartboostReady(int location);
    static void showInterstitialAds();
    static void loadInterstitialAds();
    // False with no host installed.
    static bool hasStore();
};

}  // namespace wl
