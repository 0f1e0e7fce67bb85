// The browser's way into the game: the page passes its address's options as arguments and its size;
// the frame loop then runs on the browser's animation frames, and the page's events arrive through
// the functions below.
#include <emscripten.h>
#include <emscripten/heap.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hosts/web/web_host.h"

namespace {

std::unique_ptr<wl::web::WebHost>& host() {
    static std::unique_ptr<wl::web::WebHost> instance;
    return instance;
}

void frame() {
    if (host()) host()->frame(emscripten_get_now());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void wavelornTouch(int phase, float x, float y, int id) {
    if (host()) host()->touch(phase, x, y, id);
}

EMSCRIPTEN_KEEPALIVE void wavelornStoreCopied(int copy, int ok) {
    if (host()) host()->storeCopied(copy, ok != 0);
}

EMSCRIPTEN_KEEPALIVE void wavelornBack() {
    if (host()) host()->back();
}

EMSCRIPTEN_KEEPALIVE void wavelornVisible(int shown) {
    if (host()) host()->visible(shown != 0);
}

EMSCRIPTEN_KEEPALIVE void wavelornResize(float width, float height) {
    if (host()) host()->resize({width, height});
}

// Host time in seconds: it stands still while the frame loop does (the browser tests read it).
EMSCRIPTEN_KEEPALIVE double wavelornSeconds() {
    return host() ? host()->seconds() : 0.0;
}

// For the browser benchmark: the last frame's work in milliseconds, and the WebAssembly heap's size
// in bytes (it only grows, so it is its peak).
EMSCRIPTEN_KEEPALIVE double wavelornFrameMillis() {
    return host() ? host()->lastFrameMillis() : 0.0;
}

EMSCRIPTEN_KEEPALIVE double wavelornHeapBytes() {
    return static_cast<double>(emscripten_get_heap_size());
}

// The running screen's nodes for the browser tests; the text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* wavelornNodes() {
    static std::string text;
    text = host() ? host()->nodesJson() : "{}";
    return text.c_str();
}

}  // extern "C"

// Arguments: --trace (keep every trace line in the page), --page WIDTHxHEIGHT@DENSITY (the page now),
// --play WIDTHxHEIGHT (the size the game will play at), --languages LIST (navigator.languages), then
// the desktop host's --seed, --clock, --set and --lang.
int main(int argc, char** argv) {
    wl::web::WebHostDesc desc;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--trace") {
            desc.trace = true;
        } else if (a == "--languages" && i + 1 < argc) {
            // The browser's preferred languages, comma-separated, best first.
            std::string list = argv[++i];
            for (size_t from = 0; from <= list.size();) {
                size_t comma = list.find(',', from);
                if (comma == std::string::npos) comma = list.size();
                if (comma > from) desc.languages.push_back(list.substr(from, comma - from));
                from = comma + 1;
            }
        } else if (a == "--page" && i + 1 < argc) {
            float w = 0, h = 0, density = 1;
            if (std::sscanf(argv[++i], "%fx%f@%f", &w, &h, &density) == 3 && w > 0 && h > 0 && density > 0) {
                desc.page = {w, h};
                desc.density = density;
            }
        } else if (a == "--play" && i + 1 < argc) {
            float w = 0, h = 0;
            if (std::sscanf(argv[++i], "%fx%f", &w, &h) == 2 && w > 0 && h > 0) desc.play = wl::Size{w, h};
        } else {
            rest.push_back(a);
        }
    }
    std::string error;
    auto options = wl::parseOptions(rest, error);
    if (!options) {
        // A mistyped address still plays, with the options it could read dropped.
        std::fprintf(stderr, "wavelorn: %s\n", error.c_str());
    } else {
        desc.options = std::move(*options);
    }
    host() = std::make_unique<wl::web::WebHost>(std::move(desc));
    if (!host()->start()) {
        EM_ASM({ wavelornPage.failed(); });
        return 1;
    }
    // The loop first: the page may hold it at once (a phone held upright shows the turn picture).
    emscripten_set_main_loop(frame, 0, 0);
    EM_ASM({ wavelornPage.started(); });
    return 0;
}
