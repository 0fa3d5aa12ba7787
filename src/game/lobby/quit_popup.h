// The exit question of the back key: Ok ends the game, Cancel closes the question. The banner advertisement shows
// while the question is up and goes off whichever way it leaves.
#pragma once

#include "game/ui/base_popup_layer.h"

namespace game {

class QuitPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_02.csb";
  // Its name where the loading scene toggles it.
  static constexpr const char* kName = "QuitPopup";

  static QuitPopup* create() { return engine::Create<QuitPopup>(); }
  bool init() override;
  void onExit() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

 private:
  enum Button { kOk = 0, kCancel = 1 };
  void BannerOff();

  bool banner_on_ = false;
};

// The coming-soon notice of features that this build does not offer yet: 0 and 1 the colosseum, 2 exploration,
// 3 friends.
class TempReadyPopup final : public BasePopupLayer {
 public:
  static TempReadyPopup* create(int kind) { return engine::Create<TempReadyPopup>(kind); }
  using BasePopupLayer::init;
  bool init(int kind);
  // Text sets: 0 the colosseum, 1 exploration, 2 friends.
  static void ChangeLanguageLabel_Comingsoon(engine::Node* tree, int set);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
};

}  // namespace game
