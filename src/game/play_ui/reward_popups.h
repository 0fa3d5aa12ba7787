// The two popups that show what a finished run earned: the reward box that opens over the result when the end
// answer carried rewards (its Ok lets the result go on), and the three-star reward granted by the server.
#pragma once

#include <string>

#include "game/ui/base_popup_layer.h"

namespace game {

class RewardViewPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_result_reward.csb";
  static constexpr int kHudZ = 19;
  // The reward source that the box shows.
  static constexpr int kStageRewardSource = 3;
  // Seconds of the box's opening, and from the opened box until Ok acts.
  static constexpr float kOpenSeconds = 3.0f;
  static constexpr float kReadySeconds = 1.0f;

  static RewardViewPopup* create() { return engine::Create<RewardViewPopup>(); }
  bool init() override;
  void onEnterTransitionDidFinish() override;

  void MenuOk();
  bool ok_ready() const { return ok_ready_; }
  engine::Node* reward_node() const { return reward_node_; }

  // The two texts of one reward: what was got, and its amount and name.
  static std::string GetGoodsString(const int& type, const int& data, const int& id);
  static std::string GetGoodsStringName(const int& type, const int& data, const int& id);

 private:
  void OpenBox();

  engine::Node* reward_node_ = nullptr;
  engine::Node* box_node_ = nullptr;
  bool ok_ready_ = false;
  bool opening_started_ = false;
};

class Reward3StarPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_09.csb";

  static Reward3StarPopup* create() { return engine::Create<Reward3StarPopup>(); }
  bool init() override;
  void setGold(int amount);

 private:
  engine::Node* star_node_root_ = nullptr;
};

}  // namespace game
