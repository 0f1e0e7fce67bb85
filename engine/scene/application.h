#pragma once
// The application base: the one object the platform calls at launch and when the game goes to the
// background and comes back. The host creates and owns it (there is no registry of applications:
// whoever needs it is handed it), calls contextAttributes() first (before any view exists), then
// launchFinished(), and the other two hooks as the window is minimised and restored.
// All hooks run on the main thread.

namespace wl {

class Application {
  public:
    Application() = default;
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the view and runs the first scene. False gives up the launch (the host then ends).
    virtual bool launchFinished() = 0;
    // The game went out of sight; the usual answer is stopping the frame loop.
    virtual void enteredBackground() {}
    // The game is about to be seen again; the usual answer is restarting the frame loop.
    virtual void enteringForeground() {}
    // Asks for the graphics context's attributes (the stage's setContextAttributes). Called before the
    // view opens.
    virtual void contextAttributes() {}
    // Whether the screen now showing takes the back key. Where the platform has a back of its own
    // (browser history, a phone's system back), the host lets that act when this is false.
    virtual bool handlesBack() const { return true; }

    // The game wants to close; the host ends its loop after the current frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    bool quitRequested_ = false;
};

}  // namespace wl
