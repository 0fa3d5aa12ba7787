/*
 * Keeps per-step updates and timers as shared entries in two lists, and walks both by index in
 * `Update`. Unscheduling only clears an entry's `alive` flag; the erasing waits until both walks
 * are over, so indices hold while callbacks schedule and unschedule. Pausing is kept apart from
 * the entries, in a map of targets checked just before each call.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/base/ref.h"

namespace engine {
namespace {

// A timer within this many seconds of its time fires: sixty float steps do not quite make a second.
constexpr double kTolerance = 1e-5;

// Keeps the target alive while its callback runs, so that a callback may remove its own node.
class Guard final {
 public:
  explicit Guard(Ref* target) : target_(target) {
    if (target_) target_->retain();
  }
  ~Guard() {
    if (target_) target_->release();
  }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  Ref* target_;
};

}  // namespace

// Dead entries are skipped, so scheduling again after unscheduling in the same step makes a fresh
// entry instead of reviving the old one. The key is ignored for updates.
Scheduler::Entry* Scheduler::Find(const Ref* target, const std::string& key, bool update) const {
  const auto& list = update ? updates_ : timers_;
  for (const auto& entry : list) {
    if (entry->alive && entry->target == target && (update || entry->key == key)) return entry.get();
  }
  return nullptr;
}

void Scheduler::ScheduleUpdate(Ref* target, Callback update) {
  if (Entry* entry = Find(target, {}, true)) {
    entry->callback = std::move(update);
    return;
  }
  auto entry = std::make_shared<Entry>();
  entry->target = target;
  entry->callback = std::move(update);
  entry->repeat = kRepeatForever;
  updates_.push_back(std::move(entry));
}

void Scheduler::UnscheduleUpdate(Ref* target) {
  if (Entry* entry = Find(target, {}, true)) entry->alive = false;
}

void Scheduler::Schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay) {
  Entry* entry = Find(target, key, false);
  if (!entry) {
    auto fresh = std::make_shared<Entry>();
    fresh->target = target;
    fresh->key = key;
    entry = fresh.get();
    timers_.push_back(std::move(fresh));
  }
  // An entry found above keeps its elapsed time and firing count. With no delay and 0.4 s gone,
  // changing the interval from 1 to 0.5 makes it due 0.1 s later.
  entry->callback = std::move(callback);
  entry->interval = std::max(0.0f, interval);
  entry->repeat = repeat;
  entry->delay = std::max(0.0f, delay);
}

void Scheduler::Unschedule(Ref* target, const std::string& key) {
  if (Entry* entry = Find(target, key, false)) entry->alive = false;
}

bool Scheduler::IsScheduled(const Ref* target, const std::string& key) const {
  return Find(target, key, false) != nullptr;
}

void Scheduler::UnscheduleAll(Ref* target) {
  for (auto* list : {&updates_, &timers_}) {
    for (auto& entry : *list) {
      if (entry->target == target) entry->alive = false;
    }
  }
  // The paused state is keyed by address, so leaving it would pause a later object that reuses the
  // address.
  paused_.erase(target);
}

void Scheduler::PauseTarget(Ref* target) { paused_[target] = true; }

void Scheduler::ResumeTarget(Ref* target) { paused_.erase(target); }

bool Scheduler::IsTargetPaused(const Ref* target) const { return paused_.contains(target); }

void Scheduler::Run(Entry& entry, float dt) {
  if (!entry.alive || IsTargetPaused(entry.target)) return;
  entry.elapsed += dt;
  // Only the first firing looks at the delay: delay 0.5 and interval 2 fire at about 0.5 s and 2.5
  // s, delay 0 and interval 2 at about 2 s and 4 s.
  const float due = entry.fired == 0 ? entry.delay + (entry.delay > 0 ? 0 : entry.interval) : entry.interval;
  if (entry.elapsed + kTolerance < due) return;
  const auto elapsed = static_cast<float>(entry.elapsed);
  entry.elapsed = 0;
  // With `repeat` 2, `fired` is 0, 1 and 2 before the three calls, and the third is the last.
  const bool last = entry.repeat != kRepeatForever && entry.fired >= entry.repeat;
  ++entry.fired;
  // Cleared before the call, so a callback that schedules its key again gets a new entry with a
  // fresh count.
  if (last) entry.alive = false;
  Guard guard(entry.target);
  auto callback = entry.callback;  // the callback may reschedule and replace its own entry's function
  callback(elapsed);
}

void Scheduler::Update(float dt) {
  // Entries appended during this step wait for the next one.
  for (size_t i = 0, n = updates_.size(); i < n; ++i) {
    auto entry = updates_[i];
    if (!entry->alive || IsTargetPaused(entry->target)) continue;
    Guard guard(entry->target);
    auto callback = entry->callback;
    callback(dt);
  }
  for (size_t i = 0, n = timers_.size(); i < n; ++i) {
    auto entry = timers_[i];
    Run(*entry, dt);
  }
  auto dead = [](const std::shared_ptr<Entry>& entry) { return !entry->alive; };
  std::erase_if(updates_, dead);
  std::erase_if(timers_, dead);
}

}  // namespace engine
