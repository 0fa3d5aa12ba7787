/*
 * Passes the level-up labels to a popup known only as a node, ignoring null and other classes.
 */
#include "game/collection/answer_targets.h"

#include "game/collection/artifact_popup_base.h"

namespace game {

void FillLevelUpLabels(engine::Node* popup, const _stArtifactData& record, int level) {
  if (auto* layer = dynamic_cast<ArtifactPopupBase*>(popup)) layer->SetArtifactStringLabel(record, level);
}

}  // namespace game
