// Tells the player that the treasure box of the stage just cleared was opened and how many diamonds it held. The
// stage map's box effect opens it; however it goes away, the map's effect queue moves on exactly once, so that the
// effect queued behind the box still runs.
#pragma once

#include "game/ui/base_popup_layer.h"

namespace game {

class BonusBoxPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_09.csb";

  static BonusBoxPopup* create() { return engine::Create<BonusBoxPopup>(); }
  bool init() override;
  void onExit() override;

  void setDia(int diamonds);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

 private:
  enum Button { kOk = 0 };
  // Moves the stage map's queue on, once; leaving the scene by any way counts.
  void EndBoxEffect();

  engine::Node* base_ = nullptr;
  bool ended_ = false;
};

}  // namespace game
