// The lessons played inside the first stages, and the one-page explanations of new objects.
//
// The guide overlay and this layer share the tutorial fields of the player model: the overlay shows the lines and
// advances the step whenever the step-done flag is set; this layer watches, at each step that waits for play, for
// the moment the lesson needs (the hero standing, falling, a charge held long enough), pauses and resumes play
// around the lines, drives the jump gauge during the charge lessons, throws a fallen hero back up and restarts the
// stage. Steps between the ones handled here are the overlay's alone.
#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/action/actions.h"
#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/tables/play.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/user_manager.h"
#include "game/play/game_bg.h"
#include "game/play/game_layer.h"
#include "game/play/play_screens.h"
#include "game/play/play_sound.h"

namespace game {
namespace {

constexpr double kSettleTime = 0.3;  // seconds of standing or falling before a lesson's line
constexpr float kFrozenFor = 10000;  // the objects' freeze time while a line is up
constexpr float kRestartDelay = 1.0f;
constexpr float kStopToAgain = 0.5f;
constexpr int kRelaunchSpring = 1000;
constexpr float kRelaunchX = 100;
constexpr float kCaughtBelow = -100;  // a fallen hero is caught under this height
constexpr int kFormSkeletonTag = 10000;
constexpr int kEagleScrollExtra = 800;

// The lessons' animations: PlayTutoAni's number, its layout and its timeline.
struct LessonAnimation {
  int n;
  const char* layout;
  const char* timeline;
};
constexpr LessonAnimation kLessonAnimations[] = {{1, "ui/ingame_tuto/ingame_tuto_01.csb", "tuto_ani_01"},
                                                 {2, "ui/ingame_tuto/ingame_tuto_02.csb", "tuto_ani_02"},
                                                 {6, "ui/ingame_tuto/ingame_tuto_03.csb", "tuto_ani_03"},
                                                 {8, "ui/ingame_tuto/ingame_tuto_04.csb", "tuto_ani_04"},
                                                 {9, "ui/ingame_tuto/ingame_tuto_05.csb", "tuto_ani_05"}};
constexpr float kLessonScale = 1.5f;
constexpr engine::Vec2 kLessonOffset{230, 90};

// The panels of each animation that hold a Korean and an English variant ("ko" and "en" children).
const std::vector<const char*> kLessonPanels[] = {
    {"tuto_a/Panel_3", "tuto_a/Panel_3_0", "tuto_b/Panel_3_1", "tuto_b/Panel_3_0"},
    {"tuto_a/Panel_3", "tuto_a/Panel_3_0", "tuto_b/Panel_3"},
    {"tuto_a/Panel_3", "tuto_a/Panel_3_0", "tuto_b/Panel_3"},
    {"tuto_a", "tuto_b"},
    {"tuto_a/Panel_3", "tuto_a/Panel_3_1", "tuto_b/Panel_3"}};

// Steps of the first lesson (stage 1-1: charge and release).
enum FirstLessonStep {
  kFirstSettle = 7,
  kFirstDemoFull = 9,
  kFirstDemoHalf = 10,
  kFirstShortCharge = 11,
  kFirstShortRetry = 12,
  kFirstShortAfter = 13,
  kFirstShortJump = 15,
  kFirstSecondSettle = 16,
  kFirstLongCharge = 17,
  kFirstLongRetry = 18,
  kFirstLongAfter = 19,
  kFirstLongJump = 21,
  kFirstThirdSettle = 22,
  kFirstFreePlay = 26,
  kFirstFallen = 27,
  kFirstRestart = 30,
  kFirstRestarted = 31,
  kFirstRetryRestart = 35,
  kFirstRelaunch = 36,
};

// Steps of the second lesson (stage 1-2: the spin in the air).
enum SpinLessonStep {
  kSpinSettle = 5,
  kSpinReset = 6,
  kSpinCharge = 7,
  kSpinJump = 8,
  kSpinFalling = 9,
  kSpinTap = 12,
  kSpinLanded = 13,
  kSpinGuideOff = 17,
  kSpinRestart = 18,
  kSpinStopped = 19,
  kSpinCaught = 20,
  kSpinRelaunch = 24,
};

constexpr float kShortGoal = 0.45f;
constexpr float kLongGoal = 0.8f;
constexpr float kDemoHalfWrap = 0.45f;
constexpr float kSpinMinCharge = 0.3f;
constexpr engine::Vec2 kShortHint{35, 220};
constexpr engine::Vec2 kLongHint{115, 220};

UserManager& User() { return *UserManager::GetInstance(); }

void MarkDone() { User().tuto_step_done_ = true; }

}  // namespace

void GameLayer::UpdateTutorial(const float& dt) {
  auto& user = User();
  const int state = user.tuto_state_;
  if (state < TUTO_STAGE_1 || state > TUTO_STAGE_4 || !hero_node_) return;
  const int step = user.tuto_step_;
  const int hero_state = hero_.player_state_;
  const bool standing = hero_state == PLAYER_STATE_STAND;
  const float full = charge_.charge_full_time_;

  // Adds dt to the charge time; true once the sum has passed the settle time.
  const auto settled = [&] {
    charge_.state_time_ += dt;
    return static_cast<double>(charge_.state_time_) > kSettleTime;
  };
  // Holds play for a line once the hero has stood or fallen a moment; the charge starts afresh unless kept.
  const auto settle_then_pause = [&](bool keep_sum) {
    if (!settled()) return false;
    if (!keep_sum) charge_.state_time_ = 0;
    MarkDone();
    SetPauseTuto(true);
    return true;
  };
  // The charge lessons: the finger rests on the overlay until the gauge reaches `goal` of the full charge.
  const auto charge_lesson = [&](float goal, int next, bool early) {
    hero_.charging_ = true;
    if (user.tuto_hold_) {
      charge_.state_time_ += dt;
      if (charge_.state_time_ > goal * full) {
        charge_.state_time_ = goal * full;
        MarkDone();
        user.tuto_step_ = next;
      }
    } else if (charge_.state_time_ > 0) {
      charge_.state_time_ = 0;
      if (early) user.tuto_early_release_ = true;
    }
    UpdateJumpUI();
  };
  const auto show_gauge = [&] {
    if (jump_gauges_[0]) jump_gauges_[0]->setVisible(true);
  };
  const auto show_hint = [&](engine::Vec2 offset) {
    if (!touch_guide_ || touch_guide_->isVisible()) return;
    touch_guide_->setPosition(hero_node_->getPosition() + offset);
    touch_guide_->setVisible(true);
  };
  const auto hide_hint = [&] {
    if (touch_guide_) touch_guide_->setVisible(false);
  };
  // The lesson's jump with the charge the lesson has set.
  const auto jump = [&] {
    hero_.charging_ = false;
    Jump();
  };
  const auto caught = [&] { return hero_node_->getPositionY() < kCaughtBelow && hero_state != PLAYER_STATE_JUMP; };

  if (state == TUTO_STAGE_1) {
    switch (step) {
      case kFirstSettle:
      case kFirstSecondSettle:
      case kFirstThirdSettle:
        if (standing && settle_then_pause(false) && step == kFirstSettle) user.SetJumpGuide(true);
        return;
      case kFirstDemoFull:
        charge_.state_time_ += dt;
        if (charge_.state_time_ > full) charge_.state_time_ = 0;
        hero_.charging_ = true;
        show_gauge();
        return UpdateJumpUI();
      case kFirstDemoHalf:
        charge_.state_time_ += dt * 0.5f;
        if (charge_.state_time_ > kDemoHalfWrap * full) charge_.state_time_ = 0;
        hero_.charging_ = true;
        return UpdateJumpUI();
      case kFirstShortCharge: charge_lesson(kShortGoal, kFirstShortAfter, false); return show_hint(kShortHint);
      case kFirstShortRetry: return charge_lesson(kShortGoal, kFirstShortAfter, true);
      case kFirstShortJump:
      case kFirstLongJump:
        if (!standing || user.tuto_hold_) return;
        MarkDone();
        SetPauseTuto(false);
        jump();
        return hide_hint();
      case kFirstLongCharge:
        show_gauge();
        charge_lesson(kLongGoal, kFirstLongAfter, false);
        return show_hint(kLongHint);
      case kFirstLongRetry: show_gauge(); return charge_lesson(kLongGoal, kFirstLongAfter, true);
      case kFirstFreePlay:
        if (!standing) return;
        MarkDone();
        return SetPauseTuto(false);
      case kFirstFallen:
        if (hero_node_->getPositionY() >= 0) return;
        MarkDone();
        SetPauseTuto(true);
        return user.SetJumpGuide(false);
      case kFirstRestart: return RestartTutoStage();
      case kFirstRestarted: user.tuto_step_done_ = false; return;
      case kFirstRetryRestart: user.tuto_retry_ = true; return RestartTutoStage();
      case kFirstRelaunch:
        RelaunchTutoHero();
        user.reward_step_done_ = true;
        PauseObjects(kFrozenFor, true);
        if (g_gamebg) g_gamebg->ChangeMapScroll(0);
        return;
      default: return;
    }
  }

  if (state == TUTO_STAGE_2) {
    const bool falling = hero_state == PLAYER_STATE_FALL;
    const auto& stage = GameManager::GetInstance()->cur_stage_;
    if ((step == kSpinCaught || step > kSpinRelaunch) && stage.chapter == 1 && stage.stage == 2 && caught()) {
      user.tuto_step_ = kSpinCaught;
      MarkDone();
      return SetPauseTuto(true);
    }
    switch (step) {
      case kSpinSettle:
        if (!standing || !settle_then_pause(true)) return;
        user.SetJumpGuide(true);
        return show_gauge();
      case kSpinReset:
        hero_.charging_ = true;
        charge_.state_time_ = 0;
        return UpdateJumpUI();
      case kSpinCharge:
        if (user.tuto_hold_) {
          charge_.state_time_ = std::min(full, charge_.state_time_ + dt);
        } else if (charge_.state_time_ > kSpinMinCharge * full) {
          MarkDone();
        }
        return UpdateJumpUI();
      case kSpinJump:
        if (!standing || user.tuto_hold_) return;
        MarkDone();
        SetPauseTuto(false);
        return jump();
      case kSpinFalling:
        if (falling) settle_then_pause(false);
        return;
      case kSpinTap:
        if (!falling) return;
        MarkDone();
        SetPauseTuto(false);
        PlaySe(sound::kSePr10);
        hero_.gorilla_attacking_ = true;
        SetHespinAni("spin", false, true);
        hero_.attack_window_ms_ = 0;
        return PetAttack();
      case kSpinLanded:
        if (standing) settle_then_pause(true);
        return;
      case kSpinGuideOff:
        if (!standing) return;
        MarkDone();
        return user.SetJumpGuide(false);
      case kSpinRestart: {
        user.tuto_step_ = kSpinStopped;
        if (g_interface) g_interface->SetFadeEffect(1);
        runAction(engine::Sequence::create(engine::DelayTime::create(kRestartDelay), engine::CallFunc::create([this] {
                                             SetPauseTuto(false);
                                             StopGame();
                                           }),
                                           engine::DelayTime::create(kStopToAgain),
                                           engine::CallFunc::create([this] { AgainGame(); })));
        return;
      }
      case kSpinStopped: user.tuto_step_ = kSpinCaught; return;
      case kSpinRelaunch: return RelaunchTutoHero();
      default: return;
    }
  }

  // The stage-map and level-up lessons (1-3, 1-4) only catch a fallen hero and throw him back.
  const int caught_step = state == TUTO_STAGE_3 ? 7 : 6;
  const int relaunch_step = state == TUTO_STAGE_3 ? 11 : 10;
  if ((step == caught_step || step > relaunch_step) && caught()) {
    user.tuto_step_ = caught_step + 1;
    MarkDone();
    return SetPauseTuto(true);
  }
  if (step == relaunch_step) RelaunchTutoHero();
}

void GameLayer::RelaunchTutoHero() {
  MarkDone();
  SetPauseTuto(false);
  charge_.state_time_ = charge_.charge_full_time_;
  charge_.spring_height_ = kRelaunchSpring;
  hero_node_->setPositionX(kRelaunchX);
  UpdateJumpUI();
  JumpStart();
}

void GameLayer::RestartTutoStage() {
  auto& user = User();
  user.tuto_step_done_ = false;
  if (g_interface) g_interface->SetFadeEffect(1);
  runAction(engine::Sequence::create(engine::DelayTime::create(kRestartDelay), engine::CallFunc::create([this] {
                                       SetPauseTuto(false);
                                       AgainGame();
                                     })));
  user.tuto_step_ = kFirstRestarted;
}

void GameLayer::SetPauseTuto(bool on) {
  User().tuto_pause_ = on;
  auto* form = hero_node_ ? hero_node_->getChildByTag(kFormSkeletonTag) : nullptr;
  const bool transformed = hero_.player_type_ != PLAYER_SPN_NONE;
  if (on) {
    if (hero_node_) {
      hero_node_->pause();
      if (hero_node_->skeleton_) hero_node_->skeleton_->pause();
    }
    PauseObjects(kFrozenFor, true);
    if (g_gamebg) g_gamebg->ChangeMapScroll(0);
    if (!transformed) return;
    if (form) form->pause();
    PauseObjects(kFrozenFor, false);
    return PauseTransObjects();
  }
  if (hero_node_) {
    hero_node_->resume();
    if (hero_node_->skeleton_) hero_node_->skeleton_->resume();
  }
  if (g_gamebg) g_gamebg->ChangeMapScroll(scroll_.bg_speed_);
  if (!transformed) {
    scroll_.freeze_time_ = 0;
    return ResumeObjects();
  }
  if (form) form->resume();
  ResumeTransObjects();
  if (hero_.player_type_ == PLAYER_SPN_EAGLE && g_gamebg)
    g_gamebg->ChangeMapScroll(scroll_.bg_speed_ + kEagleScrollExtra);
}

void GameLayer::PlayTutoAni(int n) {
  int index = 0;
  while (index < static_cast<int>(std::size(kLessonAnimations)) && kLessonAnimations[index].n != n) ++index;
  if (index == static_cast<int>(std::size(kLessonAnimations))) return;
  const LessonAnimation& lesson = kLessonAnimations[index];
  engine::Node* node = engine::LayoutReader::load(lesson.layout);
  if (!node) return;
  addChild(node);
  engine::LayoutReader::playTimeline(node, lesson.timeline, true);
  node->setScale(kLessonScale);
  node->setPosition(node->getPosition() + kLessonOffset);
  if (GameManager::GetInstance()->language_flag_ != 1) return;
  for (const char* path : kLessonPanels[index]) {
    engine::Node* panel = node->findByPath(path);
    if (!panel) continue;
    if (auto* ko = panel->getChildByName("ko")) ko->setVisible(false);
    if (auto* en = panel->getChildByName("en")) en->setVisible(true);
  }
  if (n == 9) {
    if (auto* ko = node->findByPath("tuto_b/ko_img")) ko->setVisible(false);
    if (auto* en = node->findByPath("tuto_b/en_img")) en->setVisible(true);
  }
}

void GameLayer::CheckPopTuto() {
  hero_.pop_tuto_tried_ = true;
  const auto& user = User();
  if (hero_.player_type_ == PLAYER_SPN_NONE) {
    const auto& stage = GameManager::GetInstance()->cur_stage_;
    for (int n = 0; n < kPopTutoCount; ++n) {
      const _stPopTutoData& record = g_pop_tuto_data[n];
      if (user.pop_tuto_done_[n] || record.chapter != stage.chapter || record.stage != stage.stage) continue;
      SetPopTuto(n);
      break;
    }
  }
  // The forms' pages, in the order of their rows: fox, racoon, eagle, gorilla.
  static constexpr int kFormPages[][2] = {
      {PLAYER_SPN_FOX, 20}, {PLAYER_SPN_RACOON, 21}, {PLAYER_SPN_EAGLE, 22}, {PLAYER_SPN_GORILLA, 23}};
  for (const auto& [form, page] : kFormPages)
    if (hero_.player_type_ == form && !user.pop_tuto_done_[page]) SetPopTuto(page);
}

void GameLayer::SetPopTuto(int n) {
  if (n < 0 || n >= kPopTutoCount) return;
  hero_.pop_tuto_shown_ = true;
  if (g_interface && g_interface->OpenPopTuto(n)) SetPauseTuto(true);
  User().PopTutoDone(n);
}


}  // namespace game
