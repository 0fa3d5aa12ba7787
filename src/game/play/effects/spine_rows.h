// Skeletons made from rows of the effect table.
#pragma once

#include <string>

#include "engine/skeleton/skeleton_animation.h"
#include "game/prelude.h"

namespace game {

// A new skeleton of effect row `row` at scale 1, nothing started; a node that draws nothing for a row outside the
// table.
SkeletonAnimation* GetSpineData(int row);
// The animation name of row `row`; empty outside the table.
std::string GetSpineAni(int row);
// Whether row `row` is drawn additively.
bool IsSpineAdditive(int row);

}  // namespace game
