// The login of the title screen: with the device's saved login, with a fresh Google login when nothing is saved, or
// with the account that the player picks. When the account SDK's login has finished, the login record and the device
// id are copied into the player model and the loading scene goes on to the game server's login.
#pragma once

#include "engine/ui/widget.h"
#include "game/net/activity_wrapper.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class LoginPopup final : public BasePopupLayer,
                         public VellixSDK2::IonVellixSDKResult,
                         public NativeWrapper::ZelvanWrapperResult {
 public:
  static LoginPopup* create() { return engine::Create<LoginPopup>(); }
  bool init() override;

  void checkSavedLoginData();
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void onVellixSDKResult(int reqId, int procResCode, int reqResCode, int iabResCode, const char* msg,
                         const Json::Value* result) override;
  void onNativeResult(const char* /*json*/) override {}
  // The SDK login is done: friends into the model, the loading scene released, the popup hidden.
  void onLoginStart();

  engine::Widget* facebook_button() const { return facebook_button_; }
  engine::Widget* google_button() const { return google_button_; }

 private:
  enum Button { kBack = 0 };
  void TakeLogin();

  engine::Widget* facebook_button_ = nullptr;
  engine::Widget* google_button_ = nullptr;
};

}  // namespace game
