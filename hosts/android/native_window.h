#pragma once
// The phone's surface as a window buffer the game's picture is copied into (Android only). The game
// is drawn by the engine's software renderer at its own size and shown letterboxed in the surface.

#include <jni.h>

#include <memory>

#include "engine/image.h"
#include "engine/letterbox.h"

struct ANativeWindow;

namespace wl::jni {

class NativeWindow {
  public:
    // The window behind a android.view.Surface, its buffers set to the surface's pixel size in
    // RGBA. Null when the surface is null or has no window.
    static std::unique_ptr<NativeWindow> fromSurface(JNIEnv* env, jobject surface, int width, int height);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // Copies the frame into the next buffer and posts it. Nothing happens when the buffer cannot be had.
    void show(const Image& frame, const Letterbox& box);

  private:
    explicit NativeWindow(ANativeWindow* window) : window_(window) {}
    ANativeWindow* window_;  // owned: one reference, released with this object
};

}  // namespace wl::jni
