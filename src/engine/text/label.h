// Text drawn with a TrueType font: UTF-8, several lines, alignment inside a box, wrapping, an outline, and shrinking
// to fit the box.
//
// A label without dimensions is as big as its text (outline included). With dimensions the content size is the
// dimensions (a zero side takes the text's), the text wraps at the width unless wrapping is off, and the block of
// lines aligns inside the box; text that does not fit overflows it, unless shrink-to-fit lowers the font size, a point
// at a time, to the largest that fits. Lines break at spaces; a word longer than a line, and Hangul and other CJK text,
// break between characters; closing punctuation stays with the character before it. An outline is drawn under the
// fill of every line. The text is laid out at once on every change, so the content size is always current, and
// rendered into one texture at the next draw. The label draws that texture like a sprite: anchor (centre by
// default), opacity and colour apply; the text colour is part of the texture.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

enum class TextHAlignment { kLeft, kCenter, kRight };
enum class TextVAlignment { kTop, kCenter, kBottom };

class Label : public Node {
 public:
  // `font` is a TrueType file of the package, `size` its size in points.
  static Label* createWithTTF(std::string_view text, std::string_view font, float size, const Size& dimensions = Size{},
                              TextHAlignment h = TextHAlignment::kLeft, TextVAlignment v = TextVAlignment::kTop);
  Label();
  ~Label() override;
  bool init() override { return true; }

  void setString(std::string_view text);
  const std::string& getString() const { return text_; }
  void setFont(std::string_view font, float size);
  const std::string& getFontFile() const { return font_; }
  float getFontSize() const { return font_size_; }
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return dimensions_; }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  TextHAlignment getHorizontalAlignment() const { return h_align_; }
  TextVAlignment getVerticalAlignment() const { return v_align_; }
  void setWrapEnabled(bool wrap);
  void setShrinkToFit(bool shrink);
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return text_color_; }
  // An outline `width` points thick; 0 removes it.
  void enableOutline(const Color4B& color, int width);
  void disableEffect() { enableOutline({}, 0); }
  void setLineSpacing(float points);

  // The font size actually used, after shrinking.
  float getRenderedFontSize() const;
  // The size of the laid-out text, which may exceed the dimensions when shrinking is off.
  Size getTextSize() const;
  // Where the laid-out text lies in the label's own space: aligned in the content box, and past its edges where it
  // does not fit.
  Rect getTextBounds() const;
  // How many lines the text takes as laid out, and what each holds.
  int getLineCount() const;
  std::vector<std::string> getLines() const;

  Size getContentSizeForLayout() const { return getContentSize(); }
  void draw(const DrawContext& context) override;

 private:
  struct Laid;
  struct Rendered;
  // Lays the text out again, at once, so that the content size is always current; the texture waits for the draw.
  void Relayout();
  Laid LayOut(int size) const;
  bool Fits(const Laid& laid) const;
  // Where a block of text this big sits in the content box by the alignment, on whole points.
  Rect Place(const Size& block) const;
  void Render(Renderer& renderer);

  std::string text_;
  std::string font_;
  float font_size_ = 24;
  Size dimensions_;
  TextHAlignment h_align_ = TextHAlignment::kLeft;
  TextVAlignment v_align_ = TextVAlignment::kTop;
  bool wrap_ = true;
  bool shrink_ = false;
  Color4B text_color_{255, 255, 255, 255};
  Color4B outline_color_{0, 0, 0, 0};
  int outline_width_ = 0;
  float line_spacing_ = 0;

  std::unique_ptr<Laid> laid_;
  // The laid-out text as a texture, made on the first draw after a change.
  std::unique_ptr<Rendered> rendered_;
};

}  // namespace engine
