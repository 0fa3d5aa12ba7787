// Congratulates the player on an account level-up: the nickname, the old and the new level and the level's rewards,
// with three effects and a timeline. Its Ok marks the reward step of the popup chain that opened it as done.
#pragma once

#include "game/ui/base_popup_layer.h"

namespace game {

class LevelUpPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_result_reward.csb";

  static LevelUpPopup* create(const int& old_level, const int& new_level) {
    return engine::Create<LevelUpPopup>(old_level, new_level);
  }
  using BasePopupLayer::init;
  virtual bool init(const int& old_level, const int& new_level);
  void onEnterTransitionDidFinish() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void MenuOk();
};

}  // namespace game
