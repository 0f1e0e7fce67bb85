#pragma once
// A host bridge for tests: records every call with its arguments in order and answers the two
// queries from sets the test fills.

#include "game/app/host_bridge.h"

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace wl {

struct HostCall {
    std::string name;               // the operation, spelt as the host's method ("showChartBoost")
    std::vector<std::string> args;  // integers in decimal, texts as given

    bool operator==(const HostCall& other) const { return name == other.name && args == other.args; }
    bool operator!=(const HostCall& other) const { return !(*this == other); }
};

std::ostream& operator<<(std::ostream& out, const HostCall& call);

class RecordingHostBridge final : public HostBridge {
  public:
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
    bool hasStore() const override { return store; }

    const std::vector<HostCall>& calls() const { return calls_; }
    // How many calls of that name were made.
    int count(const std::string& name) const;
    void clear() { calls_.clear(); }

    // The answers: an identifier in `installed` is installed, a location in `ready` has an ad ready.
    std::set<std::string> installed;
    std::set<int> ready;
    // Whether the host has a store to open (not recorded: it is a property, not a call).
    bool store = true;

  private:
    void record(const char* name, std::vector<std::string> args = {});

    std::vector<HostCall> calls_;
};

}  // namespace wl
