/*
 * Turns a dash-separated type string such as "conveyor-5-l" into the kind, numbers, look and
 * movement of a GameObject. Each step splits the string afresh with SplitType and leaves its
 * results in the object, where the next step reads them. So the order matters: ApplyKeywords
 * settles kind and flags, ApplyKindRow picks the spine row from those, and ApplyMoveWords checks
 * that row before it reads the movement. StandInset works from the finished row alone. The tables
 * are constant, and nothing is remembered between calls.
 */
#include "game/play/course/object_grammar.h"

#include <cstdlib>

namespace game {
namespace {

constexpr size_t kTypeLimit = 127;

// Numbers read like C does: leading digits count, anything else reads as 0.
int TokenInt(const std::vector<std::string>& tokens, size_t i) {
  // A missing token reads as 0, so callers needn't check how many numbers a type carries. No minus
  // sign reaches this from a split type, because the dash is the separator.
  return i < tokens.size() ? static_cast<int>(std::strtol(tokens[i].c_str(), nullptr, 10)) : 0;
}
float TokenFloat(const std::vector<std::string>& tokens, size_t i) {
  return i < tokens.size() ? std::strtof(tokens[i].c_str(), nullptr) : 0.0f;
}

// What a dividing word sets: the count and move go into divide_count_ and divide_move_. With
// boss_floor false the object keeps the kind it already had, so "rand2" only marks an existing
// floor.
struct DivideWord {
  std::string_view word;
  bool boss_floor;
  int count;
  int move;
};
constexpr DivideWord kDivideWords[] = {
    {"boss", true, 2, 0},        {"boss2", true, 2, 0},       {"boss3", true, 3, 0},       {"boss2move", true, 2, 1},
    {"boss2move_v", true, 2, 2}, {"boss2move_h", true, 2, 3}, {"boss2move_c", true, 2, 4}, {"boss3move", true, 3, 1},
    {"boss3move_v", true, 3, 2}, {"boss3move_h", true, 3, 3}, {"boss3move_c", true, 3, 4}, {"rand2", false, 2, 0},
    {"rand3", false, 3, 0},      {"rand2move", false, 2, 1},  {"rand3move", false, 3, 1},  {"boss_death", false, 0, 0},
};

// An enemy's keyword, the numbers it reads after DAMAGE-HP, and its reach relative to its position.
struct EnemyWord {
  std::string_view word;
  int kind;
  bool period;
  bool blow;
  engine::Rect reach;
};
constexpr EnemyWord kEnemyWords[] = {
    {"small", ObjectType_Small, false, false, {-150, 0, 400, 50}},
    {"medium", ObjectType_Medium, false, false, {-400, 0, 450, 50}},
    {"large", ObjectType_Large, true, false, {-80, 0, 300, 50}},
    {"strong_small", ObjectType_StrongSmall, true, false, {-250, -50, 400, 150}},
    {"strong_medium", ObjectType_StrongMedium, true, false, {-400, -50, 450, 150}},
    {"multi_large", ObjectType_MultiLarge, true, false, {-80, 0, 300, 50}},
    {"rock_wizard", ObjectType_RockWizard, true, false, {-80, 0, 300, 50}},
    {"hook", ObjectType_Hook, true, false, {-80, 0, 300, 50}},
    {"electric_fan", ObjectType_ElectricFan, true, true, {-800, -150, 800, 300}},
    {"air_large", ObjectType_AirLarge, true, false, {0, 0, 25, 25}},
    {"self_boom", ObjectType_SelfBoom, false, false, {-100, -50, 400, 100}},
};
constexpr engine::Rect kShadowReach{0, 0, 150, 50};

struct PlainWord {
  std::string_view word;
  int kind;
};
constexpr PlainWord kPlainWords[] = {
    {"teleportstart", ObjectType_TeleportStart},
    {"teleportend", ObjectType_TeleportEnd},
    {"random", ObjectType_Random},
    {"trans", ObjectType_Trans},
    {"friend", ObjectType_Friend},
    {"peach", ObjectType_Peach},
    {"coincharm", ObjectType_CoinCharm},
    {"jellyparty", ObjectType_JellyParty},
};

// Reads WORD-DAMAGE-HP and, where the table says so, the period and fan extra behind them.
void ReadEnemy(GameObject& o, const EnemyWord& enemy, const std::vector<std::string>& t, float hp_cut) {
  o.kind_ = enemy.kind;
  o.attack_rect_ = enemy.reach;
  o.param_ = TokenInt(t, 1);
  o.max_hp_ = TokenInt(t, 2);
  // The cut is a percentage and its amount is truncated: 55 hp with a cut of 10 loses 5, not 5.5,
  // and starts at 50.
  if (hp_cut > 0) o.max_hp_ -= static_cast<int>(static_cast<float>(o.max_hp_) * hp_cut * 0.01f);
  o.hp_ = o.max_hp_;
  if (enemy.period) o.attack_period_ = static_cast<float>(TokenInt(t, 3));
  // The fan's period covers both numbers: "electric_fan-30-200-3-2" gives a fan_extra_ of 2 and an
  // attack_period_ of 5.
  if (enemy.blow) {
    o.fan_extra_ = static_cast<float>(TokenInt(t, 4));
    o.attack_period_ += o.fan_extra_;
  }
  if (enemy.kind == ObjectType_RockWizard) o.attack_time_ = o.attack_period_;
}

void ReadTimed(GameObject& o, int kind, const std::vector<std::string>& t) {
  o.kind_ = kind;
  o.life_limit_ = static_cast<float>(TokenInt(t, 1));
  o.life_time_ = 0;
}

// Rows of the floor looks by floor group: landing-move, weak, poison, divide, plain, time floor, boss target.
struct FloorRows {
  int move_on_land, weak, poison, divide, plain, time, boss;
};
// Indexed directly by the floor group's kind, so ObjectType_Floor1 to ObjectType_Floor3 have to
// stay 0, 1 and 2. StandInset repeats these row ranges and must change with them.
constexpr FloorRows kFloorRows[3] = {
    {67, 68, 69, 74, 66, 70, 71},
    {76, 77, 78, 83, 75, 79, 80},
    {85, 86, 87, 92, 84, 88, 89},
};

// The position in this list is the row offset: "front" gives 100 and "body1_b", at index 6, gives
// 106. Reordering the words changes their looks, and rows above 104 also turn the object into
// GroundDecor.
constexpr std::string_view kGroundWords[] = {"front",   "body1",   "body2",   "body3",   "behind",
                                             "front_b", "body1_b", "body2_b", "body3_b", "behind_b",
                                             "front_f", "body1_f", "body2_f", "body3_f", "behind_f"};
constexpr int kFirstGroundRow = 100;
constexpr int kLastDrawnGroundRow = 104;

constexpr int kUnbreakableDamage = 9999;
constexpr int kDefaultTrapDamage = 30;

// The first match wins, so the order is a priority. Kind comes before the flags: a "boss2" floor
// has a divide count too, yet takes the boss row. A "rand2" floor in the second group falls
// through to divide, row 83. Any group that isn't a floor gets 0.
int FloorRow(const GameObject& o, int group_kind) {
  if (group_kind < ObjectType_Floor1 || group_kind > ObjectType_Floor3) return 0;
  const FloorRows& rows = kFloorRows[group_kind];
  if (o.kind_ == ObjectType_TimeFloor) return rows.time;
  if (o.kind_ == ObjectType_BossFloor) return rows.boss;
  if (o.move_on_land_) return rows.move_on_land;
  if (o.is_weak_) return rows.weak;
  if (o.poison_ > 0) return rows.poison;
  if (o.divide_count_ > 0) return rows.divide;
  return rows.plain;
}

}  // namespace

// Always returns at least one token. Text beyond kTypeLimit is dropped, empty parts between dashes
// are skipped, but a trailing dash leaves an empty last token: "a--b" gives "a" and "b", while
// "a-" gives "a" and "".
std::vector<std::string> SplitType(std::string_view type) {
  type = type.substr(0, std::min(type.size(), kTypeLimit));
  std::vector<std::string> tokens;
  if (type.size() <= 1) {
    tokens.emplace_back(type);
    return tokens;
  }
  size_t start = 0;
  while (true) {
    const size_t dash = type.find('-', start);
    if (dash == std::string_view::npos) {
      tokens.emplace_back(type.substr(start));
      return tokens;
    }
    if (dash > start) tokens.emplace_back(type.substr(start, dash - start));
    start = dash + 1;
  }
}

// Only the first token selects the branch; later ones are its arguments. Words such as "poison",
// "weak" and "mendw" set a flag and keep the kind, and an unknown word leaves the object
// untouched.
void ApplyKeywords(GameObject& o, std::string_view type, float enemy_hp_cut) {
  const std::vector<std::string> t = SplitType(type);
  if (t.empty()) return;
  const std::string& word = t[0];

  if (word == "poison") {
    o.poison_ = TokenInt(t, 1);
  } else if (word == "sticky") {
    o.kind_ = ObjectType_Sticky;
    o.taps_ = TokenInt(t, 1);
  } else if (word == "conveyor") {
    o.kind_ = ObjectType_Conveyor;
    o.param_ = TokenInt(t, 1);
    // The sign of param_ carries the direction: "conveyor-5-l" stores -5, and ApplyKindRow then
    // chooses row 94 instead of 95.
    if (t.size() > 2 && t[2] == "l") o.param_ = -o.param_;
  } else if (word == "electric") {
    o.kind_ = ObjectType_Electric;
    o.param_ = TokenInt(t, 1);
    o.is_powered_ = true;
  } else if (word == "electricswitch") {
    o.kind_ = ObjectType_ElectricSwitch;
    o.param_ = TokenInt(t, 1);
  } else if (word == "spring") {
    o.kind_ = ObjectType_Spring;
    o.param_ = TokenInt(t, 1);
  } else if (word == "weak") {
    o.is_weak_ = true;
  } else if (word == "mendw" || word == "cendw") {
    o.move_on_land_ = true;
  } else if (word == "t" || word == "tr") {
    o.kind_ = ObjectType_TimeFloor;
    o.phase_period_ = o.phase_time_ = TokenFloat(t, 1);
    // "t" and "tr" differ only in this starting phase, which SetAgainObject also uses to choose
    // between "idle_2" and "idle".
    if (word == "t") o.alt_phase_ = true;
  } else if (word == "smog") {
    ReadTimed(o, ObjectType_Smog, t);
  } else if (word == "hold") {
    ReadTimed(o, ObjectType_Hold, t);
  } else if (word == "shadow") {
    ReadTimed(o, ObjectType_Shadow, t);
    o.attack_rect_ = kShadowReach;
  } else if (word == "stamina") {
    o.kind_ = ObjectType_Stamina;
    o.param_ = TokenInt(t, 1);
  } else if (word == "staminapoint") {
    o.kind_ = ObjectType_StaminaPoint;
    o.param_ = TokenInt(t, 1);
  } else if (word == "starcoin") {
    o.kind_ = ObjectType_StarCoin;
    o.life_time_ = o.life_limit_ = 5.0f;
  } else if (word == "boss_death") {
    o.kind_ = ObjectType_BossDeath;
    o.divide_count_ = o.divide_move_ = 0;
  } else {
    for (const DivideWord& divide : kDivideWords) {
      if (word != divide.word) continue;
      if (divide.boss_floor) o.kind_ = ObjectType_BossFloor;
      o.divide_count_ = divide.count;
      o.divide_move_ = divide.move;
      return;
    }
    for (const PlainWord& plain : kPlainWords) {
      if (word == plain.word) {
        o.kind_ = plain.kind;
        return;
      }
    }
    for (const EnemyWord& enemy : kEnemyWords) {
      if (word == enemy.word) return ReadEnemy(o, enemy, t, enemy_hp_cut);
    }
  }
}

// Returns false only for Gold, Point and Suri whose whole type isn't one of their listed numbers.
// Other kinds return true even when no row was assigned, leaving spine_id_ as it was.
bool ApplyKindRow(GameObject& o, int group_kind, std::string_view type, int trap_damage, const CourseLooks& looks) {
  const std::vector<std::string> t = SplitType(type);
  const std::string first = t.empty() ? std::string() : t[0];
  // A reference, so every assignment to row below writes straight into the object.
  int& row = o.spine_id_;
  switch (o.kind_) {
    case ObjectType_Floor1:
    case ObjectType_Floor2:
    case ObjectType_Floor3:
    case ObjectType_TimeFloor:
    case ObjectType_BossFloor: row = FloorRow(o, group_kind); break;
    case ObjectType_Ground:
      for (int i = 0; i < static_cast<int>(std::size(kGroundWords)); ++i) {
        if (first == kGroundWords[i]) row = kFirstGroundRow + i;
      }
      if (row > kLastDrawnGroundRow) o.kind_ = ObjectType_GroundDecor;
      break;
    case ObjectType_Spring: row = 115; break;
    case ObjectType_Sticky: row = 93; break;
    case ObjectType_Conveyor: row = o.param_ < 1 ? 94 : 95; break;
    case ObjectType_Electric: row = 96; break;
    case ObjectType_ElectricSwitch: row = 97; break;
    case ObjectType_TeleportStart: row = 98; break;
    case ObjectType_TeleportEnd: row = 99; break;
    case ObjectType_BossDeath: row = 80; break;
    case ObjectType_Trap:
      o.param_ = trap_damage == 0 ? kDefaultTrapDamage : trap_damage;
      // Damage is tested before the word, so a trap of 9999 or more gets row 62 whatever its type
      // says.
      if (o.param_ >= kUnbreakableDamage) {
        row = 62;
      } else if (first == "d") {
        row = 60;
      } else if (first == "poisonboom" || first == "pmend" || first == "pcend") {
        row = 65;
      } else {
        row = 61;
      }
      if (first == "poisonboom") o.poison_ = 3;
      break;
    case ObjectType_Gold:
      if (type == "1") return row = 27, true;
      if (type == "2") return row = 26, true;
      return false;
    case ObjectType_Point:
      if (type == "1" || type == "2" || type == "3") return row = 33 + (type[0] - '1'), true;
      return false;
    case ObjectType_Suri:
      if (type == "1") return o.param_ = 1, row = looks.weapon_effect, true;
      if (type == "2") return o.param_ = 2, row = looks.weapon_effect + 8, true;
      return false;
    case ObjectType_Trans: row = 28; break;
    // The thresholds are inclusive from 100 here and from 30 for Stamina below: a StaminaPoint of
    // 100 gets row 40, one of 99 gets row 38.
    case ObjectType_StaminaPoint: row = o.param_ > 99 ? 40 : 38; break;
    case ObjectType_Stamina: row = o.param_ > 29 ? 40 : 38; break;
    case ObjectType_Random: row = 29; break;
    case ObjectType_Friend: row = 116; break;
    case ObjectType_Smog: row = 129; break;
    case ObjectType_Hold: row = 321; break;
    case ObjectType_Peach: row = 118; break;
    case ObjectType_StarCoin: row = 119; break;
    case ObjectType_CoinCharm: row = 120; break;
    case ObjectType_JellyParty: row = 121; break;
    default:
      // Enemy rows are looked up by distance from ObjectType_Small, so the order of
      // looks.enemy_rows must follow the enemy kinds.
      if (IsEnemyKind(o.kind_)) row = looks.enemy_rows[o.kind_ - ObjectType_Small];
      break;
  }
  return true;
}

void ApplyMoveWords(GameObject& o, std::string_view type) {
  std::vector<std::string> t = SplitType(type);
  // Row 60 marks a trap whose type begins with "d". Dropping that token makes "d-mend-2" read like
  // "mend-2": MOVE_MEND with a time of 2.
  if (o.spine_id_ == 60 && !t.empty()) t.erase(t.begin());
  if (t.empty()) return;
  if (t[0] == "mend" || t[0] == "mendw" || t[0] == "pmend") o.move_mode_ = MOVE_MEND;
  if (t[0] == "cend" || t[0] == "cendw" || t[0] == "pcend") o.move_mode_ = MOVE_CEND;
  if (t.size() > 1) o.move_time_ = TokenFloat(t, 1);
}

// The inset depends on the row, not the kind: the first three ranges are the floor groups, 96, 98
// and 99 are Electric and the teleports, and 100 to 115 cover ground and springs. Unlisted rows
// get 0, so a new standable look needs an entry here.
float StandInset(int row) {
  if (row >= 66 && row <= 74) return 17;
  if (row >= 75 && row <= 83) return 20;
  if (row >= 84 && row <= 92) return 25;
  if (row == 96 || row == 98 || row == 99) return 160;
  if ((row >= 93 && row <= 95) || row == 97 || (row >= 100 && row <= 115)) return 20;
  return 0;
}

}  // namespace game
