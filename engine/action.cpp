/*
 * Runs actions over time by passing on unspent seconds: advance returns the part of dt left over,
 * which a sequence or repeat hands to whatever comes next. Containers step their children through
 * ActionStep::advance and check done_ again afterwards, since a call-back may stop them midway.
 * Call start before advance, as it sets the target and clears done_.
 */
#include "engine/action.h"

#include <algorithm>

#include "engine/action_step.h"

namespace wl {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

// A negative duration becomes zero, and a zero duration gets a rate of 0 instead of a division by
// zero.
IntervalAction::IntervalAction(float duration)
    : duration_(std::max(0.0f, duration)), perSecond_(duration_ > 0.0f ? 1.0 / duration_ : 0.0) {}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
}

float IntervalAction::advance(float dt) {
    return advanceWith(dt, [this](float t) { update(t); });
}

float InstantAction::advance(float dt) {
    if (done_) return dt;
    // Set before fire(), so a call-back that advances this action again returns at once rather
    // than firing twice.
    done_ = true;
    fire();
    return dt;
}

Sequence::Sequence(std::vector<Ref<Action>> steps) {
    for (auto& s : steps) {
        if (s) steps_.push_back(std::move(s));
    }
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    if (!steps_.empty()) steps_[0]->start(target);
}

float Sequence::advance(float dt) {
    if (done_) return dt;
    while (current_ < steps_.size()) {
        Ref<Action> step = steps_[current_];  // a call-back may stop the whole sequence
        float left = ActionStep::advance(step.get(), dt);
        if (done_) return left;  // stopped from inside a call-back
        if (!step->done()) return 0.0f;
        // With steps of 0.3 s and 0.5 s and a dt of 0.4, the first leaves 0.1, which the second
        // receives in this same call.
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

Spawn::Spawn(std::vector<Ref<Action>> parts) {
    for (auto& p : parts) {
        if (p) parts_.push_back(std::move(p));
    }
}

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
        float l = ActionStep::advance(p.get(), dt);
        if (done_) return l;  // stopped from inside a call-back
        if (p->done()) {
            // The part that ends last decides the leftover: leftovers of 0.3 and 0.1 give 0.1.
            // Without parts, dt comes back whole.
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

Repeat::Repeat(Ref<Action> inner, int times) : inner_(std::move(inner)), times_(times) {
    ActionStep::markRepeat(*this);
}

void Repeat::start(Node* target) {
    Action::start(target);
    completed_ = 0;
    // Finishing here also protects advanceRepeat, which uses the inner action without a null check
    // once done_ is false.
    if (!inner_ || times_ == 0) {
        done_ = true;
        return;
    }
    inner_->start(target);
}

float Repeat::advance(float dt) {
    return ActionStep::advanceRepeat(*this, dt);
}

void Repeat::halt() {
    Action::halt();
    if (inner_) inner_->halt();
}

float Repeat::duration() const {
    // A negative count means endless, so multiplying by it would give a meaningless length.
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
