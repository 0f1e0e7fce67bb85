#pragma once
// Which motions a skeleton plays: numbered tracks, each with a current motion and a queue of motions
// that follow it. Tracks are applied in number order, so a higher track overrides what it keys.
//
// A queued motion starts when the one before it has ended, plus its delay: a one-shot motion ends at
// its length, a looping one at the end of the loop it is in when the queued motion becomes next.
// Until then the one before goes on (a loop keeps looping, a one-shot holds its last pose). Time
// left over in a frame carries into the motion that starts, so long frames keep the timing exact.

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/animation/skeleton_pose.h"

namespace wl {

class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Plays the motion on the track from its start, dropping what the track played and queued.
    // False, with the track left as it was, when the skeleton has no motion of that name.
    bool setAnimation(int track, std::string_view name, bool loop);
    // Appends the motion to the track's queue (delay in seconds, see above). On an empty track it
    // starts after the delay. False, with the track unchanged, for an unknown name.
    bool queueAnimation(int track, std::string_view name, bool loop, float delay);
    void clearTrack(int track);

    void update(float dt);
    // Rest pose, then every track's motion at its time, then world transforms.
    void apply(SkeletonPose& pose) const;

    // Name of the motion a track plays now, empty when none.
    std::string_view current(int track) const;
    // Seconds since the track's current motion started.
    double trackTime(int track) const;

  private:
    struct Entry {
        int motion = -1;  // -1: nothing (an empty track waiting for its first queued motion)
        bool loop = false;
        float delay = 0.0f;
        double time = 0.0;  // seconds since it started
    };
    struct Track {
        Entry current;
        std::deque<Entry> queued;
        double nextAt = 0.0;  // current's time at which the first queued entry starts
    };

    Track* track(int index, bool create);
    const Track* track(int index) const;
    void scheduleNext(Track& t, bool fromNow) const;
    float length(const Entry& e) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
};

}  // namespace wl
