// The real time that the driver's steps take, each with its drawn frame, as the game's own loop runs them: for the
// step bench, which looks for the slowest steps of menus and runs.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace desktop::drive {

class StepTimes final {
 public:
  struct Step {
    double step_ms = 0;  // the game's step: input, actions, schedules, answers
    double draw_ms = 0;  // drawing its frame, with the offscreen window's software renderer
    int line = 0;        // the script line that ran it
    std::string scene;   // the scene shown after it (ShownSceneName)
    // A scene change was asked for, applied or under way (a fade): its cost is hidden behind the fade.
    bool scene_change = false;
  };

  // Runs one step and draws its frame, and keeps how long each took.
  void Measure(int line, const std::function<void()>& step, const std::function<void()>& draw);

  size_t count() const { return steps_.size(); }
  // The `count` slowest steps kept by the game's step alone, slowest first. Drawing is measured apart: the driver's
  // software renderer costs far more than a window's.
  std::vector<Step> Slowest(size_t count) const;
  // How many steps kept took longer than `ms`, with and without the scene changes.
  size_t CountOver(double ms, bool with_scene_changes) const;
  // Writes one JSON line with the number of steps kept, how many went over the budget of a frame's step (8 ms), with
  // and without the scene changes, and the slowest drawing; then one line for each of the `slowest` slowest steps.
  void Report(std::ostream& out, size_t slowest) const;
  void Clear() { steps_.clear(); }

 private:
  std::vector<Step> steps_;
};

}  // namespace desktop::drive
