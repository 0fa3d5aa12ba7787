// Shows its children only inside a rectangle: the bounding box of its stencil node, or a rectangle given outright,
// both in the clipping node's own space. Clipping nodes inside clipping nodes show the intersection.
//
// The stencil is not drawn; it shares the clipping node's enter and exit, so actions on it run and can move the clip.
// Without a stencil or rectangle, nothing is clipped. The rectangle is axis-aligned on screen: a rotated clipping node
// clips to the box around its turned rectangle.
#pragma once

#include <optional>

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace engine {

class ClippingNode final : public Node {
 public:
  static ClippingNode* create() { return Create<ClippingNode>(); }
  static ClippingNode* create(Node* stencil);

  using Node::init;
  bool init(Node* stencil);

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_.get(); }
  // Clips to `rect` in this node's space instead of the stencil's box.
  void setClippingRect(const Rect& rect);
  void clearClippingRect() { has_rect_ = false; }
  void setClippingEnabled(bool enabled) { enabled_ = enabled; }
  bool isClippingEnabled() const { return enabled_; }

  // The clip in this node's space, or null when it clips nothing.
  std::optional<Rect> getClipRect() const;
  // Whether a design-space point lies inside the clip (always, when nothing is clipped).
  bool containsWorldPoint(const Vec2& world) const;

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(const DrawContext& parent) override;

 private:
  RefPtr<Node> stencil_;
  Rect rect_;
  bool has_rect_ = false;
  bool enabled_ = true;
};

// Whether some clipping node above `node` hides the design-space point, so that a touch there must not reach it.
bool IsClippedAway(const Node* node, const Vec2& world);

}  // namespace engine
