/*
 * Keeps a clock for each track and turns those clocks into a pose. Setting or queueing a motion
 * resolves its name to an index at once, and only the front of a queue has a computed start time.
 * Updating moves the clocks and starts queued motions that are due, while applying reads the
 * tracks without changing them.
 */
#include "engine/animation/skeleton_animation.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {
// Tracks are few (the game uses track 0); a bound keeps a wild index from allocating memory.
constexpr int kMaxTracks = 16;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track* AnimationState::track(int index, bool create) {
    if (index < 0 || index >= kMaxTracks) return nullptr;
    auto i = static_cast<size_t>(index);
    if (i >= tracks_.size()) {
        if (!create) return nullptr;
        // Asking for track 3 first also creates 0 to 2, which hold no motion and are skipped when
        // applying. Growth can move the tracks, so a pointer from an earlier call must not be
        // kept.
        tracks_.resize(i + 1);
    }
    return &tracks_[i];
}

const AnimationState::Track* AnimationState::track(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return nullptr;
    return &tracks_[static_cast<size_t>(index)];
}

float AnimationState::length(const Entry& e) const {
    if (!data_ || e.motion < 0) return 0.0f;
    return data_->motions()[static_cast<size_t>(e.motion)].length;
}

void AnimationState::scheduleNext(Track& t, bool fromNow) const {
    if (t.queued.empty()) return;
    const Entry& cur = t.current;
    double len = length(cur);
    double end = len;
    if (cur.motion >= 0 && cur.loop) {
        // A loop of length 2 at time 5 is in its third round, so it ends at (2 + 1) * 2 = 6. A
        // loop without length counts as ended now, which avoids dividing by zero.
        end = len > 0.0 ? (std::floor(cur.time / len) + 1.0) * len : cur.time;
    }
    // Queued behind a one-shot that has already ended (or an empty track), the delay counts from
    // now. Within a chain, the end is exact, so leftover frame time is carried over.
    if (fromNow) end = std::max(end, cur.time);
    // Measured on the current motion's clock, so it has to be worked out anew whenever current
    // changes.
    t.nextAt = end + static_cast<double>(t.queued.front().delay);
}

bool AnimationState::setAnimation(int index, std::string_view name, bool loop) {
    if (!data_) return false;
    int motion = data_->findMotion(name);
    if (motion < 0) return false;
    Track* t = track(index, true);
    if (!t) return false;
    t->current = Entry{motion, loop, 0.0f, 0.0};
    t->queued.clear();
    return true;
}

bool AnimationState::queueAnimation(int index, std::string_view name, bool loop, float delay) {
    if (!data_) return false;
    int motion = data_->findMotion(name);
    if (motion < 0) return false;
    Track* t = track(index, true);
    if (!t) return false;
    if (!std::isfinite(delay)) delay = 0.0f;
    t->queued.push_back(Entry{motion, loop, std::max(0.0f, delay), 0.0});
    // Later entries wait unscheduled, since their start depends on a motion that has not begun;
    // update schedules each as it reaches the front.
    if (t->queued.size() == 1) scheduleNext(*t, true);
    return true;
}

void AnimationState::clearTrack(int index) {
    Track* t = track(index, false);
    if (t) *t = Track{};
}

void AnimationState::update(float dt) {
    // Written this way round so that NaN is turned away too.
    if (!(dt > 0.0f)) return;
    for (Track& t : tracks_) {
        t.current.time += dt;
        // One long step may pass through several motions. With one-shots of 1 and 0.5 seconds, no
        // delays and a step of 1.75, the second starts with 0.75 and the third with 0.25. Each
        // pass removes an entry, so the loop ends.
        while (!t.queued.empty() && t.current.time >= t.nextAt) {
            double leftover = t.current.time - t.nextAt;
            t.current = t.queued.front();
            t.current.time = leftover;
            t.queued.pop_front();
            scheduleNext(t, false);
        }
    }
}

void AnimationState::apply(SkeletonPose& pose) const {
    // Starting from rest keeps values of an earlier motion from lingering where the present ones
    // key nothing.
    pose.setToRest();
    if (data_) {
        for (const Track& t : tracks_) {
            if (t.current.motion < 0) continue;
            const MotionData& m = data_->motions()[static_cast<size_t>(t.current.motion)];
            // Only this copy is wrapped or capped; the track's clock runs on, as scheduling needs
            // the full time. At time 5 a motion of length 2 shows 1 when looping and 2 when not.
            double time = t.current.time;
            if (m.length <= 0.0f)
                time = 0.0;
            else if (t.current.loop)
                time = std::fmod(time, static_cast<double>(m.length));
            else
                time = std::min(time, static_cast<double>(m.length));
            pose.applyMotion(m, static_cast<float>(time));
        }
    }
    pose.updateWorld();
}

std::string_view AnimationState::current(int index) const {
    const Track* t = track(index);
    if (!t || !data_ || t->current.motion < 0) return {};
    return data_->motions()[static_cast<size_t>(t->current.motion)].name;
}

double AnimationState::trackTime(int index) const {
    const Track* t = track(index);
    return t ? t->current.time : 0.0;
}

}  // namespace wl
