// The play layer of a run: it owns the hero, the pet, the boss and the course objects, and its per-frame update is
// the run's frame loop. Its state is kept in small named records, each reset by assigning a fresh one; its methods
// live in one file for each concern (the core here in game_layer.cpp, the hero's jump, update, end and input in
// hero/, the course in course/, the object pass in objects/, effects, boss, abilities, pet, forms and tutorial in their
// folders). The heads-up display and the endless interim popup read and write the public records between frames.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/events.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/play/abilities/ability_acts.h"
#include "game/play/effects/game_spn.h"
#include "game/play/effects/widget_effect_object.h"
#include "game/play/hero/hespin_node.h"
#include "game/play/objects/game_object.h"
#include "game/play/play_types.h"
#include "game/ui/base_layer.h"

namespace engine {
class Action;
class EventListenerTouchOneByOne;
class LoadingBar;
class Sprite;
class TMXTiledMap;
}  // namespace engine

namespace game {

class GameBG;
class GameLayer;
class GameUserInterface;

// The current run's background, play layer and heads-up display; null while no play scene exists, and during the
// play layer's own init.
extern GameBG* g_gamebg;
extern GameLayer* g_gamelayer;
extern GameUserInterface* g_interface;

using ObjectList = std::list<engine::RefPtr<GameObject>>;

inline constexpr int kEventMaps = 6;
inline constexpr int kGuideDots = 35;
inline constexpr int kEndlessCourseCount = 6;

// The charge of the coming jump and the jump under way (seconds, pixels).
struct ChargeRecord {
  float state_time_ = 0;  // seconds since the charge, or the current hero state, began
  float charge_full_time_ = 1.0f;
  float charge_overrun_ = 0.5f;  // a full charge held longer than this starts again
  float charge_ratio_ = 0;       // 0..1
  int jump_apex_y_ = 700;
  int jump_dx_ = 0;  // signed by the map direction
  float jump_rise_time_ = 0;
  float jump_fall_time_ = 0;
  float jump_hang_time_ = 0;
  int spring_height_ = 0;  // > 0: the next jump is a spring jump
};

// The landing judgement and the run's landing counts.
struct JudgeRecord {
  int judge_rank_ = JUDGE_NORMAL;
  int combo_ = 0;
  int grade_points_ = 0;
  int jump_count_ = 0;
  int spin_count_ = 0;
  int sweep_count_ = 0;  // pick-ups during the current jump
  bool gotem_fired_ = false;
  bool combo_mission_on_ = false;
  bool combo_mission_hit_ = false;
  int combo_mission_size_ = 0;
};

// The hero's state, stamina, power and timers. Times named _ms_ are whole milliseconds, the rest seconds.
struct HeroRecord {
  int player_state_ = PLAYER_STATE_NONE;
  int player_type_ = PLAYER_SPN_NONE;
  int die_type_ = DIE_NONE;
  engine::Vec2 hero_pos_;
  engine::Vec2 hero_prev_pos_;
  float hero_start_x_ = 400;
  float hero_start_y_ = 720;
  float stamina_ = 0;
  float max_stamina_ = 0;
  int power_ = 0;
  int base_power_ = 0;
  float power_boost_time_ = 0;
  int stamina_drain_base_ = 0;  // 100 x the stamina drained per second
  int shield_count_ = 0;
  bool shield_pending_ = false;
  int magnet_ms_ = 0;
  int magnet_range_ = 800;  // pull range in pixels on each axis
  int dash_time_ = 0;       // ms of a dash or form left
  int dash_total_ = 0;
  bool gorilla_attacking_ = false;  // the air-tap window is open
  int attack_window_ms_ = 0;
  bool touch_held_ = false;
  bool charging_ = false;
  float hold_time_ = 0;
  float shadow_hold_time_ = 0;
  float trans_hit_time_ = 0;
  int hit_flash_ms_ = 0;
  int sticky_taps_ = 0;
  int turn_back_ms_ = 0;  // negative while the hero faces backwards
  bool rescue_used_ = false;
  bool dying_ = false;  // this life's death has been counted
  float suspend_time_ = 0;
  float unable_jump_time_ = 0;
  float heal_tick_ms_ = 0;
  int heal_pop_index_ = 0;
  float hp_tick_time_ = 0;
  float boss_tick_time_ = 0;
  int clear_check_ms_ = 0;
  int clear_wait_ms_ = 0;
  float fog_time_ = 0;
  float coin_charm_time_ = 0;   // the two form timers
  float jelly_party_time_ = 0;  //
  float pickup_sound_gate_ = 0;
  bool step_on_ = false;         // an electric fan has blown the hero; some floors land him without the fall test
  bool pop_tuto_tried_ = false;  // the stage's pop-up page has been looked for in this run
  bool pop_tuto_shown_ = false;  // a pop-up page has been opened in this run
  std::string heal_text_;        // "+1%" of the maximum stamina, made at run start
  int floor_kind_ = -1;
  engine::Vec2 floor_offset_;
};

struct PoisonRecord {
  int poison_tick_ms_ = 0;
  int poison_damage_ = 0;
  int poison_ticks_ = 0;
};

struct ElectricRecord {
  int electric_tick_ms_ = 0;
  int electric_damage_ = 0;
  int electric_off_ms_ = 0;
};

// The course being played and being loaded.
struct CourseRecord {
  int load_course_ = 1;
  int cur_course_ = 1;
  bool await_start_ = false;
  float start_pos_x_ = 0;
  float start_pos_y_ = 0;
  int start_x_ = 0;
  int start_y_ = 0;
  int start_h_ = 0;
  int start_w_ = 0;
  float map_end_x_ = 0;
  float chunk_offset_x_ = 0;
  int map_total_x_ = 0;
  int map_end_pos_ = 0;
  int coin_total_[2] = {};
  int score_item_total_[3] = {};
  float enemy_hp_cut_ = 0;
  int segment_count_ = 0;
  int chunk_count_ = 1;
  int course_row_count_[kEndlessCourseCount] = {};
  int course_first_row_[kEndlessCourseCount] = {-1, -1, -1, -1, -1, -1};
  int loop_end_x_ = 0;
  int meter_heal_count_ = 0;
  int meter_count_ = 0;
};

// Scroll, zoom and camera.
struct ScrollRecord {
  int map_dir_ = 1;
  int bg_speed_ = 0;
  int bg_scroll_ = 0;
  int map_speed_ = 0;  // px per second, negative = leftwards
  int run_speed_ = 0;
  float zoom_scale_ = 1.0f;
  float zoom_target_ = 0.6f;
  float view_dy_ = 0;
  float freeze_time_ = 0;  // seconds
};

// The stage's target, the boss's chase and its places, and the fever.
struct BossRecord {
  int stage_target_ = 1000;
  int boss_kill_count_ = 0;
  int boss_distance_ = 10000;  // 0..10000
  bool boss_attack_pending_ = false;
  float home_x_ = 0;  // where the boss stands at distance 10000, camera x excluded
  float target_x_ = 0;
  float target_y_ = 140;
  float start_lock_ = 0;  // seconds in which the chaser's target stays put
  int attack_kind_ = 0;   // BossAttackKind
  int boss_fx_ms_ = 0;    // trail and fever explosions
  int fever_ms_ = 0;
};

// Transformation forms, their bonus games and their input. Times named _ms_ or _time_ without a unit are whole
// milliseconds, those marked seconds are seconds.
struct FormRecord {
  int form_ = 0;  // the form being entered, played or left; PlayerSpnType
  bool eagle_rising_ = false;
  bool eagle_first_frame_ = false;
  int drag_touch_y_ = 0;
  float drag_start_y_ = 0;
  engine::Vec2 trans_return_pos_;  // where the hero drops back to
  float fox_bar_width_ = 0;
  int fox_speed_ = 0;  // 0..5000
  int fox_tick_ = 0;
  int fox_decay_time_ = 0;
  int fox_idle_time_ = 0;
  int fox_level_ = 0;        // 1..3
  int fox_level_shown_ = 0;  // the level whose map runs; 0 none yet
  float meteor_time_ = 0;    // seconds
  int racoon_shot_time_ = 0;
  int spawn_time_ = 0;
  int racoon_spawn_min_ = 100;
  int gorilla_cooldown_ = 0;
  int gorilla_attack_time_ = 0;
  int gorilla_dir_ = 0;          // 1 up, 0 down
  float trans_nopick_time_ = 0;  // seconds without pick-ups or punches after a hit
  float layer_saved_x_ = 0;      // the layer's x before the form
};

// The pet's attack clock, milliseconds since the attack began.
struct PetRecord {
  float pet_attack_time_ = 0;
};

// Repeat timers of the warning beeps, milliseconds.
struct WarnRecord {
  int warn_timer_boss_ = 0;
  int warn_timer_jump_ = 0;
  int warn_timer_stamina_ = 0;
};

// Per-costume animation names and the thrown weapon's start offset.
struct CostumeRecord {
  std::string hero_shot_ani_;
  std::string hero_fire_ani_;
  std::string hero_spin_ani_;
  engine::Vec2 shot_offset_;
};

class GameLayer final : public BaseLayer {
 public:
  static GameLayer* create() { return engine::Create<GameLayer>(); }
  GameLayer();
  ~GameLayer() override;

  // --- Scene and frame loop
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void update(float dt) override;
  void SetPlayer();
  void SetStartPosition();
  void PositionAdjust();
  void StopGame() { unscheduleUpdate(); }
  void SetPlayerType(int type);

  // The layer's state is its GameLayerState.
  int layer_state() const { return GetState(); }
  // A test's or the driver's look at the hero node.
  HespinNode* hero() const { return hero_node_; }

  // --- Jump, fall and landing
  void SetJumpTime(int ms, bool spring);
  void UpdateJumpUI();
  void Jump();
  void JumpStart();
  void JumpDown();
  void FreeFalling();
  void PressureFalling();
  void DoFloorContact(GameObject* floor, const engine::Rect& box);
  void CheckRank(const engine::Rect& box);
  void CheckSweep();
  void CheckCollisionJumpGuide(GameObject* object);
  void ResetJumpguideContact();
  void SetHespinAni(const char* name, bool loop, bool mirror);
  void SetPlayerDir(int d);
  void SetDash(int ms, int keep);
  void CallChangePlayerState_Step_On(engine::Node* node);
  void CallPlayerActionScr(engine::Node* node);
  // Where the coming jump is predicted to land: the guide's target, parked far away while none is found.
  engine::Vec2 GuideTarget() const;

  // --- Per-frame player update and deaths
  void UpdatePlayer(const float& dt);
  void ReduceHp(const float& dt);
  void ReduceBossDistance(const float& dt);
  bool CheckClear();
  void SetDieType(int type);
  void SetPreDying(const float& delay);
  void SetPreDying2(const float& unused);
  void PlayerDamaged(const int& damage);
  void SetHespinSuperTimeBlink(float t);
  void AddStamina(float v);
  void SetAutoHeal();
  void AddCoin(int n);
  void AddScore(int n);
  void AddJelly(int n);
  void ReduceScore();

  // --- Run end, revive and restart
  void SetClear();
  void ClearJump();
  void SetDying();
  void CallCheckRevivePopup(engine::Node* node);
  void ReviveReady();
  void CallRevivePos(engine::Node* node);
  void Revive();
  void FreeReviveFalling();
  void GameOver();
  void SetResult(bool cleared);
  void AgainGame();
  // The answers of the restart's start request and of the end request.
  void OnStartAnswered();
  void OnEndAnswered(bool cleared);

  // --- Touch, keys and camera
  bool OnTouchBegan(engine::Touch* touch, engine::Node* target);
  void OnTouchMoved(engine::Touch* touch, engine::Node* target);
  void OnTouchEnded(engine::Touch* touch, engine::Node* target);
  void TouchBeganFunc();
  void TouchEndFunc();
  void CheckViewPoint();
  void CheckViewPointHorizon();
  void AdjustObjects(const float& dt);
  int GetElapsedTime();

  // --- Game objects
  void CallChangeObjState_ATTACK(engine::Node* node);
  void CallChangeObjState_REMOVE(engine::Node* node);
  void CallObjStateRemove(engine::Node* node);
  void CallChangeObjState_MOVE(engine::Node* node);
  void CallSpineAllStopAction(engine::Node* node);
  int GetRandToIdxSubtract(int index);

  // --- Course building and the endless stream
  void SetGameObjects();
  void SetObjGroup(engine::TMXTiledMap* map, const char* group, int kind, bool last_map, int chunk);
  void SetObjGroup2(engine::TMXTiledMap* map, const char* group, int kind, ObjectList& list, bool last_map,
                    int map_index);
  void ChangeFirstToLast();
  void LoadNextGameObjects(bool first);
  void CallMapLoad(engine::Node* node);
  // The two halves of the hand-over between endless segments that the section result drives: laying the next
  // segment under the cover (frozen and hidden), and dropping the hero onto it and running everything again.
  void LoadNextSegment();
  void FinishSegmentHandOver();
  void SetAgainObject(GameObject* object);
  void CheckEndlessCourseSpeed(int course);
  void CheckEndlessMeterPopHp();
  void PauseObjects(const float& freeze_time, bool visible);
  void ResumeObjects();
  void PauseHespin(bool pause);
  void ChangeObjectsScroll(int /*speed*/) {}
  // Removes every object, effect and widget of the course.
  void ClearCourse();
  // Every object list the current mode plays: the course list, or the six event-dungeon lists.
  template <class F>
  void ForEachObject(F&& f);

  // --- Per-frame object update and collisions
  void UpdateObjects(const float& dt);
  void UpdateObjectsList(ObjectList& current, ObjectList& next, const float& dt);
  bool CollisionPlayer(const engine::Rect& r);
  bool CollisionPlayerLine(const engine::Rect& r);
  bool CollisionPlayerGet(const engine::Rect& r);
  bool CollisionPlayerTrans(const engine::Rect& r);
  bool CollisionAttackRect(GameObject* object);
  bool CollisionFloor(const float& x, const float& y);
  void CheckObjectMagnetMove(GameObject* object, const float& dt);
  void CheckSplashDamage(const float& x, const float& y, const int& size);
  bool CollisionRacoonSuri(const engine::Rect& r);
  // Objects spawned during play: enemy throws, pick-ups, transformation pieces.
  GameObject* PushObject(const int& kind, const int& x, const int& y);
  // The list that objects spawned during play join: the course list, or the list of the event map the hero is in,
  // so that the pass walks them in every mode.
  ObjectList& SpawnList();
  void SetMagnet(int ms);
  // Grants a random box's prize and returns it: 0 a transformation, 1 a heal, 2 coins, 3 a magnet; -1 none.
  int GetRandomBox();

  // --- Effects, widgets and skeleton helpers
  engine::SkeletonAnimation* GetSpineData(int id);
  std::string GetSpineAni(const int& id);
  void SetEffect(const int& id, const float& x, const float& y, const int& z, bool follow_map, const float& scale,
                 bool loop);
  void SetEffectUI(const int& id, const float& x, const float& y, const int& z, bool follow_map, const float& scale);
  // A one-shot effect under `parent`, swept once its animation has hidden it.
  void ShowOneShot(engine::Node* parent, int id, engine::Vec2 at, int z, bool follow_map, float scale, bool loop);
  void SetGetEffect(const int& id, const float& x, const float& y, int unused, bool follow_map, const float& scale);
  void SetPlayerAddEffect(const int& id, int z, bool loop, const char* name, int on_hero);
  engine::Action* GetRepeatAction(int type, float duration, int dx, int dy);
  engine::Action* GetRepeatCircleAction(float duration, int dx, int dy, int angle);
  void SetWidgetEffect(engine::Node* parent, int type, int sub, int value, float x, float y, int z);
  void UpdateWidgetEffect(float dt);
  void UpdateEffect(const float& dt);
  void SetComboEffect();
  void SetStateByEffect(const char* state);
  void SetSmog(const float& seconds);
  void SetZoomOut(const float& scale, const float& duration);
  void SetUnableJumpWarn(bool on);
  void SetHespinColor(const engine::Color3B& color);
  void SetTransColor(const engine::Color3B& color);
  void CheckEndlessMeterEft();
  void CallEndlessNomarFairyEffect(engine::Node* node);
  void CallEndlessNomarFairyEffectEnd(engine::Node* /*node*/) {}
  void EndlessFairyEffectUpdate(float dt);
  void LoadGameSpn();
  void PlayStageBGM();
  void ChangeMap(int n);

  // --- Boss, fever, enemies' throws
  void SetBoss(bool first);
  // The boss and the map speed of the course the hero has entered, once the old boss has left.
  void ChangeEndlessBoss();
  void UpdateBoss(const float& dt);
  void SetBossAni(int index, bool loop);
  void SetBossTx();
  void SetBossAttackBack();
  void BossAttackDone();
  void SetBossDialog(engine::Node* dialog);
  void SetBossAttack(bool safe);
  void DivideBossTargetObject(GameObject* floor);
  void DivideRandomFloor(GameObject* floor);
  // Throws the hero's weapon at the boss: `kind` 0 flies to the boss and hits it.
  GameObject* ShootSuri(int kind, int unused, int level);
  void DamageSuri(GameObject* shot);
  void ShootDragonAttEff(int unused, int unused2, int level);
  void BossDamage(int damage);
  void CallCheckBossDamgeSound(engine::Node* node);
  void CallBossDeathAttckCheck(engine::Node* /*node*/) {}
  void SetFeverMode();
  void UpdateFever(const float& dt);
  void EndFeverMode();
  // Enemies' throws and the transformation bonus games' enemies.
  GameObject* ShootEnemyKnife(const float& x, const float& y, int damage, const int& spine_id);
  void ShootEnemyKnifeMulti(const float& x, const float& y, int damage, const int& spine_id);
  GameObject* ShootEnemyKnifeAir(const float& x, const float& y, int damage, const int& spine_id, engine::Vec2 dir);
  GameObject* PushEnemy(const int& kind, const int& unused, const int& unused2);
  // A knife for a hooked throw, and a rock that gathers where it is made; no enemy throws these yet.
  GameObject* ShootEnemyKnifeHook(const float& x, const float& y, int damage, const int& spine_id);
  GameObject* ShootEnemyMagicRock(const float& x, const float& y, int damage, const int& spine_id);
  // The hero swings his weapon once over whatever he is doing, unless the game is paused.
  void Attack();
  void CallAnimationAttack(engine::Node* enemy);
  void CallAnimationAttackReady(engine::Node* enemy);
  // Lets the hero go from a hook enemy's claw: with a jump while he hangs on it, and the link forgotten.
  void ReleaseHook();

  // --- Abilities, pet, tutorial, forms
  void SetGameAbilities();
  void ActionAbility(const int& trigger);
  void UpdateAbilityTimeAct(const float& dt);
  void UpdateAbilityEffect(const float& dt);
  // A passive ability's value for this run; 0 when it is not active.
  float PassiveValue(int ability_id) const;
  // PassiveValue, queueing the ability's pop-up when it is active.
  float GetGamePasiveAbilityData(int id);
  void PushAbilityEffect(const int& id, int value);
  void ChangeLanguageLabel_Avility(engine::Node* panel, int id);
  void ApplyAbilityAct(ability::Act act, int id, float value);
  GameObject* CreateAbilityObject(const int& kind, int skin);
  void UpdatePet(const float& dt);
  void PetAttack();
  // Opens pop-up page `n` (0..38) over the run, once for each player.
  void SetPopTuto(int n);
  void UpdateTutorial(const float& dt);
  void CheckPopTuto();
  void SetPauseTuto(bool on);
  // Shows in-play lesson animation `n` on the play layer.
  void PlayTutoAni(int n);
  void UpdateTransObjects(const float& dt);
  void ClearTransObjects();
  void UpdateDash(const float& dt);
  // A transformation into a form chosen at random, or into `form` (1 fox .. 4 gorilla).
  void TransPlayer();
  void TransInto(int form);
  // Where a hero who takes a form with no item comes back to: above his floor, so that he comes down onto it.
  engine::Vec2 ReturnAboveHero() const;
  void TransDone();
  void TransEnd();
  void TransEndDown();
  void SetTransObjects(int form);
  int SetObjGroupTrans(engine::TMXTiledMap* map, const char* group, int kind, int start_x, int offset_y, int tag);
  void ChangeFoxObjSpeed();
  void SetAgainFoxObject(GameObject* object);
  void PauseTransObjects();
  void ResumeTransObjects();
  void SetTransSuperTimeBlink();
  void setTransAni(const char* name, bool loop);
  void addTransAni(const char* name, bool loop, const float& delay);
  void TouchFox(float x, float y);
  void TouchGorilla(float x, float y);
  void TouchGorilla(int up);

  // --- State, published to the display and the interim popup
  ChargeRecord charge_;
  JudgeRecord judge_;
  HeroRecord hero_;
  PoisonRecord poison_;
  ElectricRecord electric_;
  CourseRecord course_;
  ScrollRecord scroll_;
  BossRecord boss_state_;
  FormRecord form_;
  PetRecord pet_state_;
  WarnRecord warn_;
  CostumeRecord costume_;

  // --- Nodes and lists
  HespinNode* hero_node_ = nullptr;  // a child of the layer
  engine::RefPtr<GameObject> boss_;
  engine::RefPtr<GameObject> pet_;
  engine::SkeletonAnimation* pet_skel_ = nullptr;
  engine::Weak<GameObject> cur_floor_;
  engine::Weak<GameObject> start_obj_;
  engine::Weak<GameObject> end_obj_;
  std::array<engine::Weak<GameObject>, kEventMaps> event_end_objs_;
  engine::RefPtr<GameObject> loop_marker_;
  // The claw of a hook enemy that holds the hero; the hooked hero hangs at it.
  engine::Weak<engine::Node> hook_link_;
  engine::SkeletonAnimation* boss_attack_skel_ = nullptr;  // the creature's attack, a child of the layer

  ObjectList object_list_;
  std::array<ObjectList, kEventMaps> event_lists_;
  ObjectList trans_object_list_;
  ObjectList shot_list_;
  std::list<std::unique_ptr<GameSpn>> effect_list_;
  std::list<engine::RefPtr<WidgetEffectObject>> widget_list_;
  std::list<engine::RefPtr<WidgetEffectObject>> ability_pop_list_;  // queued ability pop-ups, hidden until shown
  float ability_pop_timer_ = 0;                                     // seconds since the last one showed
  std::array<engine::RefPtr<GameObject>, 3> fox_end_markers_;       // the far end of each fox map

  // Intro and fades.
  engine::SkeletonAnimation* fairy_skel_ = nullptr;
  engine::SkeletonAnimation* fairy2_skel_ = nullptr;
  std::unique_ptr<GameSpn> intro_hespin_;
  engine::Node* boss_dialog_node_ = nullptr;
  engine::SkeletonAnimation* boss_change_spine_ = nullptr;
  engine::Node* black_masks_[2] = {};
  engine::Node* fade_overlay_ = nullptr;
  engine::Node* cover_overlay_ = nullptr;

  // The play layout: charge gauges, fox gauge, floor exit gauge.
  engine::Node* play_layout_ = nullptr;
  engine::Node* jump_gauges_[2] = {};
  engine::LoadingBar* jump_gauge_bars_[2][2] = {};  // "gauge_base", "gauge_bar" of each
  engine::Node* fox_gauge_ = nullptr;
  engine::Node* floor_exit_gauge_ = nullptr;
  engine::LoadingBar* exit_gauge_bar_ = nullptr;

  // The jump guide.
  engine::Node* guide_node_ = nullptr;
  std::array<engine::Node*, kGuideDots> guide_dots_{};
  std::array<bool, kGuideDots> guide_contact_{};
  engine::Node* guide_target_ = nullptr;

  // Hero overlays and pop-ups.
  engine::SkeletonAnimation* weight_skel_ = nullptr;
  engine::SkeletonAnimation* fog_skel_ = nullptr;
  engine::Node* fog_holder_ = nullptr;
  engine::SkeletonAnimation* magnet_skel_ = nullptr;
  engine::SkeletonAnimation* barrier_skel_ = nullptr;
  engine::SkeletonAnimation* option_skel_ = nullptr;
  std::array<std::unique_ptr<GameSpn>, 20> get_effect_pool_;
  engine::Node* heal_holder_ = nullptr;
  std::array<engine::Node*, 3> heal_pops_{};
  std::array<engine::Node*, 3> heal_texts_{};
  std::array<engine::Node*, 3> heal_timelines_{};
  engine::Node* reduce_holder_ = nullptr;
  engine::Node* reduce_pop_ = nullptr;
  engine::Node* reduce_text_ = nullptr;
  engine::Node* reduce_timeline_ = nullptr;
  engine::Node* touch_guide_ = nullptr;
  float fairy_carry_time_ = 0;

  // The last score penalty shown, for the display and tests.
  int last_penalty_shown_ = 0;

 private:
  void UpdateIntro(float dt);
  // The lessons throw a fallen hero back onto the course, and restart the stage after a fade.
  void RelaunchTutoHero();
  void RestartTutoStage();
  void UpdatePlay(float dt);
  // The play layout's gauges and the jump guide, built once and reset at every start.
  void BuildPlayUi();
  // The hero's checks while alive; false when he died or was pushed off this frame.
  bool UpdateLiving(float dt);
  void UpdateByState(float dt);
  void UpdateStanding(float dt);
  // Hides the gauges and the guide, and forgets the guide's marks.
  void HideJumpUi();
  // The height a rescued or revived hero is held at.
  float RescueHeight() const;
  void Rescue();
  // The failed run's end without an answer to wait for.
  void EndFailedRunDirectly();
  // Resets the hero's record as a run start does; shared by SetPlayer and AgainGame.
  void ResetHero();
  // Speeds and the stamina drain from the stage; shared by SetPlayer and AgainGame.
  void ResetSpeeds();
  void ApplyPassivesAndStartItems(bool restart_background);
  // Stops the layer's and the hero's pending actions and the failed run's end, and turns touch on.
  void StopAllPending();
  // The game-over fall and animation.
  void ShowGameOverFall();
  // Lifts the fog: both fog skeletons hidden and the fog holder emptied.
  void EndFog();

  engine::EventListenerTouchOneByOne* touch_listener_ = nullptr;
  int64_t elapsed_mark_ms_ = 0;
};

template <class F>
void GameLayer::ForEachObject(F&& f) {
  for (auto& object : object_list_) f(object.get());
  for (auto& list : event_lists_)
    for (auto& object : list) f(object.get());
}

}  // namespace game
