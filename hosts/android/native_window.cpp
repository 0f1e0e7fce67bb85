/*
 * Wraps an Android surface as a window whose buffers the CPU can write. fromSurface() takes the
 * window reference and fixes the buffer format, show() locks a buffer, copies the picture in and
 * posts it, and the destructor gives the reference back.
 */
#include "hosts/android/native_window.h"

#include <SDL.h>
#include <android/native_window.h>
#include <android/native_window_jni.h>

#include "hosts/android/frame_blit.h"

namespace wl::jni {

std::unique_ptr<NativeWindow> NativeWindow::fromSurface(JNIEnv* env, jobject surface, int width, int height) {
    if (env == nullptr || surface == nullptr) return nullptr;
    ANativeWindow* window = ANativeWindow_fromSurface(env, surface);
    if (window == nullptr) return nullptr;
    // Owned before the geometry call, so the early return on failure releases the reference too.
    std::unique_ptr<NativeWindow> out(new NativeWindow(window));
    // Bytes r, g, b, a, as the engine's pictures hold them.
    if (ANativeWindow_setBuffersGeometry(window, width, height, WINDOW_FORMAT_RGBA_8888) != 0) return nullptr;
    return out;
}

NativeWindow::~NativeWindow() {
    ANativeWindow_release(window_);
}

void NativeWindow::show(const Image& frame, const Letterbox& box) {
    ANativeWindow_Buffer buffer;
    if (ANativeWindow_lock(window_, &buffer, nullptr) != 0) return;
    PixelRows target;
    target.bytes = static_cast<uint8_t*>(buffer.bits);
    target.width = buffer.width;
    target.height = buffer.height;
    // A row can be longer than its visible width: a stride of 1088 pixels for a width of 1080
    // gives 4352 bytes. SDL's pitch below is already in bytes.
    target.stride = buffer.stride * 4;  // the buffer's stride is in pixels
    PixelRows source;
    if (SDL_Surface* pixels = frame.surface()) {
        source.bytes = static_cast<uint8_t*>(pixels->pixels);
        source.width = pixels->w;
        source.height = pixels->h;
        source.stride = pixels->pitch;
    }
    blitLetterboxed(source, target, box);
    // Reached even when the frame has no surface, since a locked buffer has to be posted before
    // the next lock can succeed.
    ANativeWindow_unlockAndPost(window_);
}

}  // namespace wl::jni
