// The report of an auto-clear: the stage, the hero with its fairy and treasures, the rewards of the sweep and an
// experience gauge that counts up to the new value and opens the level-up popup when levels were gained. The run
// preparation makes it hidden when the sweep's answer arrives and reveals it after the quick-clear effect.
#pragma once

#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "game/stages/stage_rules.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class SweepResultPop final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_result_2.csb";
  static constexpr const char* kStampLayout = "ui/general_ui/hespin_result_lb.csb";
  static constexpr const char* kBaseName = "Base_hespin_result_2";

  static SweepResultPop* create() { return engine::Create<SweepResultPop>(); }
  ~SweepResultPop() override;
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void Update(float dt);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void ChangeLanguageLabel_hespin_result_2();

  const ExpGauge& gauge() const { return gauge_; }

 private:
  enum Button { kOk = 0, kDragon = 1, kFairy = 2, kArmor = 3, kTreasure = 4 };

  void FillStage();
  void FillEquipment();
  void FillRewards();
  void ShowGauge();

  engine::Node* tree_ = nullptr;
  engine::Node* top_spine_ = nullptr;
  engine::Text* level_text_ = nullptr;
  engine::Text* exp_text_ = nullptr;
  engine::LoadingBar* exp_gauge_ = nullptr;
  ExpGauge gauge_{1, 0, 1, 0};
  bool ticking_ = false;
};

}  // namespace game
