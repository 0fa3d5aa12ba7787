// The tables that describe a run: stages, endless courses, event maps, bosses, abilities and the in-play tutorial.
#pragma once

#include <string_view>

namespace game {

enum StageType {
  STAGE_TYPE_NORMAL = 0,
  STAGE_TYPE_BOSS_CHASE = 1,
  STAGE_TYPE_BOSS_BATTLE = 2,
  STAGE_TYPE_JUMP_LIMIT = 3,
  STAGE_TYPE_DISTANCE = 4,
  STAGE_TYPE_ENDLESS = 5,
  STAGE_TYPE_BOSS_BATTLE_2 = 6,
};

// One mission of a stage: a MissionType code and its two values.
struct _stMission {
  int code;
  int d;
  int e;
};

// One campaign stage. Endless courses and event maps use the same record, so that a run copies any of them into
// its current stage; the fields they do not have are 0.
struct _stStageData {
  int id;
  int chapter;  // 1..7; the course of an endless row, the group of an event row
  int stage;    // 1..22 within the chapter; the variant of an endless or event row
  int name_text;
  std::string_view name;             // Korean, at most 127 bytes
  std::string_view map_file;         // tile map of day mode
  std::string_view master_map_file;  // tile map of night mode
  int stage_type;                    // StageType
  int placement_mode;                // 0..2, read by the course builder
  int bg_speed;                      // background scroll speed
  int map_speed;
  int jump_time;        // ms of a jump
  int extra_jump_time;  // ms added in proportion to the charge
  int target;           // allowed jumps, boss defeats, or 1000
  int master_target;
  int stamina_drain;
  int master_stamina_drain;
  int hit_penalty;  // score lost on landing on the ground from another floor
  int master_hit_penalty;
  int creature_id;  // row of g_creature_data
  int boss_value_a;
  int boss_value_b;
  int master_creature_id;
  int master_boss_value_a;
  int master_boss_value_b;
  _stMission missions[3];
  _stMission master_missions[3];
  int chapter_open_kind;  // 1; rows with 2 or more are left out of the night-mode test
  int stage_serial;       // running number of the stage, 0..143
  int hidden_kind;        // 0 none, 1 equipped power, 2 equipped maximum HP, 3 a given hero
  int hidden_value;       // threshold or hero index
  int box_flag;           // 1: a treasure box stands on the stage
  int box_diamonds;       // what the box pays once the stage is cleared
  int entry_cost;         // entry tickets taken at the start
  int chapter_value_a;
  int chapter_value_b;
  int recommend_grade;
  int recommend_level;
  int master_recommend_grade;
  int master_recommend_level;
  int stage_values[4];
};
using _stEndlessStageData = _stStageData;
using _stEventStageData = _stStageData;

inline constexpr int kStageCount = 150;
inline constexpr int kEndlessStageCount = 18;
inline constexpr int kEventStageCount = 12;
extern const _stStageData g_stage_data[kStageCount];
extern const _stEndlessStageData g_endless_stage_data[kEndlessStageCount];
extern const _stEventStageData g_event_stage_data[kEventStageCount];

// The row of stage `id`, or -1 when no stage has it.
int FindStageRow(int id);
// The row of endless course 1..6, variant 1..3, or -1 outside them.
int EndlessStageRow(int course, int variant);

// One boss.
struct _stCreatureData {
  std::string_view skeleton;
  std::string_view atlas;
  std::string_view attack_skeleton;  // "" none
  std::string_view attack_atlas;
  int flag;
  std::string_view skin;
  int boss_value_a;  // 0 here; the stage gives it
  int boss_value_b;
  int sound_ids[4];  // appear, and three further boss sounds
};

inline constexpr int kCreatureCount = 25;
extern const _stCreatureData g_creature_data[kCreatureCount];

enum AddType { kAddType_None = 0, kAddType_Add = 1, kAddType_Append = 2, kAddType_Max = 3, kAddType_Min = 4 };

// One ability: an ability id is its row, and row 0 is "None".
struct _stAbilityData {
  float maximum;  // cap of merged values
  int add_type;   // AddType
  int category;   // AbilityTrigger
  int prefix_text;
  std::string_view prefix;      // Korean
  int suffix_text;              // format for the value
  std::string_view suffix;      // Korean
  std::string_view option_key;  // pop-up panel shown in play, "" none
  int play_text1;               // -1 none
  int play_text2;               // -1 none
};

inline constexpr int kAbilityCount = 178;
extern const _stAbilityData g_ability_data[kAbilityCount];

// The ability of `id`, or null outside the table.
const _stAbilityData* FindAbility(int id);

// One page of the in-play tutorial; the row is the page's type.
struct _stPopTutoData {
  int chapter;  // 0: opened by a transformation
  int stage;
  int title_text;
  std::string_view title;
  int body_text;
  std::string_view body;
  std::string_view page_node;
};

inline constexpr int kPopTutoCount = 39;
extern const _stPopTutoData g_pop_tuto_data[kPopTutoCount];

// Value of a run's level by position: entry pos for 0..10.
inline constexpr unsigned char g_change_level_data[11] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3};

// The artifact families whose abilities do not act in stage mode: {base, evolved, great}.
inline constexpr int g_stage_skip_artifact_data[7][3] = {
    {12049, 32049, 42049}, {12048, 32048, 42048}, {13073, 33073, 43073}, {13074, 33074, 43074},
    {13075, 33075, 43075}, {13076, 33076, 43076}, {13078, 33078, 43078},
};

// Skin names of the transformation forms, by PlayerSpnType 0..4.
inline constexpr std::string_view g_trans_type_name_data[5] = {"", "fox", "eagle", "racoon", "gorilla"};
inline constexpr std::string_view g_trans_fox_map_data[3] = {"tiledmap/fox1.tmx", "tiledmap/fox2.tmx",
                                                             "tiledmap/fox3.tmx"};
inline constexpr std::string_view g_trans_eagle_map_data[6] = {
    "tiledmap/eagle1.tmx", "tiledmap/eagle2.tmx", "tiledmap/eagle3.tmx",
    "tiledmap/eagle4.tmx", "tiledmap/eagle5.tmx", "tiledmap/eagle6.tmx",
};

// Animations of the combo counter's digits.
inline constexpr std::string_view g_combo_num_ani_data[10] = {"num_00", "num_01", "num_02", "num_03", "num_04",
                                                              "num_05", "num_06", "num_07", "num_08", "num_09"};

}  // namespace game
