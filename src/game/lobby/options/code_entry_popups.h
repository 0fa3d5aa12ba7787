// The promotional codes: a small hub that shows the player's own event code and opens the two entry popups, one for
// the 16-character card coupon typed into four boxes of four, and one for a coupon code of up to 14 characters. Each
// popup reads its own answer and tells the player what the server said. Only a redeemed code changes the player's
// goods; a refusal, or a code this game does not know, changes nothing.
#pragma once

#include <array>
#include <optional>

#include "engine/net/http_client.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/widget.h"
#include "game/model/goods.h"
#include "game/ui/base_popup_layer.h"

namespace game {

// The text that shows a card-coupon answer's "errcode", or none for a redeemed coupon (0).
std::optional<int> CardCouponRefusalText(int errcode);
// The text that shows a coupon answer's "errcode"; 0 is the redeemed coupon's.
int CouponAnswerText(int errcode);

class MenuOccult final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_occult.csb";
  enum Button { kCardCoupon = 0, kCoupon = 1, kClose = 2 };

  static MenuOccult* create() { return engine::Create<MenuOccult>(); }
  bool init() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void Http_QVEvent_RequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

 private:
  engine::Node* tree_ = nullptr;
};

class MenuOccult_DragonCordPopup final : public BasePopupLayer, public engine::EditBoxDelegate {
 public:
  static constexpr int kParts = 4;
  static constexpr int kPartLength = 4;  // characters
  static constexpr int kFirstBoxTag = 101;
  enum Button { kSend = 1, kClose = 2 };

  static MenuOccult_DragonCordPopup* create() { return engine::Create<MenuOccult_DragonCordPopup>(); }
  ~MenuOccult_DragonCordPopup() override;
  bool init() override;
  void editBoxReturn(engine::EditBox* box) override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

  engine::EditBox* box(int part) const { return boxes_[static_cast<size_t>(part)]; }

 private:
  std::array<engine::EditBox*, kParts> boxes_{};
};

class MenuOccult_PreOrderPopup final : public BasePopupLayer, public engine::EditBoxDelegate {
 public:
  static constexpr int kCodeLength = 14;  // characters
  enum Button { kClose = 1, kSend = 2 };

  static MenuOccult_PreOrderPopup* create() { return engine::Create<MenuOccult_PreOrderPopup>(); }
  ~MenuOccult_PreOrderPopup() override;
  bool init() override;
  void editBoxReturn(engine::EditBox* box) override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

  engine::EditBox* box() const { return box_; }

 private:
  engine::EditBox* box_ = nullptr;
};

}  // namespace game
