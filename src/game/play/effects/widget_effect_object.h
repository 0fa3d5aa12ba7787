// A floating text of the run (a damage number, a score): a layout that rises and fades, advanced by the play
// layer's widget update.
#pragma once

#include "game/play/objects/base_object.h"

namespace game {

class WidgetEffectObject final : public BaseObject {
 public:
  static WidgetEffectObject* create() { return engine::Create<WidgetEffectObject>(); }

  engine::Node* layout_ = nullptr;  // a child of this node
  int type_ = 0;
  int alpha_ = 255;
  int phase_ = 0;
  float timer_ = 0.3f;  // seconds left in the phase
};

}  // namespace game
