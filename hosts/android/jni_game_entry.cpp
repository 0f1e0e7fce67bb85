#include "hosts/android/jni_game_entry.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/backends/sdl_mixer_audio.h"
#include "engine/backends/sdl_renderer.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/letterbox.h"
#include "engine/stage.h"
#include "engine/trace.h"
#include "engine/view.h"
#include "game/app/game_app.h"
#include "game/shell/native_entry.h"
#include "hosts/common/game_host.h"

#ifdef __ANDROID__
#include <SDL.h>

#include "hosts/android/native_window.h"
#endif

namespace wl::jni {

namespace {

EntryOptions& entryOptions() {
    static EntryOptions options;
    return options;
}

// Java's own text in UTF-8. File paths are all this carries; JNI's modified UTF-8 differs from the
// standard form only for U+0000 and characters beyond the Basic Multilingual Plane.
std::string utf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) {
        clearException(env);  // OutOfMemoryError
        return {};
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

// The running game on the phone: the shared host owner, the view's size and the picture's way to the
// surface.
class AndroidGame final : public ViewPlatform {
  public:
    AndroidGame(JNIEnv* env, jclass host, const std::string& assets, const std::string& store) {
        const EntryOptions& options = entryOptions();
        GameHostDesc desc;
        desc.assets = assets;
        desc.store = store;
        desc.clockStartMicros = options.clockStartMicros;
        desc.seed = options.seed;
        desc.traceSink = options.traceSink;
        desc.waitForDecodes = options.headless;
        MixerDesc mixer;
        mixer.driver = options.audioDriver;
        desc.audio = std::make_shared<SdlMixerAudio>(mixer);
        // The host class as the app handed it over, from the app's own class loader: the bridge keeps
        // it for calls from every thread.
        desc.bridge = std::make_shared<JniHostBridge>(env, host);
        host_ = std::make_unique<GameHost>(std::move(desc));
        View::setPlatform(this);
    }

    ~AndroidGame() override {
        // The game and its services go before the surface they draw to.
        host_.reset();
        View::setPlatform(nullptr);
    }

    AndroidGame(const AndroidGame&) = delete;
    AndroidGame& operator=(const AndroidGame&) = delete;

    // The screen's own size: the game sets no design resolution.
    Size openView(const std::string& /*title*/) override { return visible_; }
    void setViewTitle(const std::string& /*title*/) override {}

    void surfaceChanged(JNIEnv* env, jobject surface, int width, int height) {
#ifdef __ANDROID__
        window_.reset();
#else
        (void)env;
        (void)surface;
#endif
        if (width <= 0 || height <= 0) return;  // the surface is gone: nothing is shown until one comes back
        surface_ = {static_cast<float>(width), static_cast<float>(height)};
        if (!launchTried_) {
            // Launched now rather than at create, so the first screen is laid out in the screen's size.
            launchTried_ = true;
            visible_ = surface_;
            host_->stage().setVisibleSize(visible_);
            host_->trace().setMillis(host_->millis());
            launched_ = host_->launch(createGameApp());
        }
        box_ = fitLetterbox(visible_, surface_);
#ifdef __ANDROID__
        window_ = NativeWindow::fromSurface(env, surface, width, height);
#endif
    }

    void frame(int64_t frameNanos) {
        if (!launched_) return;
        // Display time between frames, but never a jump of more than a quarter second after a stall;
        // the first frame (and the first after a pause) is one frame interval.
        float dt = host_->stage().frameInterval();
        if (lastFrameNanos_ >= 0 && frameNanos > lastFrameNanos_) {
            dt = GameHost::frameTime(static_cast<double>(frameNanos - lastFrameNanos_) * 1e-9);
        }
        lastFrameNanos_ = frameNanos;
        GameHost::FrameHooks hooks;
        hooks.draw = [this] { draw(); };
        host_->step(dt, hooks);
    }

    // Surface pixels, origin top left, as Android reports touches; queued for the next frame.
    Vec2 toGame(float x, float y) const {
        return box_.toGame({x, y}, visible_);
    }
    Stage* stage() {
        return launched_ ? &host_->stage() : nullptr;
    }

    void pause() {
        // Between frames: what the hooks write carries the host's time now, as on the desktop.
        host_->trace().setMillis(host_->millis());
        host_->background();
        lastFrameNanos_ = -1;
    }

    void resume() {
        host_->trace().setMillis(host_->millis());
        host_->foreground();
        lastFrameNanos_ = -1;
    }

  private:
    void draw() {
        list_.clear();
        host_->stage().draw(list_);
#ifdef __ANDROID__
        if (!window_) return;
        if (!target_) {
            target_ = SdlRenderer::createOffscreen(static_cast<int>(visible_.width),
                                                   static_cast<int>(visible_.height));
        }
        if (!target_) return;
        target_->render(list_, host_->stage().visibleSize(), {0, 0, 0, 255});
        window_->show(target_->capture(), box_);
#endif
    }

    std::unique_ptr<GameHost> host_;
    bool launchTried_ = false;
    bool launched_ = false;
    Size visible_;  // points: the first surface's size, kept for the life of the game
    Size surface_;  // pixels
    Letterbox box_;
    int64_t lastFrameNanos_ = -1;
    DrawList list_;
#ifdef __ANDROID__
    std::unique_ptr<SdlRenderer> target_;
    std::unique_ptr<NativeWindow> window_;
#endif
};

std::unique_ptr<AndroidGame>& theGame() {
    static std::unique_ptr<AndroidGame> game;
    return game;
}

jboolean JNICALL nativeCreate(JNIEnv* env, jclass /*library*/, jclass host, jstring assetRoot,
                              jstring storePath) {
#ifdef __ANDROID__
    // SDL's audio starts only once the program says its main is ready; the activity is that main.
    SDL_SetMainReady();
#endif
    // A re-created activity makes the game anew: the old one and its services go first.
    theGame().reset();
    theGame() = std::make_unique<AndroidGame>(env, host, utf8(env, assetRoot), utf8(env, storePath));
    return JNI_TRUE;
}

void JNICALL nativeSurfaceChanged(JNIEnv* env, jclass /*library*/, jobject surface, jint width, jint height) {
    if (theGame()) theGame()->surfaceChanged(env, surface, width, height);
}

void JNICALL nativeFrame(JNIEnv* /*env*/, jclass /*library*/, jlong frameTimeNanos) {
    if (theGame()) theGame()->frame(frameTimeNanos);
}

template <void (Stage::*phase)(Vec2)>
void JNICALL nativeTouch(JNIEnv* /*env*/, jclass /*library*/, jfloat x, jfloat y) {
    if (!theGame()) return;
    if (Stage* stage = theGame()->stage()) (stage->*phase)(theGame()->toGame(x, y));
}

void JNICALL nativeBackKey(JNIEnv* /*env*/, jclass /*library*/) {
    if (!theGame()) return;
    if (Stage* stage = theGame()->stage()) stage->keyRelease(Key::Back);
}

void JNICALL nativePause(JNIEnv* /*env*/, jclass /*library*/) {
    if (theGame()) theGame()->pause();
}

void JNICALL nativeResume(JNIEnv* /*env*/, jclass /*library*/) {
    if (theGame()) theGame()->resume();
}

void JNICALL nativeDestroy(JNIEnv* /*env*/, jclass /*library*/) {
    theGame().reset();
}

}  // namespace

bool registerEntry(JNIEnv* env, jclass library) {
    if (env == nullptr || library == nullptr) return false;
    void* const functions[kEntryMethodCount] = {
        reinterpret_cast<void*>(&nativeCreate),
        reinterpret_cast<void*>(&nativeSurfaceChanged),
        reinterpret_cast<void*>(&nativeFrame),
        reinterpret_cast<void*>(&nativeTouch<&Stage::touchDown>),
        reinterpret_cast<void*>(&nativeTouch<&Stage::touchMove>),
        reinterpret_cast<void*>(&nativeTouch<&Stage::touchUp>),
        reinterpret_cast<void*>(&nativeTouch<&Stage::touchCancel>),
        reinterpret_cast<void*>(&nativeBackKey),
        reinterpret_cast<void*>(&nativePause),
        reinterpret_cast<void*>(&nativeResume),
        reinterpret_cast<void*>(&nativeDestroy),
    };
    JNINativeMethod methods[kEntryMethodCount];
    for (size_t i = 0; i < kEntryMethodCount; ++i) {
        methods[i].name = const_cast<char*>(kEntryMethods[i].name);
        methods[i].signature = const_cast<char*>(kEntryMethods[i].signature);
        methods[i].fnPtr = functions[i];
    }
    if (env->RegisterNatives(library, methods, static_cast<jint>(kEntryMethodCount)) != JNI_OK) {
        clearException(env);  // NoSuchMethodError
        return false;
    }
    return true;
}

void setEntryOptions(EntryOptions options) {
    entryOptions() = std::move(options);
}

}  // namespace wl::jni
