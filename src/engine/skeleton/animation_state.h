// The timing of a skeleton's animations: tracks, each with a current animation and a queue, and what happens as time
// passes (starts, completions, ends and keyed events).
//
// Rules:
// - `setAnimation` replaces the track's animation at once and drops its queue. `addAnimation` queues one: its delay
//   counts from the start of the entry before it; a delay of 0 or less means when that entry ends (the end of its
//   current loop, for a looping one). On an empty track the entry starts after its delay.
// - An entry that takes over carries the time left over in that step, so queued animations do not drift; it never
//   carries more than one step, so an animation queued long after the last one ended starts at its beginning.
// - Start is reported when an entry becomes current; complete each time it reaches its end (every loop of a looping
//   one, once for the rest); end only when it is replaced, by a set, a queued successor or a clear. A finished
//   animation that does not loop stays current and holds its last pose.
// - An animation that lasts 0 s completes once, on its first step.
// - Nothing is called from here: what happened is queued, and the node hands it to its listeners after the step.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

// One animation on a track. The node hands out plain pointers: one stays valid while its entry is current or queued,
// and until the step after it is replaced or cleared.
class TrackEntry final {
 public:
  const Animation& getAnimation() const { return *animation_; }
  const std::string& getAnimationName() const { return animation_->name; }
  int getTrackIndex() const { return track_; }
  bool getLoop() const { return loop_; }
  float getDelay() const { return delay_; }
  // Seconds since it started; negative while a delayed entry on an empty track waits.
  float getTrackTime() const { return time_; }
  // Where in the animation it stands: wrapped for a looping entry, held at the end for the others.
  float getAnimationTime() const;
  // Whether it has reached its end at least once.
  bool isComplete() const { return completions_ > 0; }
  int getCompletions() const { return completions_; }

 private:
  friend class AnimationState;

  const Animation* animation_ = nullptr;
  int track_ = 0;
  bool loop_ = false;
  float delay_ = 0;
  float start_after_ = 0;  // in the previous entry's time: when this one takes over
  float time_ = 0;
  bool started_ = false;
  bool window_open_ = true;  // the next key window includes its lower end
  int completions_ = 0;
};

enum class TrackEventType { kStart, kComplete, kEnd, kEvent };

struct TrackEvent {
  TrackEventType type;
  std::shared_ptr<TrackEntry> entry;
  int track = 0;
  int loop_count = 0;  // completions so far, for kComplete
  std::string name;    // the keyed event's name, for kEvent
};

class AnimationState final {
 public:
  // Tracks beyond this are refused; the game uses two.
  static constexpr int kMaxTracks = 8;

  TrackEntry* setAnimation(int track, const Animation& animation, bool loop);
  TrackEntry* addAnimation(int track, const Animation& animation, bool loop, float delay);
  void clearTrack(int track);
  void clearTracks();
  TrackEntry* getCurrent(int track) const;

  // Advances every track by `dt` seconds.
  void update(float dt);
  // What happened since the last call, in order.
  std::vector<TrackEvent> TakeEvents() { return std::exchange(events_, {}); }

  // Calls `pose(entry)` for every current entry that has started, lowest track first.
  template <class Pose>
  void ForEachPlaying(Pose&& pose) const {
    for (const Track& track : tracks_) {
      if (track.current && track.current->started_) pose(*track.current);
    }
  }
  bool IsPlaying() const;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
  };

  Track* Ensure(int track);
  std::shared_ptr<TrackEntry> MakeEntry(int track, const Animation& animation, bool loop, float delay) const;
  void Start(Track& track, std::shared_ptr<TrackEntry> entry, float time);
  void Replace(Track& track);
  void AdvanceTrack(Track& track, float dt);
  // Reports the keys and completions that the entry passes going from `from` to `to`.
  void Pass(const std::shared_ptr<TrackEntry>& entry, float from, float to);
  void Emit(TrackEventType type, const std::shared_ptr<TrackEntry>& entry, std::string name = {});

  std::vector<Track> tracks_;
  std::vector<TrackEvent> events_;
};

}  // namespace engine
