// The base of everything in the scene graph: a transform, children in z order, a name and a tag, lifecycle hooks,
// schedules and actions.
//
// Rules that the game relies on:
// - Position places the anchor point in the parent, unless `setIgnoreAnchorPointForPosition(true)` (layers), where it
//   places the bottom-left corner. Scale and rotation pivot on the anchor either way.
// - Children of equal z keep their insertion order, for drawing and for touches. Look-up by name or tag gives the
//   first direct child that matches; tags may repeat and may be negative.
// - Adding to a running parent fires `onEnter` at once, and `onEnterTransitionDidFinish` too unless the scene is still
//   fading in (then it fires at the fade's end). Adding to a parent that is not running fires nothing until it runs.
// - Removal detaches: a detached node does not tick, but keeps its schedules, actions and listeners, which resume when
//   it is added again. Removal with clean-up drops them. A node removed inside one of its own handlers lives on to the
//   handler's end, because whoever calls a handler holds a reference for the call.
// - Release is prompt: a node that nothing else holds dies as it is removed (or, if it was created in this step, when
//   the step's pool drains). A dying node's children die in draw order, each before the next, and so do the children
//   that `removeAllChildren` removes; destructors may carry game logic.
// - `pause()` stops this node's schedules and actions only, not its children's. Hidden nodes keep running.
// - Opacity and colour reach the children only where cascading is turned on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class GlowPass;
class Renderer;
class Scene;

// What a parent hands down while drawing.
struct DrawContext {
  Renderer& renderer;
  AffineTransform transform;  // node to design space
  uint8_t opacity = 255;      // displayed opacity, cascades included
  Color3B color;              // displayed colour, cascades included
  // Where additive parts drawn on top of a node's own art may go to be drawn later (glow_pass.h); null: in place.
  GlowPass* glows = nullptr;
  // Set while a parent gathers the additive parts drawn under its children's art, to draw them before all that art
  // (glow_pass.h): nodes hand those parts to this pass and draw nothing else.
  GlowPass* under_glows = nullptr;
  // Set in the drawing that follows such a gathering: the parts under the art have been drawn already.
  bool under_glows_drawn = false;
};

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;
  // Repeat count for a schedule that never ends.
  static constexpr unsigned kRepeatForever = 0xffffffffu - 1;

  static Node* create() { return Create<Node>(); }
  Node();
  ~Node() override;

  virtual bool init() { return true; }

  // --- Children
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int z);
  virtual void addChild(Node* child, int z, int tag);
  virtual void addChild(Node* child, int z, std::string_view name);
  Node* getParent() const { return parent_; }
  // Children in draw order: by z, then by insertion.
  const std::vector<RefPtr<Node>>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  // Virtual so that a node which keeps its children in an inner node (a scroll view) can look there.
  virtual Node* getChildByTag(int tag) const;
  virtual Node* getChildByName(std::string_view name) const;
  template <class T>
  T* getChildByName(std::string_view name) const {
    return dynamic_cast<T*>(getChildByName(name));
  }
  // Follows a path of names separated by "/", each a direct child of the one before.
  Node* findByPath(std::string_view path) const;
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(std::string_view name, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void reorderChild(Node* child, int z);
  // The scene this node is part of, or null.
  Scene* getScene() const;

  // --- Identity
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& getName() const { return name_; }
  void setName(std::string_view name) { name_ = name; }
  int getLocalZOrder() const { return z_order_; }
  void setLocalZOrder(int z);

  // --- Geometry
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
  void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  // In fractions of the content size.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return size_; }
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignore_anchor_; }
  virtual void setScale(float scale) { setScaleX(scale), setScaleY(scale); }
  void setScale(float sx, float sy) { setScaleX(sx), setScaleY(sy); }
  virtual void setScaleX(float sx);
  virtual void setScaleY(float sy);
  // The horizontal scale; use getScaleX and getScaleY when they differ.
  float getScale() const { return scale_x_; }
  float getScaleX() const { return scale_x_; }
  float getScaleY() const { return scale_y_; }
  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  // This node's space to its parent's.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  Vec2 convertToNodeSpace(const Vec2& world) const;
  Vec2 convertToWorldSpace(const Vec2& local) const;
  // The content rectangle in the parent's space.
  virtual Rect getBoundingBox() const;

  // --- Look
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  // True when this node and every ancestor are visible.
  bool isVisibleOnScreen() const;
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  void setCascadeOpacityEnabled(bool on) { cascade_opacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascade_opacity_; }
  virtual void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }
  void setCascadeColorEnabled(bool on) { cascade_color_ = on; }
  bool isCascadeColorEnabled() const { return cascade_color_; }

  // --- Lifecycle
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Drops schedules, actions and listeners, here and below.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- Schedules. Keys are per node; scheduling a key again only changes its timing.
  void scheduleUpdate();
  void unscheduleUpdate();
  // Called each step while `scheduleUpdate` is in force, with the step in seconds.
  virtual void update(float /*dt*/) {}
  // Calls `callback` with the time since its last call, every `interval` seconds (0: every step), `repeat` + 1 times
  // in all, the first after `delay`.
  void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
  }
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
  }
  void unschedule(const std::string& key);
  // Drops the timers and the per-step update.
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  // Stops this node's schedules and actions, not its children's.
  virtual void pause();
  virtual void resume();
  bool isPaused() const { return paused_; }

  // --- Actions
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- Drawing
  // Draws this node and its children: those below z 0 first, then this node, then the rest.
  virtual void visit(const DrawContext& parent);
  // Draws this node alone, in its own space.
  virtual void draw(const DrawContext& /*context*/) {}
  // Hands the additive parts that lie under this node's own art to `context.under_glows`, and draws nothing.
  virtual void drawGlowsUnder(const DrawContext& /*context*/) {}
  // With this set, the glows that this node's children of z `z` (and theirs) draw over their own art go out after all
  // those children's other drawing, before the next z, and the glows under their art go out before it: many glowing
  // objects of one z then batch as a few calls. Children of other z draw as usual.
  void setGlowsLastAt(int z) { glows_last_z_ = z; }
  void clearGlowsLast() { glows_last_z_.reset(); }
  std::optional<int> getGlowsLastZ() const { return glows_last_z_; }
  // Calls `visitor` for this node and each descendant in draw order (hidden ones included), front-most last.
  void walkInDrawOrder(const std::function<void(Node*)>& visitor);

  // How many nodes exist right now; for leak checks.
  static int LiveCount();

 protected:
  // The context that this node's own drawing and its children see.
  DrawContext ChildContext(const DrawContext& parent) const;
  // Whether `onEnterTransitionDidFinish` has run since the last `onEnter`.
  bool isTransitionFinished() const { return transition_finished_; }

 private:
  void insertChild(Node* child, int z);
  void VisitGlowsLast(int z, const DrawContext& own, const DrawContext& inherited);
  void sortChildren() const;
  void updatePauseState();

  Node* parent_ = nullptr;
  mutable std::vector<RefPtr<Node>> children_;
  mutable bool children_dirty_ = false;
  unsigned arrival_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  int z_order_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  bool ignore_anchor_ = false;
  float scale_x_ = 1;
  float scale_y_ = 1;
  float rotation_ = 0;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascade_opacity_ = false;
  bool cascade_color_ = false;
  std::optional<int> glows_last_z_;

  bool running_ = false;
  bool transition_finished_ = false;
  bool paused_ = false;
};

}  // namespace engine
