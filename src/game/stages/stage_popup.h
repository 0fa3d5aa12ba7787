// The entry card of a campaign stage: its name, kind, recommendation, day or night mode, its three missions with
// those already cleared, the three-star reward, and the player's rank with the stage's best three (friends when
// Facebook is connected). Start leads to the run preparation menu. The stage map has chosen the stage before.
#pragma once

#include "engine/net/http_request.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class StagePopup final : public BasePopupLayer, public VellixSDK2::IonVellixSDKResult {
 public:
  static constexpr const char* kLayout = "ui/stage_mode/hespin_stage_open.csb";
  static constexpr const char* kBaseName = "Base_hespin_stage_open";

  static StagePopup* create() { return engine::Create<StagePopup>(); }
  bool init() override;
  void onEnterTransitionDidFinish() override;

  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void SetFriendsRank();
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void onVellixSDKResult(int reqId, int procResCode, int reqResCode, int iabResCode, const char* msg,
                         const Json::Value* result) override;

  static void ChangeLanguageLabel_hespin_stage_open(engine::Node* tree);

 private:
  enum Button { kClose = 0, kStart = 1, kBlank = 2, kFacebook = 3 };
  static constexpr int kReqConnectFacebook = 7;
  static constexpr int kReqFacebookFriends = 9;

  engine::Node* base_ = nullptr;
  engine::Node* stage_panel_ = nullptr;  // "open_p_01"
  engine::Node* rank_panel_ = nullptr;   // "open_p_02"
  engine::Widget* facebook_bt_ = nullptr;
};

}  // namespace game
