/*
 * Applies the shared scroll settings; a null container leaves the current one in place.
 */
#include "game/ui/kwo_base_list_view.h"

namespace game {

void KWOBaseListView::SetListView(const engine::Size& size, engine::Node* container) {
  setViewSize(size);
  if (container) setContainer(container);
  setDirection(Direction::kVertical);
  setBounceEnabled(false);
}

}  // namespace game
