// The base of the list views built on the engine's scroll view: a vertical list without bounce around a container
// that the subclass builds.
#pragma once

#include "engine/ui/scroll_view.h"
#include "game/ui/label_fillers.h"

namespace game {

class KWOBaseListView : public engine::ScrollView {
 public:
  // A view of `size` around `container`, vertical, without bounce.
  void SetListView(const engine::Size& size, engine::Node* container);
  // The node that becomes the container; none in the base.
  virtual engine::Node* CreateNodeLayer() { return nullptr; }

  static void ChangeLanguageLabel_hespin_mail_list(engine::Node* tree) {
    FillLayoutLabels(tree, kHespinMailListLabels);
  }
};

}  // namespace game
