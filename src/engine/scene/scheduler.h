// Runs per-step updates and timed callbacks.
//
// Each step runs every per-step update, in the order they were scheduled, and then every timer, in the order they
// were scheduled. What is scheduled during a step starts with the next one; what is unscheduled during a step does not
// run again, even later in the same step. A timer gets the time since it last fired, and may unschedule itself.
// Timers of a paused target keep their place and their elapsed time. Time is summed exactly enough that a one-second
// timer fires every sixtieth step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

class Scheduler final {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = 0xffffffffu - 1;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // `update` runs once a step with the step's length. A target has at most one.
  void ScheduleUpdate(Ref* target, Callback update);
  void UnscheduleUpdate(Ref* target);

  // Fires `repeat` + 1 times (kRepeatForever: until unscheduled), the first time once `delay` has passed and then
  // every `interval` (0: every step). Scheduling a (target, key) again only changes its timing.
  void Schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned repeat, float delay);
  void Unschedule(Ref* target, const std::string& key);
  bool IsScheduled(const Ref* target, const std::string& key) const;
  // Drops the target's update and timers.
  void UnscheduleAll(Ref* target);

  void PauseTarget(Ref* target);
  void ResumeTarget(Ref* target);
  bool IsTargetPaused(const Ref* target) const;

  void Update(float dt);

 private:
  struct Entry {
    Ref* target = nullptr;
    std::string key;  // empty for the per-step update
    Callback callback;
    float interval = 0;
    unsigned repeat = 0;
    float delay = 0;
    double elapsed = 0;
    unsigned fired = 0;
    bool alive = true;
  };
  Entry* Find(const Ref* target, const std::string& key, bool update) const;
  void Run(Entry& entry, float dt);

  std::vector<std::shared_ptr<Entry>> updates_;
  std::vector<std::shared_ptr<Entry>> timers_;
  std::unordered_map<const Ref*, bool> paused_;
};

}  // namespace engine
