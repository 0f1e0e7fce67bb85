#pragma once
// The seam between the game and the app around it: ads, analytics screen events, store pages,
// whether another app is installed, and closing the app. On the phone the app's Java side answers
// (hosts/android); on the desktop the host writes each call to the trace; tests record the calls.
// Every operation is called on the engine's main thread only.

#include <string>

namespace wl {

class HostBridge {
  public:
    virtual ~HostBridge() = default;

    virtual void quitApp() = 0;
    virtual void moreApp(int value) = 0;
    // index: the parents' area cross-promotion entry that was tapped
    virtual void showMoreApp(int index) = 0;
    virtual void sendEventScreen(const std::string& screen) = 0;
    virtual void sendEventScreen2(const std::string& category, const std::string& name) = 0;
    virtual void reviewApp() = 0;
    // packageId: the store package identifier of the other app. False when the host cannot tell.
    virtual bool isAppInstalled(const std::string& packageId) = 0;
    // location: the ad network's placement number (the game always passes 1)
    virtual void showChartBoost(int location) = 0;
    virtual void loadChartBoost(int location) = 0;
    virtual bool isChartboostReady(int location) = 0;
    virtual void showInterstitialAds() = 0;
    virtual void loadInterstitialAds() = 0;

    // Whether showMoreApp opens a store page here. Not one of the app's Java methods: the host knows
    // it of itself. Without a store the parents' area offers no other apps, since a tap would do
    // nothing a child or a parent could see.
    virtual bool hasStore() const { return false; }
};

}  // namespace wl
