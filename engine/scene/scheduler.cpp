/*
 * Turns elapsed frame time into timer firings and keeps a list of such timers for the frame loop.
 * Timer::advance does the arithmetic and reports when a timer is finished; Scheduler::step then
 * cancels it and erases it after the loop. While stepping_ is set, cancelled timers stay in the
 * vector, so a call-back may unschedule any timer, its own included.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

namespace wl {

namespace {
// Guards the catch-up loop of a timer whose interval is far below the frame time.
constexpr int kMaxFiringsPerStep = 100000;
}  // namespace

Timer::Timer(TimerId id, TimerDesc desc, Callback callback)
    : id_(id), desc_(desc), callback_(std::move(callback)) {
    if (desc_.interval < 0.0f) desc_.interval = 0.0f;
}

bool Timer::advance(float dt) {
    if (cancelled_) return false;
    if (desc_.interval <= 0.0f && desc_.delay <= 0.0f) {
        // Every frame.
        ++fired_;
        callback_(dt);
        // The first firing is not counted as a repeat: with repeat 2, fired_ reaches 3 before this
        // ends the timer.
        return !cancelled_ && (desc_.repeat < 0 || fired_ <= desc_.repeat);
    }
    elapsed_ += dt;
    // With an interval of 0.1 and a dt of 0.25 this fires twice and carries 0.05 over to the next
    // call.
    for (int guard = 0; guard < kMaxFiringsPerStep; ++guard) {
        double due = (fired_ == 0 && desc_.delay > 0.0f) ? desc_.delay : desc_.interval;
        // A small slack keeps float frame times from pushing a firing into the next frame.
        if (elapsed_ + 1e-6 < due) break;
        elapsed_ -= due;
        // The slack can let a firing through slightly early, which would leave a tiny negative
        // remainder.
        if (elapsed_ < 0.0) elapsed_ = 0.0;
        ++fired_;
        callback_(static_cast<float>(due));
        if (cancelled_) return false;
        if (desc_.repeat >= 0 && fired_ > desc_.repeat) return false;
        // With a zero interval due is 0 from now on, so without this break the loop would fire
        // until the guard ran out.
        if (desc_.interval <= 0.0f) break;  // after the delay, once per frame
    }
    return true;
}

TimerId Scheduler::everyFrame(Timer::Callback callback) {
    return schedule(std::move(callback), TimerDesc{0.0f, kRepeatForever, 0.0f});
}

TimerId Scheduler::schedule(Timer::Callback callback, const TimerDesc& desc) {
    // Ids start at 1, so kNoTimer never matches a timer.
    TimerId id = ++lastId_;
    timers_.push_back(std::make_unique<Timer>(id, desc, std::move(callback)));
    return id;
}

void Scheduler::unschedule(TimerId id) {
    for (auto& t : timers_) {
        if (t && t->id() == id) t->cancel();
    }
    if (!stepping_) {
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                     [](const auto& t) { return !t || t->cancelled(); }),
                      timers_.end());
    }
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_)
        t->cancel();
    if (!stepping_) timers_.clear();
}

bool Scheduler::scheduled(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [id](const auto& t) { return t->id() == id && !t->cancelled(); });
}

size_t Scheduler::count() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->cancelled(); }));
}

void Scheduler::step(float dt) {
    stepping_ = true;
    size_t n = timers_.size();  // those added meanwhile wait for the next step
    for (size_t i = 0; i < n; ++i) {
        // The reference stays valid if a call-back adds timers: the vector may move its pointers,
        // but not the Timer objects.
        Timer& t = *timers_[i];
        if (!t.advance(dt)) t.cancel();
    }
    stepping_ = false;
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->cancelled(); }),
        timers_.end());
}

}  // namespace wl
