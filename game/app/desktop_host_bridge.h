#pragma once
// The host bridge of the desktop and browser builds: no ads, analytics or store here, so each call is written
// to the trace as {"ev":"host","call":NAME,"args":[...]} (the two queries add "result"), which is
// how headless replays show what the game asked of its host.

#include "game/app/host_bridge.h"

#include <functional>
#include <set>
#include <string>

namespace wl {

struct DesktopHostDesc {
    std::set<std::string> installed;  // store package identifiers reported as installed (--installed)
    std::function<void()> onQuit;     // closes the window; called after quitApp's trace line
    // Opens the store page of the promotion at that index of the full list (the browser opens a tab);
    // called after showMoreApp's trace line.
    std::function<void(int index)> onStorePage;
};

class DesktopHostBridge final : public HostBridge {
  public:
    explicit DesktopHostBridge(DesktopHostDesc desc = {});

    void quitApp() override;
    void moreApp(int value) override;
    void showMoreApp(int index) override;
    void sendEventScreen(const std::string& screen) override;
    void sendEventScreen2(const std::string& category, const std::string& name) override;
    void reviewApp() override;
    bool isAppInstalled(const std::string& packageId) override;
    void showChartBoost(int location) override;
    void loadChartBoost(int location) override;
    // No ad network on the desktop: never ready.
    bool isChartboostReady(int location) override;
    void showInterstitialAds() override;
    void loadInterstitialAds() override;
    // No app store on a computer or in a browser tab.
    bool hasStore() const override { return false; }

    // "a,b,c" as given to --installed: the identifiers between commas, empty ones dropped.
    static std::set<std::string> parseInstalled(const std::string& list);

  private:
    DesktopHostDesc desc_;
};

}  // namespace wl
