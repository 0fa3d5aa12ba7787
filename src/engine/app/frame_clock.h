// Turns the real time between screen refreshes into a number of fixed game steps.
//
// A screen whose rate is close to a whole multiple of the step rate (60 Hz, 59.94 Hz, 30 Hz) gets that many steps
// every refresh, however the refreshes jitter: the clock averages the last refresh intervals and locks onto the
// multiple within a few refreshes. Any other rate (50, 75, 120, 144 Hz) gets the steps that the time covers, carried
// over from refresh to refresh, so the game runs at the right speed. A missed refresh is made up; a stall (a long pause
// of the process) gives one step, not a burst.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

class FrameClock final {
 public:
  explicit FrameClock(double step) : step_(step) {}

  // The steps to run for a refresh that came `seconds` after the previous one.
  int StepsFor(double seconds);
  // Steps per refresh while locked onto the screen's rate; 0 while not.
  int locked() const { return locked_; }

 private:
  double step_;
  // The last refresh intervals, in seconds, and their sum.
  std::array<double, 32> intervals_{};
  std::size_t samples_ = 0;
  double sum_ = 0;
  int locked_ = 0;
  double slack_ = 0;  // real time not yet turned into steps, when not locked
};

}  // namespace engine
