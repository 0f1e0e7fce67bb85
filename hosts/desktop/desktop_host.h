#pragma once
// The desktop host: owns SDL, the services and the application, and runs the frame loop — in a window
// as a person plays, or headless, replaying a script at the speed of the game's update with offscreen
// pictures only for the frames that need one.

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/sdl_renderer.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/view.h"
#include "hosts/common/game_host.h"
#include "hosts/common/options.h"
#include "hosts/common/window_loop.h"
#include "hosts/desktop/app_choice.h"
#include "hosts/desktop/monkey.h"
#include "hosts/desktop/script.h"

namespace wl::desktop {

class DesktopHost final : public ViewPlatform {
  public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Runs until the frame limit, the end of a headless replay, a quit or the window's close. Returns
    // the process exit code; errors are written to stderr. A trace or a screenshot that could not be
    // written makes the code non-zero: the game plays on, but the run did not give what was asked.
    int run();

    Size openView(const std::string& title) override;
    void setViewTitle(const std::string& title) override;

  private:
    [[nodiscard]] bool start();
    void stepFrame(float dt);
    void drawFrame(const std::vector<std::string>& screenshots);
    bool windowKey(const SDL_Event& e);
    void toggleFullscreen();
    [[nodiscard]] bool ensureTarget();
    void shutdown();
    void writeTraceLine(const std::string& line);

    HostOptions options_;
    bool sdlStarted_ = false;
    std::ofstream traceFile_;
    std::unique_ptr<SdlRenderer> target_;
    std::unique_ptr<GameHost> game_;
    std::optional<ScriptPlayer> script_;
    std::optional<Monkey> monkey_;
    DrawList list_;

    int64_t frame_ = 0;
    bool quit_ = false;
    bool traceFailed_ = false;  // said once on stderr
    bool writeFailed_ = false;  // a trace line or a screenshot was lost
    std::string title_ = "Wavelorn";
    uint32_t statsFrames_ = 0;
    uint64_t statsSince_ = 0;
};

}  // namespace wl::desktop
