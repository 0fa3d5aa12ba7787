// Actions that move a node: straight, in hops and along a cubic curve, by an offset or to a place.
//
// Every move applies its change as a delta from where the node was at its previous step, so several moves on one node
// add up, and a position set in mid-move is kept (the rest of the move continues from there). A move "to" a place
// works out its offset when it starts and is then a move "by" that offset.
#pragma once

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

// The base of moves: `offsetAt(t)` is the offset from the start at fraction t.
class RelativeMove : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  virtual Vec2 offsetAt(float t) const = 0;

 private:
  Vec2 start_;
  Vec2 previous_;
};

class MoveBy : public RelativeMove {
 public:
  static MoveBy* create(float duration, const Vec2& delta) { return Create<MoveBy>(duration, delta); }
  bool init(float duration, const Vec2& delta);
  MoveBy* clone() const override { return create(duration_, delta_); }
  MoveBy* reverse() const override { return create(duration_, -delta_); }

 protected:
  Vec2 offsetAt(float t) const override { return delta_ * t; }
  Vec2 delta_;
};

class MoveTo final : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position) { return Create<MoveTo>(duration, position); }
  bool init(float duration, const Vec2& position);
  MoveTo* clone() const override { return create(duration_, end_); }
  MoveTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

 private:
  Vec2 end_;
};

// Hops `jumps` times while covering `delta`; each hop rises `height` above the straight line.
class JumpBy : public RelativeMove {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps) {
    return Create<JumpBy>(duration, delta, height, jumps);
  }
  bool init(float duration, const Vec2& delta, float height, int jumps);
  JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }
  JumpBy* reverse() const override { return create(duration_, -delta_, height_, jumps_); }

 protected:
  Vec2 offsetAt(float t) const override;
  Vec2 delta_;
  float height_ = 0;
  int jumps_ = 1;
};

class JumpTo final : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps) {
    return Create<JumpTo>(duration, position, height, jumps);
  }
  bool init(float duration, const Vec2& position, float height, int jumps);
  JumpTo* clone() const override { return create(duration_, end_, height_, jumps_); }
  JumpTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

 private:
  Vec2 end_;
};

// A cubic curve from the start through two control points to an end point.
struct BezierConfig {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

// The points are offsets from the start.
class BezierBy : public RelativeMove {
 public:
  static BezierBy* create(float duration, const BezierConfig& config) { return Create<BezierBy>(duration, config); }
  bool init(float duration, const BezierConfig& config);
  BezierBy* clone() const override { return create(duration_, config_); }
  // Runs the same curve backwards, ending where it started.
  BezierBy* reverse() const override;

 protected:
  Vec2 offsetAt(float t) const override;
  BezierConfig config_;
};

// The points are places in the parent.
class BezierTo final : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config) { return Create<BezierTo>(duration, config); }
  bool init(float duration, const BezierConfig& config);
  BezierTo* clone() const override { return create(duration_, absolute_); }
  BezierTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

 private:
  BezierConfig absolute_;
};

}  // namespace engine
