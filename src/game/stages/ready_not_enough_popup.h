// Tells the player that coins, entry tickets, endless tickets or diamonds are missing and leads to the matching tab of
// the main shop. From a menu the run preparation applies the choice on its next tick; from anywhere else (a run's
// pause or result screen) Ok leaves for a new lobby scene, which opens the shop.
#pragma once

#include "game/ui/base_popup_layer.h"

namespace game {

enum NotEnoughKind {
  kNotEnoughCoins = 0,
  kNotEnoughEntryTickets = 1,
  kNotEnoughEndlessTickets = 2,
  kNotEnoughDiamonds = 3,  // and any other value
};

class ReadyNotEnoughPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_04.csb";
  static constexpr float kLeaveFade = 0.3f;

  static ReadyNotEnoughPopup* create(const int& kind) { return engine::Create<ReadyNotEnoughPopup>(kind); }
  using BasePopupLayer::init;
  virtual bool init(const int& kind);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

  int kind() const { return kind_; }
  // The return code that Ok stores for a kind.
  static int NextMenuOf(int kind);

 private:
  enum Button { kCancel = 0, kOk = 1 };
  int kind_ = kNotEnoughCoins;
};

}  // namespace game
