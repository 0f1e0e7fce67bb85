/*
 * Answers the game's platform calls on the desktop by writing each one to the trace as a "host"
 * event, with its name, its arguments and, for a query, the answer. Quitting and opening a store
 * page also run a callback from the desc when one was given, and the installed query looks the
 * package up in the desc.
 */
#include "hosts/common/desktop_host_bridge.h"

#include "engine/system/trace.h"

#include <utility>

namespace wl {
namespace {

using Json = nlohmann::ordered_json;

// Without an installed trace the call leaves no record. The arguments come as a JSON array, even
// for a single one: moreApp(3) gives "args":[3].
void traceCall(const char* call, Json args) {
    if (Trace* t = trace()) t->write("host", {{"call", call}, {"args", std::move(args)}});
}

void traceQuery(const char* call, Json args, bool result) {
    if (Trace* t = trace()) t->write("host", {{"call", call}, {"args", std::move(args)}, {"result", result}});
}

}  // namespace

DesktopHostBridge::DesktopHostBridge(DesktopHostDesc desc) : desc_(std::move(desc)) {}

void DesktopHostBridge::quitApp() {
    // An explicit empty array, since empty braces would make a JSON null. The trace line comes
    // before the callback that acts on the quit.
    traceCall("quitApp", Json::array());
    if (desc_.onQuit) desc_.onQuit();
}

void DesktopHostBridge::moreApp(int value) {
    traceCall("moreApp", {value});
}
void DesktopHostBridge::showMoreApp(int index) {
    traceCall("showMoreApp", {index});
    if (desc_.onStorePage) desc_.onStorePage(index);
}
void DesktopHostBridge::sendEventScreen(const std::string& screen) {
    traceCall("sendEventScreen", {screen});
}
void DesktopHostBridge::sendEventScreen2(const std::string& category, const std::string& name) {
    traceCall("sendEventScreen2", {category, name});
}
void DesktopHostBridge::reviewApp() {
    traceCall("reviewApp", Json::array());
}

bool DesktopHostBridge::isAppInstalled(const std::string& packageId) {
    const bool installed = desc_.installed.count(packageId) > 0;
    traceQuery("isAppInstalled", {packageId}, installed);
    return installed;
}

void DesktopHostBridge::showChartBoost(int location) {
    traceCall("showChartBoost", {location});
}
void DesktopHostBridge::loadChartBoost(int location) {
    traceCall("loadChartBoost", {location});
}

bool DesktopHostBridge::isChartboostReady(int location) {
    // The answer is false for every location, but the question is still traced.
    traceQuery("isChartboostReady", {location}, false);
    return false;
}

void DesktopHostBridge::showInterstitialAds() {
    traceCall("showInterstitialAds", Json::array());
}
void DesktopHostBridge::loadInterstitialAds() {
    traceCall("loadInterstitialAds", Json::array());
}

}  // namespace wl
