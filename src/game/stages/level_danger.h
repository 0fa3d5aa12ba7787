// A warning that the equipped hero is below the stage's recommendation, with the way on to the run anyway or to the
// hero shop.
#pragma once

#include "game/ui/base_popup_layer.h"

namespace game {

class LevelDanger final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_21.csb";

  static LevelDanger* create() { return engine::Create<LevelDanger>(); }
  bool init() override;
  void update(float /*dt*/) override {}
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

 private:
  enum Button { kStartAnyway = 0, kHeroShop = 1, kClose = 2 };
};

}  // namespace game
