// The pause popup of a run: the stage's name, type, missions and earned stars (or, on endless courses, where the
// hero stands and the best distance), with Continue, Again and Exit. The display creates it hidden and shows it
// with the director paused; the banner advertisement is up exactly while it shows.
#pragma once

#include "engine/ui/text.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class GamePauseLayer final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_pause.csb";

  static GamePauseLayer* create() { return engine::Create<GamePauseLayer>(); }
  bool init() override;
  void setVisible(bool on) override;

  void SetEndlessInfo();
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

 private:
  enum Button { kContinue = 0, kAgain = 1, kExit = 2 };

  void Again();
  void Exit();

  engine::Node* root_ = nullptr;
  engine::Node* endless_node_ = nullptr;
  engine::Text* endless_where_label_ = nullptr;
  engine::Text* endless_meter_label_ = nullptr;
  engine::Text* endless_best_label_ = nullptr;
};

// Whether the run is one of the first tutorial stages, where a run can neither be restarted nor left.
bool InFirstTutorialStage();

}  // namespace game
