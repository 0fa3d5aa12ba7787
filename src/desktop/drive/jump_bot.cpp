#include "desktop/drive/jump_bot.h"

#include <algorithm>
#include <cmath>

#include "desktop/drive/driver.h"
#include "game/model/game_manager.h"
#include "game/play/game_layer.h"

namespace desktop::drive {
namespace {

using game::GameLayer;
using game::GameObject;

constexpr float kStep = 1.0f / 60;
constexpr int kLongestFlightSteps = 600;
// The hero's flight: rise and fall take 40 % of the jump's time each, the hang between them 20 %; he rises
// 200 + 300 r and moves 50 + 400 r forward eased in, then drops 600 px and 50 px forward eased out, then falls.
constexpr float kRiseShare = 0.4f;
constexpr float kHangShare = 0.2f;
constexpr float kApexBase = 200;
constexpr float kApexPerCharge = 300;
constexpr float kForwardBase = 50;
constexpr float kForwardPerCharge = 400;
constexpr float kFallForward = 50;
constexpr float kFallDrop = 600;
constexpr float kApexFallSpeed = 3500;  // the fall lasts longer by the apex height over this
constexpr float kEaseRate = 0.4f;
constexpr float kFreeFallSpeed = 2500;
// A floor catches the hero when his feet cross this far under its top; his feet are this wide.
constexpr float kCatchDepth = 50;
constexpr float kFootHalfWidth = 20;
// A floor sinks this far under the hero while he stands on it, steadily, and then holds.
constexpr float kFloorSink = 100;
// A spin breaks the bombs it meets, and a poison bomb poisons him as it breaks. The spin reaches about this far round
// him, and he falls further while it lasts; a poison bomb wears this look.
constexpr float kSpinHalfWidth = 200;
constexpr float kSpinBelow = 400;
constexpr float kSpinAbove = 300;
constexpr int kPoisonLook = 65;
// A weight on the hero fills the gauge in this share of its time, a shadow's grip in this share.
constexpr float kWeightGauge = 0.6f;
constexpr float kShadowGauge = 1.5f;
// Floors whose middle is this close ahead are the one he stands on or behind him.
constexpr float kNextFloorAhead = 120;
// On a floor wider than this (the goal), aim this far into it instead of at its middle.
constexpr float kWideFloor = 500;
constexpr float kWideFloorAim = 200;
constexpr float kChargeStep = 1.0f / 60;
// Flights are followed down to this far under the take-off height.
constexpr float kLowestLanding = 1500;
// The hero's body, from his feet up, that a mace hits.
constexpr float kBodyHeight = 120;
// Floors further ahead than this are out of any jump's reach.
constexpr float kFarthestFloor = 1600;
// Flights are kept for charges this finely apart.
constexpr float kFlightKeys = 600;
// A risk outweighs any miss within a floor.
constexpr float kRiskCost = 1000;
// He waits for a jump without risk only while a charge begun a little later would be let go right of this, and
// this long.
constexpr float kLeftmostRelease = -260;
constexpr float kWaitStep = 0.2f;
constexpr int kLongestWaitSteps = 300;
// Landing on an armed time floor or meeting a mace that takes all his stamina counts as this many risks.
constexpr int kDeadlyRisk = 5;
// Short hops carry the hero forward across the screen faster than his floors carry him back; past this x he waits
// on a steady floor until it has brought him back, so that he never runs off the screen's edge.
constexpr float kDriftLimit = 640;
// Seconds kept between a landing on a time floor and a change of its phase.
constexpr float kPhaseMargin = 0.2f;
// A teleport carries him on by as far as its end lies: before jumping onto one he waits to be carried back further.
constexpr float kTeleportDriftLimit = 400;
constexpr float kFullCharge = 0.99f;
const engine::Vec2 kTouch{640, 360};
// The racoon's shots fly this far above it; a drag moves it 2.5 times as far as the touch.
constexpr float kRacoonShotRise = 150;
constexpr float kRacoonDragGain = 2.5f;

bool IsLandable(const GameObject& o) {
  return o.kind_ <= game::ObjectType_Floor3 ||
         (o.kind_ >= game::ObjectType_Spring && o.kind_ <= game::ObjectType_BossFloor &&
          o.kind_ != game::ObjectType_TeleportEnd);
}

// Where the bot aims on a floor, as an x of the play layer.
float AimOf(const engine::Rect& box) {
  return box.size.width > kWideFloor ? box.getMinX() + kWideFloorAim : box.getMidX();
}

JumpModel ModelOf(const GameLayer& layer) {
  const auto& stage = game::GameManager::GetInstance()->cur_stage_;
  JumpModel model;
  model.jump_ms = stage.jump_time;
  model.extra_jump_ms = stage.extra_jump_time;
  model.speed = static_cast<float>(-layer.scroll_.map_speed_ * layer.scroll_.map_dir_);
  return model;
}

}  // namespace

std::vector<JumpModel::Point> JumpModel::Flight(float ratio) const {
  const float total = static_cast<float>(static_cast<int>(jump_ms + extra_jump_ms * ratio)) / 1000;
  const float height = static_cast<float>(static_cast<int>(kApexBase + ratio * kApexPerCharge));
  const float forward = static_cast<float>(static_cast<int>(ratio * kForwardPerCharge + kForwardBase));
  const float rise = total * kRiseShare;
  const float hang = total * kHangShare;
  const float fall = total * kRiseShare + height / kApexFallSpeed;
  std::vector<Point> points;
  for (int step = 1; step < kLongestFlightSteps; ++step) {
    const float t = static_cast<float>(step) * kStep;
    float x = 0;
    float y = 0;
    if (t < rise) {
      const float k = std::pow(t / rise, kEaseRate);
      x = forward * k;
      y = height * k;
    } else if (t < rise + hang) {
      x = forward;
      y = height;
    } else if (t < rise + hang + fall) {
      const float k = std::pow((t - rise - hang) / fall, 1 / kEaseRate);
      x = forward + kFallForward * k;
      y = height - kFallDrop * k;
    } else {
      x = forward + kFallForward;
      y = height - kFallDrop - kFreeFallSpeed * (t - rise - hang - fall);
    }
    points.push_back({t, x + speed * t, y, t >= rise + hang});
    if (y < -kLowestLanding) break;
  }
  return points;
}

std::vector<const GameObject*> JumpBot::FloorsAhead(GameLayer& layer) const {
  const engine::Vec2 hero = layer.hero()->getPosition();
  const float dir = static_cast<float>(layer.scroll_.map_dir_);
  std::vector<std::pair<float, const GameObject*>> found;
  layer.ForEachObject([&](GameObject* object) {
    if (!IsLandable(*object) || !object->skeleton_ || !object->skeleton_->isVisible()) return;
    if (object->state_ != game::OBJ_STATE_ACTIVE) return;
    // Of a boss-target floor split into pieces only the one marked safe is spared the boss's strike.
    if (object->is_boss_target_ && object->is_divided_ && !object->is_safe_) return;
    const float ahead = dir * (AimOf(object->skeleton_->getBoundingBox()) - hero.x);
    if (ahead >= kNextFloorAhead && ahead < kFarthestFloor) found.emplace_back(ahead, object);
  });
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const GameObject*> floors;
  for (const auto& [ahead, object] : found) floors.push_back(object);
  return floors;
}

const std::vector<JumpModel::Point>& JumpBot::FlightOf(const JumpModel& model, float charge) {
  if (model.jump_ms != flights_model_.jump_ms || model.extra_jump_ms != flights_model_.extra_jump_ms ||
      model.speed != flights_model_.speed) {
    flights_.clear();
    flights_model_ = model;
  }
  const int key = static_cast<int>(std::lround(charge * kFlightKeys));
  auto found = flights_.find(key);
  if (found == flights_.end()) found = flights_.emplace(key, model.Flight(static_cast<float>(key) / kFlightKeys)).first;
  return found->second;
}

JumpChoice JumpBot::Plan(GameLayer& layer, const JumpModel& model, const GameObject& floor, float from) {
  const float dir = static_cast<float>(layer.scroll_.map_dir_);
  const engine::Vec2 hero = layer.hero()->getPosition();
  const float full = GaugeTime(layer);
  const float now = layer.hero_.charging_ ? layer.charge_.charge_ratio_ : 0;
  const GameObject* stand = layer.cur_floor_.get();
  const bool carried = stand && watch_.Moves(*stand);
  const auto stand_box = carried ? watch_.BoxAt(*stand, 0) : std::nullopt;
  JumpChoice best;
  float best_cost = 0;
  for (float r = std::max(from, 0.0f); r <= kFullCharge + kChargeStep / 2; r += kChargeStep) {
    const float charge = std::min(r, kFullCharge);
    const float wait = std::max(0.0f, (charge - now) * full);
    // A floor that carries him moves him on until he lets go; one that sinks under him lowers him.
    engine::Vec2 from_at = hero;
    if (stand_box) {
      if (const auto later = watch_.BoxAt(*stand, wait)) from_at += later->origin - stand_box->origin;
    } else if (layer.hero_.charging_) {
      from_at.y += SinkIn(wait);
    }
    std::vector<bool> met(hazards_.size(), false);
    float last_feet = 0;
    bool first = true;
    std::optional<JumpChoice> landed;
    for (const JumpModel::Point& p : FlightOf(model, charge)) {
      const float x = from_at.x + dir * p.x;
      const float feet = from_at.y + p.y;
      const engine::Rect body{x - kFootHalfWidth, feet, 2 * kFootHalfWidth, kBodyHeight};
      for (size_t h = 0; h < hazards_.size(); ++h) {
        if (met[h] || !body.intersectsRect(hazards_[h].swept)) continue;
        // Where a swinging or moving mace will be then, once its rhythm is known; else all it may fill.
        const auto then = watch_.BoxAt(*hazards_[h].object, wait + p.t);
        met[h] = !then || body.intersectsRect(*then);
      }
      if (p.falls && !first) {
        // A piece of a split boss floor that the boss strikes catches him first when it lies in the way.
        bool struck = false;
        for (const GameObject* piece : struck_pieces_) {
          const auto at = watch_.BoxAt(*piece, wait + p.t);
          const engine::Rect box = at.value_or(piece->skeleton_->getBoundingBox());
          const float line = box.getMaxY() - kCatchDepth;
          struck = struck || (last_feet > line && feet <= line &&
                              std::abs(x - box.getMidX()) < box.size.width / 2 + kFootHalfWidth);
        }
        if (struck) {
          landed = JumpChoice{&floor, charge, 0, true, kDeadlyRisk, true};
          break;
        }
        auto box = watch_.BoxAt(floor, wait + p.t);
        // A floor that bobs where it stands is aimed at as it stands; one that travels is a risk until its round
        // is known.
        const bool known = box.has_value() || (floor.move_mode_ == game::MOVE_NONE && !floor.is_divided_);
        if (!box) box = floor.skeleton_->getBoundingBox();
        const float line = box->getMaxY() - kCatchDepth;
        if (last_feet > line && feet <= line) {
          if (std::abs(x - box->getMidX()) < box->size.width / 2 + kFootHalfWidth) {
            landed = JumpChoice{&floor, charge, std::abs(x - AimOf(*box)), true, known ? 0 : 1, !known};
            if (floor.kind_ == game::ObjectType_TimeFloor && floor.phase_period_ > 0) {
              const auto armed_at = [&](float t) {
                if (t < floor.phase_time_) return floor.alt_phase_;
                const int flips = 1 + static_cast<int>((t - floor.phase_time_) / floor.phase_period_);
                return floor.alt_phase_ != (flips % 2 == 1);
              };
              const float when = wait + p.t;
              if (armed_at(when)) {
                landed->risks += kDeadlyRisk;
                landed->passing = true;
              } else if (armed_at(when - kPhaseMargin) || armed_at(when + kPhaseMargin)) {
                ++landed->risks;
                landed->passing = true;
              }
            }
          }
          break;
        }
      }
      first = false;
      last_feet = feet;
    }
    if (!landed) continue;
    for (size_t h = 0; h < hazards_.size(); ++h) {
      // A mace that takes all he has left counts as his end.
      if (!met[h]) continue;
      landed->risks += hazards_[h].object->param_ >= layer.hero_.stamina_ ? kDeadlyRisk : 1;
      landed->passing = landed->passing || watch_.Moves(*hazards_[h].object);
    }
    const float cost = static_cast<float>(landed->risks) * kRiskCost + landed->miss;
    if (!best.lands || cost < best_cost) best = *landed, best_cost = cost;
  }
  if (!best.lands) best.floor = &floor;
  return best;
}

void JumpBot::WatchSink(GameLayer& layer) {
  const GameObject* stand = layer.cur_floor_.get();
  if (!stand || !stand->skeleton_ || layer.hero_.player_state_ != game::PLAYER_STATE_STAND) {
    sink_ = {};
    return;
  }
  const float y = stand->skeleton_->getPositionY();
  if (sink_.floor != stand) {
    sink_ = {stand, y, y, 0};
    return;
  }
  sink_.rate = (y - sink_.y) / kStep;
  sink_.y = y;
}

float JumpBot::SinkIn(float seconds) const {
  if (!sink_.floor || sink_.rate >= 0) return 0;
  return std::max(sink_.rate * seconds, sink_.caught_y - kFloorSink - sink_.y);
}

float JumpBot::GaugeTime(const GameLayer& layer) {
  const float full = layer.charge_.charge_full_time_;
  if (layer.hero_.hold_time_ != 0) return full * kWeightGauge;
  if (layer.hero_.shadow_hold_time_ != 0) return full * kShadowGauge;
  return full;
}

bool JumpBot::NearPoison(GameLayer& layer) const {
  const engine::Vec2 hero = layer.hero()->getPosition();
  const engine::Rect reach{hero.x - kSpinHalfWidth, hero.y - kSpinBelow, 2 * kSpinHalfWidth, kSpinBelow + kSpinAbove};
  return std::any_of(hazards_.begin(), hazards_.end(), [&](const Hazard& h) {
    return h.object->spine_id_ == kPoisonLook && reach.intersectsRect(h.swept);
  });
}

JumpChoice JumpBot::Choose(GameLayer& layer, const JumpModel& model, float from) {
  JumpChoice fallback;
  for (const GameObject* floor : FloorsAhead(layer)) {
    JumpChoice choice = Plan(layer, model, *floor, from);
    if (choice.lands && choice.risks == 0) return choice;
    if (!fallback.floor) fallback = choice;
    if (choice.lands && (!fallback.lands || choice.risks < fallback.risks)) fallback = choice;
  }
  return fallback;
}

bool JumpBot::ReleaseNow(GameLayer& layer, const JumpModel& model, float r) {
  if (r >= kFullCharge) return true;
  const GameObject* target = target_.get();
  const bool usable = target && target->state_ == game::OBJ_STATE_ACTIVE && target->skeleton_;
  const JumpChoice choice = usable ? Plan(layer, model, *target, r) : Choose(layer, model, r);
  // With nowhere to come down the charge runs full.
  if (!choice.lands) return false;
  return choice.charge <= r + kChargeStep / 2;
}

bool JumpBot::MayWait(GameLayer& layer, const JumpModel& model, const JumpChoice& choice) const {
  const GameObject* floor = layer.cur_floor_.get();
  if (floor && floor->is_weak_) return false;
  // Where his floor will have carried him by the time the charge is let go, if he waits a little longer.
  const float x = layer.hero()->getPosition().x * static_cast<float>(layer.scroll_.map_dir_) -
                  model.speed * (choice.charge * GaugeTime(layer) + kWaitStep);
  return x > kLeftmostRelease && stood_steps_ < kLongestWaitSteps;
}

bool JumpBot::WaitsForDrift(GameLayer& layer, const GameObject* next) const {
  const float x = layer.hero()->getPosition().x * static_cast<float>(layer.scroll_.map_dir_);
  const float limit = next && next->kind_ == game::ObjectType_TeleportStart ? kTeleportDriftLimit : kDriftLimit;
  const GameObject* floor = layer.cur_floor_.get();
  if (!floor || x <= limit || floor->is_weak_ || floor->move_mode_ != game::MOVE_NONE) return false;
  const int kind = floor->kind_;
  return kind <= game::ObjectType_Floor3 || kind == game::ObjectType_Ground || kind == game::ObjectType_TeleportEnd;
}

void JumpBot::Act(Driver& driver, GameLayer& layer) {
  if (!layer.hero() || layer.layer_state() != game::GAME_LAYER_PLAY) return;
  if (tapping_) {
    tapping_ = false;
    // A spin that the landing overtook has become a charge: it is let go as one.
    const bool charging = layer.hero_.player_state_ == game::PLAYER_STATE_STAND && layer.hero_.charging_;
    if (!charging) {
      if (driver.isTouching()) driver.Release();
      return;
    }
  }
  const auto tap = [&] {
    driver.Press(kTouch);
    tapping_ = true;
  };
  const auto& hero = layer.hero_;
  const JumpModel model = ModelOf(layer);
  watch_.Observe(layer, -static_cast<float>(layer.scroll_.map_speed_));
  WatchSink(layer);
  // What the maces ahead reach, swinging or moving, as far as they have been seen to.
  hazards_.clear();
  struck_pieces_.clear();
  const float hero_x = layer.hero()->getPosition().x;
  layer.ForEachObject([&](GameObject* object) {
    if (!object->is_boss_target_ || !object->is_divided_ || object->is_safe_ || !object->skeleton_) return;
    if (object->state_ != game::OBJ_STATE_ACTIVE) return;
    const float ahead = static_cast<float>(layer.scroll_.map_dir_) * (object->skeleton_->getPositionX() - hero_x);
    if (ahead > 0 && ahead < kFarthestFloor) struck_pieces_.push_back(object);
  });
  layer.ForEachObject([&](GameObject* object) {
    if (object->kind_ != game::ObjectType_Trap || object->state_ != game::OBJ_STATE_ACTIVE) return;
    const auto swept = watch_.Sweep(*object);
    if (!swept || std::abs(swept->getMidX() - hero_x) > kFarthestFloor) return;
    hazards_.push_back({object, *swept});
  });
  switch (hero.player_state_) {
    case game::PLAYER_STATE_STAND: {
      if (hero.sticky_taps_ > 0) return tap();
      if (stood_jump_ != layer.judge_.jump_count_) stood_jump_ = layer.judge_.jump_count_, stood_steps_ = 0;
      if (driver.isTouching()) {
        // A late hand lets go when a true one would have let go that long before; an early one when a true one
        // will in that long.
        const float r = layer.charge_.charge_ratio_;
        const float planned = r - error_s_ / GaugeTime(layer);
        if (!hero.charging_ || (planned >= 0 && ReleaseNow(layer, model, std::min(planned, kFullCharge))) || r >= 1)
          driver.Release();
        return;
      }
      ++stood_steps_;
      const JumpChoice choice = Choose(layer, model, 0);
      if (!choice.floor || WaitsForDrift(layer, choice.floor)) return;
      // Waiting helps against what comes and goes, not against a mace that hangs still in the way.
      if ((!choice.lands || choice.passing) && MayWait(layer, model, choice)) return;
      // A shadow's grip slows the gauge until it lets go, and then the gauge leaps on: he waits it out.
      if (hero.shadow_hold_time_ != 0 && MayWait(layer, model, choice)) return;
      target_.reset(const_cast<GameObject*>(choice.floor));
      if (jitter_ms_ > 0) error_s_ = std::uniform_int_distribution<int>(-jitter_ms_, jitter_ms_)(rng_) / 1000.0f;
      driver.Press(kTouch);
      return;
    }
    case game::PLAYER_STATE_FALL:
      // A spin in every fall strikes what waits on the floor below, once no poison bomb is near enough to break.
      if (driver.isTouching()) return driver.Release();
      if (spun_in_jump_ != layer.judge_.jump_count_ && !NearPoison(layer)) {
        spun_in_jump_ = layer.judge_.jump_count_;
        tap();
      }
      return;
    case game::PLAYER_STATE_SUSPEND: return tap();
    case game::PLAYER_STATE_TRANS: return PlayForm(driver, layer);
    default:
      if (driver.isTouching() && !hero.charging_) driver.Release();
      return;
  }
}

void JumpBot::PlayForm(Driver& driver, GameLayer& layer) {
  const auto& hero = layer.hero_;
  const engine::Vec2 at = layer.hero()->getPosition();
  switch (hero.player_type_) {
    case game::PLAYER_SPN_FOX:
      // Taps as fast as touches go: one down, one up.
      if (driver.isTouching()) return driver.Release();
      return driver.Press(kTouch);
    case game::PLAYER_SPN_EAGLE: {
      // Climbs while the nearest coin ahead is above him, dives while it is below.
      float target = at.y;
      float nearest = 0;
      for (const auto& object : layer.trans_object_list_) {
        if (object->kind_ != game::ObjectType_TransGold && object->kind_ != game::ObjectType_TransPoint) continue;
        if (object->state_ != game::OBJ_STATE_ACTIVE || !object->skeleton_) continue;
        const engine::Vec2 p = object->skeleton_->getPosition();
        const float ahead = p.x - at.x;
        if (ahead < 0 || (nearest > 0 && ahead >= nearest)) continue;
        nearest = ahead, target = p.y;
      }
      const bool climb = target > at.y;
      if (climb && !driver.isTouching()) driver.Press(kTouch);
      if (!climb && driver.isTouching()) driver.Release();
      return;
    }
    case game::PLAYER_SPN_GORILLA: {
      // Punches, on the right half of the screen, at the height of the nearest brute coming.
      if (driver.isTouching()) return driver.Release();
      for (const auto& object : layer.trans_object_list_) {
        if (object->kind_ != game::ObjectType_TransBrute || object->state_ != game::OBJ_STATE_ACTIVE) continue;
        if (!object->skeleton_ || std::abs(object->skeleton_->getPositionX() - at.x) > 500) continue;
        return driver.Press({1100, object->sub_phase_ == 1 ? 500.0f : 100.0f});
      }
      return;
    }
    case game::PLAYER_SPN_RACOON: {
      // It shoots by itself; a drag holds it at the height where its shots meet the nearest flyer.
      const game::GameObject* aim = nullptr;
      for (const auto& object : layer.trans_object_list_) {
        if (object->kind_ != game::ObjectType_TransFlyer || object->state_ != game::OBJ_STATE_ACTIVE) continue;
        if (!object->skeleton_ || object->skeleton_->getPositionX() < at.x) continue;
        if (!aim || object->skeleton_->getPositionX() < aim->skeleton_->getPositionX()) aim = object.get();
      }
      if (!driver.isTouching()) return driver.Press(kTouch);
      if (!aim) return;
      const float wanted = aim->skeleton_->getPositionY() - kRacoonShotRise;
      const float drag = (wanted - layer.form_.drag_start_y_) / kRacoonDragGain;
      return driver.Move({kTouch.x, std::clamp(static_cast<float>(layer.form_.drag_touch_y_) + drag, 0.0f, 720.0f)});
    }
    default:
      if (driver.isTouching()) driver.Release();
      return;
  }
}

}  // namespace desktop::drive
