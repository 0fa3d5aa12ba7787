// What an answer of the server does to the artifact popups beyond what the lobby's notices do: the level-up labels
// of the open popup. Kept free of the popup headers so that the server link's side can call it.
#pragma once

#include "engine/scene/node.h"
#include "game/model/tables/equipment.h"

namespace game {

// Fills the before and after panels of `popup` when it is an artifact popup; `level` is the new level less one.
void FillLevelUpLabels(engine::Node* popup, const _stArtifactData& record, int level);

}  // namespace game
