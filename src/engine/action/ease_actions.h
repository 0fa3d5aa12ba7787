// Easing: an action that runs another with its time bent by a curve, f(0) = 0 and f(1) = 1.
//
// EaseIn is t^rate and EaseOut is t^(1/rate), so a rate below 1 makes EaseIn start fast and EaseOut start slow;
// EaseInOut joins two halves of t^rate. The named curves (sine, quadratic, cubic, exponential, back, elastic,
// bounce) come as In, Out and InOut, where Out is In run backwards, out(t) = 1 - in(1 - t), and InOut is In for the
// first half and Out for the second. Back and elastic go a little beyond 0 or 1 on the way.
#pragma once

#include "engine/action/action.h"

namespace engine {

class EaseAction : public ActionInterval {
 public:
  bool init(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_.get(); }

 protected:
  virtual float ease(float t) const = 0;
  RefPtr<ActionInterval> inner_;
};

namespace curves {
float In(float t, float rate);
float Out(float t, float rate);
float InOut(float t, float rate);
float SineIn(float t);
float SineOut(float t);
float SineInOut(float t);
float QuadraticIn(float t);
float QuadraticOut(float t);
float QuadraticInOut(float t);
float CubicIn(float t);
float CubicOut(float t);
float CubicInOut(float t);
float ExponentialIn(float t);
float ExponentialOut(float t);
float ExponentialInOut(float t);
float BackIn(float t);
float BackOut(float t);
float BackInOut(float t);
float ElasticIn(float t);
float ElasticOut(float t);
float ElasticInOut(float t);
float BounceIn(float t);
float BounceOut(float t);
float BounceInOut(float t);
}  // namespace curves

// An easing whose curve takes a rate.
template <float (*Curve)(float, float)>
class RateEase final : public EaseAction {
 public:
  static RateEase* create(ActionInterval* action, float rate) { return Create<RateEase>(action, rate); }
  using EaseAction::init;
  bool init(ActionInterval* action, float rate) {
    rate_ = rate;
    return init(action);
  }
  RateEase* clone() const override { return create(inner_->clone(), rate_); }
  float getRate() const { return rate_; }

 protected:
  float ease(float t) const override { return Curve(t, rate_); }

 private:
  float rate_ = 1;
};

// An easing by a fixed curve.
template <float (*Curve)(float)>
class CurveEase final : public EaseAction {
 public:
  static CurveEase* create(ActionInterval* action) { return Create<CurveEase>(action); }
  CurveEase* clone() const override { return create(inner_->clone()); }

 protected:
  float ease(float t) const override { return Curve(t); }
};

using EaseIn = RateEase<&curves::In>;
using EaseOut = RateEase<&curves::Out>;
using EaseInOut = RateEase<&curves::InOut>;
using EaseSineIn = CurveEase<&curves::SineIn>;
using EaseSineOut = CurveEase<&curves::SineOut>;
using EaseSineInOut = CurveEase<&curves::SineInOut>;
using EaseQuadraticIn = CurveEase<&curves::QuadraticIn>;
using EaseQuadraticOut = CurveEase<&curves::QuadraticOut>;
using EaseQuadraticInOut = CurveEase<&curves::QuadraticInOut>;
using EaseCubicIn = CurveEase<&curves::CubicIn>;
using EaseCubicOut = CurveEase<&curves::CubicOut>;
using EaseCubicInOut = CurveEase<&curves::CubicInOut>;
using EaseExponentialIn = CurveEase<&curves::ExponentialIn>;
using EaseExponentialOut = CurveEase<&curves::ExponentialOut>;
using EaseExponentialInOut = CurveEase<&curves::ExponentialInOut>;
using EaseBackIn = CurveEase<&curves::BackIn>;
using EaseBackOut = CurveEase<&curves::BackOut>;
using EaseBackInOut = CurveEase<&curves::BackInOut>;
using EaseElasticIn = CurveEase<&curves::ElasticIn>;
using EaseElasticOut = CurveEase<&curves::ElasticOut>;
using EaseElasticInOut = CurveEase<&curves::ElasticInOut>;
using EaseBounceIn = CurveEase<&curves::BounceIn>;
using EaseBounceOut = CurveEase<&curves::BounceOut>;
using EaseBounceInOut = CurveEase<&curves::BounceInOut>;

}  // namespace engine
