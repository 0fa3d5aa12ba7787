#include "desktop/drive/motion_watch.h"

#include <algorithm>
#include <cmath>

#include "game/play/game_layer.h"

namespace desktop::drive {
namespace {

constexpr float kStep = 1.0f / 60;
// Objects are watched from this far left of the screen to this far right of it.
constexpr float kWatchLeft = -600;
constexpr float kWatchRight = 2600;
// Steps of history kept: enough for two rounds of the slowest motion.
constexpr size_t kHistory = 600;
// A repeat is searched between these lags, in steps, and must hold to this many px over a quarter lag, and at least
// this many steps.
constexpr int kShortestPeriod = 20;
constexpr int kLongestPeriod = 300;
constexpr float kPeriodTolerance = 3;
constexpr int kShortestWindow = 30;
constexpr int kRelearnSteps = 30;
// An object that moved less than this over its history stands still; one that jumped further in a step was put
// elsewhere (a split floor's pieces), and its history starts again.
constexpr float kStillSpan = 3;
constexpr float kJump = 60;
// A swing is the box filled over this many steps.
constexpr size_t kSweepSteps = 150;

// How far apart two boxes are, by the corner that moved furthest: a swinging mace changes its box's size.
float Gap(const engine::Rect& a, const engine::Rect& b) {
  return std::max({std::abs(a.getMinX() - b.getMinX()), std::abs(a.getMinY() - b.getMinY()),
                   std::abs(a.getMaxX() - b.getMaxX()), std::abs(a.getMaxY() - b.getMaxY())});
}

engine::Rect Shifted(engine::Rect box, float dx) {
  box.origin.x += dx;
  return box;
}

}  // namespace

void MotionWatch::Observe(game::GameLayer& layer, float speed) {
  ++step_;
  // The course scrolls as most of what is on it moves this step: the steps of the frame loop do not always move it
  // by the same amount.
  std::vector<std::pair<game::GameObject*, engine::Rect>> seen;
  std::vector<float> moved;
  layer.ForEachObject([&](game::GameObject* object) {
    if (!object->skeleton_ || object->state_ == game::OBJ_STATE_NONE) return;
    const engine::Rect box = object->skeleton_->getBoundingBox();
    if (box.getMaxX() < kWatchLeft || box.getMinX() > kWatchRight) return;
    seen.emplace_back(object, box);
    const auto found = tracks_.find(object);
    if (found != tracks_.end() && found->second.object.get() == object && found->second.seen == step_ - 1)
      moved.push_back(box.origin.x - found->second.screen_x);
  });
  float scroll = speed * kStep;
  if (!moved.empty()) {
    std::nth_element(moved.begin(), moved.begin() + static_cast<long>(moved.size() / 2), moved.end());
    scroll = -moved[moved.size() / 2];
  }
  scrolled_ += scroll;
  for (const auto& [object, box] : seen) {
    Track& track = tracks_[object];
    if (track.object.get() != object) track = Track{object};
    const engine::Rect along = Shifted(box, scrolled_);
    if (!track.boxes.empty() && (track.seen != step_ - 1 || Gap(track.boxes.back(), along) > kJump)) {
      track.boxes.clear();
      track.period = 0;
    }
    track.boxes.push_back(along);
    if (track.boxes.size() > kHistory) track.boxes.erase(track.boxes.begin());
    track.seen = step_;
    track.screen_x = box.origin.x;
  }
  std::erase_if(tracks_, [&](const auto& entry) { return entry.second.seen < step_ - 1; });
}

bool MotionWatch::Moves(const game::GameObject& object) {
  const auto found = tracks_.find(&object);
  return found != tracks_.end() && Moves(found->second);
}

bool MotionWatch::Moves(Track& track) {
  if (track.moves_checked == step_) return track.moves;
  const auto& boxes = track.boxes;
  track.moves_checked = step_;
  track.moves =
      std::any_of(boxes.begin(), boxes.end(), [&](const auto& box) { return Gap(box, boxes.back()) > kStillSpan; });
  return track.moves;
}

void MotionWatch::Learn(Track& track) {
  if (track.period_checked >= 0 && step_ - track.period_checked < kRelearnSteps && track.period > 0) return;
  track.period_checked = step_;
  track.period = 0;
  const auto& boxes = track.boxes;
  const int n = static_cast<int>(boxes.size());
  // A quarter round must repeat, and move, so that a pause in a motion is not taken for its rhythm.
  for (int lag = kShortestPeriod; lag <= kLongestPeriod; ++lag) {
    const int window = std::max(kShortestWindow, lag / 4);
    if (lag + window > n) break;
    bool holds = true;
    bool moved = false;
    for (int i = n - window; i < n && holds; ++i) {
      holds = Gap(boxes[i], boxes[i - lag]) <= kPeriodTolerance;
      moved = moved || Gap(boxes[i], boxes[n - 1]) > kStillSpan;
    }
    if (holds && moved) {
      track.period = lag;
      return;
    }
  }
}

std::optional<engine::Rect> MotionWatch::BoxAt(const game::GameObject& object, float ahead) {
  const auto found = tracks_.find(&object);
  if (found == tracks_.end())
    return object.skeleton_ ? std::optional(object.skeleton_->getBoundingBox()) : std::nullopt;
  Track& track = found->second;
  if (!Moves(track)) return Shifted(track.boxes.back(), -scrolled_);
  Learn(track);
  if (track.period == 0) return std::nullopt;
  const int n = static_cast<int>(track.boxes.size());
  const int steps = std::max(0, static_cast<int>(std::lround(ahead / kStep)));
  const int rounds = (steps + track.period - 1) / track.period;
  const int index = n - 1 + steps - rounds * track.period;
  if (index < 0 || index >= n) return std::nullopt;
  return Shifted(track.boxes[index], -scrolled_);
}

std::optional<engine::Rect> MotionWatch::Sweep(const game::GameObject& object) const {
  const auto found = tracks_.find(&object);
  if (found == tracks_.end() || found->second.boxes.empty()) return std::nullopt;
  const auto& boxes = found->second.boxes;
  engine::Rect swept = boxes.back();
  for (size_t i = boxes.size() > kSweepSteps ? boxes.size() - kSweepSteps : 0; i < boxes.size(); ++i)
    swept = swept.unionWith(boxes[i]);
  return Shifted(swept, -scrolled_);
}

}  // namespace desktop::drive
