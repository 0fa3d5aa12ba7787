// The boss: its set-up from the current creature, where the chaser stands, its walk and animations, the catch, the
// entrance dialogue and the change of boss between endless segments. Attacks, shots and damage are in
// game_layer_boss_attack.cpp, the fever after a defeat in game_layer_fever.cpp.
#include <algorithm>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"
#include "game/model/game_manager.h"
#include "game/model/random.h"
#include "game/model/tables/sound_keys.h"
#include "game/play/boss/boss_kinds.h"
#include "game/play/game_bg.h"
#include "game/play/objects/object_pass.h"
#include "game/play/play_screens.h"
#include "game/play/play_sound.h"
#include "game/prelude.h"
#include "game/ui/get_string.h"

namespace game {
namespace {

// Sets up the boss from the run's current creature and moves it through the stage. SetBoss must
// come first, since it fixes the home position, hit points and attack kind that the other methods
// read from boss_ and boss_state_. After that SetBossTx chooses a target x and UpdateBoss walks
// toward it, except in states where actions move the skeleton and the record copies it. A catch
// runs from SetBossAttackBack to BossAttackDone, which returns the boss to following.
// ChangeEndlessBoss swaps in the next creature and speed when an endless course changes.
constexpr int kBossTag = 10001;
constexpr int kBossZ = 4;
constexpr float kBossY = 140;
constexpr float kBossStep = 10;  // px a frame toward its target
constexpr float kStartLock = 1.5f;
constexpr int kTrailMs = 40;
constexpr int kEffectBomb = 13;
constexpr int kEffectZ = 6;
constexpr int kSoundBossChange = sound::kSePr18;
constexpr int kDialogueFontSize = 24;
constexpr char kThunderAttack[] = "spine_creature/attack_thunder.json";

// Indexed by BossActionAni, so the order must match its values 0 to 4. BOSS_ANI_FEVER is 5 and has
// no entry; it plays the name of BOSS_ANI_HIT.
constexpr const char* kBossAnimations[] = {"attack_1", "attack_2", "damage", "idle", "start"};

// The bosses' lines by chapter and stage; a stage not listed keeps the layout's own texts.
struct DialogueLine {
  int chapter;
  int stage;
  int text;
  int name;  // 0: the layout's own speaker
};
constexpr DialogueLine kDialogueLines[] = {
    {1, 6, 2857, 0},     {1, 9, 2858, 0},     {1, 13, 2859, 0},    {1, 15, 2860, 0}, {1, 17, 2861, 2893},
    {1, 18, 2862, 2893}, {2, 3, 2863, 0},     {2, 6, 2863, 0},     {2, 8, 2864, 0},  {2, 11, 2865, 0},
    {2, 16, 2866, 0},    {2, 18, 2867, 2894}, {2, 20, 2868, 2894}, {3, 2, 2869, 0},  {3, 6, 2869, 0},
    {3, 8, 2870, 0},     {3, 10, 2871, 0},    {3, 14, 2871, 0},    {3, 16, 2872, 0}, {3, 18, 2873, 2895},
    {3, 20, 2874, 2895}, {4, 3, 2875, 0},     {4, 7, 2876, 0},     {4, 9, 2877, 0},  {4, 12, 2877, 0},
    {4, 15, 2878, 0},    {4, 17, 2879, 2896}, {4, 20, 2880, 2896}, {5, 2, 2881, 0},  {5, 6, 2881, 0},
    {5, 8, 2882, 0},     {5, 10, 2883, 0},    {5, 13, 2883, 0},    {5, 15, 2884, 0}, {5, 17, 2885, 2897},
    {5, 20, 2886, 2897}, {6, 4, 2887, 0},     {6, 7, 2888, 0},     {6, 9, 2889, 0},  {6, 12, 2889, 0},
    {6, 15, 2889, 0},    {6, 17, 2891, 2898}, {6, 20, 2892, 2898},
};

bool Chases(int type) { return type == STAGE_TYPE_BOSS_CHASE || type == STAGE_TYPE_ENDLESS; }
bool Battles(int type) { return type == STAGE_TYPE_BOSS_BATTLE || type == STAGE_TYPE_BOSS_BATTLE_2; }

// How far the chaser stands in from its home toward the hero, by its distance in hundreds.
int ChaseOffset(int distance) {
  // The nearer the chaser, the larger the offset, and the pieces meet at their ends. A distance of
  // 1500 gives d 15 and 400 + 15 * 100 / 30 = 450; 4500 gives 300, 8000 gives 100, and 10000 gives
  // 0.
  const int d = distance / 100;
  if (d <= 0) return 500;
  if (d <= 30) return 400 + (30 - d) * 100 / 30;
  if (d <= 60) return 200 + (60 - d) * 200 / 30;
  if (d <= 100) return (100 - d) * 5;
  return 0;
}

// Overrides the creature's value for an endless course; 0 in the course list keeps the creature's
// own. It writes into cur_creature_, so it has to follow SetEndlessStageData. Courses count from
// 1, hence the index of course - 1.
void ApplyCourseChasePower(GameManager& run, int course) {
  if (run.game_mode_ != GAME_MODE_ENDLESS || course < 1 || course > kEndlessCourses) return;
  if (run.course_boss_power_[course - 1] != 0) run.cur_creature_.boss_value_a = run.course_boss_power_[course - 1];
}

}  // namespace

SkeletonAnimation* MakeBossSkeleton(GameLayer& layer) {
  const _stCreatureData& creature = GameManager::GetInstance()->cur_creature_;
  auto* skeleton = SkeletonAnimation::create(creature.skeleton, creature.atlas, 1.0f);
  if (!skeleton) return nullptr;
  // The tag is how a later change of boss finds this skeleton and removes it.
  skeleton->setTag(kBossTag);
  layer.addChild(skeleton, kBossZ);
  return skeleton;
}

// With create set, makes the boss for the first time; without it, resets the boss for another try
// and keeps the skeleton, unless an endless run has to go back to its course's first creature.
void GameLayer::SetBoss(bool create) {
  GameManager& run = *GameManager::GetInstance();
  BossRecord& b = boss_state_;
  GameObject& boss = *boss_;
  const int type = run.cur_stage_.stage_type;
  const int dir = scroll_.map_dir_;
  b.boss_kill_count_ = 0;
  b.boss_distance_ = 10000;
  b.boss_fx_ms_ = 0;
  if (create) {
    Log("creature json={}", run.cur_creature_.skeleton);
    boss.skeleton_ = MakeBossSkeleton(*this);
  } else if (type == STAGE_TYPE_ENDLESS && run.game_mode_ == GAME_MODE_ENDLESS) {
    // A restarted endless run meets the boss of its first course again; the event dungeon keeps its own.
    const int course = std::clamp(course_.cur_course_, 1, kEndlessCourseCount);
    if (const int row = course_.course_first_row_[course - 1]; row >= 0) {
      // The old skeleton goes first, then the stage data is loaded, because MakeBossSkeleton reads
      // the creature from the run.
      removeChildByTag(kBossTag);
      run.SetEndlessStageData(row);
      boss.skeleton_ = MakeBossSkeleton(*this);
    }
  }
  if (boss.skeleton_) boss.skeleton_->setVisible(false);

  const _stCreatureData& creature = run.cur_creature_;
  // The attack skeleton's path decides the kind: empty means none, the thunder file covers the
  // screen, and other files are drawn at the boss.
  b.attack_kind_ = creature.attack_skeleton.empty()             ? BOSS_ATTACK_NONE
                   : creature.attack_skeleton == kThunderAttack ? BOSS_ATTACK_SCREEN
                                                                : BOSS_ATTACK_SPINE;
  // Drops the attack skeleton of the previous set-up, so that repeated calls do not pile them up
  // on the layer.
  if (boss_attack_skel_) {
    boss_attack_skel_->removeFromParent();
    boss_attack_skel_ = nullptr;
  }
  if (b.attack_kind_ != BOSS_ATTACK_NONE) {
    boss_attack_skel_ = SkeletonAnimation::create(creature.attack_skeleton, creature.attack_atlas, 1.0f);
    if (boss_attack_skel_) {
      addChild(boss_attack_skel_, kBossZ);
      boss_attack_skel_->setVisible(false);
      boss_attack_skel_->setScaleX(static_cast<float>(-dir));
    }
  }

  float start_x = 0;
  if (Chases(type)) {
    // A chaser's home is off screen behind the hero and it faces the way he runs; a battle boss's
    // home is ahead and it faces him. With direction 1 these are -700 and 1700.
    b.home_x_ = dir == 1 ? -700.0f : 1700.0f;
    if (boss.skeleton_) boss.skeleton_->setScaleX(static_cast<float>(dir));
    start_x = b.home_x_ + 400;
  } else if (Battles(type)) {
    b.home_x_ = dir == 1 ? 1700.0f : -700.0f;
    if (boss.skeleton_) boss.skeleton_->setScaleX(static_cast<float>(-dir));
    start_x = b.home_x_;
  } else {
    // Stages of other types park the boss far off screen.
    b.home_x_ = -5000;
    start_x = b.home_x_;
  }
  // Target and position start equal, so the boss stands still until SetBossTx picks another
  // target.
  boss.pos_x_ = b.target_x_ = start_x;
  boss.pos_y_ = b.target_y_ = kBossY;
  b.start_lock_ = 0;

  const int hp = creature.boss_value_b;
  boss.max_hp_ = hp;
  if (const float cut = course_.enemy_hp_cut_; cut > 0) {
    // The cut is a percentage: 2000 hit points with a cut of 15 leave 1700.
    boss.max_hp_ = static_cast<int>(static_cast<float>(hp) - static_cast<float>(hp) * cut / 100);
  }
  boss.hp_ = boss.max_hp_;
  boss.state_ = BOSS_STATE_FOLLOW;
  if (boss.skeleton_) boss.skeleton_->setPosition(boss.pos_x_, boss.pos_y_);
  ApplyCourseChasePower(run, course_.cur_course_);
}

void GameLayer::UpdateBoss(const float& dt) {
  GameObject& boss = *boss_;
  BossRecord& b = boss_state_;
  // Counted down before the skeleton check, so the lock runs out even when there is no skeleton.
  b.start_lock_ = std::max(0.0f, b.start_lock_ - dt);
  SkeletonAnimation* skeleton = boss.skeleton_;
  if (!skeleton) return;
  // The state decides who leads: in the first group the skeleton's actions do and the record
  // copies them, otherwise the record places the skeleton. Writing the position during an action
  // would undo its movement.
  switch (boss.state_) {
    case BOSS_STATE_AWAY:
    case BOSS_STATE_ATTACK:
    case BOSS_STATE_CATCH:
    case BOSS_STATE_FEVER:
    case BOSS_STATE_LEAVE:
      // Actions move it: the record follows.
      boss.pos_x_ = skeleton->getPositionX();
      boss.pos_y_ = skeleton->getPositionY();
      break;
    // No placing and no walking during a change; ChangeEndlessBoss ends it by setting the state
    // back to follow.
    case BOSS_STATE_CHANGE: return;
    default: skeleton->setPosition(boss.pos_x_, boss.pos_y_); break;
  }
  if (boss.state_ == BOSS_STATE_FOLLOW) {
    // The clamp makes the last step land exactly on the target: 7 px away moves 7, not 10, so the
    // boss does not swing around it.
    if (boss.pos_x_ > b.target_x_) boss.pos_x_ = std::max(boss.pos_x_ - kBossStep, b.target_x_);
    if (boss.pos_x_ < b.target_x_) boss.pos_x_ = std::min(boss.pos_x_ + kBossStep, b.target_x_);
  } else if (boss.state_ == BOSS_STATE_ATTACK) {
    b.boss_fx_ms_ += static_cast<int>(dt * 1000);
    if (b.boss_fx_ms_ > kTrailMs) {
      // Subtracting keeps the remainder: at 16 ms a frame the third frame reaches 48, drops a bomb
      // effect and carries 8 over. Creatures with an attack skeleton leave no such trail.
      b.boss_fx_ms_ -= kTrailMs;
      if (b.attack_kind_ == BOSS_ATTACK_NONE) {
        SetEffect(kEffectBomb, boss.pos_x_, boss.pos_y_ + static_cast<float>(RandInt(200, 500)), kEffectZ, false, 1,
                  false);
      }
    }
  }
}

void GameLayer::SetBossTx() {
  BossRecord& b = boss_state_;
  // While the entrance plays, the target stays as it was.
  if (b.start_lock_ > 0) return;
  if (hero_.dash_time_ > 0) {
    // A dash sends the boss far out on its own side, and the sign of its home tells which side
    // that is.
    b.target_x_ = b.home_x_ < 0 ? -2000.0f : 3000.0f;
    return;
  }
  // With direction 1 and a distance of 4500, a chaser's target is -700 + 300 plus the camera
  // offset.
  b.target_x_ = b.home_x_ + static_cast<float>(scroll_.map_dir_ * ChaseOffset(b.boss_distance_)) + kCameraX;
}

// The meaning of flag depends on the animation: for the run it queues a looping run behind the
// current animation, for the lunge and idle it is the loop setting, and the others ignore it.
void GameLayer::SetBossAni(int ani, bool flag) {
  GameObject& boss = *boss_;
  // Recorded even without a skeleton. The hit and the entrance then store idle instead, since they
  // queue idle behind themselves.
  boss.sub_phase_ = ani;
  SkeletonAnimation* skeleton = boss.skeleton_;
  if (!skeleton) return;
  switch (ani) {
    case BOSS_ANI_RUN:
      if (flag) {
        skeleton->addAnimation(0, kBossAnimations[BOSS_ANI_RUN], true);
      } else {
        skeleton->setAnimation(0, kBossAnimations[BOSS_ANI_RUN], false);
        skeleton->addAnimation(0, kBossAnimations[BOSS_ANI_IDLE], true);
      }
      if (!boss_attack_skel_) return;
      if (boss_state_.attack_kind_ == BOSS_ATTACK_SPINE) {
        boss_attack_skel_->setVisible(true);
        boss_attack_skel_->setPosition(skeleton->getPosition());
        boss_attack_skel_->setAnimation(0, "idle", false);
      } else if (boss_state_.attack_kind_ == BOSS_ATTACK_SCREEN) {
        boss_attack_skel_->setVisible(true);
        // The middle of the screen, as this attack covers it whole. The interface is told as well,
        // and BossAttackDone takes both back.
        boss_attack_skel_->setPosition(640, 360);
        boss_attack_skel_->setAnimation(0, "in", false);
        if (g_interface) g_interface->ShowBossAttack(true);
      }
      return;
    case BOSS_ANI_HIT:
      skeleton->setAnimation(0, kBossAnimations[BOSS_ANI_HIT], false);
      skeleton->addAnimation(0, kBossAnimations[BOSS_ANI_IDLE], true, 0.5f);
      boss.sub_phase_ = BOSS_ANI_IDLE;
      return;
    case BOSS_ANI_START:
      skeleton->setAnimation(0, kBossAnimations[BOSS_ANI_START], false);
      skeleton->addAnimation(0, kBossAnimations[BOSS_ANI_IDLE], true);
      boss.sub_phase_ = BOSS_ANI_IDLE;
      // Holds off SetBossTx, so the boss does not get a new target during its entrance.
      boss_state_.start_lock_ = kStartLock;
      return;
    case BOSS_ANI_FEVER: skeleton->addAnimation(0, kBossAnimations[BOSS_ANI_HIT], false); return;
    case BOSS_ANI_LUNGE:
    case BOSS_ANI_IDLE: skeleton->setAnimation(0, kBossAnimations[ani], flag); return;
    default: return;
  }
}

// The catch: the boss draws back 600 px in 0.2 s, then lunges 1600 px forward in 0.3 s, ending
// 1000 px ahead of where it began. The catch state makes UpdateBoss follow this movement.
void GameLayer::SetBossAttackBack() {
  GameObject& boss = *boss_;
  boss.state_ = BOSS_STATE_CATCH;
  boss_state_.boss_fx_ms_ = 0;
  SkeletonAnimation* skeleton = boss.skeleton_;
  if (!skeleton) return;
  // An action still running would add its own movement to the catch, or call its end step in the
  // middle of it.
  skeleton->stopAllActions();
  const auto dir = static_cast<float>(scroll_.map_dir_);
  skeleton->runAction(Sequence::create(
      MoveBy::create(0.2f, {-600 * dir, 0}), CallFunc::create([this] { SetBossAni(BOSS_ANI_LUNGE, false); }),
      MoveBy::create(0.3f, {1600 * dir, 0}), CallFunc::create([this] { BossAttackDone(); })));
}

void GameLayer::BossAttackDone() {
  GameObject& boss = *boss_;
  BossRecord& b = boss_state_;
  // Comes back 800 px in from its home with the home as its target, so it falls back at 10 px a
  // frame, about 80 frames, unless SetBossTx changes the target first.
  boss.pos_x_ = b.home_x_ + static_cast<float>(800 * scroll_.map_dir_) + kCameraX;
  boss.pos_y_ = kBossY;
  b.target_x_ = b.home_x_ + kCameraX;
  b.target_y_ = kBossY;
  boss.state_ = BOSS_STATE_FOLLOW;
  if (boss.skeleton_) boss.skeleton_->setPosition(boss.pos_x_, boss.pos_y_);
  SetBossAni(BOSS_ANI_IDLE, true);
  // With no attack skeleton, SetBossAni showed nothing that has to be hidden.
  if (b.attack_kind_ == BOSS_ATTACK_NONE) return;
  if (boss_attack_skel_) boss_attack_skel_->setVisible(false);
  if (g_interface) g_interface->ShowBossAttack(false);
}

void GameLayer::SetBossDialog(Node* dialog) {
  if (!dialog) return;
  const auto& run = *GameManager::GetInstance();
  auto* name = dialog->getChildByName<Text>("name");
  auto* words = dialog->getChildByName<Text>("dialogue");
  if (words && run.language_flag_ == 1) words->setFontSize(kDialogueFontSize);
  const int chapter = run.cur_stage_.chapter, stage = run.cur_stage_.stage;
  // Chapter 1 stage 17 sets words 2861 and speaker 2893, while stage 6 sets just the words, as its
  // name is 0. With no match the layout stays as it is.
  for (const DialogueLine& line : kDialogueLines) {
    if (line.chapter != chapter || line.stage != stage) continue;
    if (words) words->setString(GetString(line.text));
    if (name && line.name != 0) name->setString(GetString(line.name));
    return;
  }
}

void GameLayer::ChangeEndlessBoss() {
  GameManager& run = *GameManager::GetInstance();
  GameObject& boss = *boss_;
  const int course = course_.cur_course_;
  // A course out of range becomes row -1 and leaves below, so the later uses of course - 1 as an
  // index rely on this check.
  const int row = course >= 1 && course <= kEndlessCourseCount ? course_.course_first_row_[course - 1] : -1;
  if (row < 0 || row >= kEndlessStageCount) {
    Log("ChangeEndlessBoss: no record for course {}", course);
    // Without this the boss would stay in the change state, where UpdateBoss neither places nor
    // moves it.
    boss.state_ = BOSS_STATE_FOLLOW;
    return;
  }
  const _stEndlessStageData& record = g_endless_stage_data[row];
  const int speed = -record.map_speed;
  // Must be taken before map_speed_ is overwritten. A record of 12 means a speed of -12; coming
  // from -10, the difference is -2.
  const int add = speed - scroll_.map_speed_;
  Log("CheckEndlessCourseSpeed -------- group={} addspd={} stage_id={}", course, add, row);
  scroll_.map_speed_ = speed;
  // Everything placed already keeps its drift and gains the difference; so does the marker that lays the laps.
  ForEachObject([&](GameObject* o) {
    if (o->skeleton_) o->skeleton_->runAction(GetRepeatAction(0, 1.0f, add, 0));
  });
  if (loop_marker_) loop_marker_->runAction(GetRepeatAction(0, 1.0f, add, 0));

  // Removed before the new one is made, because both carry the same tag.
  removeChildByTag(kBossTag);
  run.SetEndlessStageData(row);
  boss.skeleton_ = MakeBossSkeleton(*this);
  boss.max_hp_ = run.cur_creature_.boss_value_b;
  SetBossAni(BOSS_ANI_START, false);
  boss.state_ = BOSS_STATE_FOLLOW;
  boss.hp_ = boss.max_hp_;
  // At full distance ChaseOffset gives 0, so the new boss starts its chase from its home.
  boss_state_.boss_distance_ = 10000;

  if (g_gamebg) g_gamebg->ChangeMapScroll(record.bg_speed);
  if (g_interface) {
    // When the holder is the interface itself, clearing it would remove the interface's own
    // children, so that case is left alone.
    if (Node* holder = g_interface->EffectHolder(); holder && holder != g_interface) holder->removeAllChildren();
  }
  if (boss_change_spine_) {
    boss_change_spine_->setVisible(true);
    boss_change_spine_->setPosition(640, 360);
    boss_change_spine_->setAnimation(0, "idle", false);
  }
  PlaySe(kSoundBossChange);

  // Read after the new stage data is loaded. In endless mode a non-zero drain set for the course
  // takes its place.
  hero_.stamina_drain_base_ = run.cur_stage_.stamina_drain;
  if (run.game_mode_ == GAME_MODE_ENDLESS && run.course_stamina_[course - 1] != 0)
    hero_.stamina_drain_base_ = run.course_stamina_[course - 1];
  ApplyCourseChasePower(run, course);
}

void GameLayer::CallCheckBossDamgeSound(Node* /*node*/) {
  PlaySe(GameManager::GetInstance()->cur_creature_.sound_ids[3]);
}

}  // namespace game
