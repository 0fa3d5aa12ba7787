// The confirmation that every shop purchase passes through: the buy layout with its Ok and Cancel, the wait with the
// purchase effects before the purchase is sent, the send itself and its answer. What the popup shows, which flags the
// purchase carries and what follows an accepted purchase are the subclasses' (the shop's buy popup and the discount
// shop's two).
//
// The purchase state of the player model is written at every send, never left from an earlier one: the shop id,
// the kind, whether it is a discounted purchase. Only an answer with no error counts as a purchase; after any other
// the popup is usable again.
#pragma once

#include "engine/net/http_request.h"
#include "game/model/tables/meta.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/tutorial/lesson_step_owed.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class PurchasePopup : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_05.csb";
  // Waits before the request: a hero, an endless-shop or gem-shop item, and the two shop gachas (seconds). The
  // effects of a hero and of a gacha last as long as these.
  static constexpr float kHeroDelay = 1.0f;
  static constexpr float kShopItemDelay = 0.5f;
  static constexpr float kGachaDelay = 3.0f;

  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  // The back key: as Cancel, but not while the purchase waits or is under way.
  void close() override;
  // Counts the wait down and sends when it runs out.
  void update(float dt) override;
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

  int GetKind() const { return kind_; }
  int GetShopId() const { return shop_id_; }
  float GetBuyDelay() const { return buy_delay_; }
  bool IsSending() const { return sending_; }

 protected:
  enum Button { kCancel = 0, kConfirm = 1 };
  // The hero skeleton of the popup (also its tag among the children).
  static constexpr int kHeroTag = 7;

  // The base popup, the dim, the layout with its buttons and fixed texts, the currency icons hidden; false when the
  // base fails. `record` is the record bought; it must outlive the popup (a table row).
  bool InitPurchase(int kind, const _stShopData& record);
  // The hero of row `hero_row` standing over the popup.
  void ShowHero(int hero_row);
  // The picture of `record` in the item frame: its hero, or its icon.
  void ShowItemPicture(const _stShopData& record);
  // The price with its currency icon; a type without an icon shows neither.
  void ShowPrice(int price_type, int price);
  // Whether the popup shows a hero (the hero kind).
  bool IsHero() const { return kind_ == BUY_KIND_DRAGON; }

  // Sets the flags that the request carries beyond the shop id and kind.
  virtual void PrepareSend() = 0;
  virtual void OnCancel() {}
  // After an answer with no error, `request` being the one sent.
  virtual void Purchased(int request) = 0;
  // After an answer that refused the purchase or carried an error; the popup stays unless a subclass closes it.
  virtual void Refused(const ExchangeResult& /*result*/) {}

  engine::Node* tree_ = nullptr;  // a child
  const _stShopData* record_ = nullptr;
  int kind_ = BUY_KIND_ITEM;
  int shop_id_ = 0;

 private:
  void Confirm();
  void Send();

  float buy_delay_ = 0;
  bool sending_ = false;
  // The gift tutorial's step that this purchase completes once its request has gone through.
  LessonStepOwed tuto_step_owed_;
  int sent_request_ = 0;
};

}  // namespace game
