// A gauge: a picture drawn to a share of its width, from the left or from the right.
//
// The percent is clamped to 0..100. The uncovered part of a plain picture is cut away, not squeezed, so the bar's ends
// keep their look; a nine-sliced picture is cut the same way.
#pragma once

#include <string_view>

#include "engine/ui/frame_image.h"
#include "engine/ui/widget.h"

namespace engine {

class LoadingBar : public Widget {
 public:
  enum class Direction { kLeft, kRight };

  static LoadingBar* create() { return Create<LoadingBar>(); }
  static LoadingBar* create(std::string_view frame, float percent = 0) { return Create<LoadingBar>(frame, percent); }

  using Widget::init;
  bool init(std::string_view frame, float percent);

  // False when the frame is missing (reported).
  bool loadTexture(std::string_view frame);
  void setCapInsets(const CapInsets& insets) { image_.setCapInsets(insets); }
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  // kLeft fills from the left edge, kRight from the right edge.
  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }

  void setContentSize(const Size& size) override;
  void draw(const DrawContext& context) override;

 private:
  FrameImage image_;
  float percent_ = 0;
  Direction direction_ = Direction::kLeft;
  bool sized_ = false;
};

}  // namespace engine
