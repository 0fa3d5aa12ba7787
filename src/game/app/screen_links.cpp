/*
 * Gives the interface code its ways to the server link and to the lobby and shop screens, through
 * two small adapter objects, and then runs the registration functions that fill the lobby and run
 * screen tables.
 */
#include "game/app/screen_links.h"

#include "game/lobby/loading_layer.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_scene.h"
#include "game/net/network_manager.h"
#include "game/play_ui/run_screens.h"
#include "game/shop/package_complete_popups.h"
#include "game/shop/shop_buy_complete_popup.h"
#include "game/ui/network_link.h"
#include "game/ui/screen_link.h"

namespace game {

// Declared here by hand, so the parameters must stay in step with the definitions or linking
// fails.
void RegisterLobbyScreens(LobbyScreens& screens);
void RegisterRunScreens(RunScreens& screens);
void InstallServerScreens();

namespace {

// The spinner's busy flag is the server link's.
class ServerBusyFlag final : public NetworkLink {
 public:
  // Reads and writes the server link's own field and keeps no copy, so the two cannot drift apart.
  void SetInProgress(bool on) override { Network().in_progress_ = on; }
  bool IsInProgress() const override { return Network().in_progress_; }
  int MultiSelectRequest() const override { return Network().multi_select_req_; }
};

class KitScreens final : public UiScreenLink {
 public:
  void AddPopupLayerOnMenu(BaseLayer* popup, int sound) override { MenuScene::AddPopupLayer(popup, sound); }
  engine::Scene* CreateLoadingScene() override { return LoadingLayer::createScene(); }
  BasePopupLayer* CreateShopBuyCompletePopup(const _stRewardData& reward, int title_mode) override {
    return ShopBuyCompletePopup::create(reward, title_mode);
  }
  BasePopupLayer* CreateGachaArtifactsCompletePopup(const std::vector<_stRewardData>& rewards) override {
    return GachaArtifactsCompletePopup::create(rewards);
  }
};

}  // namespace

void InstallScreenLinks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The setters receive plain addresses; static storage keeps both objects alive after this
  // function returns.
  static ServerBusyFlag busy;
  static KitScreens kit;
  SetNetworkLink(&busy);
  SetUiScreenLink(&kit);
  InstallServerScreens();
  RegisterLobbyScreens(GetLobbyScreens());
  RegisterRunScreens(GetRunScreens());
}

}  // namespace game
