// A pressable button: a normal, a pressed and a disabled picture (each plain or nine-sliced) and an optional title.
//
// A button takes touches from its creation. While pressed it shows its pressed picture, or, without one, shrinks a
// little and darkens; a disabled button shows its disabled picture when it has one. Its size is the normal picture's
// until `setContentSize` or nine-slicing gives it another; the pictures stretch to it.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/label.h"
#include "engine/ui/frame_image.h"
#include "engine/ui/widget.h"

namespace engine {

class Button : public Widget {
 public:
  static Button* create() { return Create<Button>(); }
  static Button* create(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {}) {
    return Create<Button>(normal, pressed, disabled);
  }

  bool init() override;
  bool init(std::string_view normal, std::string_view pressed, std::string_view disabled);

  // Empty names leave a picture out. False when a named picture is missing (reported).
  bool loadTextures(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});
  bool loadTextureNormal(std::string_view name);
  bool loadTexturePressed(std::string_view name);
  bool loadTextureDisabled(std::string_view name);
  void setCapInsets(const CapInsets& insets);
  const CapInsets& getCapInsets() const { return normal_.capInsets(); }
  // The picture drawn in the current state.
  const FrameImage& currentImage() const;

  // The title: a label centred on the button, made on first use in the default font.
  void setTitleText(std::string_view text);
  std::string getTitleText() const;
  void setTitleFontName(std::string_view font);
  void setTitleFontSize(float size);
  void setTitleColor(const Color3B& color);
  void setTitleOutline(const Color4B& color, int width);
  // Null until the title is first set.
  Label* getTitleRenderer() const { return title_.get(); }

  void setContentSize(const Size& size) override;
  void draw(const DrawContext& context) override;

 protected:
  Color3B stateTint() const override;
  float stateScale() const override;

 private:
  void fitToNormal();
  void placeTitle();
  Label& title();

  FrameImage normal_, pressed_, disabled_;
  bool sized_ = false;
  RefPtr<Label> title_;  // also a child, unless code removed it
};

// How much a pressed button without a pressed picture shrinks and darkens.
inline constexpr float kDefaultTitleSize = 24;
inline constexpr float kPressedScale = 0.94f;
inline constexpr Color3B kPressedTint{210, 210, 210};

}  // namespace engine
