/*
 * Turns the stencil's box or a fixed rectangle into a clip that is pushed on the renderer around
 * the drawing of the children. The stencil is not a child, so enter, exit and cleanup are passed
 * to it by hand. Hit testing uses the same getClipRect as drawing.
 */
#include "engine/render/clipping_node.h"

#include "engine/render/renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) { return Create<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil) {
  setStencil(stencil);
  return true;
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_.get()) return;
  // The old stencil exits before the assignment, which may drop the last reference to it.
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  stencil_ = stencil;
  if (stencil_ && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::setClippingRect(const Rect& rect) {
  rect_ = rect;
  has_rect_ = true;
}

std::optional<Rect> ClippingNode::getClipRect() const {
  if (!enabled_) return std::nullopt;
  // A given rectangle wins over the stencil; clearing it brings the stencil's box back.
  if (has_rect_) return rect_;
  if (stencil_) return stencil_->getBoundingBox();
  return std::nullopt;
}

bool ClippingNode::containsWorldPoint(const Vec2& world) const {
  const auto clip = getClipRect();
  // A clip spanning x 0 to 100 in a node moved 200 to the right covers world x 200 to 300, so x
  // 250 passes.
  return !clip || getNodeToWorldTransform().Apply(*clip).containsPoint(world);
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

void ClippingNode::visit(const DrawContext& parent) {
  const auto clip = getClipRect();
  if (!isVisible() || !clip) return Node::visit(parent);
  if (parent.under_glows) return;  // its glows are drawn in place, inside the clip
  parent.renderer.PushClip((parent.transform * getNodeToParentTransform()).Apply(*clip));
  DrawContext inside = parent;
  inside.glows = nullptr;  // the clip must hold every glow below
  inside.under_glows_drawn = false;
  Node::visit(inside);
  parent.renderer.PopClip();
}

bool IsClippedAway(const Node* node, const Vec2& world) {
  // The search starts at the parent, so a clipping node's own clip does not count against it; a
  // null node is never clipped away.
  for (const Node* above = node ? node->getParent() : nullptr; above; above = above->getParent()) {
    const auto* clipping = dynamic_cast<const ClippingNode*>(above);
    if (clipping && !clipping->containsWorldPoint(world)) return true;
  }
  return false;
}

}  // namespace engine
