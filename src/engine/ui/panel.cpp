/*
 * Paints the background, colour first and picture over it; with clipping on, the base visit runs
 * between a push and a pop of the panel's box as clip.
 */
#include "engine/ui/panel.h"

#include "engine/render/quad.h"

namespace engine {

bool Panel::setBackGroundImage(std::string_view frame) { return background_image_.load(frame); }

void Panel::draw(const DrawContext& context) {
  const Size& size = getContentSize();
  if (background_color_ && background_color_->a > 0 && context.opacity > 0) {
    // Channels are scaled by the context's tint and alpha by its opacity: an alpha of 128 under an
    // opacity of 128 gives 64.
    const Color4B color{static_cast<uint8_t>(background_color_->r * context.color.r / 255),
                        static_cast<uint8_t>(background_color_->g * context.color.g / 255),
                        static_cast<uint8_t>(background_color_->b * context.color.b / 255),
                        static_cast<uint8_t>(background_color_->a * context.opacity / 255)};
    DrawRect(context.renderer, nullptr, {0, 0, size.width, size.height}, context.transform, color);
  }
  background_image_.draw(context, {0, 0, size.width, size.height});
}

void Panel::visit(const DrawContext& parent) {
  if (!clipping_ || !isVisible()) return Widget::visit(parent);
  if (parent.under_glows) return;  // its glows are drawn in place, inside the clip
  const Size& size = getContentSize();
  const Rect clip = (parent.transform * getNodeToParentTransform()).Apply(Rect{0, 0, size.width, size.height});
  // Must be matched by the PopClip below, or the clip would stay on for whatever is drawn next.
  parent.renderer.PushClip(clip);
  DrawContext inside = parent;
  inside.glows = nullptr;  // the clip must hold every glow below
  inside.under_glows_drawn = false;
  Widget::visit(inside);
  parent.renderer.PopClip();
}

}  // namespace engine
