/*
 * Carries server results to popups in two ways. The notices build a new popup and lay it over the
 * running scene with a dimmed background. The other functions take a plain node, cast it to the
 * popup base class and forward the call, so callers need not know the popup types.
 */
#include "game/lobby/server_notices.h"

#include <string>

#include "game/lobby/menu_scene.h"
#include "game/lobby/unable_popup.h"
#include "game/ui/base_popup_layer.h"

namespace game {

void ShowUnableNotice(std::string_view text) {
  // A string_view need not end in a null character, and create takes a C string, so the text is
  // copied first.
  const std::string message(text);
  if (auto* popup = UnablePopup::create(message.c_str(), kMessagePlain)) {
    MenuScene::AddPopupLayerBlackBg(popup, kSoundSmallPopupOpen);
  }
}

void ShowClosingNotice(std::string_view text) {
  const std::string message(text);
  if (auto* popup = ClientClosePopup::create(message.c_str(), kMessagePlain)) {
    MenuScene::AddPopupLayerBlackBg(popup, kSoundSmallPopupOpen);
  }
}

void RefreshPopupNode(engine::Node* popup) {
  if (auto* layer = dynamic_cast<BasePopupLayer*>(popup)) layer->refresh();
}

void UpdatePopupFromServer(engine::Node* popup) {
  if (auto* layer = dynamic_cast<BasePopupLayer*>(popup)) layer->UpdateInterfaceThroughServerData();
}

void ShowGachaResult(engine::Node* popup, const std::vector<_stRewardData>& artifacts) {
  auto* layer = dynamic_cast<BasePopupLayer*>(popup);
  if (!layer) return;
  // The popup takes its own result type, so each reward is copied field by field, in the order
  // type, data, id, from.
  std::vector<stRewardResult> results;
  results.reserve(artifacts.size());
  for (const _stRewardData& reward : artifacts) results.push_back({reward.type, reward.data, reward.id, reward.from});
  layer->CreateGachaArtifactsCompletePopUp(results);
}

void ShowPurchaseResult(engine::Node* popup, int goods_type, int id, int count) {
  if (auto* layer = dynamic_cast<BasePopupLayer*>(popup)) layer->CreateShopBuyCompletePopUp(goods_type, id, count);
}

}  // namespace game
