// What the autoplay bot has seen of the course: every object near the screen, step by step, so that it can tell
// where a moving floor or mace will be when the hero comes down, and how far a swinging one reaches.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace game {
class GameLayer;
class GameObject;
}  // namespace game

namespace desktop::drive {

class MotionWatch final {
 public:
  // Looks at the course once a step; `speed` is how fast it scrolls towards the hero, px/s.
  void Observe(game::GameLayer& layer, float speed);

  // Where the box of `object` will stand `ahead` seconds from now, measured against the course as it stands now
  // (a still floor keeps its box); nothing while a moving object's rhythm is not yet known.
  std::optional<engine::Rect> BoxAt(const game::GameObject& object, float ahead);
  // The box that `object` has filled over the last seconds, measured against the course as it stands now.
  std::optional<engine::Rect> Sweep(const game::GameObject& object) const;
  // Whether `object` has been seen to move along the course.
  bool Moves(const game::GameObject& object);

 private:
  struct Track {
    engine::Weak<game::GameObject> object;
    std::vector<engine::Rect> boxes;  // one a step, against the course as it stood at the first step
    int seen = 0;                     // the last step it was seen at
    float screen_x = 0;               // where it stood on the screen then
    int period = 0;                   // steps after which its motion repeats; 0 while unknown
    int period_checked = -1;
    int moves_checked = -1;  // the step `moves` was found at
    bool moves = false;
  };

  // Refreshes the period of a moving track, every so often.
  void Learn(Track& track);
  bool Moves(Track& track);

  std::unordered_map<const game::GameObject*, Track> tracks_;
  int step_ = 0;
  float scrolled_ = 0;  // px that the course has scrolled since the first step
};

}  // namespace desktop::drive
