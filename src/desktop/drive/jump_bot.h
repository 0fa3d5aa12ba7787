// The autoplay bot: plays a stage run as a player would, by pressing and releasing the one touch, and reads the scene
// only to plan. It picks the next floor it can reach, charges, and lets go on the step whose charge brings the hero
// down nearest that floor's middle, by the same eased moves with which the play layer flies him. It spins once in
// every fall, taps free of sticky floors and out of a suspended hold, and plays the forms' bonus games.
#pragma once

#include <optional>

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
};

class JumpBot final {
 public:
  // Acts for the coming step.
  void Act(Driver& driver, game::GameLayer& layer);

 private:
  // The active floor ahead of the hero, nearest first, that some charge lands on; else the nearest one ahead.
  const game::GameObject* NextFloor(game::GameLayer& layer, const JumpModel& model) const;
  bool ReleaseNow(game::GameLayer& layer, const JumpModel& model) const;
  // A form's bonus game: the fox taps, the eagle follows the coins, the racoon is dragged to the flyers' height,
  // the gorilla punches the brutes.
  void PlayForm(Driver& driver, game::GameLayer& layer);

  bool tapping_ = false;   // the touch is a tap, let go on the next step
  int spun_in_jump_ = -1;  // the jump in which the bot last spun
};

}  // namespace desktop::drive
