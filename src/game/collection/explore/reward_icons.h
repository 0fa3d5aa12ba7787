// Icons and names of what an exploration or a chaos draw gives: artifacts and materials by their id, heroes by
// their row, other goods by their type.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace game {

// The icon of a reward, centred in `holder` under the icon tag; null when there is none.
engine::Node* PutRewardIcon(engine::Node* holder, int goods_type, int id);
// Its English name.
std::string RewardName(int goods_type, int id);
// Its grade: the rarity of an artifact, a material or a hero; 0 for other goods.
int RewardGrade(int goods_type, int id);

}  // namespace game
