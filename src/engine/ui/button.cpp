/*
 * Draws one of three pictures chosen by the button's state, and keeps a centred title that is made
 * when a setter first needs it. Loading the normal picture also sizes the button, until a call to
 * setContentSize fixes the size; both paths centre the title again. The state is read afresh at
 * each draw, and stateTint and stateScale stand in for a pressed picture that is not there.
 */
#include "engine/ui/button.h"

#include "engine/text/label.h"
#include "engine/ui/text.h"

namespace engine {

bool Button::init() {
  setTouchEnabled(true);
  // The title and any caption children grey and fade with the button.
  setCascadeColorEnabled(true);
  return true;
}

bool Button::init(std::string_view normal, std::string_view pressed, std::string_view disabled) {
  return init() && loadTextures(normal, pressed, disabled);
}

bool Button::loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled) {
  // All three loads run before the results are combined, so one missing picture does not keep the
  // others from loading.
  const bool a = loadTextureNormal(normal), b = loadTexturePressed(pressed), c = loadTextureDisabled(disabled);
  return a && b && c;
}

bool Button::loadTextureNormal(std::string_view name) {
  const bool loaded = normal_.load(name);
  fitToNormal();
  return loaded;
}

bool Button::loadTexturePressed(std::string_view name) { return pressed_.load(name); }

bool Button::loadTextureDisabled(std::string_view name) { return disabled_.load(name); }

void Button::setCapInsets(const CapInsets& insets) {
  normal_.setCapInsets(insets);
  pressed_.setCapInsets(insets);
  disabled_.setCapInsets(insets);
}

void Button::fitToNormal() {
  if (sized_ || normal_.empty()) return;
  // Calls the base class directly: the override here would set sized_, and later normal pictures
  // could no longer resize the button.
  Widget::setContentSize(normal_.size());
  placeTitle();
}

void Button::setContentSize(const Size& size) {
  sized_ = true;
  Widget::setContentSize(size);
  placeTitle();
}

void Button::placeTitle() {
  const Size& size = getContentSize();
  if (title_) title_->setPosition(size.width / 2, size.height / 2);
}

Label& Button::title() {
  if (!title_) {
    // Held by title_ as well as by the parent, so a title taken out of the children stays valid;
    // it is then reused without being added again.
    title_ = Label::createWithTTF("", Text::getDefaultFontName(), kDefaultTitleSize);
    placeTitle();
    addChild(title_, 0);
  }
  return *title_;
}

void Button::setTitleText(std::string_view text) { title().setString(text); }

// Reading the text does not create the label, while the setters do.
std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(std::string_view font) { title().setFont(font, title().getFontSize()); }

// setFont takes file and size together, so each of these two setters passes the label's current
// value for the other.
void Button::setTitleFontSize(float size) { title().setFont(title().getFontFile(), size); }

void Button::setTitleColor(const Color3B& color) { title().setTextColor({color.r, color.g, color.b, 255}); }

void Button::setTitleOutline(const Color4B& color, int width) { title().enableOutline(color, width); }

const FrameImage& Button::currentImage() const {
  // Disabled wins over pressed. Without a disabled picture the choice falls through to the tests
  // below.
  if (!isEnabled() && !disabled_.empty()) return disabled_;
  if (isHighlighted() && !pressed_.empty()) return pressed_;
  return normal_;
}

Color3B Button::stateTint() const {
  Color3B tint = Widget::stateTint();
  if (isHighlighted() && pressed_.empty()) {
    // Multiplies each channel as a fraction of 255: a tint of 128 with a pressed tint of 210 gives
    // 128 * 210 / 255 = 105.
    tint = {static_cast<uint8_t>(tint.r * kPressedTint.r / 255), static_cast<uint8_t>(tint.g * kPressedTint.g / 255),
            static_cast<uint8_t>(tint.b * kPressedTint.b / 255)};
  }
  return tint;
}

// Uses the same condition as the darkening in stateTint, so the two effects come and go together.
float Button::stateScale() const { return isHighlighted() && pressed_.empty() ? kPressedScale : 1; }

void Button::draw(const DrawContext& context) {
  const Size& size = getContentSize();
  currentImage().draw(context, {0, 0, size.width, size.height});
}

}  // namespace engine
