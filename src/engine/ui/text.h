// A text widget: a label inside a box. Without a text area the widget is as big as its text; with one, the text
// wraps and aligns inside the area and may shrink to fit it.
//
// Texts take no touches unless they are turned on. The font is the default one (the theme's) until set.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/label.h"
#include "engine/ui/widget.h"

namespace engine {

class Text : public Widget {
 public:
  static Text* create() { return Create<Text>(); }
  static Text* create(std::string_view text, std::string_view font, float size) {
    return Create<Text>(text, font, size);
  }
  // The font of texts, buttons' titles and edit boxes that name none.
  static void setDefaultFontName(std::string_view font);
  static const std::string& getDefaultFontName();

  bool init() override;
  bool init(std::string_view text, std::string_view font, float size);

  void setString(std::string_view text);
  const std::string& getString() const { return label_->getString(); }
  void setFontName(std::string_view font);
  const std::string& getFontName() const { return label_->getFontFile(); }
  void setFontSize(float size);
  float getFontSize() const { return label_->getFontSize(); }
  void setTextColor(const Color4B& color) { label_->setTextColor(color); }
  const Color4B& getTextColor() const { return label_->getTextColor(); }
  // An outline `width` points thick; 0 removes it.
  void enableOutline(const Color4B& color, int width);
  void disableEffect() { enableOutline({}, 0); }
  // A zero size lets the widget follow its text.
  void setTextAreaSize(const Size& size);
  const Size& getTextAreaSize() const { return area_; }
  void setTextHorizontalAlignment(TextHAlignment alignment);
  void setTextVerticalAlignment(TextVAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
  TextVAlignment getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }
  void setWrapEnabled(bool wrap);
  void setShrinkToFit(bool shrink);
  Label* getVirtualRenderer() const { return label_; }

 private:
  void relayout();

  Label* label_ = nullptr;
  Size area_;
};

}  // namespace engine
