/*
 * Builds the outline from the content size at the time of the call; a later resize does not change
 * it, and each call adds another child.
 */
#include "game/ui/rscroll_view_item.h"

#include "engine/render/draw_node.h"

namespace game {

void RScrollViewItem::testTouchAreaDraw() {
  constexpr engine::Color4F kOutline{1, 1, 1, 0.5f};
  const engine::Size size = getContentSize();
  const engine::Vec2 corners[] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
  auto* area = engine::DrawNode::create();
  area->drawPolygon(corners, kOutline, 0, kOutline);
  addChild(area);
}

}  // namespace game
