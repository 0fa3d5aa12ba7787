/*
 * Blends a node's opacity, colour or visibility from values captured when an action starts. The
 * init() methods store the goal, startWithTarget() reads the node's current look, and update(t)
 * computes each value afresh from that start, so rounding never builds up from step to step.
 * startWithTarget() must therefore run before update().
 */
#include "engine/action/look_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {
namespace {

// Rounds to the nearest whole number and clamps before the cast, which would otherwise wrap: from
// 200 with change 100 at t = 1 gives 300, stored as 255 and not 44.
uint8_t Channel(float from, float change, float t) {
  return static_cast<uint8_t>(std::clamp(std::lround(from + change * t), 0L, 255L));
}

}  // namespace

bool FadeTo::init(float duration, uint8_t opacity) {
  end_ = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(Channel(start_, static_cast<float>(end_) - start_, t));
}

FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

bool TintTo::init(float duration, const Color3B& color) {
  end_ = color;
  return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  auto channel = [t](uint8_t from, uint8_t to) { return Channel(from, static_cast<float>(to) - from, t); };
  target_->setColor({channel(start_.r, end_.r), channel(start_.g, end_.g), channel(start_.b, end_.b)});
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
  delta_[0] = dr, delta_[1] = dg, delta_[2] = db;
  return initWithDuration(duration);
}

TintBy* TintBy::reverse() const {
  return create(duration_, static_cast<int16_t>(-delta_[0]), static_cast<int16_t>(-delta_[1]),
                static_cast<int16_t>(-delta_[2]));
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintBy::update(float t) {
  if (!target_) return;
  // Each channel clamps on its own: one that starts at 200 with delta 100 reaches 255 at t = 0.55
  // and stays there while the others go on.
  target_->setColor(
      {Channel(start_.r, delta_[0], t), Channel(start_.g, delta_[1], t), Channel(start_.b, delta_[2], t)});
}

bool Blink::init(float duration, int blinks) {
  // At least one blink, so zero or a negative count acts as 1.
  blinks_ = std::max(1, blinks);
  return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  was_visible_ = target->isVisible();
}

void Blink::update(float t) {
  if (!target_ || isDone()) return;
  // The fraction of the current blink that has passed. With 2 blinks, t = 0.3 gives 0.6, so the
  // node shows; t = 0.5 gives 0, so the second blink begins hidden.
  const float phase = std::fmod(t * static_cast<float>(blinks_), 1.0f);
  target_->setVisible(phase >= 0.5f);
}

void Blink::stop() {
  // Also covers a blink stopped in its hidden half, which would otherwise leave the node
  // invisible.
  if (target_) target_->setVisible(was_visible_);
  ActionInterval::stop();
}

}  // namespace engine
