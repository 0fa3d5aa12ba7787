// The server link's way up to the screens, kept apart from the popup headers (see game/lobby/server_notices.h).
#include "game/collection/answer_targets.h"
#include "game/lobby/server_notices.h"
#include "game/net/screen_link.h"

namespace game {
namespace {

// An adapter without state: each override passes its call to a free function that takes plain
// nodes and data. The server link thus depends on the ScreenLink interface alone.
class ServerScreens final : public ScreenLink {
 public:
  void ShowUnablePopup(std::string_view text) override { ShowUnableNotice(text); }
  void ShowClientClosePopup(std::string_view text) override { ShowClosingNotice(text); }
  void RefreshPopup(engine::Node* popup) override { RefreshPopupNode(popup); }
  void UpdateInterfaceThroughServerData(engine::Node* popup) override { UpdatePopupFromServer(popup); }
  void CreateGachaArtifactsCompletePopUp(engine::Node* popup, const std::vector<stRewardResult>& artifacts) override {
    // Converts the answer's records one by one, in order. The braces fill _stRewardData by
    // position (type, data, id, from), so its field order matters here. An empty list still
    // reaches ShowGachaResult, as an empty vector.
    std::vector<_stRewardData> rewards;
    rewards.reserve(artifacts.size());
    for (const stRewardResult& a : artifacts) rewards.push_back({a.type, a.data, a.id, a.from});
    ShowGachaResult(popup, rewards);
  }
  void CreateShopBuyCompletePopUp(engine::Node* popup, int goods_type, int id, int count) override {
    ShowPurchaseResult(popup, goods_type, id, count);
  }
  void SetArtifactStringLabel(engine::Node* popup, const _stArtifactData& record, int level) override {
    FillLevelUpLabels(popup, record, level);
  }
};

}  // namespace

// The object is a function static: it is built on the first call and lives until the program ends,
// so the pointer given to SetScreenLink stays valid. A second call installs the same object again.
void InstallServerScreens() {
  static ServerScreens screens;
  SetScreenLink(&screens);
}

}  // namespace game
