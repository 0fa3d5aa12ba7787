/*
 * Turns a clamped percentage into the 0 to 1 share of the box that the picture covers; the box
 * takes a loaded picture's size until setContentSize is called.
 */
#include "engine/ui/loading_bar.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool LoadingBar::init(std::string_view frame, float percent) {
  setPercent(percent);
  return init() && loadTexture(frame);
}

bool LoadingBar::loadTexture(std::string_view frame) {
  const bool loaded = image_.load(frame);
  // Calls the base version, since the override would set sized_ and stop later pictures from
  // resizing the bar.
  if (!sized_ && !image_.empty()) Widget::setContentSize(image_.size());
  return loaded;
}

void LoadingBar::setPercent(float percent) {
  // A NaN from a division by zero reads as an empty bar.
  percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::setContentSize(const Size& size) {
  sized_ = true;
  Widget::setContentSize(size);
}

void LoadingBar::draw(const DrawContext& context) {
  const Size& size = getContentSize();
  image_.draw(context, {0, 0, size.width, size.height}, percent_ / 100, direction_ == Direction::kRight);
}

}  // namespace engine
