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
// Floors whose middle is this close ahead are the one he stands on or behind him.
constexpr float kNextFloorAhead = 120;
// On a floor wider than this (the goal), aim this far into it instead of at its middle.
constexpr float kWideFloor = 500;
constexpr float kWideFloorAim = 200;
constexpr float kChargeStep = 1.0f / 60;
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

std::optional<float> JumpModel::LandingX(float ratio, float line) const {
  const auto landed = Landing(ratio, line);
  if (!landed) return std::nullopt;
  return landed->first;
}

std::optional<std::pair<float, float>> JumpModel::Landing(float ratio, float line) const {
  const float total = static_cast<float>(static_cast<int>(jump_ms + extra_jump_ms * ratio)) / 1000;
  const float height = static_cast<float>(static_cast<int>(kApexBase + ratio * kApexPerCharge));
  const float forward = static_cast<float>(static_cast<int>(ratio * kForwardPerCharge + kForwardBase));
  const float rise = total * kRiseShare;
  const float hang = total * kHangShare;
  const float fall = total * kRiseShare + height / kApexFallSpeed;
  float last_y = 0;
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
    // A landing can happen only once the hang is over and the hero falls.
    if (t >= rise + hang && last_y > line && y <= line) return std::pair{x + speed * t, t};
    last_y = y;
    if (y < line - kFallDrop) return std::nullopt;
  }
  return std::nullopt;
}

const GameObject* JumpBot::NextFloor(GameLayer& layer, const JumpModel& model) const {
  const engine::Vec2 hero = layer.hero()->getPosition();
  const float dir = static_cast<float>(layer.scroll_.map_dir_);
  const GameObject* nearest = nullptr;
  const GameObject* reachable = nullptr;
  float nearest_ahead = 0;
  float reachable_ahead = 0;
  layer.ForEachObject([&](GameObject* object) {
    if (!IsLandable(*object) || !object->skeleton_ || !object->skeleton_->isVisible()) return;
    if (object->state_ != game::OBJ_STATE_ACTIVE) return;
    // Of a boss-target floor split into pieces only the one marked safe is spared the boss's strike.
    if (object->is_boss_target_ && object->is_divided_ && !object->is_safe_) return;
    const engine::Rect box = object->skeleton_->getBoundingBox();
    const float ahead = dir * (AimOf(box) - hero.x);
    if (ahead < kNextFloorAhead) return;
    if (!nearest || ahead < nearest_ahead) nearest = object, nearest_ahead = ahead;
    if (reachable && ahead >= reachable_ahead) return;
    const float line = box.getMaxY() - kCatchDepth - hero.y;
    const float half = box.size.width / 2 + kFootHalfWidth;
    for (float r = 0; r <= 1; r += 0.05f) {
      const auto landed = model.LandingX(r, line);
      if (landed && std::abs(hero.x + dir * *landed - box.getMidX()) < half) {
        reachable = object, reachable_ahead = ahead;
        return;
      }
    }
  });
  return reachable ? reachable : nearest;
}

bool JumpBot::ReleaseNow(GameLayer& layer, const JumpModel& model, float r) const {
  if (r >= kFullCharge) return true;
  const GameObject* floor = NextFloor(layer, model);
  if (!floor) return false;
  const engine::Vec2 hero = layer.hero()->getPosition();
  const engine::Rect box = floor->skeleton_->getBoundingBox();
  const float aim = static_cast<float>(layer.scroll_.map_dir_) * (AimOf(box) - hero.x);
  const float line = box.getMaxY() - kCatchDepth - hero.y;
  const auto now = model.LandingX(r, line);
  if (!now) return false;  // not yet high enough to come down onto it
  if (*now >= aim) return true;
  const auto next = model.LandingX(std::min(1.0f, r + kChargeStep), line);
  return next && std::abs(*now - aim) <= std::abs(*next - aim);
}

bool JumpBot::LandsWhileArmed(GameLayer& layer, const JumpModel& model, const GameObject& next) const {
  if (next.kind_ != game::ObjectType_TimeFloor || next.phase_period_ <= 0) return false;
  const engine::Vec2 hero = layer.hero()->getPosition();
  const engine::Rect box = next.skeleton_->getBoundingBox();
  const float aim = static_cast<float>(layer.scroll_.map_dir_) * (AimOf(box) - hero.x);
  const float line = box.getMaxY() - kCatchDepth - hero.y;
  // The charge that brings him nearest its aim, and when he would come down with it.
  std::optional<float> when;
  float best = 0;
  for (float r = 0; r <= kFullCharge; r += kChargeStep) {
    const auto landed = model.Landing(r, line);
    if (!landed || (when && std::abs(landed->first - aim) >= best)) continue;
    best = std::abs(landed->first - aim);
    when = r * layer.charge_.charge_full_time_ + landed->second;
  }
  if (!when) return false;
  // The floor's phase at every moment near the landing: it flips each period and stands still once landed on.
  const auto armed_at = [&](float t) {
    if (t < next.phase_time_) return next.alt_phase_;
    const int flips = 1 + static_cast<int>((t - next.phase_time_) / next.phase_period_);
    return next.alt_phase_ != (flips % 2 == 1);
  };
  return armed_at(*when - kPhaseMargin) || armed_at(*when) || armed_at(*when + kPhaseMargin);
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
  switch (hero.player_state_) {
    case game::PLAYER_STATE_STAND:
      if (hero.sticky_taps_ > 0) return tap();
      if (driver.isTouching()) {
        // A late hand lets go when a true one would have let go that long before; an early one when a true one
        // will in that long.
        const float r = layer.charge_.charge_ratio_;
        const float planned = r - error_s_ / layer.charge_.charge_full_time_;
        if (!hero.charging_ || (planned >= 0 && ReleaseNow(layer, model, std::min(planned, kFullCharge))) || r >= 1)
          driver.Release();
      } else if (const GameObject* next = NextFloor(layer, model);
                 next && !WaitsForDrift(layer, next) && !LandsWhileArmed(layer, model, *next)) {
        if (jitter_ms_ > 0) error_s_ = std::uniform_int_distribution<int>(-jitter_ms_, jitter_ms_)(rng_) / 1000.0f;
        driver.Press(kTouch);
      }
      return;
    case game::PLAYER_STATE_FALL:
      // A spin in every fall strikes what waits on the floor below.
      if (driver.isTouching()) return driver.Release();
      if (spun_in_jump_ != layer.judge_.jump_count_) {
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
