// What the UI kit asks of the screens above it: the purchase-result popups that a popup can open, the menu scene's
// way of showing a popup, and the loading scene that a reload message box goes back to. The screens' folders install
// their own at start; until then nothing is shown and a reload stays where it is.
#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "game/model/goods.h"

namespace game {

class BaseLayer;
class BasePopupLayer;

class UiScreenLink {
 public:
  virtual ~UiScreenLink() = default;

  // The popup that shows one bought reward (title mode 0 for a plain purchase); null when none can be made.
  virtual BasePopupLayer* CreateShopBuyCompletePopup(const _stRewardData& /*reward*/, int /*title_mode*/) {
    return nullptr;
  }
  // The popup that shows several treasures drawn at once; null when none can be made.
  virtual BasePopupLayer* CreateGachaArtifactsCompletePopup(const std::vector<_stRewardData>& /*rewards*/) {
    return nullptr;
  }
  // Shows `popup` on the running menu scene with its open sound (0 silent).
  virtual void AddPopupLayerOnMenu(BaseLayer* /*popup*/, int /*sound*/) {}
  // A new scene holding a new loading layer, for the reload message box; null when there is none.
  virtual engine::Scene* CreateLoadingScene() { return nullptr; }
};

// Installs the link (not owned; null restores the one that does nothing).
void SetUiScreenLink(UiScreenLink* link);
UiScreenLink& GetUiScreenLink();

}  // namespace game
