// Traps, fog, weights and enemies in the object pass, and the boss-death marker's alert. The behaviours themselves
// come with the enemy and boss code; until then these objects only scroll, and an enemy that scrolls past alive is
// counted by the pass.
#include "game/play/objects/object_pass.h"

namespace game {

bool IsHazardKind(int kind) {
  return kind == ObjectType_Trap || (kind >= ObjectType_Smog && kind <= ObjectType_EnemyKnife);
}

Turn UpdateHazard(ObjectTurn& /*turn*/) { return Turn::kNext; }

void UpdateBossDeathMarker(ObjectTurn& /*turn*/) {}

}  // namespace game
