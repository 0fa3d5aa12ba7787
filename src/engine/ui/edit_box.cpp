/*
 * Edits one line of UTF-8 text, counting and deleting by whole characters rather than bytes. The
 * director's text input receiver is the single record of which box has the focus: openKeyboard
 * claims it, dropFocus gives it up silently, and closeKeyboard adds the reports to the delegate.
 * Typed text arrives through insertText, which reports changes, while setText changes the text
 * without a report. Changes to the text or its colours go through refreshLabel, which shows either
 * the text or the placeholder in one label.
 */
#include "engine/ui/edit_box.h"

#include "engine/render/quad.h"
#include "engine/text/label.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. In "é" (0xC3 0xA9) only the second byte
// matches, so the pair counts as one character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

size_t CountCharacters(std::string_view text) {
  size_t count = 0;
  for (char c : text) count += !IsContinuation(c);
  return count;
}

// The first `count` characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view text, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Cuts at the lead byte of the first character too many: "aéb" with a count of 2 stops at "b",
    // byte 3, and keeps the three bytes of "aé". The counter moves on lead bytes only.
    if (!IsContinuation(text[i]) && seen++ == count) return text.substr(0, i);
  }
  return text;
}

// The continuation bytes go first, then the lead byte; empty text is left as it is.
void DropLastCharacter(std::string& text) {
  while (!text.empty() && IsContinuation(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

constexpr float kDefaultFontSize = 24;
// The caret blinks with this period, in steps.
constexpr uint64_t kBlinkSteps = 60;
constexpr float kCaretWidth = 2;

}  // namespace

// The director must not keep a destroyed box as its receiver.
EditBox::~EditBox() { dropFocus(); }

bool EditBox::init(const Size& size, std::string_view background) {
  setTouchEnabled(true);
  setClippingEnabled(true);
  if (!background.empty() && !setBackGroundImage(background)) return false;
  label_ = Label::createWithTTF("", Text::getDefaultFontName(), kDefaultFontSize);
  label_->setAnchorPoint({0, 0.5f});
  addChild(label_, 0);
  // Comes after the label is made, since setContentSize is what places it.
  setContentSize(size);
  refreshLabel();
  return true;
}

void EditBox::setContentSize(const Size& size) {
  Panel::setContentSize(size);
  if (label_) label_->setPosition(kPadding, size.height / 2);
}

void EditBox::setText(std::string_view text) {
  text_ = max_length_ > 0 ? FirstCharacters(text, max_length_) : text;
  refreshLabel();
}

void EditBox::setPlaceHolder(std::string_view text) {
  placeholder_ = text;
  refreshLabel();
}

void EditBox::setMaxLength(int length) {
  max_length_ = std::max(0, length);
  // The copy keeps setText from assigning text_ from a view into itself.
  setText(std::string(text_));
}

// Needs the label, so init must have succeeded; the other setters that touch the label need it
// too.
void EditBox::setFontName(std::string_view font) { label_->setFont(font, label_->getFontSize()); }

void EditBox::setFontSize(float size) { label_->setFont(label_->getFontFile(), size); }

void EditBox::setFontColor(const Color3B& color) {
  font_color_ = color;
  refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
  placeholder_color_ = color;
  refreshLabel();
}

void EditBox::refreshLabel() {
  const bool placeholder = text_.empty();
  label_->setString(placeholder ? placeholder_ : text_);
  const Color3B color = placeholder ? placeholder_color_ : font_color_;
  label_->setTextColor({color.r, color.g, color.b, 255});
}

bool EditBox::isFocused() const { return Director::getInstance()->getTextInputReceiver() == this; }

void EditBox::openKeyboard() {
  if (isFocused()) return;
  auto* director = Director::getInstance();
  // Another box loses the focus the usual way, with its reports.
  if (auto* other = dynamic_cast<EditBox*>(director->getTextInputReceiver())) other->closeKeyboard();
  // Set after the other box has closed, so its end is reported before this one's beginning.
  director->setTextInputReceiver(this);
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
  if (!isFocused()) return;
  // The focus goes before the reports, so a delegate that calls closeKeyboard again returns at
  // once instead of reporting twice.
  dropFocus();
  // The delegate may release the box during a report.
  RefPtr<EditBox> keep(this);
  if (!delegate_) return;
  delegate_->editBoxEditingDidEnd(this);
  // Checked again because the first report may have cleared the delegate.
  if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::dropFocus() {
  if (isFocused()) Director::getInstance()->setTextInputReceiver(nullptr);
}

void EditBox::onExit() {
  dropFocus();
  Panel::onExit();
}

void EditBox::insertText(std::string_view text) {
  // Compared at the end so that one call gives at most one change report, and none when the text
  // ends up the same, as after "a\b".
  const std::string before = text_;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A line break ends the editing and drops what follows: "ab\ncd" adds "ab", reports the
    // change, then closes.
    if (c == '\n' || c == '\r') {
      if (text_ != before) refreshLabel();
      if (text_ != before && delegate_) delegate_->editBoxTextChanged(this, text_);
      return closeKeyboard();
    }
    if (c == '\b') {
      DropLastCharacter(text_);
      continue;
    }
    // One character: the lead byte and its continuation bytes.
    size_t end = i + 1;
    while (end < text.size() && IsContinuation(text[end])) ++end;
    // Control characters are skipped, and so are characters beyond the limit; the loop goes on, so
    // a later backspace or line break still counts.
    if (static_cast<unsigned char>(c) >= 0x20 && (max_length_ == 0 || CountCharacters(text_) < size_t(max_length_))) {
      text_.append(text.substr(i, end - i));
    }
    // The loop's own increment then lands on the next character's first byte.
    i = end - 1;
  }
  if (text_ == before) return;
  refreshLabel();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::touchBeganAnywhere(Vec2 at) {
  // A box that is not visible on screen loses the focus at any touch, even one within its bounds.
  if (!isVisibleOnScreen() || !hitTest(at)) closeKeyboard();
}

void EditBox::draw(const DrawContext& context) {
  Panel::draw(context);
  // The caret shows in the first 30 of every 60 frames: frame 75 (75 % 60 = 15) draws it, frame
  // 100 (40) does not.
  if (!isFocused() || Director::getInstance()->frames() % kBlinkSteps >= kBlinkSteps / 2) return;
  // With no text the label holds the placeholder, whose width must not push the caret along; it
  // then stands at 12 + 0 + 1 = 13.
  const float x = kPadding + (text_.empty() ? 0 : label_->getContentSize().width) + 1;
  const float height = label_->getFontSize() * 1.1f;
  const Rect caret{x, (getContentSize().height - height) / 2, kCaretWidth, height};
  // The font colour is scaled by the inherited colour, so the caret tints and fades with the box.
  const Color4B color{static_cast<uint8_t>(font_color_.r * context.color.r / 255),
                      static_cast<uint8_t>(font_color_.g * context.color.g / 255),
                      static_cast<uint8_t>(font_color_.b * context.color.b / 255), context.opacity};
  DrawRect(context.renderer, nullptr, caret, context.transform, color);
}

}  // namespace engine
