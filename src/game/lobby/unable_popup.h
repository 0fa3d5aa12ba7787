// The one-message popups with an Ok button: UnablePopup, the refusal and error notice of the whole game, which may
// count down a cool time, and ClientClosePopup, its twin for a server closed for maintenance, whose Ok ends the game.
// Both share one layout and one way of filling it; they differ only in what Ok does.
#pragma once

#include <string>

#include "game/ui/base_popup_layer.h"

namespace game {

// How the message fills the layout.
enum MessageVariant {
  kMessagePlain = 0,      // the message, with Ok
  kMessageCondition = 1,  // the message on the condition panel, over "Clear Chapter 1-6"
  kMessageBracketed = 2,  // "You don't meet the condition to enter." over the message in brackets
  kMessageLevel = 3,      // the message over the level condition
};

class OkMessagePopup : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_03.csb";
  // The layout's name under a plain-variant popup that counts down.
  static constexpr const char* kBaseName = "Base";

  using BasePopupLayer::init;
  bool init(const char* text, int variant, bool named_base);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

 protected:
  enum Button { kOk = 0 };
  // After the close sound and the dim have gone.
  virtual void OnOk() { removeFromParent(); }
};

class UnablePopup final : public OkMessagePopup {
 public:
  static UnablePopup* create(const char* text, int variant) { return engine::Create<UnablePopup>(text, variant); }
  using OkMessagePopup::init;
  bool init(const char* text, int variant);

  // The advertisement-limit answer: the daily limit is only kept; with a running cool time the popup counts down to
  // `cooltime_end` (epoch seconds).
  void setAddRewardCheckInfo(bool daily_limit, bool cooltime_running, unsigned cooltime_end);
  void update(float dt) override;

  // "mm:ss" of what is left; above an hour the hours are dropped.
  static std::string CoolTimeText(long remaining_seconds);

 private:
  bool daily_limit_ = false;
  bool cooltime_running_ = false;
  unsigned cooltime_end_ = 0;
};

class ClientClosePopup final : public OkMessagePopup {
 public:
  static ClientClosePopup* create(const char* text, int variant) {
    return engine::Create<ClientClosePopup>(text, variant);
  }
  using OkMessagePopup::init;
  bool init(const char* text, int variant) { return OkMessagePopup::init(text, variant, false); }

 protected:
  void OnOk() override;
};

}  // namespace game
