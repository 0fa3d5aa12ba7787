#include "engine/app/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// More real time than this between two refreshes is a stall, not a reason to catch up.
constexpr double kStall = 0.25;
constexpr int kMostSteps = 4;
// How far one refresh may pull the average, as a share of it, so that a missed refresh does not break the lock.
constexpr double kMostPull = 0.5;
// The relative mismatch between the average and a whole number of steps that locks, and the one that unlocks again.
constexpr double kLock = 0.03;
constexpr double kUnlock = 0.06;
// A refresh this much of a refresh late or more counts as one missed.
constexpr double kMissed = 0.75;

}  // namespace

int FrameClock::StepsFor(double seconds) {
  if (seconds <= 0) return 0;
  if (seconds > kStall) {
    slack_ = 0;
    return 1;
  }
  const size_t count = std::min(samples_, intervals_.size());
  const double mean = count == 0 ? seconds : sum_ / static_cast<double>(count);
  double& slot = intervals_[samples_++ % intervals_.size()];
  sum_ -= slot;
  slot = std::clamp(seconds, (1 - kMostPull) * mean, (1 + kMostPull) * mean);
  sum_ += slot;

  const double ratio = sum_ / static_cast<double>(std::min(samples_, intervals_.size())) / step_;
  const long whole = std::lround(ratio);
  const double mismatch = whole >= 1 ? std::abs(ratio - static_cast<double>(whole)) / static_cast<double>(whole) : 1;
  const bool keep = locked_ != 0 && whole == locked_ && mismatch <= kUnlock;
  locked_ = keep || mismatch <= kLock ? static_cast<int>(whole) : 0;
  if (locked_ > kMostSteps) locked_ = 0;

  if (locked_ != 0) {
    slack_ = 0;
    // A refresh that came a whole refresh late (one was missed) makes its steps up; jitter does not.
    const double refreshes = std::floor(seconds / (locked_ * step_) + 1 - kMissed);
    return std::clamp(locked_ * static_cast<int>(refreshes), locked_, kMostSteps);
  }
  slack_ += seconds;
  int steps = 0;
  for (; slack_ >= step_ && steps < kMostSteps; ++steps) slack_ -= step_;
  if (steps == kMostSteps) slack_ = 0;
  return steps;
}

}  // namespace engine
