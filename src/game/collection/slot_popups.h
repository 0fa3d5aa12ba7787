// The small popups that finish the inventories' operations: the confirmation that extracts or sells the selection,
// the result that shows what the player got, and the purchase of the second or third equip slot or of ten more
// inventory places. None of them becomes the holdings' current popup: answers keep refreshing the inventory below.
#pragma once

#include "engine/net/http_request.h"
#include "game/ui/base_popup_layer.h"

namespace game {

enum ArtifactConfirmKind {
  CONFIRM_DECOMPOSE_ARTIFACT = 0,  // request 28
  CONFIRM_SELL_ARTIFACT = 1,       // 29
  CONFIRM_DECOMPOSE_MATERIAL = 2,  // 35
  CONFIRM_SELL_MATERIAL = 3,       // 36
};

class ArtifactConfirmPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_06.csb";
  static constexpr const char* kTreeName = "Base_hespin_popup_06";
  static ArtifactConfirmPopup* create(const int& kind, const int& extra) {
    return engine::Create<ArtifactConfirmPopup>(kind, extra);
  }
  using BasePopupLayer::init;
  bool init(int kind, int extra);
  void update(float dt) override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  int RequestId() const { return request_; }
  float Countdown() const { return countdown_; }

 private:
  enum Button { kCancel = 0, kOk = 1 };
  bool Extracts() const { return kind_ == CONFIRM_DECOMPOSE_ARTIFACT || kind_ == CONFIRM_DECOMPOSE_MATERIAL; }
  void Send();

  int kind_ = CONFIRM_DECOMPOSE_ARTIFACT;
  int request_ = -1;
  float countdown_ = 0;
};

class DecomposeSellCompletePopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_07.csb";
  static DecomposeSellCompletePopup* create() { return engine::Create<DecomposeSellCompletePopup>(); }
  bool init() override;
  int Amount() const { return amount_; }

 private:
  int amount_ = 0;
};

class BuySlotPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_05.csb";
  static constexpr const char* kTreeName = "Base_hespin_popup_05";
  static constexpr int kInventoryPrice = 10;
  static constexpr float kPlacesCaptionX = 500;  // the middle of "10 Inventory", left of the diamond

  static BuySlotPopup* create(const int& goods_type, const int& index) {
    return engine::Create<BuySlotPopup>(goods_type, index);
  }
  using BasePopupLayer::init;
  bool init(int goods_type, int index);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  int Price() const { return price_; }

 private:
  enum Button { kCancel = 0, kOk = 1 };
  int goods_type_ = 0;
  int index_ = 0;
  int price_ = 0;
  int sent_ = -1;  // the request on its way
};

}  // namespace game
