// The hero's per-frame update: timers, stamina, the boss's chase, the clear check and the deaths; damage, healing
// and scoring.
#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "game/model/game_manager.h"
#include "game/model/random.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"
#include "game/play/objects/enemy_hook.h"
#include "game/play/play_screens.h"
#include "game/play/play_sound.h"

namespace game {
namespace {

constexpr float kLeftEdge = -380;  // the hero is off the screen beyond these x
constexpr float kRightEdge = 1600;
constexpr float kFallLimit = -200;
constexpr float kChargeMaxX = 1250;  // no charge starts right of this
constexpr int kClearCheckMs = 501;
constexpr int kAttackWindowMs = 200;
constexpr int kPoisonTickMs = 1000;
constexpr int kElectricTickMs = 200;
constexpr int kHitFlashMs = 200;
constexpr float kHpTick = 0.2f;
constexpr float kBossTick = 1.0f;
constexpr int kBossWarnDistance = 3100;
constexpr float kAutoHealMs = 500;
constexpr int kWidgetPoison = 7;
constexpr int kWidgetZ = 6;
constexpr float kWidgetDy = 70;
constexpr float kPopTutoBelowApex = 50;
constexpr float kZoomFallY = 800;
// ReduceScore shows the first of these two and subtracts the second.
constexpr int kEndlessPenaltyShown = 300;
constexpr int kEndlessPenaltyTaken = 100;
constexpr int kFirstTutorialStep = 32;

constexpr engine::Color3B kPoisonTint{0, 255, 0};
constexpr engine::Color3B kHitTint{255, 0, 0};

// Passive abilities used here.
constexpr int kPassiveStandingHeal = 134;
constexpr int kPassiveDrain = 135;
constexpr int kPassiveMagnetDrain = 136;
constexpr int kPassiveIgnoreHit = 150;
constexpr int kPassiveDamage = 149;
constexpr int kPassiveScore = 22;
constexpr int kPassiveJelly = 24;

constexpr int kTriggerDamaged = 19;

// A step's length in the whole milliseconds that the ms timers count, rounded so that 60 steps make a second.
int StepMs(float dt) { return static_cast<int>(std::lround(dt * 1000)); }

// The run's penalty list: the stage's penalty first, then each endless row's; nothing beyond it.
int PenaltyOfMap(const GameManager& run, int index) {
  if (index == 0) return run.hit_penalty_;
  if (index < 1 || index > kEndlessStageCount) return 0;
  return run.endless_course_values_[index - 1];
}

bool IsBossChase(int type) { return type == STAGE_TYPE_BOSS_CHASE || type == STAGE_TYPE_ENDLESS; }

}  // namespace

// Runs the hero's timers first, then the checks that can end his run, then the work of his state.
// The states that return from the first switch skip all of this, so a hooked hero's poison, shield
// display and stamina drain stand still.
void GameLayer::UpdatePlayer(const float& dt) {
  if (!hero_node_) return;
  charge_.state_time_ += dt;
  hero_.hero_prev_pos_ = hero_.hero_pos_;
  hero_.hero_pos_ = hero_node_->getPosition();
  const int ms = StepMs(dt);

  switch (hero_.player_state_) {
    case PLAYER_STATE_RESULT: return;
    case PLAYER_STATE_FEVER: return UpdateFever(dt);
    case PLAYER_STATE_HOOKED:
      // He hangs from the claw that holds him; with the claw gone he is free.
      if (const engine::Node* claw = hook_link_.get()) {
        // The claw's position is converted into this layer's coordinates before the offset is
        // added, because the hero is placed in the layer.
        hero_node_->setPosition(PositionIn(*claw, *this) + engine::Vec2{50, 40});
      } else {
        ReleaseHook();
      }
      return;
    default: break;
  }

  if (hero_.turn_back_ms_ < 0) {
    hero_.turn_back_ms_ += ms;
    // The value 1 faces the hero forward and leaves the timer positive, so this block stays idle
    // until the next turn.
    if (hero_.turn_back_ms_ >= 0) SetPlayerDir(1);
  }
  if (hero_.power_boost_time_ > 0) {
    hero_.power_boost_time_ -= dt;
    if (hero_.power_boost_time_ <= 0) {
      hero_.power_boost_time_ = 0;
      hero_.power_ = hero_.base_power_;
    }
  }
  if (hero_.hold_time_ > 0) {
    hero_.hold_time_ -= dt;
    if (weight_skel_) {
      // The weight is tied to the hero only while the hold time runs. That leaves the move that
      // takes it off the screen, two seconds after the end, free to act.
      weight_skel_->setPosition(hero_.hero_pos_);
      weight_skel_->setVisible(true);
    }
    if (hero_.hold_time_ <= 0) {
      hero_.hold_time_ = 0;
      if (weight_skel_) {
        weight_skel_->setAnimation(0, "disappear", false);
        weight_skel_->stopAllActions();
        weight_skel_->runAction(
            engine::Sequence::create(engine::DelayTime::create(2), engine::MoveBy::create(1, {-2000, -1000})));
      }
    }
  }
  hero_.trans_hit_time_ = std::max(0.0f, hero_.trans_hit_time_ - dt);
  if (hero_.fog_time_ > 0) {
    if (fog_skel_) fog_skel_->setPosition(hero_.hero_pos_);
    hero_.fog_time_ -= dt;
    if (hero_.fog_time_ < 0) EndFog();
  }
  hero_.coin_charm_time_ = std::max(0.0f, hero_.coin_charm_time_ - dt);
  hero_.jelly_party_time_ = std::max(0.0f, hero_.jelly_party_time_ - dt);

  if (hero_.magnet_ms_ > 0) {
    if (magnet_skel_) {
      magnet_skel_->setVisible(true);
      magnet_skel_->setPosition(hero_.hero_pos_);
    }
    hero_.magnet_ms_ -= ms;
    if (hero_.magnet_ms_ <= 0) {
      hero_.magnet_ms_ = 0;
      if (magnet_skel_) magnet_skel_->setVisible(false);
    }
  }
  if (barrier_skel_) {
    barrier_skel_->setVisible(hero_.shield_count_ >= 1);
    if (hero_.shield_count_ >= 1) barrier_skel_->setPosition(hero_.hero_pos_);
  }
  if (hero_.hit_flash_ms_ > 0) {
    hero_.hit_flash_ms_ -= ms;
    // The end of the flash restores green, not white, while poison ticks remain.
    if (hero_.hit_flash_ms_ <= 0) SetHespinColor(poison_.poison_ticks_ > 0 ? kPoisonTint : engine::Color3B::kWhite);
  }
  // Poison with 3 ticks takes its damage three times, a second apart; after the last one the timer
  // stays at 0, which ends it. Stamina may go below zero here, and UpdateLiving deals with that.
  if (poison_.poison_tick_ms_ > 0) {
    poison_.poison_tick_ms_ -= ms;
    if (poison_.poison_tick_ms_ <= 0) {
      hero_.stamina_ -= static_cast<float>(poison_.poison_damage_);
      poison_.poison_ticks_ -= 1;
      SetWidgetEffect(this, kWidgetPoison, 0, poison_.poison_damage_, hero_.hero_pos_.x, hero_.hero_pos_.y + kWidgetDy,
                      kWidgetZ);
      SetHespinColor(kHitTint);
      hero_.hit_flash_ms_ = kHitFlashMs;
      poison_.poison_tick_ms_ = poison_.poison_ticks_ > 0 ? kPoisonTickMs : 0;
    }
  }
  // A dash skips everything below: no clear check, no screen edges, no stamina drain and no chase.
  // The timers above still run.
  if (hero_.dash_time_ > 0) return UpdateDash(dt);
  if (hero_.player_state_ == PLAYER_STATE_JUMP && !hero_.pop_tuto_tried_ &&
      hero_.hero_pos_.y > charge_.jump_apex_y_ - kPopTutoBelowApex)
    CheckPopTuto();
  if (hero_.gorilla_attacking_) {
    // The attack ends after 200 ms, but the count keeps its value, and that blocks another spin in
    // the same jump.
    hero_.attack_window_ms_ += ms;
    if (hero_.attack_window_ms_ >= kAttackWindowMs) hero_.gorilla_attacking_ = false;
  }

  // Being alive is decided by the order of the states: those numbered below PLAYER_STATE_PRE_DYING
  // get these checks. When UpdateLiving returns false it has already moved the hero to another
  // course, so the work of the old state is skipped.
  if (hero_.player_state_ < PLAYER_STATE_PRE_DYING && !UpdateLiving(dt)) return;
  UpdateByState(dt);
}

// The checks of a living hero: the clear, the screen edges, stamina and the boss's chase. False when the hero died
// or was pushed off this frame.
bool GameLayer::UpdateLiving(float dt) {
  auto& run = *GameManager::GetInstance();
  const int ms = StepMs(dt);
  hero_.clear_check_ms_ += ms;
  // The clear and jump limit tests run only about twice a second, so either can come up to half a
  // second after its condition is met.
  if (hero_.clear_check_ms_ >= kClearCheckMs) {
    hero_.clear_check_ms_ = 0;
    if (CheckClear()) {
      SetClear();
      return false;
    }
    // The last allowed jump may still be played out: with a target of 30, only the 31st jump ends
    // the run.
    if (run.cur_stage_.stage_type == STAGE_TYPE_JUMP_LIMIT && judge_.jump_count_ > boss_state_.stage_target_) {
      SetDieType(DIE_NO_JUMP);
      SetDying();
      return false;
    }
    CheckEndlessMeterEft();
    CheckEndlessMeterPopHp();
  }
  const int state = hero_.player_state_;
  // A transformed hero may leave the screen sideways. A pushed one is left out because he is
  // already falling for that reason.
  if (hero_.player_type_ == PLAYER_SPN_NONE && state != PLAYER_STATE_PUSHED && state != PLAYER_STATE_SUSPEND) {
    if (hero_.hero_pos_.x < kLeftEdge || hero_.hero_pos_.x > kRightEdge) {
      SetDieType(DIE_OUT_OF_SCREEN);
      PressureFalling();
      return false;
    }
  }
  if (electric_.electric_off_ms_ > 0) {
    electric_.electric_off_ms_ = std::max(0, electric_.electric_off_ms_ - ms);
    engine::Log("m_Player.electic_off_time={}", electric_.electric_off_ms_);
  }
  if (state != PLAYER_STATE_FEVER_END && state != PLAYER_STATE_SUSPEND) {
    ReduceHp(dt);
    // Comes after the drain and also catches stamina lost earlier to poison or an electric floor.
    // It is tested before the chase, so running out of stamina wins when both happen on one frame.
    if (hero_.stamina_ <= 0) {
      SetDieType(DIE_HP);
      SetDying();
      return false;
    }
    ReduceBossDistance(dt);
    if (boss_state_.boss_distance_ < 1 && IsBossChase(run.cur_stage_.stage_type)) {
      PlaySe(sound::kSePr17Again50);
      SetBossAttackBack();
      // SetPreDying2 moves the hero with a sequence of its own, which a jump or fall still running
      // would disturb.
      hero_node_->stopAllActions();
      SetPreDying2(0.5f);
      return false;
    }
  }
  UpdateAbilityTimeAct(dt);
  UpdateAbilityEffect(dt);
  return true;
}

void GameLayer::UpdateByState(float dt) {
  auto& run = *GameManager::GetInstance();
  const int ms = StepMs(dt);
  switch (hero_.player_state_) {
    case PLAYER_STATE_STAND: return UpdateStanding(dt);
    case PLAYER_STATE_FALL:
    case PLAYER_STATE_PUSHED:
      // Until a fall has been recorded as the cause of death, nothing happens here above -200.
      if (hero_.die_type_ != DIE_FALL) {
        if (hero_.hero_pos_.y >= kFallLimit) return;
        auto& user = *UserManager::GetInstance();
        // In the first tutorial stage a fall opens the next tutorial step and pauses the game,
        // where elsewhere it ends the run.
        if (user.tuto_state_ == TUTO_STAGE_1 && run.game_mode_ == GAME_MODE_STAGE) {
          user.tuto_step_ = kFirstTutorialStep;
          user.tuto_step_done_ = true;
          return SetPauseTuto(true);
        }
        SetDieType(DIE_FALL);
        return SetDying();
      }
      if (hero_.player_state_ == PLAYER_STATE_FALL && run.cur_stage_.placement_mode == 0 &&
          hero_.hero_pos_.y < kZoomFallY)
        SetZoomOut(scroll_.zoom_target_, 0.7f);
      return;
    case PLAYER_STATE_SUSPEND:
      // The suspension ends by itself here, or earlier by a tap through TouchBeganFunc.
      hero_.suspend_time_ -= dt;
      if (hero_.suspend_time_ < 0) {
        hero_.suspend_time_ = 0;
        FreeFalling();
      }
      return;
    case PLAYER_STATE_CLEAR:
      hero_.clear_wait_ms_ -= ms;
      if (hero_.clear_wait_ms_ <= 0) SetResult(true);
      return;
    case PLAYER_STATE_GAME_OVER:
      // Without an interface there is no ending to wait for, so the result comes at once.
      if (!g_interface || g_interface->GameOverEnded()) SetResult(false);
      return;
    default: return;
  }
}

// Handles a hero on a floor: electric damage, the start and progress of a charge, then the
// standing heal. The charge returns before the heal, so a hero who is charging does not recover.
void GameLayer::UpdateStanding(float dt) {
  const int ms = StepMs(dt);
  hero_.unable_jump_time_ -= dt;
  // A live floor hurts five times a second. While electric_off_ms_ runs, the tick is frozen where
  // it was.
  if (electric_.electric_tick_ms_ > 0 && electric_.electric_off_ms_ < 1) {
    electric_.electric_tick_ms_ -= ms;
    if (electric_.electric_tick_ms_ <= 0) {
      electric_.electric_tick_ms_ = kElectricTickMs;
      hero_.stamina_ -= static_cast<float>(electric_.electric_damage_);
      SetWidgetEffect(this, kWidgetPoison, 0, electric_.electric_damage_, hero_.hero_pos_.x,
                      hero_.hero_pos_.y + kWidgetDy, kWidgetZ);
    }
  }
  if (!hero_.charging_ && hero_.touch_held_) {
    if (hero_.hero_pos_.x <= kChargeMaxX) {
      hero_.charging_ = true;
      // state_time_ has been counting the time on the floor; from here on it is the charge's own
      // clock. It has to be zero before UpdateJumpUI reads it later in this same call.
      charge_.state_time_ = 0;
      if (auto* gauge = jump_gauges_[0]) {
        gauge->setPosition(hero_.hero_pos_.x - 100, hero_.hero_pos_.y + 180);
        gauge->setVisible(true);
      }
      for (auto* bar : jump_gauge_bars_[0])
        if (bar) bar->setPercent(0);
      SetHespinAni("jump_tap", false, false);
    } else {
      // Too far right, the press is dropped, so the player has to press again and the warning is
      // not requested on each frame of one long touch.
      hero_.touch_held_ = false;
      const auto& run = *GameManager::GetInstance();
      if (run.game_mode_ == GAME_MODE_STAGE && run.cur_stage_.chapter <= 2 && hero_.unable_jump_time_ <= 0)
        SetUnableJumpWarn(true);
    }
  }
  if (hero_.charging_) return UpdateJumpUI();
  // The ground gives no standing heal; the other floor kinds do.
  if (PassiveValue(kPassiveStandingHeal) > 0 && hero_.floor_kind_ != ObjectType_Ground) {
    hero_.heal_tick_ms_ += static_cast<float>(ms);
    if (hero_.heal_tick_ms_ > kAutoHealMs) {
      hero_.heal_tick_ms_ = 0;
      SetAutoHeal();
    }
  }
}

void GameLayer::EndFog() {
  hero_.fog_time_ = 0;
  if (fog_skel_) fog_skel_->setVisible(false);
  if (fog_holder_) fog_holder_->removeAllChildren();
  if (g_interface) g_interface->SetFrontFog(false);
}

void GameLayer::ReduceHp(const float& dt) {
  hero_.hp_tick_time_ += dt;
  if (hero_.hp_tick_time_ < kHpTick) return;
  // Subtracting the tick keeps the remainder, so the drain averages five ticks a second at any
  // frame rate that reaches that.
  hero_.hp_tick_time_ -= kHpTick;
  // A base of 1000 drains 2 per tick, or 10 a second. The two passives multiply: 50 percent from
  // each, with the magnet running, leaves 0.5 per tick.
  float drain = static_cast<float>(hero_.stamina_drain_base_) / 500;
  if (const float value = PassiveValue(kPassiveDrain); value > 0) drain -= drain * value / 100;
  if (const float value = PassiveValue(kPassiveMagnetDrain); value > 0 && hero_.magnet_ms_ > 0)
    drain -= drain * value / 100;
  hero_.stamina_ = std::max(0.0f, hero_.stamina_ - drain);
}

void GameLayer::ReduceBossDistance(const float& dt) {
  const auto& run = *GameManager::GetInstance();
  if (!IsBossChase(run.cur_stage_.stage_type)) return;
  hero_.boss_tick_time_ += dt;
  if (hero_.boss_tick_time_ < kBossTick) return;
  hero_.boss_tick_time_ = 0;
  // The boss closes in once a second by its own value. The distance stops at 0, and UpdateLiving
  // treats anything below 1 as a catch.
  boss_state_.boss_distance_ = std::max(0, boss_state_.boss_distance_ - run.cur_creature_.boss_value_a);
  if (g_interface && !g_interface->boss_warning_on() && boss_state_.boss_distance_ < kBossWarnDistance)
    g_interface->SetBossWarning(true);
  SetBossTx();
}

bool GameLayer::CheckClear() {
  const auto& run = *GameManager::GetInstance();
  // An endless run is never cleared; it ends only in other ways.
  if (run.game_mode_ == GAME_MODE_ENDLESS) return false;
  switch (run.cur_stage_.stage_type) {
    case STAGE_TYPE_DISTANCE: return run.run_distance_ >= static_cast<float>(boss_state_.stage_target_);
    case STAGE_TYPE_BOSS_BATTLE:
    case STAGE_TYPE_BOSS_BATTLE_2: return boss_state_.boss_kill_count_ >= boss_state_.stage_target_;
    default: return false;
  }
}

void GameLayer::SetDieType(int type) {
  // The first cause stays: once DIE_HIT is set, running out of stamina later does not replace it.
  if (hero_.die_type_ == DIE_NONE) hero_.die_type_ = type;
}

void GameLayer::SetPreDying(const float& delay) {
  if (!hero_node_) return;
  // This state ends the checks in UpdateLiving, so stamina and the chase stand still during the
  // delay.
  hero_.player_state_ = PLAYER_STATE_PRE_DYING;
  SetDieType(DIE_HIT);
  hero_node_->runAction(
      engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] { SetDying(); })));
}

void GameLayer::SetPreDying2(const float& /*unused*/) {
  if (!hero_node_) return;
  hero_.player_state_ = PLAYER_STATE_PRE_DYING;
  SetDieType(DIE_BOSS_CATCH);
  // The times are fixed whatever the argument: 0.5 s of waiting and 0.6 s of being thrown, so
  // SetDying comes after 1.1 s.
  hero_node_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { SetHespinAni("jump_miss", true, false); }),
      engine::MoveBy::create(0.6f, {2000, 200}), engine::CallFunc::create([this] { SetDying(); })));
}

// The order decides what a hit costs. A shield absorbs it before the sound and the counters; an
// ignored hit is heard but not counted; one taken during the blink is counted but costs no
// stamina.
void GameLayer::PlayerDamaged(const int& damage) {
  if (hero_.player_state_ == PLAYER_STATE_SUSPEND) return;
  if (hero_.shield_count_ >= 1) {
    hero_.shield_count_ -= 1;
    return;
  }
  PlaySe(sound::kSePr11);
  // The passive's value is the percent of hits that are ignored.
  if (const float value = PassiveValue(kPassiveIgnoreHit); value > 0 && RandInt(0, 100) < value) return;
  auto& run = *GameManager::GetInstance();
  run.obstacle_touched_ = true;
  run.hit_cnt_ += 1;
  if (run.game_mode_ == GAME_MODE_ENDLESS) run.seg_hit_cnt_ += 1;
  if (hero_.stamina_ <= 0 || hero_.trans_hit_time_ > 0) return;
  int taken = damage;
  // The value is a percentage: 20 turns a hit of 30 into 24.
  if (const float value = PassiveValue(kPassiveDamage); value > 0)
    taken = static_cast<int>(static_cast<float>(damage) - static_cast<float>(damage) * value / 100);
  hero_.stamina_ = std::max(0.0f, hero_.stamina_ - static_cast<float>(taken));
  if (g_interface) g_interface->ShowDamage(taken);
  SetHespinSuperTimeBlink(0.8f);
  ActionAbility(kTriggerDamaged);
}

void GameLayer::SetHespinSuperTimeBlink(float t) {
  // PlayerDamaged takes no stamina while this time runs. The blink below is a fixed 4 rounds of
  // 0.2 s, which matches the 0.8 s passed there; another length would not change the blink.
  hero_.trans_hit_time_ = t;
  auto* skeleton = hero_node_ ? hero_node_->skeleton_ : nullptr;
  if (!skeleton) return;
  skeleton->runAction(engine::Repeat::create(
      engine::Sequence::create(engine::DelayTime::create(0.1f), engine::TintTo::create(0, kHitTint),
                               engine::DelayTime::create(0.1f), engine::TintTo::create(0, engine::Color3B::kWhite)),
      4));
}

void GameLayer::AddStamina(float v) {
  // The maximum caps the stamina, while the number shown is the full amount.
  hero_.stamina_ = std::min(hero_.stamina_ + v, hero_.max_stamina_);
  if (g_interface) g_interface->ShowHeal(static_cast<int>(v));
}

void GameLayer::SetAutoHeal() {
  if (heal_holder_) heal_holder_->setVisible(true);
  const int index = hero_.heal_pop_index_;
  if (heal_pops_[index]) heal_pops_[index]->setVisible(true);
  if (auto* text = dynamic_cast<engine::Text*>(heal_texts_[index])) text->setString(hero_.heal_text_);
  AddStamina(PassiveValue(kPassiveStandingHeal));
  if (heal_pops_[index]) engine::LayoutReader::playTimeline(heal_pops_[index], "hp_up", false);
  PlaySe(sound::kSePr17);
  // Three popups take turns, 0, 1, 2 and back to 0, so the next heal does not restart the one just
  // shown.
  hero_.heal_pop_index_ = (index + 1) % 3;
}

void GameLayer::AddCoin(int n) {
  auto& run = *GameManager::GetInstance();
  run.run_coin_ += n;
  run.seg_coin_ += n;
  if (g_interface) g_interface->PulseCoins();
}

void GameLayer::AddScore(int n) {
  if (const float value = PassiveValue(kPassiveScore); value > 0)
    n = static_cast<int>(static_cast<float>(n) + static_cast<float>(n) * value / 100);
  if (g_interface) g_interface->PulseScore();
  auto& run = *GameManager::GetInstance();
  // Points earned while transformed go to a total of their own. AddJelly makes no such distinction
  // and adds to run_score_ in either form.
  if (hero_.player_type_ == PLAYER_SPN_NONE) {
    run.run_score_ += n;
  } else {
    run.trans_score_ += n;
  }
}

void GameLayer::AddJelly(int n) {
  if (const float value = PassiveValue(kPassiveJelly); value > 0)
    n = static_cast<int>(static_cast<float>(n) + static_cast<float>(n) * value / 100);
  GameManager::GetInstance()->run_score_ += n;
  if (g_interface) g_interface->PulseScore();
}

void GameLayer::ReduceScore() {
  PlaySe(sound::kCvSysm05);
  auto& run = *GameManager::GetInstance();
  int amount = run.hit_penalty_;
  if (run.game_mode_ == GAME_MODE_ENDLESS) {
    amount = kEndlessPenaltyShown;
  } else if (run.game_mode_ == GAME_MODE_EVENT_DUNGEON) {
    amount = PenaltyOfMap(run, run.event_map_index_);
  }
  engine::Log("ReduceScore score={}", amount);
  // The endless penalty shows its full amount but takes less, and only from a score that can bear the full one.
  if (run.game_mode_ == GAME_MODE_ENDLESS) {
    // A score of 300 drops to 200 and a score of 250 stays, while the display reads -300 both
    // times.
    if (run.run_score_ >= kEndlessPenaltyShown) run.run_score_ -= kEndlessPenaltyTaken;
  } else {
    run.run_score_ -= amount;
  }
  // In the other modes a penalty can exceed the score, so the result is held at zero.
  run.run_score_ = std::max(0, run.run_score_);
  last_penalty_shown_ = amount;
  if (reduce_holder_) reduce_holder_->setVisible(true);
  if (auto* text = dynamic_cast<engine::Text*>(reduce_text_)) text->setString(fmt::format("-{}", amount));
  if (reduce_timeline_) engine::LayoutReader::playTimeline(reduce_timeline_, "hp_reduce", false);
}

}  // namespace game
