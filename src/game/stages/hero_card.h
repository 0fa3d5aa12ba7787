// The figures of the equipped hero and pet that the run preparation and the sweep result show.
#pragma once

#include "engine/scene/node.h"

namespace game {

// The card of hero `hero` in its costume, or null.
engine::Node* MakeHeroCard(int hero);
// The pet `pet` playing its idle loop, or null.
engine::Node* MakePetFigure(int pet);

}  // namespace game
