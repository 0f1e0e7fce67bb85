/*
 * Passes the game's requests for ads, screen events, store pages and quitting on to the bridge
 * that services() holds at that moment. Every operation fetches the pointer through host() and
 * tests it before use, so a call made before a bridge is installed is dropped, not queued. Nothing
 * is kept here between calls.
 */
#include "game/app/admob_helper.h"

#include "engine/services.h"
#include "game/app/host_bridge.h"

namespace wl {
namespace {

// Read afresh on each call, so a bridge swapped or removed takes effect with the next request.
HostBridge* host() {
    return services().host;
}

}  // namespace

void AdmobHelper::quitApp() {
    if (HostBridge* h = host()) h->quitApp();
}
void AdmobHelper::moreApp(int value) {
    if (HostBridge* h = host()) h->moreApp(value);
}
void AdmobHelper::showMoreApp(int index) {
    if (HostBridge* h = host()) h->showMoreApp(index);
}
void AdmobHelper::sendEventScreen(const std::string& screen) {
    if (HostBridge* h = host()) h->sendEventScreen(screen);
}
void AdmobHelper::sendEventScreen2(const std::string& category, const std::string& name) {
    if (HostBridge* h = host()) h->sendEventScreen2(category, name);
}
void AdmobHelper::reviewApp() {
    if (HostBridge* h = host()) h->reviewApp();
}
bool AdmobHelper::isAppInstalled(const std::string& packageId) {
    HostBridge* h = host();
    return h != nullptr && h->isAppInstalled(packageId);
}
// Does not ask isChartboostReady first; that order is left to the caller.
void AdmobHelper::showChartBoost(int location) {
    if (HostBridge* h = host()) h->showChartBoost(location);
}
void AdmobHelper::loadChartBoost(int location) {
    if (HostBridge* h = host()) h->loadChartBoost(location);
}
bool AdmobHelper::isChartboostReady(int location) {
    HostBridge* h = host();
    return h != nullptr && h->isChartboostReady(location);
}
void AdmobHelper::showInterstitialAds() {
    if (HostBridge* h = host()) h->showInterstitialAds();
}
void AdmobHelper::loadInterstitialAds() {
    if (HostBridge* h = host()) h->loadInterstitialAds();
}
bool AdmobHelper::hasStore() {
    HostBridge* h = host();
    return h != nullptr && h->hasStore();
}

}  // namespace wl
