#include "hosts/desktop/app_choice.h"

#include "hosts/desktop/demo_app.h"

namespace wl::desktop {

std::unique_ptr<Application> createApplication() {
    return std::make_unique<DemoApplication>();
}

std::shared_ptr<AudioEngine> createAudioEngine(bool /*headless*/) {
    return nullptr;
}

std::shared_ptr<HostBridge> createHostBridge(const std::vector<std::string>& /*installed*/,
                                             std::function<void()> /*quit*/) {
    return nullptr;
}

}  // namespace wl::desktop
