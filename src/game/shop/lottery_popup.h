// The pet and weapon lottery: three grades each, paid with a ticket of the grade when the player holds one, else
// with the grade's price. A draw plays its animation first and then asks the server for the grade's shop record;
// the shop below shows what came. Only an answer with no error counts as a draw; after any other the popup is
// usable again.
#pragma once

#include "engine/net/http_request.h"
#include "game/tutorial/lesson_step_owed.h"
#include "game/ui/base_popup_layer.h"

namespace game {

enum LotteryType { LOTTERY_FAIRY = 0, LOTTERY_ARMOR = 1 };

class LotteryPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kFairyLayout = "ui/shop/hespin_2_lottery.csb";
  static constexpr const char* kArmorLayout = "ui/shop/hespin_3_lottery.csb";
  // The animations, and the wait before the request, last this long.
  static constexpr float kFairySeconds = 3.5f;
  static constexpr float kArmorSeconds = 4.5f;
  enum Button { kClose = 0, kFairy1 = 1, kFairy3 = 3, kArmor1 = 4, kArmor3 = 6 };

  static LotteryPopup* create(const int& kind) { return engine::Create<LotteryPopup>(kind); }
  using BasePopupLayer::init;
  bool init(const int& kind);
  void refreshButtons();
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void update(float dt) override;
  void close() override;
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

  int GetKind() const { return kind_; }
  float GetDelay() const { return delay_; }
  bool IsSending() const { return sent_request_ != 0; }
  // The shop record of grade 1..3 of a kind.
  static int RecordOf(int kind, int grade);

 private:
  void Draw(int tag, bool free);
  engine::Node* Layout() const { return kind_ == LOTTERY_ARMOR ? armor_ : fairy_; }

  int kind_ = LOTTERY_FAIRY;
  float delay_ = 0;
  int sent_request_ = 0;
  // The gift lesson's draw step, done once the gift's request has gone through.
  LessonStepOwed tuto_step_owed_;
  engine::Node* fairy_ = nullptr;  // children
  engine::Node* armor_ = nullptr;
  engine::Node* effects_ = nullptr;
};

}  // namespace game
