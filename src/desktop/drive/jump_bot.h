// The autoplay bot: plays a stage run as a player would, by pressing and releasing the one touch, and reads the scene
// only to plan. It picks the next floor it can reach, charges, and lets go on the step whose charge brings the hero
// down nearest that floor's middle, by the same eased moves with which the play layer flies him, at the time the
// floor will be there (it has watched moving floors go round), clear of the maces it has seen swing and while a time
// floor is not armed, from where its own floor will have sunk to by the release; it waits on its floor for such a
// jump, or for a shadow's grip to let go, while it safely can. It spins once in every fall where the spin breaks no
// poison bomb, taps free of sticky floors and out of a suspended hold, and plays the forms' bonus games.
#pragma once

#include <random>
#include <unordered_map>
#include <vector>

#include "desktop/drive/motion_watch.h"
#include "engine/base/ref.h"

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

  // Where the hero's feet are at each step of the flight: seconds after the take-off, how far along the course
  // (with its scroll) and how high above the take-off height.
  struct Point {
    float t = 0, x = 0, y = 0;
    bool falls = false;  // past the hang, when a floor can catch him
  };
  std::vector<Point> Flight(float ratio) const;
};

// A jump the bot may make: onto which floor, at which charge, how near the aim it comes down and what it risks.
struct JumpChoice {
  const game::GameObject* floor = nullptr;
  float charge = 0;
  float miss = 0;        // px from the aim on the floor
  bool lands = false;    // whether it comes down on the floor at all
  int risks = 0;         // maces met on the way, an armed time floor, a floor whose motion is not yet known
  bool passing = false;  // whether any of them is a passing one, that waiting may see through
};

class JumpBot final {
 public:
  JumpBot() = default;
  // A bot whose every release is off by a random error of up to `jitter_ms`, early or late, drawn from `seed`.
  JumpBot(int jitter_ms, unsigned seed) : jitter_ms_(jitter_ms), rng_(seed) {}

  // Acts for the coming step.
  void Act(Driver& driver, game::GameLayer& layer);

 private:
  // The floors ahead of the hero that he may land on, nearest first.
  std::vector<const game::GameObject*> FloorsAhead(game::GameLayer& layer) const;
  // The best jump onto `floor` that lets go at `from` or later: the fewest risks, then the nearest the aim.
  JumpChoice Plan(game::GameLayer& layer, const JumpModel& model, const game::GameObject& floor, float from);
  // The best jump ahead: onto the nearest floor that a jump without risk reaches, else onto the nearest reachable.
  JumpChoice Choose(game::GameLayer& layer, const JumpModel& model, float from);
  // Whether the hero, far forward on a floor that holds him, waits for it to carry him back.
  bool WaitsForDrift(game::GameLayer& layer, const game::GameObject* next) const;
  // Whether the hero may stand on for a jump without risk to come.
  bool MayWait(game::GameLayer& layer, const JumpModel& model, const JumpChoice& choice) const;
  bool ReleaseNow(game::GameLayer& layer, const JumpModel& model, float r);
  // Seconds the gauge takes to fill, slowed by a shadow's grip or hurried by a weight, as they are seen on him.
  static float GaugeTime(const game::GameLayer& layer);
  // Whether a poison bomb lies where a spin now would break it.
  bool NearPoison(game::GameLayer& layer) const;
  // Follows the floor he stands on as it sinks under him.
  void WatchSink(game::GameLayer& layer);
  // How far (px, negative down) his floor will have sunk in that many seconds, as it has been seen to sink.
  float SinkIn(float seconds) const;
  // A form's bonus game: the fox taps, the eagle follows the coins, the racoon is dragged to the flyers' height,
  // the gorilla punches the brutes.
  void PlayForm(Driver& driver, game::GameLayer& layer);

  // The flight of each charge, for the jump model in use.
  const std::vector<JumpModel::Point>& FlightOf(const JumpModel& model, float charge);

  MotionWatch watch_;
  JumpModel flights_model_;
  std::unordered_map<int, std::vector<JumpModel::Point>> flights_;
  engine::Weak<game::GameObject> target_;  // the floor the charge under way is for
  struct Hazard {
    const game::GameObject* object;
    engine::Rect swept;  // what it has filled lately
  };
  std::vector<Hazard> hazards_;                         // the maces ahead, this step
  std::vector<const game::GameObject*> struck_pieces_;  // the pieces of split boss floors ahead that are struck
  struct Sink {
    const game::GameObject* floor = nullptr;  // the floor he stands on
    float caught_y = 0;                       // its y when he landed
    float y = 0;                              // its y the last step
    float rate = 0;                           // px/s, negative while it sinks
  };
  Sink sink_;
  int stood_steps_ = 0;  // steps stood on this floor without charging
  int stood_jump_ = -1;
  bool tapping_ = false;   // the touch is a tap, let go on the next step
  int spun_in_jump_ = -1;  // the jump in which the bot last spun
  int jitter_ms_ = 0;
  std::minstd_rand rng_;
  float error_s_ = 0;  // this charge's release error, seconds late (negative: early)
};

}  // namespace desktop::drive
