// What each ability id does when it acts in play: the triggered abilities (fired by an event of the run) and the
// timed ones (fired by their own clock). The play layer rolls, applies the act and queues the pop-up.
#pragma once

namespace game::ability {

enum class Act {
  kNone,
  kCoins,          // the value in coins (a timed one pays kTimedCoins)
  kScore,          // the value in points (a timed one kTimedScore); never rolled
  kMagnet,         // a 5-second magnet
  kCoinsOrMagnet,  // a timed even chance of coins or a magnet
  kStaminaTenth,   // a tenth of the maximum stamina
  kComboStamina,   // (id - 113) x 2 percent of the maximum stamina
  kReviveStamina,  // the value in percent of the maximum stamina, straight onto the stamina; never rolled
  kTransform,      // a transformation at once
  kShield,         // one more shield (a timed one: the value)
  kAttackTenth,    // attack + a tenth of the base attack for 5 s
  kAttack15,       // + 15 % of it
  kAttackFifth,    // + a fifth of it
  kAttackByValue,  // + the value in percent of it
  kThrowAtBoss,    // a thrown weapon at the boss, when one is present
  kSpawn,          // an item near the hero
};

inline constexpr int kTimedCoins = 30;
inline constexpr int kTimedScore = 5;

// The item an ability of kind kSpawn creates: an object kind, and the skin row for coins and score items.
struct Spawn {
  int kind = 0;
  int skin = 0;
};

// The act of ability `id` when its trigger fires, and when its clock runs out.
Act TriggeredAct(int id);
Act TimedAct(int id);
Spawn SpawnOf(int id);
// Whether `id` is a timed ability of the ability table.
bool IsTimed(int id);

}  // namespace game::ability
