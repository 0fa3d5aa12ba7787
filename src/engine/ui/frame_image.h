// The picture of a widget: a sprite frame drawn into a rectangle, stretched or nine-sliced, and for bars cut to a
// fraction of its width.
//
// Nine-slice drawing keeps the corners at their size, stretches the edges along one axis and the middle along both.
// When the rectangle is smaller than the corners, the corners shrink in proportion.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite_frame.h"

namespace engine {

// Widths of the fixed borders of a nine-slice picture, in its pixels. All zero means a plain stretched picture.
struct CapInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  constexpr bool operator==(const CapInsets&) const = default;
};

class FrameImage final {
 public:
  // Loads a sprite frame by name; an empty name clears. False (reported by the frame cache) when there is none.
  bool load(std::string_view name);
  void set(std::shared_ptr<const SpriteFrame> frame, std::string_view name = {});
  void clear() { set(nullptr); }
  bool empty() const { return frame_ == nullptr; }
  const std::string& name() const { return name_; }
  // The full picture's size, or zero without one.
  Size size() const { return frame_ ? frame_->original_size : Size{}; }
  void setCapInsets(const CapInsets& insets) { insets_ = insets; }
  const CapInsets& capInsets() const { return insets_; }

  // Draws into `rect` of the node's space. With `fraction` below 1, only that share of the width is drawn: the left
  // part, or the right part when `from_right`.
  void draw(const DrawContext& context, const Rect& rect, float fraction = 1, bool from_right = false) const;

 private:
  std::shared_ptr<const SpriteFrame> frame_;
  std::string name_;
  CapInsets insets_;
};

}  // namespace engine
