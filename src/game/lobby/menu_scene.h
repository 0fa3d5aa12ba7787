// The lobby scene: one prebuilt menu at a time with the history of menus since the last return to the lobby, the top
// bar, popups above everything, the tutorial overlay when the tutorial needs it, and the back key. A new one is made
// after the title and after every run; it rebuilds its menus from the return code that the leaving screen stored.
#pragma once

#include <list>
#include <string_view>

#include "engine/input/events.h"
#include "engine/net/http_request.h"
#include "engine/scene/scene.h"
#include "game/lobby/base_menu_layer.h"
#include "game/lobby/menu_ids.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/base_layer.h"

namespace game {

class MenuTopBar;

// The name of the tutorial overlay among the scene's children, and its z order.
inline constexpr std::string_view kTutorialOverlayName = "TutorealLayer";
inline constexpr int kTutorialOverlayZ = 100;

// What the back key asks of the tutorial overlay while the opening cartoon runs.
class IntroSkipper {
 public:
  virtual ~IntroSkipper() = default;
  virtual void IntroSkip() = 0;
};

class MenuScene final : public engine::Scene, public VellixSDK2::IonVellixSDKResult {
 public:
  static MenuScene* create() { return engine::Create<MenuScene>(); }
  // The running scene as a lobby scene (the incoming one during a fade), or null.
  static MenuScene* Current();

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void cleanup() override;
  void update(float dt) override;

  // Shows menu `id`; the main shop opens on `shop_type` and `tab`.
  void PushMenu(int id, int shop_type, int tab);
  // Back one menu; on the lobby, the quit popup.
  void PopMenu();
  void OnBackKey();

  // Popups on the running scene (the play scene too): at z 18 with tag 18, `sound` played when 1 or more. The dimmed
  // form puts a half-black cover under the popup, which goes when the popup leaves.
  static void AddPopupLayer(BaseLayer* popup, int sound);
  static void AddPopupLayerBlackBg(BaseLayer* popup, int sound);
  // Replaces the running scene's child of that name by `popup` at z 10.
  static void AddPopupLayerC(BaseLayer* popup, std::string_view name, int sound);
  // The newest popup of the running scene, or null.
  static BaseLayer* GetLastPopupMenu();

  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void onVellixSDKResult(int reqId, int procResCode, int reqResCode, int iabResCode, const char* msg,
                         const Json::Value* result) override;

  MenuTopBar* GetTopBar() const { return top_bar_; }
  BaseMenuLayer* GetCurrentMenu() const { return cur_menu_.get(); }
  const std::list<int>& GetMenuHistory() const { return menu_history_; }

 private:
  void ApplyNextMenu();
  void AddTutorialOverlay();
  void AddBackKeyListener();
  bool BackKeyBlocked() const;
  void DetachCurrentMenu();

  MenuTopBar* top_bar_ = nullptr;  // a child
  std::list<int> menu_history_;
  engine::RefPtr<BaseMenuLayer> cur_menu_;
  bool login_fail_shown_ = false;
  bool back_listener_added_ = false;
};

}  // namespace game
