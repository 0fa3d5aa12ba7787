/*
 * Bends the fraction a wrapper receives before passing it to the inner action, and holds the
 * curves that do the bending. The wrapper's clock is the one that runs: the inner action is
 * started and stopped with it, but gets update() calls and no step() from it. Mirrored and Halves
 * build further curves out of a single one.
 */
#include "engine/action/ease_actions.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Mirrored(float (*in)(float), float t) { return 1 - in(1 - t); }
// For t * t at 0.75 this is 1 - 0.5 * 0.5 / 2 = 0.875. Both branches tend to 0.5 at the middle if
// in(1) is 1, so the halves join without a jump.
float Halves(float (*in)(float), float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

// Four bounces that settle on 1, as a ball dropped onto a floor: parabolas that meet at 1 and shrink each time.
float Bounces(float t) {
  constexpr float kBend = 7.5625f;
  constexpr float kSpan = 2.75f;
  struct Arc {
    float end, middle, floor;
  };
  // Each arc is lowest at `middle`, where its height is `floor`. The bend is 2.75 squared, so the
  // second arc, 0.5 / 2.75 away from its middle, has risen by 0.25 from 0.75 back to 1.
  static constexpr Arc kArcs[] = {{1 / kSpan, 0, 0},
                                  {2 / kSpan, 1.5f / kSpan, 0.75f},
                                  {2.5f / kSpan, 2.25f / kSpan, 0.9375f},
                                  {1, 2.625f / kSpan, 0.984375f}};
  for (const Arc& arc : kArcs) {
    // The last arc takes whatever the others left, t = 1 included.
    if (t < arc.end || arc.end == 1) return kBend * (t - arc.middle) * (t - arc.middle) + arc.floor;
  }
  return 1;
}

}  // namespace

bool EaseAction::init(ActionInterval* action) {
  if (!action) return false;
  inner_ = action;
  return initWithDuration(action->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseAction::stop() {
  // Before the base call, which clears the target tested here.
  if (target_) inner_->stop();
  ActionInterval::stop();
}

void EaseAction::update(float t) { inner_->update(ease(t)); }

namespace curves {

float In(float t, float rate) { return std::pow(t, rate); }
float Out(float t, float rate) { return std::pow(t, 1 / rate); }
float InOut(float t, float rate) {
  t *= 2;
  return t < 1 ? 0.5f * std::pow(t, rate) : 1 - 0.5f * std::pow(2 - t, rate);
}

float SineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float QuadraticIn(float t) { return t * t; }
float CubicIn(float t) { return t * t * t; }
// Without the test the curve would start at 2 to the power -10, about 0.001, instead of 0.
float ExponentialIn(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
// Draws back by a tenth before it goes.
float BackIn(float t) {
  constexpr float kPull = 1.70158f;
  return t * t * ((kPull + 1) * t - kPull);
}
// Swings with a period of 0.3 of the whole, widening towards the end.
float ElasticIn(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  constexpr float kPeriod = 0.3f;
  // The shift by a quarter period makes the sine -1 at t = 1, so the swing arrives at 1 on a peak.
  return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - kPeriod / 4) * 2 * kPi / kPeriod);
}
// Bounces is already the Out form, so here In is the mirrored one, the other way round from the
// curves below.
float BounceOut(float t) { return Bounces(t); }
float BounceIn(float t) { return Mirrored(Bounces, t); }

float SineOut(float t) { return Mirrored(SineIn, t); }
float SineInOut(float t) { return Halves(SineIn, t); }
float QuadraticOut(float t) { return Mirrored(QuadraticIn, t); }
float QuadraticInOut(float t) { return Halves(QuadraticIn, t); }
float CubicOut(float t) { return Mirrored(CubicIn, t); }
float CubicInOut(float t) { return Halves(CubicIn, t); }
float ExponentialOut(float t) { return Mirrored(ExponentialIn, t); }
float ExponentialInOut(float t) { return Halves(ExponentialIn, t); }
float BackOut(float t) { return Mirrored(BackIn, t); }
float BackInOut(float t) { return Halves(BackIn, t); }
float ElasticOut(float t) { return Mirrored(ElasticIn, t); }
float ElasticInOut(float t) { return Halves(ElasticIn, t); }
float BounceInOut(float t) { return Halves(BounceIn, t); }

}  // namespace curves
}  // namespace engine
