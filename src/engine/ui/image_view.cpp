/*
 * Draws a sprite frame over the whole widget; the widget takes each loaded picture's size until
 * setContentSize fixes another.
 */
#include "engine/ui/image_view.h"

namespace engine {

bool ImageView::init(std::string_view frame) { return init() && loadTexture(frame); }

bool ImageView::loadTexture(std::string_view frame) {
  const bool loaded = image_.load(frame);
  // Calls the base setter, since the override would set sized_.
  if (!sized_ && !image_.empty()) Widget::setContentSize(image_.size());
  return loaded;
}

void ImageView::setContentSize(const Size& size) {
  sized_ = true;
  Widget::setContentSize(size);
}

void ImageView::draw(const DrawContext& context) {
  const Size& size = getContentSize();
  image_.draw(context, {0, 0, size.width, size.height});
}

}  // namespace engine
