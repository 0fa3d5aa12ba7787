/*
 * Moves each track's clock forward and turns the span it crossed into queued events. `update` goes
 * through `AdvanceTrack`, which lets `Pass` report the keys and completions of the current entry
 * before any queued successor takes over by `Replace` and `Start`; the same two serve
 * `setAnimation`. Entries are shared with the events that name them, so an entry taken off its
 * track lives on until its events are dropped.
 */
#include "engine/skeleton/animation_state.h"

#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

// A step longer than this many loops reports only the last of them; nothing in the game comes close.
constexpr int kMaxLoopsPerStep = 64;

}  // namespace

// With a duration of 2 and a time of 5, a looping entry stands at 1 and any other at 2. A looping
// entry exactly on its end is at 0 again.
float TrackEntry::getAnimationTime() const {
  const float duration = animation_->duration;
  if (time_ <= 0 || duration <= 0) return 0;
  if (!loop_) return std::min(time_, duration);
  return std::fmod(time_, duration);
}

AnimationState::Track* AnimationState::Ensure(int track) {
  if (track < 0 || track >= kMaxTracks) {
    Warn(fmt::format("skeleton track {} is out of range", track));
    return nullptr;
  }
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
  return &tracks_[track];
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, const Animation& animation, bool loop,
                                                      float delay) const {
  auto entry = std::make_shared<TrackEntry>();
  entry->animation_ = &animation;
  entry->track_ = track;
  entry->loop_ = loop;
  entry->delay_ = delay;
  return entry;
}

void AnimationState::Emit(TrackEventType type, const std::shared_ptr<TrackEntry>& entry, std::string name) {
  events_.push_back({type, entry, entry->track_, entry->completions_, std::move(name)});
}

void AnimationState::Start(Track& track, std::shared_ptr<TrackEntry> entry, float time) {
  track.current = std::move(entry);
  track.current->time_ = time;
  track.current->window_open_ = true;
  if (time >= 0) {
    track.current->started_ = true;
    Emit(TrackEventType::kStart, track.current);
  }
}

void AnimationState::Replace(Track& track) {
  // An entry still waiting out its delay reported no start, so it reports no end.
  if (track.current && track.current->started_) Emit(TrackEventType::kEnd, track.current);
  track.current.reset();
}

TrackEntry* AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
  Track* t = Ensure(track);
  if (!t) return nullptr;
  Replace(*t);
  t->queue.clear();
  Start(*t, MakeEntry(track, animation, loop, 0), 0);
  return t->current.get();
}

TrackEntry* AnimationState::addAnimation(int track, const Animation& animation, bool loop, float delay) {
  Track* t = Ensure(track);
  if (!t) return nullptr;
  auto entry = MakeEntry(track, animation, loop, delay);
  if (!t->current) {
    Start(*t, entry, delay > 0 ? -delay : 0);
    return entry.get();
  }
  const TrackEntry& previous = t->queue.empty() ? *t->current : *t->queue.back();
  const float duration = previous.animation_->duration;
  // `start_after_` is on the previous entry's clock, not this one's. A looping entry of 2 s that
  // stands at 3 s gives 2 * ceil(1.5) = 4; one still queued has time 0 and gives its single
  // duration, so it plays one loop.
  if (delay > 0) {
    entry->start_after_ = delay;
  } else if (previous.loop_ && duration > 0 && previous.time_ > 0) {
    // The end of the loop it is in.
    entry->start_after_ = duration * std::max(1.0f, std::ceil(previous.time_ / duration));
  } else {
    entry->start_after_ = duration;
  }
  t->queue.push_back(entry);
  return entry.get();
}

void AnimationState::clearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  Replace(tracks_[track]);
  tracks_[track].queue.clear();
}

void AnimationState::clearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) clearTrack(i);
}

TrackEntry* AnimationState::getCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].current.get();
}

bool AnimationState::IsPlaying() const {
  bool playing = false;
  ForEachPlaying([&playing](const TrackEntry&) { playing = true; });
  return playing;
}

void AnimationState::update(float dt) {
  for (Track& track : tracks_) AdvanceTrack(track, dt);
}

void AnimationState::AdvanceTrack(Track& track, float dt) {
  if (!track.current) return;
  float from = track.current->time_;
  float to = from + dt;
  track.current->time_ = to;
  if (!track.current->started_) {
    if (to < 0) return;
    track.current->started_ = true;
    Emit(TrackEventType::kStart, track.current);
    // The part of the step spent waiting is cut off: from -0.1 with a step of 0.25, the entry
    // passes 0 to 0.15.
    from = 0;
  }
  Pass(track.current, from, to);
  while (!track.queue.empty() && to >= track.queue.front()->start_after_) {
    // The successor takes over, with what is left of this step.
    const float carry = std::min(to - track.queue.front()->start_after_, to - from);
    auto next = std::move(track.queue.front());
    track.queue.pop_front();
    Replace(track);
    Start(track, std::move(next), carry);
    from = 0;
    to = carry;
    Pass(track.current, from, to);
  }
}

void AnimationState::Pass(const std::shared_ptr<TrackEntry>& entry, float from, float to) {
  const Animation& animation = *entry->animation_;
  const float duration = animation.duration;
  // Windows leave out their lower end so that a key on the border of two steps fires once; the
  // first window after a start includes it, or a key at 0 would be lost.
  bool open = std::exchange(entry->window_open_, false);
  auto fire_keys = [&](float lo, float hi, bool include_lo) {
    for (const EventKey& key : animation.events) {
      if ((key.time > lo || (include_lo && key.time == lo)) && key.time <= hi) {
        Emit(TrackEventType::kEvent, entry, key.name);
      }
    }
  };
  if (duration <= 0) {
    if (entry->completions_ == 0) {
      fire_keys(0, 0, true);
      ++entry->completions_;
      Emit(TrackEventType::kComplete, entry);
    }
    return;
  }
  if (!entry->loop_) {
    if (from <= duration) fire_keys(from, std::min(to, duration), open);
    if (entry->completions_ == 0 && to >= duration) {
      ++entry->completions_;
      Emit(TrackEventType::kComplete, entry);
    }
    return;
  }
  const int first = static_cast<int>(std::floor(from / duration));
  const int last = std::min(static_cast<int>(std::floor(to / duration)), first + kMaxLoopsPerStep);
  for (int k = first; k <= last; ++k) {
    const float base = static_cast<float>(k) * duration;
    // For a duration of 1 and a step from 0.8 to 2.3 the windows are 0.8 to 1, 0 to 1 and 0 to
    // 0.3, with completions after the first two. A step that ends right on a boundary still enters
    // the next loop and fires its key at 0, and the next step then leaves that key out.
    fire_keys(std::max(from, base) - base, std::min(to, base + duration) - base, open || k > first);
    const float boundary = base + duration;
    if (from < boundary && boundary <= to) {
      entry->completions_ = k + 1;
      Emit(TrackEventType::kComplete, entry);
    }
  }
}

}  // namespace engine
