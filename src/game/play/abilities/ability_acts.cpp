// The ability ids of each act, as ranges of the ability table.
#include "game/play/abilities/ability_acts.h"

#include "game/model/tables/play.h"
#include "game/play/objects/object_types.h"

namespace game::ability {
namespace {

// Answers what an ability id does by looking it up in constant tables of inclusive id ranges, and
// keeps no state. Callers take an act from the triggered or the timed table, then ask SpawnOf for
// the item when that act is kSpawn. The tables must agree: an id listed as kSpawn needs a range in
// kSpawns too, or its item comes back as kind 0.
struct Range {
  int first;
  int last;
  Act act;
};

constexpr Range kTriggered[] = {
    {20, 21, Act::kCoins},           {30, 33, Act::kScore},          {34, 37, Act::kSpawn},
    {39, 42, Act::kSpawn},           {44, 52, Act::kSpawn},          {54, 57, Act::kSpawn},
    {59, 62, Act::kSpawn},           {65, 68, Act::kSpawn},          {71, 74, Act::kSpawn},
    {76, 79, Act::kShield},          {81, 81, Act::kShield},         {82, 85, Act::kSpawn},
    {87, 90, Act::kSpawn},           {92, 95, Act::kSpawn},          {99, 103, Act::kAttackTenth},
    {104, 104, Act::kAttack15},      {105, 105, Act::kAttackFifth},  {107, 111, Act::kAttackTenth},
    {113, 113, Act::kReviveStamina}, {114, 118, Act::kStaminaTenth}, {119, 132, Act::kComboStamina},
    {137, 142, Act::kThrowAtBoss},
};

constexpr Range kTimed[] = {
    {10, 10, Act::kThrowAtBoss},     {11, 11, Act::kCoinsOrMagnet}, {12, 12, Act::kStaminaTenth},
    {13, 13, Act::kTransform},       {14, 14, Act::kScore},         {15, 15, Act::kCoins},
    {16, 16, Act::kMagnet},          {38, 38, Act::kSpawn},         {43, 43, Act::kSpawn},
    {53, 53, Act::kSpawn},           {58, 58, Act::kSpawn},         {63, 63, Act::kSpawn},
    {69, 69, Act::kSpawn},           {75, 75, Act::kSpawn},         {80, 80, Act::kShield},
    {86, 86, Act::kSpawn},           {91, 91, Act::kSpawn},         {96, 96, Act::kSpawn},
    {106, 106, Act::kAttackByValue},
};

// Spawned items by id range; the timed one of each family is its last id.
struct SpawnRange {
  int first;
  int last;
  Spawn spawn;
};

// These ranges join ids from both act tables: 34 to 37 are triggered and 38 is timed, yet all five
// give a peach.
constexpr SpawnRange kSpawns[] = {
    {34, 38, {ObjectType_Peach, 0}},     {39, 43, {ObjectType_StarCoin, 0}},   {44, 53, {ObjectType_Trans, 0}},
    {54, 58, {ObjectType_CoinCharm, 0}}, {59, 63, {ObjectType_JellyParty, 0}}, {65, 69, {ObjectType_Magnet, 0}},
    {71, 75, {ObjectType_Stamina, 0}},   {82, 86, {ObjectType_Gold, 27}},      {87, 91, {ObjectType_Gold, 26}},
    {92, 96, {ObjectType_Point, 35}},
};

// The first range holding the id wins, both ends included. An id in a gap, such as 98, gives
// kNone, which ApplyAbilityAct ignores.
template <class Table>
Act Find(const Table& table, int id) {
  for (const Range& range : table)
    if (id >= range.first && id <= range.last) return range.act;
  return Act::kNone;
}

}  // namespace

Act TriggeredAct(int id) { return Find(kTriggered, id); }

Act TimedAct(int id) { return Find(kTimed, id); }

Spawn SpawnOf(int id) {
  for (const SpawnRange& range : kSpawns)
    if (id >= range.first && id <= range.last) return range.spawn;
  return {};
}

// Reads the ability table's category, not kTimed, so the two have to be kept in step. An unknown
// id counts as not timed.
bool IsTimed(int id) {
  const _stAbilityData* row = FindAbility(id);
  return row && row->category == 1;
}

}  // namespace game::ability
