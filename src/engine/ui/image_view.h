// A picture widget: one sprite frame, plain or nine-sliced, stretched to the widget's size.
//
// Its size is the picture's until `setContentSize` gives it another. It takes no touches unless they are turned on.
#pragma once

#include <string_view>

#include "engine/ui/frame_image.h"
#include "engine/ui/widget.h"

namespace engine {

class ImageView : public Widget {
 public:
  static ImageView* create() { return Create<ImageView>(); }
  static ImageView* create(std::string_view frame) { return Create<ImageView>(frame); }

  using Widget::init;
  bool init(std::string_view frame);

  // False when the frame is missing (reported); the old picture is gone either way.
  bool loadTexture(std::string_view frame);
  const FrameImage& image() const { return image_; }
  void setCapInsets(const CapInsets& insets) { image_.setCapInsets(insets); }

  void setContentSize(const Size& size) override;
  void draw(const DrawContext& context) override;

 private:
  FrameImage image_;
  bool sized_ = false;
};

}  // namespace engine
