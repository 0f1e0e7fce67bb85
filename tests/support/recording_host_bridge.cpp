/*
 * Writes down each host request by name, with its arguments as text, in one list kept in call
 * order, and does nothing else with it. The two yes-or-no queries are recorded too, then answered
 * from `installed` and `ready`, which no method here changes.
 */
#include "support/recording_host_bridge.h"

#include <algorithm>
#include <utility>

namespace wl {

// Numbers were turned to text when recorded, so they print in quotes as well: showMoreApp(2) gives
// showMoreApp("2").
std::ostream& operator<<(std::ostream& out, const HostCall& call) {
    out << call.name << '(';
    for (size_t i = 0; i < call.args.size(); ++i)
        out << (i ? ", " : "") << '"' << call.args[i] << '"';
    return out << ')';
}

void RecordingHostBridge::record(const char* name, std::vector<std::string> args) {
    calls_.push_back({name, std::move(args)});
}

// Compares the name alone, so calls with different arguments count together; a name never recorded
// gives 0.
int RecordingHostBridge::count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& call) { return call.name == name; }));
}

void RecordingHostBridge::quitApp() {
    record("quitApp");
}
void RecordingHostBridge::moreApp(int value) {
    record("moreApp", {std::to_string(value)});
}
void RecordingHostBridge::showMoreApp(int index) {
    record("showMoreApp", {std::to_string(index)});
}
void RecordingHostBridge::sendEventScreen(const std::string& screen) {
    record("sendEventScreen", {screen});
}
void RecordingHostBridge::sendEventScreen2(const std::string& category, const std::string& name) {
    record("sendEventScreen2", {category, name});
}
void RecordingHostBridge::reviewApp() {
    record("reviewApp");
}
bool RecordingHostBridge::isAppInstalled(const std::string& packageId) {
    record("isAppInstalled", {packageId});
    return installed.count(packageId) > 0;
}
void RecordingHostBridge::showChartBoost(int location) {
    record("showChartBoost", {std::to_string(location)});
}
// Loading leaves `ready` as it was, so isChartboostReady() answers the same before and after.
void RecordingHostBridge::loadChartBoost(int location) {
    record("loadChartBoost", {std::to_string(location)});
}
bool RecordingHostBridge::isChartboostReady(int location) {
    record("isChartboostReady", {std::to_string(location)});
    return ready.count(location) > 0;
}
void RecordingHostBridge::showInterstitialAds() {
    record("showInterstitialAds");
}
void RecordingHostBridge::loadInterstitialAds() {
    record("loadInterstitialAds");
}

}  // namespace wl
