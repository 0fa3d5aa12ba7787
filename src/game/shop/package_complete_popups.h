// The two result popups of several rewards at once: ShopBuyCompletePackagePopup lists the goods of a bought package,
// GachaArtifactsCompletePopup the treasures of a multiple draw, one icon each.
#pragma once

#include <vector>

#include "game/model/goods.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class ShopBuyCompletePackagePopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_15.csb";
  // The panels hold two, three or four rewards; more are not shown, a single one stands in the panel of two.
  static constexpr int kMostShown = 4;

  static ShopBuyCompletePackagePopup* create(const std::vector<_stRewardData>& rewards) {
    return engine::Create<ShopBuyCompletePackagePopup>(rewards);
  }
  using BasePopupLayer::init;
  bool init(const std::vector<_stRewardData>& rewards);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
};

class GachaArtifactsCompletePopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_19.csb";
  // The icon holders of the layout; further draws have no place.
  static constexpr int kHolders = 7;

  static GachaArtifactsCompletePopup* create(const std::vector<_stRewardData>& rewards) {
    return engine::Create<GachaArtifactsCompletePopup>(rewards);
  }
  using BasePopupLayer::init;
  bool init(const std::vector<_stRewardData>& rewards);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
};

}  // namespace game
