/*
 * Times each step and its drawing separately and sums up the results as JSON lines. Measure
 * appends one record per call to steps_; Slowest and CountOver only read that list, and Report
 * builds its output from both.
 */
#include "desktop/drive/step_times.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "desktop/drive/json_line.h"

#include "desktop/drive/scene_query.h"
#include "engine/app/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"

namespace desktop::drive {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

constexpr double kStepBudgetMs = 8;

// Used for printing only; counts compare the raw times, so a step of 8.004 ms is over a budget of
// 8 yet prints as 8.
double Hundredth(double value) { return std::round(value * 100) / 100; }

bool Fading(const engine::Scene* scene) { return dynamic_cast<const engine::TransitionScene*>(scene) != nullptr; }

}  // namespace

void StepTimes::Measure(int line, const std::function<void()>& step, const std::function<void()>& draw) {
  auto* director = engine::Director::getInstance();
  const engine::Scene* before = director->getRunningScene();
  Step kept;
  kept.line = line;
  const auto begin = Clock::now();
  step();
  kept.step_ms = MsSince(begin);
  const auto drawn = Clock::now();
  draw();
  kept.draw_ms = MsSince(drawn);
  const engine::Scene* after = director->getRunningScene();
  kept.scene_change = before != after || Fading(before) || Fading(after) || director->isSceneChangePending();
  // Looked up after both times are taken, so its cost falls into neither.
  kept.scene = ShownSceneName();
  steps_.push_back(std::move(kept));
}

std::vector<StepTimes::Step> StepTimes::Slowest(size_t count) const {
  // Sorts a copy, so steps_ stays in the order the steps ran.
  std::vector<Step> sorted = steps_;
  // Keeps the sort within range and the resize from adding empty records: asking for 10 of 3 steps
  // gives 3.
  const size_t kept = std::min(count, sorted.size());
  std::partial_sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(kept), sorted.end(),
                    [](const Step& a, const Step& b) { return a.step_ms > b.step_ms; });
  sorted.resize(kept);
  return sorted;
}

size_t StepTimes::CountOver(double ms, bool with_scene_changes) const {
  return static_cast<size_t>(std::count_if(steps_.begin(), steps_.end(), [&](const Step& step) {
    // The limit itself is not over: exactly 8 ms passes a limit of 8.
    return step.step_ms > ms && (with_scene_changes || !step.scene_change);
  }));
}

void StepTimes::Report(std::ostream& out, size_t slowest) const {
  JsonLine summary;
  summary.Add("steps", count());
  summary.Add("over_budget", CountOver(kStepBudgetMs, true));
  summary.Add("over_budget_outside_scene_changes", CountOver(kStepBudgetMs, false));
  // Stays 0 when no step was kept.
  double slowest_draw = 0;
  for (const Step& step : steps_) slowest_draw = std::max(slowest_draw, step.draw_ms);
  summary.Add("slowest_draw_ms", Hundredth(slowest_draw));
  fmt::print(out, "{}\n", summary.str());
  for (const Step& step : Slowest(slowest)) {
    JsonLine line;
    line.Add("step_ms", Hundredth(step.step_ms));
    line.Add("draw_ms", Hundredth(step.draw_ms));
    line.Add("line", step.line);
    line.Add("scene", step.scene);
    line.Add("scene_change", step.scene_change);
    fmt::print(out, "{}\n", line.str());
  }
}

}  // namespace desktop::drive
