// The login-reward calendar of 25 days: every day attended carries a stamp, today's stamp lands with a short
// animation, and when the lobby passes today's reward the reward shows on top once the stamp has landed.
#pragma once

#include "game/model/goods.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class AttendancePopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_attendance.csb";
  static constexpr const char* kStampLayout = "ui/general_ui/hespin_check.csb";
  static constexpr int kDays = 25;
  enum Tag { kClose = 0, kRewardOk = 1 };
  // Seconds from the showing to the reward: after today's stamp has landed, or after a full calendar.
  static constexpr float kTodayDelay = 1.5f, kFullDelay = 0.5f;

  static AttendancePopup* create(const _stRewardData* reward) { return engine::Create<AttendancePopup>(reward); }
  using BasePopupLayer::init;
  virtual bool init(const _stRewardData* reward);
  void onEnterTransitionDidFinish() override;
  void Update(float dt);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  static void ChangeLanguageLabel_hespin_attendance(engine::Node* node);

  engine::Node* day_cell(int day) const { return day >= 1 && day <= kDays ? day_cells_[day - 1].get() : nullptr; }
  engine::Node* reward_pop() const { return reward_pop_.get(); }
  float reward_delay() const { return reward_delay_; }

 private:
  engine::Weak<engine::Node> day_cells_[kDays];
  engine::Weak<engine::Node> reward_pop_;
  bool has_reward_ = false;
  float reward_delay_ = -1;
};

}  // namespace game
