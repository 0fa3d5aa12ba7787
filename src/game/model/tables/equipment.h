// The tables of what the player owns and equips: heroes, pets, weapons, artifacts, materials and their prices.
#pragma once

#include <string_view>

namespace game {

// One hero (hespin); the row is the hero index, the id is index + 1.
struct _stHespinData {
  int id;
  int name_text;
  std::string_view name;  // Korean
  int rarity;             // 0..4
  int attack_base;        // attack at level 1, 2, 3: base, base + 4 x growth, base + 9 x growth
  int attack_growth;
  int hp_base;
  int hp_growth;
  int ability_id;  // scaled with the level, 0 none
  float ability_min;
  float ability_max;
  int bonus_ability_id;  // added at level 3
  float bonus_value;
  int condition_type;  // first unlock condition
  int condition_value;
  int condition2_type;  // 0 none or 8 hidden stages cleared
  int condition2_value;
  int weapon_groups[3];                // 0 none
  std::string_view skeleton_files[4];  // per costume
  std::string_view atlas_files[4];
  std::string_view head_skins[4];
  int desc_text;
  std::string_view desc;
  int desc2_text;
  std::string_view desc2;
  std::string_view shot_anis[3];
  std::string_view fire_anis[3];
  std::string_view spin_anis[3];
  std::string_view effect_skeleton;
  std::string_view effect_atlas;
  std::string_view attack_skeleton;
  std::string_view attack_atlas;
  int effect_ids[20];  // effects of shots and skills, -1 none, with two flag words
  std::string_view attack_anis[6];
  int attack_kinds[4];  // 1 or 2
};

inline constexpr int kHespinCount = 24;
extern const _stHespinData g_hespin_data[kHespinCount];

struct _stPetData {
  int id;
  int name_text;
  std::string_view name;  // Korean
  std::string_view skin;
  int rarity;  // 0..3
  std::string_view skeleton;
  std::string_view atlas;
  std::string_view item_picture;
  std::string_view skin_name;
  int ability_id;
  float ability_min;  // at level 1
  float ability_max;  // at level 10
  int need_stars;     // thresholds before the pet becomes buyable
  int need_coins;
  int need_diamonds;
  std::string_view eng_name;
  int desc_text;
  std::string_view desc;
  int value_a;
  int value_b;
  int value_c;
};

inline constexpr int kPetCount = 33;
extern const _stPetData g_pet_data[kPetCount];

struct _stWeaponData {
  int id;
  int name_text;
  std::string_view name;  // Korean
  std::string_view eng_name;
  int group;       // 1..8
  int ability_id;  // weapon attack
  float ability_min;
  float ability_max;
  int rarity;  // 0..3
  std::string_view skin;
  std::string_view attack_ani;
  std::string_view item_ani;
  int effect_id;
  int need_stars;
  int need_coins;
  int need_diamonds;
  std::string_view eng_title;
  int desc_text;
  std::string_view desc;
  int value_a;
  int value_b;
  int value_c;
};

inline constexpr int kWeaponCount = 32;
extern const _stWeaponData g_weapon_data[kWeaponCount];

// An artifact id adds this to become its evolved form, and kArtifactGreatStep for its great-success form.
inline constexpr int kArtifactEvolveStep = 20000;
inline constexpr int kArtifactGreatStep = 30000;

struct _stArtifactData {
  int id;
  int name_text;
  std::string_view name;  // Korean
  int get_text;           // where to get it
  std::string_view get;   // Korean
  int rarity;             // 0..3
  int one;
  int ability1_id;
  float ability1_min;  // at level 0
  float ability1_max;  // at level 9
  int ability2_id;     // 0 none
  float ability2_min;
  float ability2_max;
  int evolve_id;          // base rows: the evolved form; 0 otherwise
  int great_id;           // base rows: the great-success form; 0 otherwise
  int material_ids[3];    // base rows: evolution materials, 0 none
  std::string_view icon;  // sprite frame
  int evolvable;          // 1 on base rows
};

inline constexpr int kArtifactCount = 708;
extern const _stArtifactData g_artifact_data[kArtifactCount];

// The row of artifact `id`, or -1 when there is none.
int FindArtifactRow(int id);

struct _stMaterialData {
  int id;
  int rarity;  // 0, 1, 2, 3 or 6
  int name_text;
  std::string_view name;  // Korean
  int desc_text;
  std::string_view get;   // Korean
  std::string_view get2;  // Korean, often ""
  std::string_view icon;  // sprite frame
};

inline constexpr int kMaterialCount = 160;
extern const _stMaterialData g_material_data[kMaterialCount];

// The row of material `id`, or -1 when there is none.
int FindMaterialRow(int id);

struct _stArtifactLevelData {
  int id;
  int rarity;
  int level;  // 0..9
  int success_permille;
  int coin_price;
  int diamond_price;
  int decompose_yield;
  int great_decompose_yield;
  int sell_price;
};

inline constexpr int kArtifactLevelCount = 40;
extern const _stArtifactLevelData g_artifact_level_data[kArtifactLevelCount];

// The price row of an artifact of `rarity` at `level`, or null.
const _stArtifactLevelData* FindArtifactLevel(int rarity, int level);

struct _stMaterialRarityData {
  int id;
  int rarity;
  int craft_cost;
  int decompose_yield;
  int sell_price;
};

inline constexpr int kMaterialRarityCount = 5;
extern const _stMaterialRarityData g_material_rarity_data[kMaterialRarityCount];

// The row of material `rarity`, or null.
const _stMaterialRarityData* FindMaterialRarity(int rarity);

// Prices of an evolution by the artifact's rarity.
struct _stArtifactEvolutionData {
  int id;
  int rarity;
  int values[4];
  int coin_price;
  int diamond_price;
};

inline constexpr int kArtifactEvolutionCount = 4;
extern const _stArtifactEvolutionData g_artifact_evolution_data[kArtifactEvolutionCount];

// Shop ids of the four treasure chests.
inline constexpr int g_artifact_gacha_shop_data[4] = {52, 53, 54, 101};

}  // namespace game
