/*
 * Frame time passes down a tree of actions and unused time comes back up. An interval turns
 * elapsed seconds into progress for update(), an instant fires and returns its whole dt, and the
 * composites pass on what a finished child returns. start() comes before the first advance(),
 * since it binds the target and clears done_, which every advance() here tests first. The
 * composites test done_ again after advancing a child, because a call-back may have halted them
 * meanwhile.
 */
#include "engine/scene/action.h"

#include <algorithm>

namespace wl {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

// A negative duration counts as zero. perSecond_ is worked out from the clamped duration_, which
// the class declares first, and is 0 for a zero duration so that nothing is divided by zero.
IntervalAction::IntervalAction(float duration)
    : duration_(std::max(0.0f, duration)), perSecond_(duration_ > 0.0f ? 1.0 / duration_ : 0.0) {}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
}

float IntervalAction::advance(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // With a duration of 0.5 and 0.48 elapsed, a dt of 0.05 reaches 0.53: update gets exactly 1
    // and about 0.03 is handed back. A step that ends within the slack but short of the duration
    // makes left negative, hence the clamp to 0.
    if (elapsed_ + kTimeSlack >= duration_) {
        update(1.0f);
        done_ = true;
        double left = elapsed_ - duration_;
        return static_cast<float>(left > 0.0 ? left : 0.0);
    }
    update(static_cast<float>(elapsed_ * perSecond_));
    return 0.0f;
}

float InstantAction::advance(float dt) {
    if (done_) return dt;
    // Set before fire(), so that an advance() made from inside the call-back returns at once
    // instead of firing again.
    done_ = true;
    fire();
    return dt;
}

namespace {
// The parts given, without the empty ones, in the vector they came in.
std::vector<Ref<Action>> withoutEmpty(std::vector<Ref<Action>> parts) {
    parts.erase(std::remove(parts.begin(), parts.end(), nullptr), parts.end());
    return parts;
}
}  // namespace

Sequence::Sequence(std::vector<Ref<Action>> steps) : steps_(withoutEmpty(std::move(steps))) {}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    // Only the first step starts now. Each later one starts when the step before it has finished,
    // so it begins from the node as that step left it.
    if (!steps_.empty()) steps_[0]->start(target);
}

float Sequence::advance(float dt) {
    if (done_) return dt;
    while (current_ < steps_.size()) {
        // Not copied: the steps live as long as the sequence, which its node keeps through the step,
        // and a call-back that stops the whole sequence only halts them.
        Action* step = steps_[current_].get();
        float left = step->advance(dt);
        if (done_) return left;  // stopped from inside a call-back
        if (!step->done()) return 0.0f;
        dt = left;
        if (++current_ < steps_.size()) steps_[current_]->start(target_);
    }
    done_ = true;
    return dt;
}

void Sequence::halt() {
    Action::halt();
    for (auto& s : steps_)
        s->halt();
}

float Sequence::duration() const {
    float total = 0.0f;
    for (const auto& s : steps_)
        total += s->duration();
    return total;
}

Spawn::Spawn(std::vector<Ref<Action>> parts) : parts_(withoutEmpty(std::move(parts))) {}

void Spawn::start(Node* target) {
    Action::start(target);
    for (auto& p : parts_)
        p->start(target);
}

float Spawn::advance(float dt) {
    if (done_) return dt;
    float left = dt;
    bool all = true;
    for (auto& p : parts_) {
        if (p->done()) continue;
        float l = p->advance(dt);
        if (done_) return l;  // stopped from inside a call-back
        if (p->done()) {
            // The part that ran longest has the least time over: with a dt of 0.1, parts leaving
            // 0.07 and 0.02 give 0.02. Parts done in earlier frames were skipped above and have no
            // say.
            left = std::min(left, l);
        } else {
            all = false;
        }
    }
    if (!all) return 0.0f;
    done_ = true;
    return left;
}

void Spawn::halt() {
    Action::halt();
    for (auto& p : parts_)
        p->halt();
}

float Spawn::duration() const {
    float longest = 0.0f;
    for (const auto& p : parts_)
        longest = std::max(longest, p->duration());
    return longest;
}

Repeat::Repeat(Ref<Action> inner, int times) : inner_(std::move(inner)), times_(times) {}

void Repeat::start(Node* target) {
    Action::start(target);
    completed_ = 0;
    // With nothing to run the repeat is done from the start, so advance() hands back the whole dt
    // and never touches a null inner_.
    if (!inner_ || times_ == 0) {
        done_ = true;
        return;
    }
    inner_->start(target);
}

float Repeat::advance(float dt) {
    if (done_) return dt;
    Action* inner = inner_.get();  // owned by the repeat, which outlives this call
    for (;;) {
        float left = inner->advance(dt);
        if (done_) return left;  // stopped from inside a call-back
        if (!inner->done()) return 0.0f;
        ++completed_;
        // Any negative count goes on without end. Otherwise time left over flows into the next
        // round: with an inner duration of 0.1, a dt of 0.25 completes two rounds and takes the
        // third to about 0.05.
        if (times_ >= 0 && completed_ >= times_) {
            done_ = true;
            return left;
        }
        // An inner action that takes no time would spin without end: one round per frame.
        if (times_ < 0 && left >= dt && inner->duration() <= 0.0f) {
            inner->start(target_);
            return 0.0f;
        }
        inner->start(target_);
        dt = left;
    }
}

void Repeat::halt() {
    Action::halt();
    if (inner_) inner_->halt();
}

float Repeat::duration() const {
    if (times_ < 0) return kEndless;
    return inner_ ? inner_->duration() * static_cast<float>(times_) : 0.0f;
}

namespace act {

Ref<Action> sequence(std::vector<Ref<Action>> steps) {
    return makeRef<Sequence>(std::move(steps));
}
Ref<Action> spawn(std::vector<Ref<Action>> parts) {
    return makeRef<Spawn>(std::move(parts));
}
Ref<Action> repeat(Ref<Action> inner, int times) {
    return makeRef<Repeat>(std::move(inner), times);
}
Ref<Action> repeatForever(Ref<Action> inner) {
    return makeRef<Repeat>(std::move(inner), Repeat::kRepeatEndless);
}

}  // namespace act
}  // namespace wl
