#pragma once
// Timed call-backs. A Timer fires every `interval` seconds: first after `delay` when that is positive,
// else after one interval; then `repeat` more times (kRepeatForever: without end). An interval of 0
// fires once every frame. A long frame fires a timer as many times as intervals it spans.
//
// Node timers live on their node (Node::schedule) and run only while the node is in a running scene.
// The Scheduler holds call-backs of objects that are not nodes (a loader polling its worker); the stage
// runs them every frame while the frame loop runs, after the nodes' updates and timers.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace wl {

using TimerId = uint64_t;
constexpr TimerId kNoTimer = 0;
constexpr int kRepeatForever = -1;

struct TimerDesc {
    float interval = 0.0f;        // seconds between firings; 0 = every frame
    int repeat = kRepeatForever;  // firings after the first; 0 = fire once
    float delay = 0.0f;           // seconds before the first firing; 0 = one interval
};

// The firing arithmetic shared by node timers and the scheduler.
class Timer {
  public:
    using Callback = std::function<void(float)>;  // argument: seconds since the previous firing

    Timer(TimerId id, TimerDesc desc, Callback callback);

    // Advances by dt seconds and fires as often as due. Returns false once the timer has finished
    // (or was cancelled from its own call-back).
    bool advance(float dt);
    void cancel() { cancelled_ = true; }

    TimerId id() const { return id_; }
    bool cancelled() const { return cancelled_; }

  private:
    TimerId id_;
    TimerDesc desc_;
    Callback callback_;
    double elapsed_ = 0.0;  // since the last firing (or the start)
    int fired_ = 0;
    bool cancelled_ = false;
};

class Scheduler {
  public:
    // Every frame, with the frame's dt.
    TimerId everyFrame(Timer::Callback callback);
    TimerId schedule(Timer::Callback callback, const TimerDesc& desc);
    void unschedule(TimerId id);
    void unscheduleAll();
    bool scheduled(TimerId id) const;
    size_t count() const;

    // Runs the due call-backs, in the order they were scheduled. Call-backs scheduled during this
    // call start in the next one.
    void step(float dt);

  private:
    std::vector<std::unique_ptr<Timer>> timers_;  // stable while call-backs add more
    TimerId lastId_ = kNoTimer;                   // ids are this scheduler's own, never reused
    bool stepping_ = false;
};

}  // namespace wl
