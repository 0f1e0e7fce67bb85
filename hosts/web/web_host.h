#pragma once
// The browser host: the game in a canvas, on the browser's animation frames. The page (index.html and
// page.js) feeds it touches in page pixels, the back key, whether the game is in sight and the page's
// size; the host takes the game's visible size from the size the page says it will play at and
// letterboxes the canvas into whatever shape the page takes. It tells the page whether the screen
// showing takes the back key, so the browser's own back can leave the page from the main menu. There
// are no threads: the loaders work in slices of the frame loop.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/sdl_renderer.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/view.h"
#include "engine/system/letterbox.h"
#include "hosts/common/game_host.h"
#include "hosts/common/options.h"

namespace wl::web {

struct WebHostDesc {
    HostOptions options;        // seed, clock and presets from the page's address
    bool trace = false;         // every trace line goes to the page's window.wavelornTrace
    Size page{800.0f, 480.0f};  // the page's size at start, CSS pixels
    float density = 1.0f;       // device pixels per CSS pixel
    // The size the game will play at, CSS pixels (on a phone the screen's, which full screen gives);
    // unset: the page's. Either way its longer side goes across: the game is landscape.
    std::optional<Size> play;
    // The browser's preferred languages, best first (navigator.languages).
    std::vector<std::string> languages;
};

class WebHost final : public ViewPlatform {
  public:
    explicit WebHost(WebHostDesc desc);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Starts SDL and the game; false (and a line on the console) when it cannot.
    [[nodiscard]] bool start();
    // One animation frame; now: the page's clock, milliseconds.
    void frame(double nowMillis);

    // The page's events. Touch phases: 0 down, 1 move, 2 up, 3 cancel; x, y: page pixels, origin top
    // left; id: the pointer, so only the first finger down drives the game's single touch.
    void touch(int phase, float x, float y, int id);
    void back();
    void visible(bool shown);
    void resize(Size page);
    // A copy of the store to lasting storage has answered (the page numbers them).
    void storeCopied(int copy, bool ok);

    bool ended() const { return ended_; }
    double seconds() const { return game_ ? game_->seconds() : 0.0; }
    // The last frame's work (input, step, drawing), milliseconds of the page's clock (the benchmark).
    double lastFrameMillis() const { return lastFrameWork_; }
    // For the browser tests (the page offers it only with trace=1): every visible node of the running
    // screen with a tag or a name, {"tag","name","parent" (its parent's tag),"x","y" (its position),
    // "w","h" (its box)}, in game points, origin bottom left, and the game's size, as one JSON text.
    std::string nodesJson() const;

    Size openView(const std::string& title) override;
    void setViewTitle(const std::string& title) override;

  private:
    void draw();
    void placeCanvas();
    void showLanguage();

    WebHostDesc desc_;
    bool sdlStarted_ = false;
    Size gameSize_;  // the game's visible size, points
    Letterbox box_;
    std::unique_ptr<GameHost> game_;
    std::unique_ptr<SdlRenderer> target_;
    DrawList list_;
    std::optional<double> lastFrame_;  // milliseconds
    double lastFrameWork_ = 0.0;       // milliseconds
    int pointer_ = -1;                 // the pointer that drives the single touch
    std::optional<bool> backTaken_;    // as last told to the page
    bool ended_ = false;
    std::string language_;  // the language the page's document says it is in
};

}  // namespace wl::web
