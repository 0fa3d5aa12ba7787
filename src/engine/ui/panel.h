// A rectangle that holds other widgets: with an optional background (a colour, or a picture), and optionally
// clipping its children to its box, so that what lies outside is neither drawn nor touched.
//
// A panel takes no touches unless they are turned on; then it swallows the touches on its box, which keeps them
// from what lies behind it.
#pragma once

#include <optional>
#include <string_view>

#include "engine/ui/frame_image.h"
#include "engine/ui/widget.h"

namespace engine {

class Panel : public Widget {
 public:
  static Panel* create() { return Create<Panel>(); }

  // A colour with its alpha; nullopt removes it.
  void setBackGroundColor(std::optional<Color4B> color) { background_color_ = color; }
  std::optional<Color4B> getBackGroundColor() const { return background_color_; }
  // A picture stretched (or nine-sliced) over the box; an empty name removes it. False when it is missing.
  bool setBackGroundImage(std::string_view frame);
  void setBackGroundImageCapInsets(const CapInsets& insets) { background_image_.setCapInsets(insets); }
  const FrameImage& getBackGroundImage() const { return background_image_; }

  void setClippingEnabled(bool clipping) { clipping_ = clipping; }
  bool isClippingEnabled() const { return clipping_; }
  bool isClippingChildren() const override { return clipping_; }

  void draw(const DrawContext& context) override;
  void visit(const DrawContext& parent) override;

 private:
  std::optional<Color4B> background_color_;
  FrameImage background_image_;
  bool clipping_ = false;
};

}  // namespace engine
