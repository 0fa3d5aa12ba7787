// The hero's charge, jump and fall, and the judgement of his landings. Jumps and falls are action sequences on the
// hero node; a landing is found by the object pass, which hands the floor to DoFloorContact.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "game/model/game_manager.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"
#include "game/play/play_screens.h"
#include "game/play/play_sound.h"

namespace game {
namespace {

// UpdateStanding places the gauge with the same -100 and 180 when a charge starts, so the two have
// to change together.
constexpr float kGaugeDx = -100;
constexpr float kGaugeDy = 180;
constexpr float kChargeRise = 200;   // apex above the hero at no charge
constexpr float kChargeExtra = 300;  // added at full charge
constexpr float kNormalFallDrop = 600;
constexpr float kNormalFallDx = 50;
// A rise of 350 px adds 0.1 s to the fall.
constexpr float kApexFallSpeed = 3500;  // px per second of fall added for the apex height
constexpr float kNormalEase = 0.4f;
constexpr float kSpringEase = 0.8f;
// This makes a free fall run at a steady 2500 px per second.
constexpr float kFreeFallStep = 0.4f;  // seconds for each 1000 px of a free fall
constexpr float kFreeFallDrop = 1000;
// GuideTarget returns this position when the guide is missing as well as when no dot has met a
// floor.
constexpr engine::Vec2 kTargetParked{-5000, 0};
constexpr engine::Vec2 kDotParked{5000, 5000};
constexpr int kRiseDots = 15;
constexpr int kFallDots = 30;
constexpr int kPerfectLimit = 20;  // percent of the half width
constexpr int kNiceLimit = 40;
constexpr int kRiskyFrom = 80;
constexpr float kJudgeShowTime = 1.5f;
constexpr int kJudgeZ = 6;
constexpr int kSweepForGotem = 7;
constexpr int kEveryJumpsAbility = 5;
constexpr int kJumpWarnLeft = 6;

// Passive abilities used here.
constexpr int kPassiveJumpDistance = 144;
constexpr int kPassivePerfectRange = 8;
constexpr int kPassiveBossAttack = 17;

// Ability triggers fired here.
constexpr int kTriggerEveryFifthJump = 21;
constexpr int kTriggerPerfect = 22;

// Texts of the judgement layout.
constexpr int kTextPerfect = 645;
constexpr int kTextNice = 615;
constexpr int kTextRisky = 614;
constexpr int kTextSweep = 617;

constexpr const char* kJudgeLayout = "ui/ingame/hespin_ingame_judge.csb";

void SetTextOf(engine::Node* root, std::string_view path, int text_id) {
  if (auto* text = root ? dynamic_cast<engine::Text*>(root->findByPath(path)) : nullptr)
    text->setString(TextOf(text_id));
}

void SetShown(engine::Node* root, std::string_view path, bool shown) {
  if (auto* node = root ? root->findByPath(path) : nullptr) node->setVisible(shown);
}

}  // namespace

// Splits a jump's total time into rise, hang and fall. 1000 ms gives 0.4, 0.2 and 0.4 s; a spring
// jump gives 0.4, 0.2 and 0.6 s, and its hang stops growing there. The call overwrites all three
// times, so anything added to them has to come after it.
void GameLayer::SetJumpTime(int ms, bool spring) {
  const float total = static_cast<float>(ms) / 1000.0f;
  charge_.jump_rise_time_ = charge_.jump_fall_time_ = total * 0.4f;
  charge_.jump_hang_time_ = total * 0.2f;
  if (!spring) return;
  charge_.jump_fall_time_ = total * 0.6f;
  charge_.jump_hang_time_ = std::min(charge_.jump_hang_time_, 0.2f);
}

// Runs on each update of a charging hero. Besides drawing the gauge and the guide, it leaves
// charge_ratio_ and jump_apex_y_ behind, and JumpStart builds the jump from those two.
void GameLayer::UpdateJumpUI() {
  float full = charge_.charge_full_time_;
  // A running hold time fills the charge in 0.6 of the normal time and, without it, a running
  // shadow hold takes 1.5 times as long. With more than a second left on both, the charge takes
  // exactly one second.
  if (hero_.hold_time_ != 0) {
    full *= 0.6f;
  } else if (hero_.shadow_hold_time_ != 0) {
    full *= 1.5f;
  }
  if (hero_.hold_time_ > 1 && hero_.shadow_hold_time_ > 1) full = 1;
  // A full charge is held for charge_overrun_ seconds and then starts again from empty. With a
  // full time of 1 s and an overrun of 0.5 s, the ratio stays at 1 from 1.0 to 1.5 s and then
  // falls back to 0.
  if (charge_.state_time_ > full + charge_.charge_overrun_) charge_.state_time_ = 0;

  const float percent = std::min(100.0f, charge_.state_time_ * 100 / full);
  const engine::Vec2 hero = hero_node_ ? hero_node_->getPosition() : hero_.hero_pos_;
  for (int k = 0; k < 2; ++k) {
    if (auto* bar = jump_gauge_bars_[k][1]) bar->setPercent(percent);
    if (auto* bar = jump_gauge_bars_[k][0]) bar->setPercent(percent);
    if (jump_gauges_[k]) jump_gauges_[k]->setPosition(hero.x + kGaugeDx, hero.y + kGaugeDy);
  }

  // With the guide off the node stays up with nothing on it, so that turning it on mid-run needs no rebuild.
  const bool guide_on = UserManager::GetInstance()->jump_guide_;
  if (guide_node_) {
    if (!guide_on) {
      guide_node_->setVisible(true);
      for (auto* dot : guide_dots_) dot->setVisible(false);
      if (guide_target_) guide_target_->setVisible(false);
    } else if (!guide_node_->isVisible()) {
      guide_node_->setVisible(true);
      for (auto* dot : guide_dots_) dot->setVisible(true);
      if (guide_target_) guide_target_->setVisible(true);
    }
  }

  charge_.charge_ratio_ = std::min(1.0f, charge_.state_time_ / full);
  const float ratio = charge_.charge_ratio_;
  // A hero at 300 with half a charge gets an apex of 300 + 200 + 150 = 650.
  charge_.jump_apex_y_ = static_cast<int>(hero.y + kChargeRise + ratio * kChargeExtra);
  // The ratio and the apex are set by now, so the jump itself works without a guide.
  if (!guide_node_) return;

  const auto& stage = GameManager::GetInstance()->cur_stage_;
  const float speed = static_cast<float>(scroll_.map_speed_);
  const float dir = static_cast<float>(scroll_.map_dir_);
  // The horizontal length of the rising arc. With direction 1, speed 250, ratio 0.5, jump_time 800
  // and no extra time it is 120 + 150 - 70 = 200.
  float reach = dir * 120 + (speed + 350) * ratio * 0.5f + (-speed * stage.jump_time) * 0.00035f +
                (-speed * stage.extra_jump_time * ratio) * 0.0028f;
  // Each point of the passive adds 2 percent, the same factor JumpStart applies to the real jump:
  // a value of 10 turns 200 into 240.
  if (const float value = PassiveValue(kPassiveJumpDistance); value > 0) reach += reach * value * 0.02f;

  const float apex = static_cast<float>(charge_.jump_apex_y_);
  if (guide_target_) guide_target_->setPosition(kTargetParked);
  bool hit = false;
  // The dots have to be placed in rising order, because the later ones read positions set earlier
  // in the same pass: the falling arc mirrors the rising one, and the tail continues from the dot
  // before it.
  for (int i = 0; i < kGuideDots; ++i) {
    engine::Vec2 at;
    if (i < kRiseDots) {
      at.x = hero.x + reach * static_cast<float>(i) / 14;
      // The angle grows 6 degrees a dot and ends at 84 for dot 14, just short of the top of the
      // curve.
      at.y = hero.y + 50 + (apex - hero.y) * std::sin(6.0f * static_cast<float>(i) * 3.14159265f / 180);
    } else if (i < kFallDots) {
      at.x = guide_dots_[14]->getPositionX() + reach * 0.35f * static_cast<float>(i - 15) / 14;
      // Dot 15 takes the height of dot 14 and dot 29 that of dot 0, so this arc ends level with
      // where the first one began.
      at.y = guide_dots_[29 - i]->getPositionY();
    } else {
      const auto& before = guide_dots_[i - 1]->getPosition();
      at.x = before.x + dir * 10 + dir * ratio * 15;
      // The last term steepens the tail by 20 px a dot: with no charge, dot 30 drops 30 px and dot
      // 31 drops 50.
      at.y = before.y - 10 - ratio * 20 - (20.0f * static_cast<float>(i) - 580);
    }
    // The rising dots are not tested, so a floor the hero would pass on his way up does not become
    // the target. The first later dot on a floor marks the target, and the dots after it are
    // parked off the screen.
    if (i >= kRiseDots) {
      if (hit) {
        at = kDotParked;
      } else if (CollisionFloor(at.x, at.y)) {
        if (guide_target_) guide_target_->setPosition(at);
        hit = true;
      }
    }
    guide_dots_[i]->setPosition(at);
    // Thins the guide by hiding the even dots from 14 to 28. It is repeated on each pass because
    // showing the guide again turns every dot on.
    if (i >= 14 && i < kFallDots && i % 2 == 0) guide_dots_[i]->setVisible(false);
  }
}

engine::Vec2 GameLayer::GuideTarget() const { return guide_target_ ? guide_target_->getPosition() : kTargetParked; }

void GameLayer::Jump() {
  if (GameManager::GetInstance()->get_pause() || hero_.dash_time_ > 0) return;
  if (hero_.player_state_ != PLAYER_STATE_STAND || hero_.sticky_taps_ > 0) return;
  // This ratio only picks the sound. It uses the plain full time, without the hold factors, while
  // the strength of the jump comes from charge_ratio_.
  const float r = charge_.state_time_ / charge_.charge_full_time_;
  // A full charge and beyond sound alike.
  if (r <= 0.3f) {
    PlaySe(sound::kSePr06);
  } else if (r <= 0.6f) {
    PlaySe(sound::kSePr07);
  } else {
    PlaySe(sound::kSePr08);
  }
  JumpStart();
}

// Starts a normal or a spring jump from the ratio and apex already in charge_. After a landing
// that resets the charge, DoFloorContact has left a ratio of 0 and an apex 200 px up, which gives
// the smallest jump if no charge follows.
void GameLayer::JumpStart() {
  if (!hero_node_) return;
  const auto& stage = GameManager::GetInstance()->cur_stage_;
  const float ratio = charge_.charge_ratio_;
  SetJumpTime(static_cast<int>(stage.jump_time + stage.extra_jump_time * ratio), false);
  // The distance runs from 50 px with no charge to 450 px with a full one.
  charge_.jump_dx_ = static_cast<int>(ratio * 400 + 50);
  if (const float value = PassiveValue(kPassiveJumpDistance); value > 0)
    charge_.jump_dx_ += static_cast<int>(charge_.jump_dx_ * value * 0.02f);
  // The direction goes in last, so the passive above lengthens the jump whichever way the map
  // runs.
  charge_.jump_dx_ *= scroll_.map_dir_;

  const float hero_y = hero_node_->getPositionY();
  const bool spring = charge_.spring_height_ > 0;
  float ease = kNormalEase;
  if (!spring) {
    // Has to follow SetJumpTime, which would overwrite the addition.
    charge_.jump_fall_time_ += (static_cast<float>(charge_.jump_apex_y_) - hero_y) / kApexFallSpeed;
  } else {
    // A spring height of 500 gives an apex 500 px up and 700 ms in all: 0.28 s of rise, 0.14 s of
    // hang and 0.42 s of fall. The charge plays no part in these.
    charge_.jump_apex_y_ = static_cast<int>(static_cast<float>(charge_.spring_height_) + hero_y);
    SetJumpTime(static_cast<int>(charge_.spring_height_ * 0.6f + 400), true);
    ease = kSpringEase;
  }

  hero_.player_state_ = PLAYER_STATE_JUMP;
  charge_.state_time_ = 0;
  hero_.gorilla_attacking_ = false;
  // Zero is what allows the next spin: TouchBeganFunc refuses one while this count is anything
  // else.
  hero_.attack_window_ms_ = 0;
  electric_.electric_tick_ms_ = 0;
  electric_.electric_damage_ = 0;
  SetHespinAni("jump_normal", false, true);

  // The fall is part of the jump only after JumpDown, so that the hero can land on the way down.
  const float rise = static_cast<float>(charge_.jump_apex_y_) - hero_y;
  engine::FiniteTimeAction* up = nullptr;
  engine::FiniteTimeAction* down = nullptr;
  if (!spring) {
    up = engine::EaseIn::create(
        engine::MoveBy::create(charge_.jump_rise_time_, {static_cast<float>(charge_.jump_dx_), rise}), ease);
    down = engine::EaseOut::create(engine::MoveBy::create(charge_.jump_fall_time_, {kNormalFallDx, -kNormalFallDrop}),
                                   ease);
  } else {
    // The height is used once, so the jump after this one is a normal jump again.
    charge_.spring_height_ = 0;
    up = engine::EaseIn::create(engine::MoveBy::create(charge_.jump_rise_time_, {10, rise}), ease);
    // A spring jump comes back to the height it started from, while a normal one drops 600 px from
    // its apex however high that is.
    down = engine::EaseOut::create(engine::MoveBy::create(charge_.jump_fall_time_, {10, -rise}), kNormalEase);
  }
  // Ends whatever still moves the hero, such as the map scroll that CallPlayerActionScr runs on
  // him; otherwise its movement would add to the jump's.
  hero_node_->stopAllActions();
  // JumpDown marks the start of the fall. The closing FreeFalling runs only if no floor stopped
  // the sequence first, and it keeps the hero dropping after the scripted fall has run out.
  hero_node_->runAction(engine::Sequence::create(up, engine::DelayTime::create(charge_.jump_hang_time_),
                                                 engine::CallFunc::create([this] { JumpDown(); }), down,
                                                 engine::CallFunc::create([this] { FreeFalling(); })));

  ChangeObjectsScroll(0);
  HideJumpUi();

  judge_.jump_count_ += 1;
  if (judge_.jump_count_ % kEveryJumpsAbility == 0) ActionAbility(kTriggerEveryFifthJump);
  // With a target of 30 the warning comes on at the 25th jump, when 5 are left.
  if (stage.stage_type == STAGE_TYPE_JUMP_LIMIT && g_interface && !g_interface->jump_warning_on() &&
      boss_state_.stage_target_ - judge_.jump_count_ < kJumpWarnLeft)
    g_interface->SetJumpWarning(true);
  // The sweep count starts afresh with each jump, so CheckSweep measures what happens within a
  // single one.
  judge_.sweep_count_ = 0;
  judge_.gotem_fired_ = false;
  // A pending shield is paid for at the next jump. The floor of 0 matters because PlayerDamaged
  // may have spent the last one in the meantime.
  if (hero_.shield_pending_) {
    hero_.shield_pending_ = false;
    hero_.shield_count_ = std::max(0, hero_.shield_count_ - 1);
  }
}

void GameLayer::HideJumpUi() {
  for (auto* gauge : jump_gauges_)
    if (gauge) gauge->setVisible(false);
  if (guide_node_) guide_node_->setVisible(false);
  ResetJumpguideContact();
}

void GameLayer::JumpDown() {
  // A spin still in progress keeps its animation through the turn into the fall.
  if (!hero_.gorilla_attacking_) SetHespinAni("jump_fall", false, true);
  hero_.player_state_ = PLAYER_STATE_FALL;
  SetStateByEffect("None");
}

void GameLayer::FreeFalling() {
  const auto& run = *GameManager::GetInstance();
  if (run.revive_allowed_ && run.revive_offered_) return FreeReviveFalling();
  hero_.player_state_ = PLAYER_STATE_FALL;
  SetHespinAni("jump_fall", false, true);
  // Repeats until the hero's actions are stopped, which DoFloorContact does on a landing.
  if (hero_node_)
    hero_node_->runAction(engine::RepeatForever::create(engine::MoveBy::create(kFreeFallStep, {0, -kFreeFallDrop})));
}

void GameLayer::PressureFalling() {
  FreeFalling();
  // Set after FreeFalling, which writes PLAYER_STATE_FALL itself. In this state UpdateLiving no
  // longer tests the screen's edges, so a hero pushed off is not pushed again on each frame.
  hero_.player_state_ = PLAYER_STATE_PUSHED;
}

// Puts the hero on a floor and makes him ready to charge. The height is set before CheckRank,
// which shows its judgement at the hero's position, and the previous floor's kind is read before
// it is replaced.
void GameLayer::DoFloorContact(GameObject* floor, const engine::Rect& box) {
  if (!floor || !hero_node_) return;
  hero_node_->stopAllActions();
  const bool inset_from_position = floor->kind_ == ObjectType_Electric || floor->kind_ == ObjectType_TeleportStart ||
                                   floor->kind_ == ObjectType_TeleportEnd;
  const float floor_y = floor->skeleton_ ? floor->skeleton_->getPositionY() : floor->pos_y_;
  // The inset is added to the floor's own y for the three kinds above and taken from the top of
  // the box for the others: a box top of 420 with an inset of 20 puts the hero at 400.
  hero_node_->setPositionY(inset_from_position ? floor_y + floor->inset_ : box.getMaxY() - floor->inset_);
  // Landing on the ground is not judged, so it neither extends nor breaks a combo.
  if (floor->kind_ != ObjectType_Ground) CheckRank(box);

  floor->state_ = OBJ_STATE_OCCUPIED;
  hero_.hero_pos_ = hero_node_->getPosition();
  SetHespinAni("jump_ready", false, true);
  hero_.player_state_ = PLAYER_STATE_STAND;
  const bool conveyor_to_conveyor = hero_.floor_kind_ == ObjectType_Conveyor && floor->kind_ == ObjectType_Conveyor;
  cur_floor_ = floor;
  // Passing from one conveyor to the next keeps the time and ratio of a charge in progress; other
  // landings start from zero.
  if (!conveyor_to_conveyor) {
    charge_.state_time_ = 0;
    charge_.charge_ratio_ = 0;
  }
  charge_.jump_apex_y_ = static_cast<int>(hero_.hero_pos_.y + kChargeRise);
  hero_.floor_kind_ = floor->kind_;
  // ReduceScore uses this index to pick the penalty in the event dungeon, so the penalty follows
  // the last floor landed on.
  GameManager::GetInstance()->event_map_index_ = floor->chunk_;
  hero_.heal_tick_ms_ = 0;
  CheckEndlessCourseSpeed(floor->course_);
  const engine::Vec2 floor_at =
      floor->skeleton_ ? floor->skeleton_->getPosition() : engine::Vec2{floor->pos_x_, floor->pos_y_};
  hero_.floor_offset_ = hero_.hero_pos_ - floor_at;
}

// Ranks a landing by its distance from the middle of the floor, in percent of half the floor's
// width, and then updates the judgement display, the counters, the combo and the grade points. On
// a box from 100 to 300, a hero at 230 is 30 percent off and gets a nice.
void GameLayer::CheckRank(const engine::Rect& box) {
  auto& run = *GameManager::GetInstance();
  if (run.revive_allowed_) run.reviving_ = false;
  int limit = kPerfectLimit;
  // A value of 5 widens the perfect range to 25 percent. From a value of 20 on it covers the whole
  // nice range, as perfect is tested first.
  if (const float value = PassiveValue(kPassivePerfectRange); value > 0) limit = static_cast<int>(value + 20);

  const float hero_x = hero_node_ ? hero_node_->getPositionX() : hero_.hero_pos_.x;
  const float centre = box.getMidX();
  // A box narrower than 2 px has no half width to measure against: the hero is on its centre or beside it.
  const int half = std::max(1, static_cast<int>(box.getMaxX() - centre));
  const int offset = std::abs(static_cast<int>(hero_x - centre)) * 100 / half;
  if (offset <= limit) {
    judge_.judge_rank_ = JUDGE_PERFECT;
  } else if (offset <= kNiceLimit) {
    judge_.judge_rank_ = JUDGE_NICE;
  } else if (offset >= kRiskyFrom) {
    judge_.judge_rank_ = JUDGE_RISKY;
  } else {
    judge_.judge_rank_ = JUDGE_NORMAL;
  }

  const bool endless = run.game_mode_ == GAME_MODE_ENDLESS;
  if (judge_.judge_rank_ != JUDGE_NORMAL) {
    // The three tables are indexed by the rank, so their order has to follow the JUDGE_ values.
    // The blank entries are not read, since a normal landing does not get here.
    static constexpr const char* kJudgeTexts[] = {"text_perfect", "text_nice", "", "text_risky"};
    static constexpr int kSounds[] = {sound::kCvSysm01, sound::kSeJum03, 0, sound::kCvSysm02};
    static constexpr int kTexts[] = {kTextPerfect, kTextNice, 0, kTextRisky};
    const int rank = judge_.judge_rank_;
    PlaySe(kSounds[rank]);
    auto* judge = engine::LayoutReader::load(kJudgeLayout);
    judge->setPosition(hero_x, hero_node_ ? hero_node_->getPositionY() : hero_.hero_pos_.y);
    // CheckSweep loads the same layout for its own message, so each of them hides the other's
    // part.
    SetShown(judge, "node_sweep/text_sweep", false);
    for (const char* name : {"text_perfect", "text_nice", "text_risky"})
      SetShown(judge, fmt::format("node_judge/{}", name), name == std::string_view(kJudgeTexts[rank]));
    SetTextOf(judge, fmt::format("node_judge/{}", kJudgeTexts[rank]), kTexts[rank]);
    addChild(judge, kJudgeZ);
    engine::LayoutReader::playTimeline(judge, "idle", false);
    judge->runAction(engine::Sequence::create(engine::DelayTime::create(kJudgeShowTime), engine::RemoveSelf::create()));
    if (rank == JUDGE_PERFECT) {
      run.perfect_cnt_ += 1;
      if (endless) run.seg_perfect_cnt_ += 1;
      ActionAbility(kTriggerPerfect);
    } else if (rank == JUDGE_NICE) {
      run.nice_cnt_ += 1;
    } else {
      run.notbad_cnt_ += 1;
      if (endless) run.seg_risky_cnt_ += 1;
    }
  }
  const bool keeps_combo = judge_.judge_rank_ == JUDGE_PERFECT || judge_.judge_rank_ == JUDGE_NICE;
  // A risky landing earns as many grade points as a perfect one, although it breaks the combo.
  judge_.grade_points_ += (judge_.judge_rank_ == JUDGE_PERFECT || judge_.judge_rank_ == JUDGE_RISKY) ? 3 : 1;

  if (keeps_combo) {
    // Unlike nice_cnt_, this counter takes perfect landings too.
    if (endless) run.seg_nice_cnt_ += 1;
    judge_.combo_ += 1;
    SetComboEffect();
    run.combo_landing_cnt_ += 1;
    // The bonus starts with the third landing in a row, which adds 3 points; the tenth adds 10.
    if (judge_.combo_ > 2) judge_.grade_points_ += judge_.combo_;
    // The passive's value is an interval in landings: 5 means each fifth one of the combo. The
    // test for more than 0 also keeps the remainder from dividing by zero.
    if (const int every = static_cast<int>(PassiveValue(kPassiveBossAttack)); every > 0 && judge_.combo_ % every == 0)
      ShootSuri(0, 0, 1);
    if (judge_.combo_ > 2) {
      // Trigger t fires when the combo is a multiple of t - 1, so one landing can fire several: a
      // combo of 12 fires triggers 4, 5, 7 and 13.
      for (int trigger = 4; trigger <= 18; ++trigger)
        if (judge_.combo_ % (trigger - 1) == 0) ActionAbility(trigger);
    }
    // A long combo counts once for the mission; the flag is cleared when the combo breaks.
    if (judge_.combo_mission_on_ && !judge_.combo_mission_hit_ && judge_.combo_ >= judge_.combo_mission_size_) {
      judge_.combo_mission_hit_ = true;
      run.combo_times_cnt_ += 1;
    }
  } else {
    judge_.combo_ = 0;
    judge_.combo_mission_hit_ = false;
  }
  run.best_combo_ = std::max(run.best_combo_, judge_.combo_);
  if (endless) {
    int& best = run.section_best_combo_[std::clamp(run.endless_segment_, 0, kEndlessSections - 1)];
    best = std::max(best, judge_.combo_);
  }
}

void GameLayer::CheckSweep() {
  judge_.sweep_count_ += 1;
  // The eighth sweep of a jump is the first to get past this test, and gotem_fired_ stops the ones
  // after it until JumpStart clears it.
  if (judge_.sweep_count_ <= kSweepForGotem || judge_.gotem_fired_) return;
  judge_.gotem_fired_ = true;
  PlaySe(sound::kCvSysm03);
  auto& run = *GameManager::GetInstance();
  run.gotem_cnt_ += 1;
  if (run.game_mode_ == GAME_MODE_ENDLESS) run.seg_gotem_cnt_ += 1;
  if (!g_interface) return;
  // Removing the earlier message by name keeps a second one from stacking on top of it.
  g_interface->removeChildByName("sweepAction");
  auto* sweep = engine::LayoutReader::load(kJudgeLayout);
  SetShown(sweep, "node_judge", false);
  SetShown(sweep, "node_sweep", true);
  SetShown(sweep, "node_sweep/text_sweep", true);
  SetTextOf(sweep, "node_sweep/text_sweep", kTextSweep);
  g_interface->addChild(sweep, kJudgeZ, "sweepAction");
  engine::LayoutReader::playTimeline(sweep, "idle", false);
}

void GameLayer::CheckCollisionJumpGuide(GameObject* object) {
  if (!object || !object->skeleton_) return;
  const engine::Rect box = object->skeleton_->getBoundingBox();
  for (int i = kRiseDots; i < kGuideDots; ++i) {
    // Only dots before the earliest one already touched are tried, so a later object can bring the
    // contact closer to the hero but not push it further away.
    if (guide_contact_[i]) return;
    const auto& at = guide_dots_[i] ? guide_dots_[i]->getPosition() : engine::Vec2{};
    const engine::Rect dot{at, {25, 30}};
    // The dot must also be within 50 px of the object's top, so meeting the lower part of a tall
    // object does not count.
    if (dot.intersectsRect(box) && std::abs(at.y - box.getMaxY()) < 50) {
      guide_contact_[i] = true;
      return;
    }
  }
}

void GameLayer::ResetJumpguideContact() { guide_contact_.fill(false); }

void GameLayer::SetHespinAni(const char* name, bool loop, bool mirror) {
  if (!hero_node_) return;
  // An attack leaves the current state effect as it is.
  if (std::string_view(name) != "attack") SetStateByEffect(name);
  if (hero_node_->skeleton_) hero_node_->skeleton_->setAnimation(0, name, loop);
  if (hero_.hold_time_ != 0 && mirror && weight_skel_) weight_skel_->setAnimation(0, name, false);
}

// A negative value turns the hero round for that many milliseconds: after -500, UpdatePlayer
// counts up to 0 and then calls this with 1. The sign is combined with the map's direction, so 1
// means facing the way the map runs.
void GameLayer::SetPlayerDir(int d) {
  hero_.turn_back_ms_ = d;
  if (!hero_node_ || !hero_node_->skeleton_) return;
  const float sign = d < 0 ? -1.0f : 1.0f;
  hero_node_->skeleton_->setScaleX(sign * static_cast<float>(scroll_.map_dir_));
}

void GameLayer::CallChangePlayerState_Step_On(engine::Node* /*node*/) {
  if (!hero_node_) return;
  hero_node_->runAction(GetRepeatAction(0, 1.0f, scroll_.map_speed_, 0));
  hero_.step_on_ = true;
}

void GameLayer::CallPlayerActionScr(engine::Node* /*node*/) {
  if (hero_node_) hero_node_->runAction(GetRepeatAction(0, 1.0f, scroll_.map_speed_, 0));
}

}  // namespace game
