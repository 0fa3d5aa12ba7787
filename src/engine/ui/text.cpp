/*
 * Keeps a widget and its child label the same size. A setter that can change the label's extent
 * changes the label first and then calls relayout(), which copies the resulting size to the
 * widget; the alignment setters skip that step. An init() must have succeeded before the label is
 * used, since the other methods do not check it.
 */
#include "engine/ui/text.h"

namespace engine {
namespace {

std::string& DefaultFont() {
  static std::string font;
  return font;
}

}  // namespace

void Text::setDefaultFontName(std::string_view font) { DefaultFont() = font; }

const std::string& Text::getDefaultFontName() { return DefaultFont(); }

bool Text::init() { return init("", DefaultFont(), 24); }

bool Text::init(std::string_view text, std::string_view font, float size) {
  label_ = Label::createWithTTF(text, font.empty() ? std::string_view(DefaultFont()) : font, size);
  if (!label_) return false;
  // The label is this widget's drawing: it follows the widget's colour and opacity.
  setCascadeColorEnabled(true);
  addChild(label_, 0);
  relayout();
  return true;
}

// The dimensions go in before the size is read, because the area can change it. A label that comes
// out 200 by 40 makes the widget 200 by 40 and is placed at (100, 20).
void Text::relayout() {
  label_->setDimensions(area_);
  const Size& size = label_->getContentSize();
  Widget::setContentSize(size);
  label_->setPosition(size.width / 2, size.height / 2);
}

void Text::setString(std::string_view text) {
  // Unchanged text returns early and costs no new layout.
  if (text == label_->getString()) return;
  label_->setString(text);
  relayout();
}

void Text::setFontName(std::string_view font) {
  label_->setFont(font, label_->getFontSize());
  relayout();
}

void Text::setFontSize(float size) {
  label_->setFont(label_->getFontFile(), size);
  relayout();
}

void Text::enableOutline(const Color4B& color, int width) {
  label_->enableOutline(color, width);
  relayout();
}

void Text::setTextAreaSize(const Size& size) {
  area_ = size;
  relayout();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
  label_->setAlignment(alignment, label_->getVerticalAlignment());
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
  label_->setAlignment(label_->getHorizontalAlignment(), alignment);
}

void Text::setWrapEnabled(bool wrap) {
  label_->setWrapEnabled(wrap);
  relayout();
}

void Text::setShrinkToFit(bool shrink) {
  label_->setShrinkToFit(shrink);
  relayout();
}

}  // namespace engine
