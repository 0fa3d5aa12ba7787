// The opening cartoon: a run of painted panels with the seven lines of the story, played once. It ends by itself at
// its last frame or at once on its skip button; either way the menu music starts and the cartoon takes itself away.
#pragma once

#include "engine/ui/timeline.h"
#include "engine/ui/widget.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class OpningLayer : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/intro/KX_intro.csb";
  static constexpr int kStoryLines = 7;

  static OpningLayer* create() { return engine::Create<OpningLayer>(); }

  bool init() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  // Fills the story lines of the layout.
  void ChangeLanguageLabel_KX_intro();
  void CallOpningEnd(engine::Node* node);

  engine::Timeline* GetTimeline() const { return timeline_.get(); }

 private:
  void End();

  engine::RefPtr<engine::Node> base_;
  engine::RefPtr<engine::Timeline> timeline_;
};

}  // namespace game
