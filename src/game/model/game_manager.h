// The record of the current run and of the values that screens hand to each other around a run: the game mode,
// copies of the chosen stage and boss records, the run's counters, the end-of-run achievement report, the active
// abilities, the discount-shop slots, the dim layers under message boxes, the pause flag and the return code that
// tells the menu scene what to rebuild. It also owns the game's random generator. It draws nothing and sends nothing.
#pragma once

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "game/model/random.h"
#include "game/model/singleton.h"
#include "game/model/tables/play.h"
#include "game/model/user_manager.h"

namespace game {

enum GameMode { GAME_MODE_ENDLESS = 0, GAME_MODE_STAGE = 1, GAME_MODE_EVENT_DUNGEON = 2 };

// What the menu scene rebuilds after a run.
enum NextMenu {
  NEXT_MENU_NONE = 0,
  NEXT_MENU_STAGE = 5,
  NEXT_MENU_ENDLESS = 6,
  NEXT_MENU_READY = 7,
  NEXT_MENU_SHOP_DRAGON = 13,
  NEXT_MENU_SHOP_PET = 14,
  NEXT_MENU_SHOP_WEAPON = 15,
  NEXT_MENU_SHOP = 16,
  NEXT_MENU_ARTIFACT_SLOT = 17,
  NEXT_MENU_SHOP_TAB_0 = 20,
  NEXT_MENU_SHOP_TAB_1 = 21,
  NEXT_MENU_SHOP_TAB_2 = 22,
  NEXT_MENU_READY_SHOP_DRAGON = 23,
  NEXT_MENU_READY_SHOP_PET = 24,
  NEXT_MENU_READY_SHOP_WEAPON = 25,
  NEXT_MENU_READY_SALE_SHOP = 26,
  NEXT_MENU_HIDDEN_SHOP = 27,
};

// One discount-shop slot, from a "sale-shop-item-list" row.
struct st_SaleShopSlotInfo {
  int order = 0;
  int shop_id = 0;
  std::string name;
  int price_type1 = 0;
  int price1 = 0;
  int price_type2 = 0;
  int price2 = 0;
  int discount_percent = 0;
  bool opened = false;
};
using SaleSlot = std::pair<int, st_SaleShopSlotInfo>;
inline bool pairCompare(const SaleSlot& a, const SaleSlot& b) { return a.second.order < b.second.order; }

// One line of the end-of-run achievement report.
struct _stAchieveCheck {
  int type = 0;  // 0..64
  int count = 0;
};

// One active ability of the run.
struct GameAbility {
  int id = 0;        // ability row, 0 none
  int category = 0;  // AbilityTrigger
  int addType = 0;   // AddType
  float value = 0;
  float timer = 0;  // play's timer of timed abilities
};

// Abilities whose values the run keeps at hand, by their place in `ability_cache_`.
enum AbilityCacheSlot { kCacheExpBonus = 0, kCacheHespinAttack = 1, kCacheWeaponAttack = 2, kCacheHespinHp = 3 };
inline constexpr int kCachedAbilities[4] = {18, 97, 98, 112};

inline constexpr int kEndlessCourses = 6;
inline constexpr int kEndlessSections = 6;

// The current endless section and its counts, which the endless interim popups read and reset.
struct EndlessSection {
  int endless_segment_ = 0;  // 0..5
  int seg_perfect_cnt_ = 0;
  int seg_nice_cnt_ = 0;  // landings that extended a combo
  int seg_risky_cnt_ = 0;
  int seg_hit_cnt_ = 0;
  int seg_gotem_cnt_ = 0;
  int seg_score_ = 0;
  int seg_coin_ = 0;
  int endless_total_ = 0;  // running total score
  float box_gauge_ = 0;    // reward-gauge accumulator
};

// Everything that InitGame resets before a run.
struct RunRecord : EndlessSection {
  int run_score_ = 0;
  int run_coin_ = 0;
  int trans_score_ = 0;  // points earned while transformed; sent as gems
  int event_map_index_ = 0;
  int hit_penalty_ = 0;
  int endless_course_values_[kEndlessStageCount] = {};  // hit penalty of each endless row
  float run_distance_ = 0;                              // metres
  float run_time_ = 0;                                  // play seconds
  bool bClear = false;
  int kill_counts_[4] = {};  // near, middle, far enemies, obstacles
  int run_grade_ = 0;        // 0..3: S, A, B, C
  int gotem_cnt_ = 0;
  int poison_cnt_ = 0;
  int perfect_cnt_ = 0;
  int nice_cnt_ = 0;
  int notbad_cnt_ = 0;
  int best_combo_ = 0;
  int combo_times_cnt_ = 0;
  bool obstacle_touched_ = false;
  int hit_cnt_ = 0;
  int combo_landing_cnt_ = 0;
  int fever_cnt_ = 0;  // fevers entered
  int death_cnt_ = 0;
  bool all_enemies_killed_ = true;
  bool pause_ = false;
  int section_best_combo_[kEndlessSections] = {};
  int endless_score_ = 0;
};

// Which record the run plays.
struct RunSelection {
  int game_mode_ = GAME_MODE_ENDLESS;
  int selected_stage_ = 0;  // stage-table row chosen on the stage map
  int endless_course_ = 0;
  int stage_scroll_x_ = 0;
  _stStageData cur_stage_{};
  _stCreatureData cur_creature_{};
};

// Values that screens hand to each other around a run.
struct RunHandOver {
  bool in_run_ = false;  // a play scene exists
  int m_NextMenu = NEXT_MENU_NONE;
  int lobby_shop_pending_ =
      0;  // the shop menu that the lobby opens at its next update (set by the tutorial gift), 0 none
  bool shop_refocus_ = false;
  bool sweep_done_ = false;
  bool reverse_mode_ = false;  // mirrored play; nothing sets it
  bool skill_always_ = false;  // development switch: every ability roll succeeds
  int ready_item_info_ = -1;   // start item whose description the run preparation shows
  int course_stamina_[kEndlessCourses] = {};
  int course_boss_power_[kEndlessCourses] = {};
  bool revive_allowed_ = false;
  bool revive_offered_ = false;
  bool reviving_ = false;
  int revive_cnt_ = 0;  // revives left
  int star_reward_target_ = -1;
  bool star_effect_pending_ = false;
  bool shop_open_pending_ = false;  // the menu scene opens the main shop at its next update
  bool shop_scroll_preset_[4] = {};
  int loading_pic_cnt_ = 0;
  bool tutorial_overlay_on_ = false;
  bool shop_anim_lock_ = false;
  bool shop_open_lottery_ = false;
  bool tuto_stage_reselect_ = false;
  float result_timer_ = 0;
  bool result_ad_flag_ = false;
  bool notice_pending_ = true;
  bool interstitial_up_ = false;
  int language_flag_ = 0;  // 1: English layout variants
  bool chapter_master_mode_[kChapterSlots] = {};
  int chapter_star_need_[kChapterSlots] = {};
};

struct SaleShop {
  std::map<int, st_SaleShopSlotInfo> sale_slot_map_;  // by position in the answer
  std::vector<SaleSlot> sale_slot_list_;              // the same, sorted by order
  int sale_open_slot_ = 0;
  int sale_start_time_ = 0;
  int sale_end_time_ = 0;
  int sale_buy_slot_ = 0;
};

class GameManager final : public ISingleton<GameManager>,
                          public RunRecord,
                          public RunSelection,
                          public RunHandOver,
                          public SaleShop {
 public:
  static constexpr int kStageOpenTargets = 23;
  static constexpr int kNewStageIds = 10;

  // Resets the run before it starts; keeps the mode, the chosen records, the abilities and the hand-over fields.
  void InitGame() { static_cast<RunRecord&>(*this) = RunRecord{}; }
  // The run clock: `run_speed` is the play layer's current speed.
  void Update(float dt, int run_speed);

  void SetStageData(int row);
  void SetEndlessStageData(int row);
  void SetEventDungeonStageData(int row);
  void SetCreatureData(int row);

  bool get_pause() const { return pause_; }
  void set_pause(bool pause) { pause_ = pause; }
  const std::string& get_build_date() const { return build_date_; }
  const std::string& get_version_name() const { return version_name_; }
  const std::string& get_version_code() const { return version_code_; }

  void PushStageOpenTarget(int pos);
  void ResetStageClearTarget();
  void PushNewStageOpenId(int id);
  void ResetNewStageOpenId();

  // The dim layers under message boxes, newest first. The list holds weak handles: a layer freed with its scene
  // simply drops out.
  void PushBlackBg(engine::Node* dim);
  void RemoveBlackBgOne();
  void RemoveBlackBg();
  size_t BlackBgCount();

  void CheckAndSetAchieveData(int type, int count);
  void CheckEndGameAchievement();
  void SetOpenStageEffect();
  void SaleMapToSortVector();

  // Abilities: the merge by add type, the value of an id, and the rebuild from the equipment.
  void pushAbility(GameAbility ability);
  float getGameAbilityData(int id) const;
  void refreshGameAbility();

  int ChangeLevel(int pos) const;

  // The game's random generator; tests and the driver seed it.
  Random48& random() { return random_; }
  void SetSeed(int64_t seed) { random_.Seed(seed); }

  int chapter_stage_cnt_[kChapterSlots] = {};
  int m_StageOpenTarget[kStageOpenTargets];
  int new_stage_open_id_[kNewStageIds] = {};
  std::list<engine::Weak<engine::Node>> black_bg_list_;
  float ability_cache_[4] = {};
  std::vector<GameAbility> ability_list_;
  std::vector<_stAchieveCheck> achieve_check_list_;

 private:
  friend class ISingleton<GameManager>;
  GameManager();

  // Takes an endless or event record with its day creature.
  void SetRunRecord(const _stStageData& record);
  void PushEquipmentAbility(int id, float min, float max, int level, int kind);
  void PushArtifactAbilities();

  Random48 random_;
  std::string build_date_;
  std::string version_name_;
  std::string version_code_;
};

}  // namespace game
