// The autoplay bot: plays a stage run as a player would, by pressing and releasing the one touch, and reads the scene
// only to plan. It picks the next floor it can reach, charges, and lets go on the step whose charge brings the hero
// down nearest that floor's middle, by the same eased moves with which the play layer flies him. It spins once in
// every fall, taps free of sticky floors and out of a suspended hold, and plays the forms' bonus games.
#pragma once

#include <optional>
#include <random>
#include <utility>

namespace game {
class GameLayer;
class GameObject;
}  // namespace game

namespace desktop::drive {

class Driver;

// A jump as the play layer makes it, measured against the course, which scrolls the other way at `speed` px/s.
struct JumpModel {
  int jump_ms = 700;
  int extra_jump_ms = 500;
  float speed = 350;

  // How far along the course the hero's feet are when they first cross `line` (px above the take-off height) on
  // the way down after a jump of charge `ratio`, stepped at 60 steps a second; nothing when they never do.
  std::optional<float> LandingX(float ratio, float line) const;
  // The same landing as (x, seconds after the take-off).
  std::optional<std::pair<float, float>> Landing(float ratio, float line) const;
};

class JumpBot final {
 public:
  JumpBot() = default;
  // A bot whose every release is off by a random error of up to `jitter_ms`, early or late, drawn from `seed`.
  JumpBot(int jitter_ms, unsigned seed) : jitter_ms_(jitter_ms), rng_(seed) {}

  // Acts for the coming step.
  void Act(Driver& driver, game::GameLayer& layer);

 private:
  // The active floor ahead of the hero, nearest first, that some charge lands on; else the nearest one ahead.
  const game::GameObject* NextFloor(game::GameLayer& layer, const JumpModel& model) const;
  // Whether a jump begun now would come down on `next` while it is a time floor's armed phase.
  bool LandsWhileArmed(game::GameLayer& layer, const JumpModel& model, const game::GameObject& next) const;
  // Whether the hero, far forward on a floor that holds him, waits for it to carry him back.
  bool WaitsForDrift(game::GameLayer& layer, const game::GameObject* next) const;
  bool ReleaseNow(game::GameLayer& layer, const JumpModel& model, float r) const;
  // A form's bonus game: the fox taps, the eagle follows the coins, the racoon is dragged to the flyers' height,
  // the gorilla punches the brutes.
  void PlayForm(Driver& driver, game::GameLayer& layer);

  bool tapping_ = false;   // the touch is a tap, let go on the next step
  int spun_in_jump_ = -1;  // the jump in which the bot last spun
  int jitter_ms_ = 0;
  std::minstd_rand rng_;
  float error_s_ = 0;  // this charge's release error, seconds late (negative: early)
};

}  // namespace desktop::drive
