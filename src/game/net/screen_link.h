// What the server link needs of the screens above it: the two server popups and the artifact screens that an answer
// updates. The UI kit installs an implementation; until then each call is logged, so the link works alone in tests
// and tools. Screens are passed as the model keeps them (nodes of the popup base), never null.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "game/model/tables/equipment.h"

namespace game {

// One artifact of a treasure-gacha result.
struct stRewardResult {
  int type = 0;
  int data = 0;  // count
  int id = 0;
  int from = 0;
};

class ScreenLink {
 public:
  virtual ~ScreenLink() = default;
  // A refusal from the server, over the running scene.
  virtual void ShowUnablePopup(std::string_view text) = 0;
  // The server is closed for maintenance; the popup's Ok ends the game.
  virtual void ShowClientClosePopup(std::string_view text) = 0;
  virtual void RefreshPopup(engine::Node* popup) = 0;
  virtual void UpdateInterfaceThroughServerData(engine::Node* popup) = 0;
  virtual void CreateGachaArtifactsCompletePopUp(engine::Node* popup, const std::vector<stRewardResult>& artifacts) = 0;
  virtual void CreateShopBuyCompletePopUp(engine::Node* popup, int goods_type, int id, int count) = 0;
  // `level` is the artifact's level less one.
  virtual void SetArtifactStringLabel(engine::Node* popup, const _stArtifactData& record, int level) = 0;
};

// Installs the link (not owned); null restores the logging one.
void SetScreenLink(ScreenLink* link);
ScreenLink& GetScreenLink();

}  // namespace game
