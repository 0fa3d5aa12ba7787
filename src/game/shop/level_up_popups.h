// The level-up of a hero, pet or weapon: the confirmation with the item at its level and the next, and the coin
// price; and the result, which for a hero reaching level 2 or 3 also dresses it in its next costume and shows the
// evolution or the passive skill it won. Only an answer with no error counts as a level-up; after any other the
// confirmation stays, usable again.
#pragma once

#include "engine/net/http_request.h"
#include "game/model/user_records.h"
#include "game/tutorial/lesson_step_owed.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class ShopLevelUpPop final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_08.csb";
  enum Button { kCancel = 0, kConfirm = 1 };

  static ShopLevelUpPop* create(const EquipmentType& type, const int& index) {
    return engine::Create<ShopLevelUpPop>(type, index);
  }
  using BasePopupLayer::init;
  bool init(const EquipmentType& type, const int& index);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void update(float dt) override;
  void close() override;
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

  int GetPrice() const { return price_; }
  bool IsSending() const { return sending_; }

 private:
  void Confirm();

  EquipmentType type_ = EQUIP_HESPIN;
  int index_ = 0;
  int level_ = 1;
  int price_ = 0;
  bool sending_ = false;
  // The hero gift's level-up step, done once the level-up has gone through.
  LessonStepOwed tuto_step_owed_;
};

class ShopLevelUpCompletePopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_10.csb";
  static constexpr const char* kEvolutionLayout = "ui/general_ui/hespin_result_reward.csb";
  static constexpr const char* kMaxLevelLayout = "ui/popup/hespin_popup_13.csb";
  enum Button { kOk = 0, kEvolutionOk = 1, kMaxLevelOk = 2 };

  static ShopLevelUpCompletePopup* create(const EquipmentType& type, const int& index) {
    return engine::Create<ShopLevelUpCompletePopup>(type, index);
  }
  using BasePopupLayer::init;
  bool init(const EquipmentType& type, const int& index);
  void onEnterTransitionDidFinish() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

  bool IsEvolved() const { return evolved_; }
  engine::Node* GetEvolutionPanel() const { return evolution_; }
  engine::Node* GetMaxLevelPanel() const { return max_level_; }

 private:
  EquipmentType type_ = EQUIP_HESPIN;
  int index_ = 0;
  int level_ = 1;
  bool evolved_ = false;
  bool panel_shown_ = false;
  engine::Node* evolution_ = nullptr;  // children
  engine::Node* max_level_ = nullptr;
};

}  // namespace game
