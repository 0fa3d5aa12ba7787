#include "engine/ui/panel.h"

#include <array>

#include "engine/render/renderer.h"

namespace engine {

Panel::Panel() { setAnchorPoint({0, 0}); }

bool Panel::setBackGroundImage(std::string_view frame) { return background_image_.load(frame); }

void Panel::draw(const DrawContext& context) {
  const Size& size = getContentSize();
  if (background_color_ && background_color_->a > 0 && context.opacity > 0) {
    const Color4B color{static_cast<uint8_t>(background_color_->r * context.color.r / 255),
                        static_cast<uint8_t>(background_color_->g * context.color.g / 255),
                        static_cast<uint8_t>(background_color_->b * context.color.b / 255),
                        static_cast<uint8_t>(background_color_->a * context.opacity / 255)};
    const AffineTransform& t = context.transform;
    const std::array<Vertex, 4> quad = {{
        {t.Apply(Vec2{0, 0}), color, {0, 1}},
        {t.Apply(Vec2{size.width, 0}), color, {1, 1}},
        {t.Apply(Vec2{size.width, size.height}), color, {1, 0}},
        {t.Apply(Vec2{0, size.height}), color, {0, 0}},
    }};
    static constexpr std::array<int, 6> kIndices = {0, 1, 2, 0, 2, 3};
    context.renderer.DrawTriangles(nullptr, quad, kIndices, BlendMode::kNormal);
  }
  background_image_.draw(context, {0, 0, size.width, size.height});
}

void Panel::visit(const DrawContext& parent) {
  if (!clipping_ || !isVisible()) return Widget::visit(parent);
  const Size& size = getContentSize();
  const Rect clip = (parent.transform * getNodeToParentTransform()).Apply(Rect{0, 0, size.width, size.height});
  parent.renderer.PushClip(clip);
  Widget::visit(parent);
  parent.renderer.PopClip();
}

}  // namespace engine
