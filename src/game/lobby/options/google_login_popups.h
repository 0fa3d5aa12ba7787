// The two questions about signing in to Google: the one the lobby asks before it opens the game-service lists, and
// the one that offers to switch a guest to the Google account it once used (no screen of this build asks it).
#pragma once

#include "engine/ui/widget.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class GoogleLeaderBoard_LoginPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_02.csb";
  enum Button { kOk = 0, kCancel = 1 };

  static GoogleLeaderBoard_LoginPopup* create() { return engine::Create<GoogleLeaderBoard_LoginPopup>(); }
  // The banner that the lobby showed under the question goes with it.
  ~GoogleLeaderBoard_LoginPopup() override;
  bool init() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
};

class OptionGoolgeLoginPopup final : public BasePopupLayer, public VellixSDK2::IonVellixSDKResult {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_02.csb";
  enum Button { kOk = 0, kCancel = 1 };

  static OptionGoolgeLoginPopup* create() { return engine::Create<OptionGoolgeLoginPopup>(); }
  bool init() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void onVellixSDKResult(int reqId, int procResCode, int reqResCode, int iabResCode, const char* msg,
                         const Json::Value* result) override;
};

}  // namespace game
