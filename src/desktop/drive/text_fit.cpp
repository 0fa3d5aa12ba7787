#include "desktop/drive/text_fit.h"

#include <fmt/format.h>

#include <optional>

#include "desktop/drive/scene_query.h"
#include "engine/render/clipping_node.h"
#include "engine/scene/scene.h"
#include "engine/sprite/scale9_sprite.h"
#include "engine/sprite/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace desktop::drive {
namespace {

// Rounding of the layout and of whole-point placement: up to a point over an edge is not a fault.
constexpr float kSlack = 1;

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
         inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// The opacity that the node is drawn with: its own, times what its parents pass down where they cascade.
int ShownOpacity(const engine::Node* node) {
  int opacity = node->getOpacity();
  for (const engine::Node* child = node; const engine::Node* parent = child->getParent(); child = parent) {
    if (!parent->isCascadeOpacityEnabled()) break;
    opacity = opacity * parent->getOpacity() / 255;
  }
  return opacity;
}

// The part of the design space that the clipping ancestors of `node` let through; null when none clips.
std::optional<engine::Rect> ClipOf(const engine::Node* node) {
  std::optional<engine::Rect> clip;
  for (const engine::Node* up = node->getParent(); up; up = up->getParent()) {
    std::optional<engine::Rect> own;
    if (const auto* clipping = dynamic_cast<const engine::ClippingNode*>(up)) {
      if (const auto rect = clipping->getClipRect()) own = up->getNodeToWorldTransform().Apply(*rect);
    } else if (const auto* widget = dynamic_cast<const engine::Widget*>(up); widget && widget->isClippingChildren()) {
      own = BoxOf(up);
    }
    if (own) clip = clip ? clip->intersection(*own) : *own;
  }
  return clip;
}

// Whether the node draws a picture or a colour over its box, so that its edges can be seen; a plain node, layer or
// panel without a background only groups its children.
bool DrawsItsBox(const engine::Node* node) {
  if (const auto* panel = dynamic_cast<const engine::Panel*>(node)) {
    return panel->getBackGroundColor().has_value() || !panel->getBackGroundImage().empty();
  }
  return dynamic_cast<const engine::Button*>(node) || dynamic_cast<const engine::CheckBox*>(node) ||
         dynamic_cast<const engine::ImageView*>(node) || dynamic_cast<const engine::LoadingBar*>(node) ||
         dynamic_cast<const engine::Sprite*>(node) || dynamic_cast<const engine::Scale9Sprite*>(node);
}

// The node whose box holds the label: past the text widget that wraps it, a node whose box is drawn, and not one as
// big as the screen (a backdrop); none where the label is anchored outside it.
const engine::Node* HolderOf(const engine::Label& label, const engine::Node*& shown) {
  shown = &label;
  const engine::Node* holder = label.getParent();
  if (dynamic_cast<const engine::Text*>(holder)) shown = holder, holder = holder->getParent();
  if (!holder || !DrawsItsBox(holder)) return nullptr;
  const engine::Rect box = BoxOf(holder);
  if (box.size.width <= 0 || box.size.height <= 0) return nullptr;
  if (box.size.width >= engine::kDesignSize.width && box.size.height >= engine::kDesignSize.height) return nullptr;
  const engine::Vec2 anchor = holder->getNodeToWorldTransform().Apply(shown->getPosition());
  if (!box.containsPoint(anchor)) return nullptr;
  return holder;
}

// Whether the text lies on a picture beside it in the same holder, as a count on a badge over a button's corner.
bool OnABadge(const engine::Node& holder, const engine::Node& shown, const engine::Rect& drawn) {
  const engine::Vec2 anchor = holder.getNodeToWorldTransform().Apply(shown.getPosition());
  for (const engine::Node* sibling : holder.getChildren()) {
    if (sibling == &shown || !sibling->isVisible() || !DrawsItsBox(sibling)) continue;
    const engine::Rect box = BoxOf(sibling);
    if (box.containsPoint(anchor) && Inside(drawn, box)) return true;
  }
  return false;
}

std::string Name(const engine::Node* node) { return node->getName().empty() ? ClassOf(node) : node->getName(); }

// The label's name with those of up to two named holders above it ("bt_buy/lb"), past the text widget that wraps it.
std::string PathOf(const engine::Label* label) {
  const engine::Node* node = label;
  if (label->getName().empty() && dynamic_cast<const engine::Text*>(label->getParent())) node = label->getParent();
  std::string path = Name(node);
  int named = 0;
  for (const engine::Node* up = node->getParent(); up && named < 2; up = up->getParent()) {
    if (up->getName().empty()) continue;
    path = up->getName() + "/" + path;
    ++named;
  }
  return path;
}

std::string Describe(const engine::Rect& r) {
  return fmt::format("[{:.0f} {:.0f} {:.0f} {:.0f}]", r.origin.x, r.origin.y, r.size.width, r.size.height);
}

// What is wrong with the label's text, or empty.
std::string Check(const engine::Label& label) {
  const engine::Size laid = label.getTextSize();
  const engine::Size& area = label.getDimensions();
  if ((area.width > 0 && laid.width > area.width + kSlack) || (area.height > 0 && laid.height > area.height + kSlack)) {
    return fmt::format("is {:.0f} by {:.0f}, larger than its box of {:.0f} by {:.0f}", laid.width, laid.height,
                       area.width, area.height);
  }
  engine::Rect drawn = label.getNodeToWorldTransform().Apply(label.getTextBounds());
  if (const auto clip = ClipOf(&label)) {
    if (!drawn.intersectsRect(*clip)) return {};
    drawn = drawn.intersection(*clip);
  }
  // Text wholly off the screen is not shown at all (a page of a book beside the one open).
  const engine::Rect screen{{0, 0}, engine::kDesignSize};
  if (!drawn.intersectsRect(screen)) return {};
  if (!Inside(drawn, screen)) return fmt::format("leaves the screen at {}", Describe(drawn));
  const engine::Node* shown = nullptr;
  const engine::Node* holder = HolderOf(label, shown);
  if (!holder || Inside(drawn, BoxOf(holder)) || OnABadge(*holder, *shown, drawn)) return {};
  return fmt::format("at {} leaves {} at {}", Describe(drawn), Name(holder), Describe(BoxOf(holder)));
}

}  // namespace

std::vector<std::string> FindTextOverflows(engine::Node* root, std::string_view screen) {
  std::vector<std::string> found;
  WalkVisible(root, [&](engine::Node* node, int) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    if (!label || label->getString().find_first_not_of(" \n") == std::string::npos) return;
    if (ShownOpacity(label) == 0) return;
    const auto scale = label->getNodeToWorldTransform();
    if (scale.a == 0 && scale.b == 0) return;
    const std::string fault = Check(*label);
    if (fault.empty()) return;
    found.push_back(fmt::format("text on {}: {} \"{}\" {}", screen, PathOf(label), label->getString(), fault));
  });
  return found;
}

}  // namespace desktop::drive
