// How the server link's notices and popup updates reach the screens: the refusal and maintenance popups over the
// running scene, and the refresh of a popup that an answer updated. Kept free of the popup headers so that the
// server link's side can call it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "game/model/goods.h"

namespace game {

// A refusal from the server, dimmed over the running scene.
void ShowUnableNotice(std::string_view text);
// The server is closed for maintenance; Ok ends the game.
void ShowClosingNotice(std::string_view text);
// `popup` is a popup of the UI kit; anything else is ignored.
void RefreshPopupNode(engine::Node* popup);
void UpdatePopupFromServer(engine::Node* popup);
void ShowGachaResult(engine::Node* popup, const std::vector<_stRewardData>& artifacts);
void ShowPurchaseResult(engine::Node* popup, int goods_type, int id, int count);

}  // namespace game
