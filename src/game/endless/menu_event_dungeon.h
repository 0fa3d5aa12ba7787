// The event dungeon's menu: one page with one button that starts the event run at once, with no preparation, no
// start items and no ticket. The lobby builds it on first use; no button of this build's lobby shows it.
#pragma once

#include "engine/ui/widget.h"
#include "game/lobby/base_menu_layer.h"

namespace game {

class MenuEventDungeon final : public BaseMenuLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_black_event.csb";
  static constexpr float kFadeSeconds = 1.5f;

  // A new menu with one reference of its own for the menu map, or null.
  static MenuEventDungeon* createForMenuMap();
  using BaseMenuLayer::init;
  bool init() override;
  void refresh() override {}
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

 private:
  enum Button { kStart = 0 };
};

}  // namespace game
