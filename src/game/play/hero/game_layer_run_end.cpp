// The end of a run: the clear, the dying decision with its rescues and the revive offer, the game over, the result
// with its end request, and the restart in place.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/action/actions.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/input/events.h"
#include "game/model/game_manager.h"
#include "game/model/model_link.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/user_manager.h"
#include "game/net/sdk_wrapper.h"
#include "game/play/game_bg.h"
#include "game/play/game_layer.h"
#include "game/play/play_screens.h"
#include "game/play/play_sound.h"

namespace game {
namespace {

// SetDying and Rescue both compare the hero's height with this limit and have to agree on what a
// fall is. The test is strict: a hero at -201 has fallen, one at exactly -200 has not.
constexpr float kFallLimit = -200;
constexpr float kSuspendTime = 3;
constexpr float kRescueBlink = 1.5f;
constexpr float kReviveOfferDelay = 0.3f;
constexpr float kReviveDelay = 0.5f;
constexpr int kClearWaitMs = 4000;
constexpr float kFairyScale = 1.4f;
constexpr int kBossLeaving = 8;
constexpr int kEffectRebirthOut = 312;
constexpr int kEffectRebirthIn = 313;
constexpr int kShadowHoldTag = 166;
constexpr int kEffectZ = 6;
// StopAllPending removes the scheduled end by this same key, so a restart that comes before the
// next frame does not get the old run's end.
constexpr const char* kFailedRunKey = "failed_run_end";

// Passive abilities used here.
constexpr int kPassiveRevive = 9;         // revive with this percent of stamina
constexpr int kPassiveRescueCount = 152;  // falls that can be rescued
constexpr int kPassiveClearCoin = 19;

constexpr int kTriggerRescued = 25;

bool IsEndless() { return GameManager::GetInstance()->game_mode_ == GAME_MODE_ENDLESS; }

// The grade of a run: 0 (best) to 3 from the average points a jump; a run without jumps has the lowest.
int GradeOf(int points, int jumps) {
  // Keeps the division below from a zero count, and also covers a count that Revive has lowered
  // below zero.
  if (jumps <= 0) return 3;
  // 14 points in 5 jumps average 2.8, which misses 3 and gives grade 2; 15 points in 5 jumps reach
  // 3 and give grade 1.
  const double g = static_cast<double>(points) / jumps;
  if (g >= 5) return 0;
  if (g >= 3) return 1;
  if (g >= 2) return 2;
  return 3;
}

// Spends one of the run's rescues of a fall, from the entry that the passive's value is read from.
void SpendRescueCount() {
  // Only the first entry with the id is lowered, and nothing stops it at zero here. Rescue calls
  // this only after it has seen a value above 0.
  for (auto& ability : GameManager::GetInstance()->ability_list_) {
    if (ability.id != kPassiveRescueCount) continue;
    ability.value -= 1;
    return;
  }
}

// Reports a revive or a restart of the run to the platform's analytics.
void ReportRunEvent(const char* action) {
  const auto& stage = GameManager::GetInstance()->cur_stage_;
  // Chapter 3, stage 7 gives "Stage3-7". An endless run builds its label the same way and differs
  // only in the category.
  const std::string label = fmt::format("Stage{}-{}", stage.chapter, stage.stage);
  VellixSDK2::VellixSDKWrapper::getInstance()->gaSetEvent(IsEndless() ? "EndlessPlay" : "StagePlay", action,
                                                          label.c_str(), false, 0);
}

}  // namespace

// Freezes the run first (sounds, speed, objects, map scroll, pending actions), then picks one of
// two exits by the stage type: carried off by the fairies, or a run to the right that ends in
// ClearJump. Without a hero node it stops after the freeze, and no clear is shown.
void GameLayer::SetClear() {
  StopAllSounds();
  PlaySe(sound::kSePr03);
  scroll_.run_speed_ = 0;
  hero_.player_state_ = PLAYER_STATE_CLEAR;
  PauseObjects(10000, false);
  if (g_gamebg) g_gamebg->ChangeMapScroll(0);
  hero_.clear_wait_ms_ = kClearWaitMs;
  // The delayed calls of SetDying and ReviveReady are actions of this layer, so this also drops a
  // revive offer or a revive that would otherwise go off during the clear.
  stopAllActions();
  if (!hero_node_) return;
  hero_node_->stopAllActions();
  // Read once the hero's own actions have stopped, since both exits work out their paths from this
  // point.
  const engine::Vec2 hero = hero_node_->getPosition();
  const int type = GameManager::GetInstance()->cur_stage_.stage_type;

  if (type == STAGE_TYPE_BOSS_BATTLE || type == STAGE_TYPE_DISTANCE || type == STAGE_TYPE_ENDLESS ||
      type == STAGE_TYPE_BOSS_BATTLE_2) {
    // The target is met where the hero is: the fairies fly in and carry him away.
    if (g_interface) g_interface->ShowClear(false);
    // A hero at (300, 200) is carried to (350, 600), while the fairies start from the left at
    // (-500, 1000) and meet him there.
    const engine::Vec2 carry{hero.x + 50, hero.y + 400};
    for (auto* fairy : {fairy_skel_, fairy2_skel_}) {
      if (!fairy) continue;
      fairy->setVisible(true);
      fairy->setAnimation(0, fairy == fairy_skel_ ? "clear_fairy_in" : "clear_fairy_out", false);
      fairy->setScale(kFairyScale);
      fairy->setPosition(-500, carry.y + 400);
      // These moves have the same lengths, easing and offsets as the hero's sequence below. The
      // three meet after half a second and stay together from then on, so a change to one sequence
      // has to be made in the other.
      fairy->runAction(engine::Sequence::create(engine::EaseIn::create(engine::MoveTo::create(0.5f, carry), 0.4f),
                                                engine::EaseOut::create(engine::MoveBy::create(0.5f, {-30, -80}), 0.5f),
                                                engine::MoveBy::create(0.5f, {2000, 250})));
    }
    SetHespinAni("clear_spin", false, true);
    hero_node_->runAction(
        engine::Sequence::create(engine::EaseIn::create(engine::MoveTo::create(0.5f, carry), 0.4f),
                                 engine::CallFunc::create([this] { SetHespinAni("intro", true, false); }),
                                 engine::EaseOut::create(engine::MoveBy::create(0.5f, {-30, -80}), 0.5f),
                                 engine::MoveBy::create(0.5f, {2000, 250})));
    return;
  }

  // The goal was reached: the hero runs back, then off to the right and jumps out.
  PlaySe(sound::kSePr04);
  SetHespinAni("run", true, true);
  // The distance to x = 100, where the run back ends. It is negative for a hero left of that, who
  // then moves right instead.
  const float back = hero.x - 100;
  // A hero at x = 500 has 400 to go, which gives 0.4 and a time of 0.2 seconds. The clamp keeps
  // the time between 0.05 and 0.5 seconds, also for a negative distance.
  const float t = 0.5f * std::clamp(static_cast<float>(static_cast<int>(back)) * 0.001f, 0.1f, 1.0f);
  hero_node_->runAction(engine::Sequence::create(engine::MoveBy::create(t, {-back, 0}),
                                                 engine::MoveTo::create(0.8f, {1300, hero.y}),
                                                 engine::CallFunc::create([this] { ClearJump(); })));
  // PauseObjects was called for the whole course above, so the end objects are resumed before they
  // get their move. They slide out in the same time t that the hero needs to run back.
  ForEachObject([&](GameObject* object) {
    if (!object->is_end_ || !object->skeleton_) return;
    object->resume();
    object->skeleton_->resume();
    object->skeleton_->runAction(engine::MoveTo::create(t, {-100, object->skeleton_->getPositionY()}));
  });
  boss_->state_ = kBossLeaving;
  // The boss leaves against map_dir_, the hero in ClearJump along it: with a map_dir_ of 1 the
  // boss moves by -2000 and the hero by +1500.
  if (boss_->skeleton_) boss_->skeleton_->runAction(engine::MoveBy::create(2, {scroll_.map_dir_ * -2000.0f, 0}));
  if (g_interface) g_interface->ShowClear(true);
}

// The last step of the goal exit, called by SetClear's sequence when the hero has reached x =
// 1300. It ends the sound that SetClear started for the run.
void GameLayer::ClearJump() {
  StopSe(sound::kSePr04);
  PlaySe(sound::kSePr08);
  SetHespinAni("jump_normal", false, true);
  if (hero_node_) hero_node_->runAction(engine::MoveBy::create(0.5f, {scroll_.map_dir_ * 1500.0f, 1200}));
}

// Decides what a death leads to, and in each branch a rescue comes first. Endless runs have only
// the rescue or the game over. In the other modes a death leads to the revive offer while
// revive_allowed_ is false; once it is true, a revive is spent if one is left, and otherwise the
// run is over.
void GameLayer::SetDying() {
  auto& run = *GameManager::GetInstance();
  // A death that waits for its offer is seen again on every frame until then; it is one death.
  if (!hero_.dying_) run.death_cnt_ += 1;
  // Set after the count above, which depends on the old value. Rescue and Revive clear it again,
  // so the next death is counted as a new one.
  hero_.dying_ = true;
  const float hero_y = hero_node_ ? hero_node_->getPositionY() : hero_.hero_pos_.y;
  // The passive with a stamina percentage rescues from any death, the counted one only from a
  // fall. With one counted rescue and no percentage, a death at -250 is rescued and one at 100 is
  // not. rescue_used_ rules out both.
  const bool rescue = !hero_.rescue_used_ && (PassiveValue(kPassiveRevive) > 0 ||
                                              (hero_y < kFallLimit && PassiveValue(kPassiveRescueCount) > 0));

  if (IsEndless()) {
    HideJumpUi();
    if (magnet_skel_) magnet_skel_->setVisible(false);
    EndFog();
    if (rescue) return Rescue();
    StopAllSounds();
    PlaySe(sound::kSePr05);
    return ShowGameOverFall();
  }
  if (!run.revive_allowed_) {
    if (rescue) return Rescue();
    // The offer is opened after a delay and this method can run again before that; the flag keeps
    // a second popup from being queued.
    if (run.revive_offered_) return;
    run.revive_offered_ = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(kReviveOfferDelay),
                                       engine::CallFunc::create([this] { CallCheckRevivePopup(this); })));
    return;
  }
  if (hero_node_) hero_node_->stopAllActions();
  SetHespinAni("jump_miss", false, true);
  if (rescue) return Rescue();
  // revive_cnt_ goes down in Revive, half a second later, so it is still above 0 if this is
  // reached again meanwhile. ReviveReady turns such repeats away by its reviving_ flag.
  if (run.revive_cnt_ > 0) return ReviveReady();
  GameOver();
}

// Puts the hero back at his start x, suspended and blinking, and pays for it from one of two
// sources. A fall uses up a counted rescue if there is one; any other case uses the percentage
// passive, which works once until rescue_used_ is cleared.
void GameLayer::Rescue() {
  hero_.rescue_used_ = true;
  hero_.dying_ = false;
  hero_.die_type_ = DIE_NONE;
  hero_.player_state_ = PLAYER_STATE_SUSPEND;
  hero_.suspend_time_ = kSuspendTime;
  SetHespinSuperTimeBlink(kRescueBlink);
  // Has to be read before the hero is moved below, as it decides which rescue is spent.
  const float hero_y = hero_node_ ? hero_node_->getPositionY() : hero_.hero_pos_.y;
  if (hero_y < kFallLimit && PassiveValue(kPassiveRescueCount) > 0) {
    SpendRescueCount();
    // A counted rescue leaves the flag open, so further falls can be rescued until the count is
    // down to 0. Stamina stays as it was.
    hero_.rescue_used_ = false;
  } else {
    // A maximum of 200 with a value of 30 gives 60 stamina; a value above 100 is held at the
    // maximum.
    hero_.stamina_ = std::min(hero_.max_stamina_, hero_.max_stamina_ * PassiveValue(kPassiveRevive) / 100);
    ActionAbility(kTriggerRescued);
  }
  if (hero_node_) {
    // Without this, a movement still running from before the rescue would carry the hero away from
    // his new place.
    hero_node_->stopAllActions();
    hero_node_->setPosition(hero_.hero_start_x_, RescueHeight());
  }
  SetHespinAni("idle", true, true);
  boss_state_.boss_distance_ = 10000;
}

// The height at which Rescue and Revive put the hero back. With a jump apex of 500, placement mode
// 1 gives 800 and mode 2 gives 300; endless runs and all other modes use a fixed 800.
float GameLayer::RescueHeight() const {
  if (IsEndless()) return 800;
  switch (GameManager::GetInstance()->cur_stage_.placement_mode) {
    case 1: return static_cast<float>(charge_.jump_apex_y_ + 300);
    case 2: return static_cast<float>(charge_.jump_apex_y_ - 200);
    default: return 800;
  }
}

void GameLayer::CallCheckRevivePopup(engine::Node* /*node*/) {
  // Closes the passive rescue, so a later SetDying goes past it to the revive or the game over.
  hero_.rescue_used_ = true;
  hero_.player_state_ = PLAYER_STATE_SUSPEND;
  hero_.suspend_time_ = kSuspendTime;
  // The director and the run have separate pause states, and both are set here. StopAllPending
  // takes both back for a restart.
  engine::Director::getInstance()->pause();
  GameManager::GetInstance()->set_pause(true);
  if (!g_interface) return GameOver();
  g_interface->HideGameOver();
  g_interface->OpenRevivePopup(*this);
}

// The first half of a revive: it shows the effect where the hero died and has Revive called after
// the delay. reviving_ stays set until FreeReviveFalling, so further calls before that do nothing.
void GameLayer::ReviveReady() {
  auto& run = *GameManager::GetInstance();
  if (run.reviving_ || !run.revive_allowed_) return;
  // Touches stay off until Revive turns them on again. As the delayed call can be cancelled,
  // StopAllPending turns them on too.
  if (touch_listener_) touch_listener_->setEnabled(false);
  run.reviving_ = true;
  engine::Log("ReviveReady");
  const engine::Vec2 hero = hero_node_ ? hero_node_->getPosition() : hero_.hero_pos_;
  // A hero who fell to -300 gets the effect at a height of 50; one at 10 keeps his own height.
  SetEffect(kEffectRebirthOut, hero.x, hero.y < 0 ? 50 : hero.y, kEffectZ, false, 1.0f, false);
  SetHespinSuperTimeBlink(kRescueBlink);
  runAction(engine::Sequence::create(engine::DelayTime::create(kReviveDelay),
                                     engine::CallFunc::create([this] { CallRevivePos(this); })));
  ReportRunEvent("Revive");
}

void GameLayer::CallRevivePos(engine::Node* /*node*/) { Revive(); }

// The second half, after ReviveReady's delay: the hero is set down with the fairies beside him and
// half his stamina, and one revive is used up. He stays suspended until FreeReviveFalling lets him
// drop.
void GameLayer::Revive() {
  engine::Log("~~~~~~~~~~~~Revive~~~~~~~~~~~~~~~");
  auto& run = *GameManager::GetInstance();
  const float height = RescueHeight();
  SetPlayerAddEffect(kEffectRebirthIn, kEffectZ, false, "Revive2", 1);
  if (hero_node_) {
    hero_node_->stopAllActions();
    hero_node_->setPosition(hero_.hero_start_x_ + 800, height);
  }
  SetHespinAni("intro", true, true);
  boss_state_.boss_distance_ = 10000;
  const engine::Vec2 hero = hero_node_ ? hero_node_->getPosition() : engine::Vec2{};
  for (auto* fairy : {fairy_skel_, fairy2_skel_}) {
    if (!fairy) continue;
    fairy->setVisible(true);
    fairy->setPosition(hero.x + 50, static_cast<float>(static_cast<int>(hero.y + 100)));
    fairy->setAnimation(0, fairy == fairy_skel_ ? "clear_fairy_in" : "clear_fairy_out", true);
    fairy->setScale(kFairyScale);
  }
  hero_.stamina_ = hero_.max_stamina_ * 0.5f;
  hero_.rescue_used_ = true;
  hero_.player_state_ = PLAYER_STATE_SUSPEND;
  hero_.suspend_time_ = kSuspendTime;
  poison_ = PoisonRecord{};
  run.revive_cnt_ -= 1;
  // Takes the failed jump out of the count by which SetResult averages the grade: 12 jumps become
  // 11, or 10 after DIE_NO_JUMP. It has to come before die_type_ is cleared on the next line.
  judge_.jump_count_ -= hero_.die_type_ == DIE_NO_JUMP ? 2 : 1;
  hero_.die_type_ = DIE_NONE;
  hero_.dying_ = false;
  if (touch_listener_) touch_listener_->setEnabled(true);
  // FreeReviveFalling acts only while this is set, and clears it when the hero is let go.
  run.revive_offered_ = true;
}

// Ends the suspension after Revive. Both flags are needed to get past the first test, and one of
// them is cleared at the end, so a second call for the same revive does nothing.
void GameLayer::FreeReviveFalling() {
  auto& run = *GameManager::GetInstance();
  if (!run.revive_allowed_ || !run.revive_offered_) return;
  SetHespinAni("jump_fall", false, true);
  // Falls at 2500 units a second with no end of its own; it lasts until the hero's actions are
  // stopped.
  if (hero_node_) hero_node_->runAction(engine::RepeatForever::create(engine::MoveBy::create(0.4f, {0, -1000})));
  hero_.player_state_ = PLAYER_STATE_FALL;
  engine::Log("~~~~~~~~~~~~~~~FreeFalling");
  for (auto* fairy : {fairy_skel_, fairy2_skel_}) {
    if (!fairy) continue;
    fairy->setAnimation(0, fairy == fairy_skel_ ? "clear_fairy_in" : "clear_fairy_out", false);
    fairy->setScale(kFairyScale);
    fairy->runAction(engine::MoveBy::create(1, {3000, 250}));
  }
  run.revive_offered_ = false;
  run.reviving_ = false;
}

// The endless branch of SetDying calls ShowGameOverFall directly instead, because the
// StopAllSounds here would cut off the sound it has just started.
void GameLayer::GameOver() {
  StopAllSounds();
  ShowGameOverFall();
}

void GameLayer::ShowGameOverFall() {
  hero_.player_state_ = PLAYER_STATE_GAME_OVER;
  PauseObjects(10000, false);
  if (g_gamebg) g_gamebg->ChangeMapScroll(0);
  stopAllActions();
  if (hero_node_) {
    hero_node_->stopAllActions();
    // A hero who died at -250 is lifted to 0, so that the miss can be seen for a second before he
    // drops by 3000.
    if (hero_node_->getPositionY() < 0) hero_node_->setPositionY(0);
    SetHespinAni("jump_miss", false, true);
    hero_node_->runAction(engine::Sequence::create(
        engine::DelayTime::create(1), engine::EaseOut::create(engine::MoveBy::create(1, {0, -3000}), 0.8f)));
  }
  if (g_interface) g_interface->ShowGameOver();
}

// Closes the run's books and then sends the end request that fits the outcome. A failed stage run
// without a death, or a failure in a mode that is neither stage nor endless, has no request. Both
// ways lead to OnEndAnswered, with or without a wait.
void GameLayer::SetResult(bool cleared) {
  auto& run = *GameManager::GetInstance();
  auto& user = *UserManager::GetInstance();
  end_obj_.reset();
  run.bClear = cleared;
  if (cleared) user.AddGold(run.run_coin_);
  hero_.player_state_ = PLAYER_STATE_RESULT;
  user.run_in_play_ = false;
  SetState(GAME_LAYER_RESULT);
  if (g_gamebg) g_gamebg->ChangeMapScroll(0);
  run.run_grade_ = GradeOf(judge_.grade_points_, judge_.jump_count_);

  const bool stage_mode = run.game_mode_ == GAME_MODE_STAGE;
  // Chapters and stages count from 1 in the run but from 0 in the user's records: chapter 1, stage
  // 1 becomes 0, 0.
  const int chapter0 = run.cur_stage_.chapter - 1;
  const int stage0 = run.cur_stage_.stage - 1;
  if (cleared && stage_mode) user.SetStageState(chapter0, stage0, 2, user.master_mode_ ? 1 : 0);
  run.CheckEndGameAchievement();
  if (g_interface) g_interface->Star3Check();
  for (int mission = 0; mission < 3; ++mission)
    if (cleared && stage_mode && g_interface && g_interface->CheckMissionClear(mission))
      user.SetStageMissionCleared(chapter0, stage0, mission, true);

  // The answer may come after the layer is gone. The weak reference then gives null and the answer
  // is dropped.
  engine::Weak<GameLayer> alive(this);
  auto answered = [alive, cleared] {
    if (auto* layer = alive.get()) layer->OnEndAnswered(cleared);
  };
  if (!cleared) {
    if (run.game_mode_ == GAME_MODE_ENDLESS) {
      InProgress(true);
      run.trans_score_ = 0;
      return GetModelLink().SendRequest(kRequestEndlessEnd, answered);
    }
    if (stage_mode && run.death_cnt_ >= 1) {
      run.trans_score_ = 0;
      return GetModelLink().SendRequest(kRequestStageFailed, answered);
    }
    // No request to wait for: the failed run's end runs on the next frame.
    scheduleOnce([this](float) { OnEndAnswered(false); }, 0, kFailedRunKey);
    return;
  }
  run.trans_score_ /= 100;
  engine::Log("coin before : {}", run.run_coin_);
  // 155 coins with a value of 10 become 170.5, cut to 170. Without the passive the coins stay as
  // they are.
  if (const float value = PassiveValue(kPassiveClearCoin); value > 0)
    run.run_coin_ =
        static_cast<int>(static_cast<float>(run.run_coin_) + static_cast<float>(run.run_coin_) * value / 100);
  // Added after the percentage, so it is not raised by it: chapter 3 brings 15 coins, or 30 in
  // master mode.
  run.run_coin_ += user.last_sel_chapter_ * (user.master_mode_ ? 10 : 5);
  InProgress(true);
  GetModelLink().SendRequest(kRequestStageCleared, answered);
}

void GameLayer::OnEndAnswered(bool cleared) {
  InProgress(false);
  if (g_interface) g_interface->OnRunEndAnswered(*this, cleared);
}

void GameLayer::OnStartAnswered() {}

// Undoes what an interrupted ending can leave behind: delayed calls, the scheduled end of a failed
// run, the hero's movements, disabled touches and both pauses. AgainGame calls it first, so that
// nothing of the old run fires into the new one.
void GameLayer::StopAllPending() {
  stopAllActions();
  unschedule(kFailedRunKey);
  if (hero_node_) {
    hero_node_->stopAllActions();
    if (hero_node_->skeleton_) hero_node_->skeleton_->stopAllActions();
  }
  if (touch_listener_) touch_listener_->setEnabled(true);
  auto& director = *engine::Director::getInstance();
  if (director.isPaused()) director.resume();
  GameManager::GetInstance()->set_pause(false);
}

// Restarts the run on the same layer instead of building a new one. The order matters: pending
// calls are stopped, the old course is removed, the hero and the records are reset, and only then
// is the new course set up and the frame update scheduled. The start request is not waited for.
void GameLayer::AgainGame() {
  auto& run = *GameManager::GetInstance();
  auto& user = *UserManager::GetInstance();
  StopAllPending();
  InProgress(false);
  if (g_interface) g_interface->restart_count_ += 1;
  if (hero_.player_type_ != PLAYER_SPN_NONE) {
    ClearTransObjects();
    SetPlayerType(PLAYER_SPN_TURN_BACK);
    ChangeMap(user.last_sel_chapter_);
    if (pet_skel_) pet_skel_->setVisible(true);
    if (fox_gauge_) fox_gauge_->setVisible(false);
    if (g_interface) g_interface->SetFormMarks(false, false);
  }
  // The pointer is cleared along with the removal, so a later restart does not touch a marker that
  // is already gone.
  for (auto& marker : fox_end_markers_)
    if (marker) marker->removeFromParent(), marker = nullptr;
  ReportRunEvent("Again");
  user.run_in_play_ = true;
  SetState(GAME_LAYER_INTRO);
  PlayStageBGM();

  ClearCourse();
  HideJumpUi();
  if (magnet_skel_) magnet_skel_->setVisible(false);
  if (heal_holder_) heal_holder_->setVisible(false);
  if (reduce_holder_) reduce_holder_->setVisible(false);

  if (user.gold_ < user.GetStartItemPriceSum()) {
    user.ResetStartItems();
    // After the reset, a kind stays selected only if its count is above 0.
    for (int kind = 0; kind < kStartItemKinds; ++kind) user.start_item_sel_[kind] = user.start_item_cnt_[kind] > 0;
    if (g_interface) g_interface->SetStartItemIcons();
  } else {
    engine::Weak<GameLayer> alive(this);
    const int request = run.game_mode_ == GAME_MODE_STAGE ? kRequestStageStart : kRequestEndlessStart;
    GetModelLink().SendRequest(request, [alive] {
      if (auto* layer = alive.get()) layer->OnStartAnswered();
    });
  }
  if (hero_node_) hero_node_->removeChildByTag(kShadowHoldTag);

  // The hero and the layer start afresh, as at the run's start.
  ResetHero();
  hero_.player_state_ = PLAYER_STATE_NONE;
  user.SetJumpGuide(user.start_item_sel_[START_ITEM_HELP_GOGGLES]);
  SetHespinColor(engine::Color3B::kWhite);
  if (weight_skel_) weight_skel_->setVisible(false);
  EndFog();
  // Assigning a fresh record puts every field back to its default, including fields added later. A
  // value that has to outlive the restart must be saved around it, as the boss's stage target is
  // below.
  charge_ = ChargeRecord{};
  judge_ = JudgeRecord{};
  course_ = CourseRecord{};
  const int target = boss_state_.stage_target_;
  boss_state_ = BossRecord{};
  boss_state_.stage_target_ = target;
  scroll_.view_dy_ = 0;
  ResetSpeeds();
  setAnchorPoint({0.5f, 0});
  setPositionY(0);
  if (g_gamebg) g_gamebg->setPositionY(0);
  scroll_.zoom_scale_ = 1.0f;
  SetZoomOut(scroll_.zoom_target_, 0.7f);
  if (run.game_mode_ == GAME_MODE_ENDLESS) ChangeMap(-1);
  for (auto* fairy : {fairy_skel_, fairy2_skel_})
    if (fairy) fairy->setVisible(false);

  if (g_interface) {
    g_interface->ShowRestart();
    g_interface->PlayAgainCntAni();
    g_interface->SetFadeEffect(3);
    g_interface->SetJumpWarning(false);
    g_interface->SetBossWarning(false);
    g_interface->HideClear();
    g_interface->HideGameOver();
  }
  PlaySe(sound::kSePr22);
  if (intro_hespin_ && intro_hespin_->node()) {
    const int weapon = user.equip_weapon_;
    // An index outside 0 to kWeaponCount - 1 would read past the weapon table; the intro figure
    // then keeps the skin it has.
    if (weapon >= 0 && weapon < kWeaponCount) intro_hespin_->node()->setSkin(std::string(g_weapon_data[weapon].skin));
  }

  SetGameAbilities();
  ApplyPassivesAndStartItems(false);
  end_obj_.reset();
  SetGameObjects();
  // After the course, whose first endless segment decides the boss met again.
  SetBoss(false);
  PositionAdjust();
  PauseHespin(true);
  PauseObjects(10000, false);
  if (g_gamebg) g_gamebg->ChangeMapScroll(scroll_.bg_speed_);

  // With these cleared, the next death without a rescue in a stage run leads to a new offer
  // instead of straight to a revive or the game over.
  run.revive_allowed_ = false;
  run.revive_offered_ = false;
  run.reviving_ = false;
  run.revive_cnt_ = 0;
  user.tuto_retry_ = false;
  // Replaces only the EndlessSection part of the run manager; everything else in it, such as the
  // mode and the current stage, is kept.
  static_cast<EndlessSection&>(run) = EndlessSection{};
  std::fill(std::begin(run.section_best_combo_), std::end(run.section_best_combo_), 0);
  scheduleUpdate();
}

// Takes the old course off the scene and forgets it. The nodes are removed from their parents
// before the lists are cleared, because the lists are the way to reach them.
void GameLayer::ClearCourse() {
  const auto drop = [](ObjectList& list) {
    for (auto& object : list) {
      // The skeleton is removed on its own as well as the object, and may be missing.
      if (object->skeleton_) object->skeleton_->removeFromParent();
      object->removeFromParent();
    }
    list.clear();
  };
  drop(object_list_);
  for (auto& list : event_lists_) drop(list);
  drop(trans_object_list_);
  drop(shot_list_);
  for (auto& effect : effect_list_)
    if (auto* node = effect->node()) node->removeFromParent();
  effect_list_.clear();
  for (auto& widget : widget_list_) widget->removeFromParent();
  widget_list_.clear();
  // These links can point to objects of the lists above, so they are dropped too and nothing
  // refers to the old course when the new one is built.
  cur_floor_.reset();
  hook_link_.reset();
  start_obj_.reset();
  end_obj_.reset();
  for (auto& end : event_end_objs_) end.reset();
}

}  // namespace game
