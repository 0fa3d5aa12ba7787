// Actions that change how a node looks over time: its opacity, its colour, and blinking.
#pragma once

#include <cstdint>

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

// Changes the opacity, 0 to 255, from what it is at the start.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity) { return Create<FadeTo>(duration, opacity); }
  bool init(float duration, uint8_t opacity);
  FadeTo* clone() const override { return create(duration_, end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t start_ = 255;
  uint8_t end_ = 255;
};

class FadeIn final : public FadeTo {
 public:
  static FadeIn* create(float duration) { return Create<FadeIn>(duration); }
  bool init(float duration) { return FadeTo::init(duration, 255); }
  FadeIn* clone() const override { return create(duration_); }
  FadeTo* reverse() const override;
};

class FadeOut final : public FadeTo {
 public:
  static FadeOut* create(float duration) { return Create<FadeOut>(duration); }
  bool init(float duration) { return FadeTo::init(duration, 0); }
  FadeOut* clone() const override { return create(duration_); }
  FadeTo* reverse() const override { return FadeIn::create(duration_); }
};

// Changes the colour to the given one.
class TintTo final : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return Create<TintTo>(duration, Color3B{r, g, b});
  }
  static TintTo* create(float duration, const Color3B& color) { return Create<TintTo>(duration, color); }
  bool init(float duration, const Color3B& color);
  TintTo* clone() const override { return create(duration_, end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B start_;
  Color3B end_;
};

// Adds to each channel of the colour; the result is clamped to 0..255.
class TintBy final : public ActionInterval {
 public:
  static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return Create<TintBy>(duration, dr, dg, db);
  }
  bool init(float duration, int16_t dr, int16_t dg, int16_t db);
  TintBy* clone() const override { return create(duration_, delta_[0], delta_[1], delta_[2]); }
  TintBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B start_;
  int16_t delta_[3] = {0, 0, 0};
};

// Hides and shows the node `blinks` times, each blink hidden for its first half; the node's own visibility comes back
// when it stops.
class Blink final : public ActionInterval {
 public:
  static Blink* create(float duration, int blinks) { return Create<Blink>(duration, blinks); }
  bool init(float duration, int blinks);
  Blink* clone() const override { return create(duration_, blinks_); }
  Blink* reverse() const override { return clone(); }
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  int blinks_ = 1;
  bool was_visible_ = true;
};

}  // namespace engine
