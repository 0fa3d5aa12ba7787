// Actions that scale or turn a node over time. Both pivot on the node's anchor, as the node's own scale and rotation
// do.
#pragma once

#include "engine/action/action.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale) { return Create<ScaleTo>(duration, scale, scale); }
  static ScaleTo* create(float duration, float sx, float sy) { return Create<ScaleTo>(duration, sx, sy); }
  bool init(float duration, float sx, float sy);
  ScaleTo* clone() const override { return create(duration_, end_x_, end_y_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float start_x_ = 1, start_y_ = 1;
  float end_x_ = 1, end_y_ = 1;
};

// Multiplies the scale the node has when it starts.
class ScaleBy final : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float factor) { return Create<ScaleBy>(duration, factor, factor); }
  static ScaleBy* create(float duration, float fx, float fy) { return Create<ScaleBy>(duration, fx, fy); }
  bool init(float duration, float fx, float fy);
  ScaleBy* clone() const override { return create(duration_, factor_x_, factor_y_); }
  // Zero factors have no reverse.
  ScaleBy* reverse() const override;
  void startWithTarget(Node* target) override;

 private:
  float factor_x_ = 1, factor_y_ = 1;
};

// Turns the short way round to an angle in degrees, clockwise positive.
class RotateTo final : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees) { return Create<RotateTo>(duration, degrees); }
  bool init(float duration, float degrees);
  RotateTo* clone() const override { return create(duration_, end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float end_ = 0;
  float start_ = 0;
  float turn_ = 0;
};

// Turns by an angle in degrees, clockwise positive; a full turn and more is kept as given.
class RotateBy final : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees) { return Create<RotateBy>(duration, degrees); }
  bool init(float duration, float degrees);
  RotateBy* clone() const override { return create(duration_, turn_); }
  RotateBy* reverse() const override { return create(duration_, -turn_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float start_ = 0;
  float turn_ = 0;
};

}  // namespace engine
