// A one-line text field: a tap gives it the focus, typed text (from the director's text input) goes into it, and the
// return key or a touch anywhere outside it ends the editing.
//
// The delegate hears the editing begin, each change of the text, and its end, which is reported both as the end and
// as a return, whether the return key or a touch elsewhere ended it; so a button pressed right after typing sees the
// text already reported. Leaving the scene drops the focus without a report. The delegate is not owned and must
// outlive the box or be cleared.
#pragma once

#include <string>
#include <string_view>

#include "engine/app/director.h"
#include "engine/ui/panel.h"

namespace engine {

class EditBox;
class Label;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
  virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
  virtual void editBoxEditingDidEnd(EditBox* /*box*/) {}
  virtual void editBoxReturn(EditBox* box) = 0;
};

class EditBox : public Panel, public TextInputReceiver {
 public:
  enum class InputMode { kAny, kSingleLine };
  enum class KeyboardReturnType { kDefault, kDone, kSend, kSearch, kGo };
  // Space between the box's left edge and the text, in points.
  static constexpr float kPadding = 12;

  // A box of `size` on a (usually nine-sliced) background picture.
  static EditBox* create(const Size& size, std::string_view background = {}) {
    return Create<EditBox>(size, background);
  }
  ~EditBox() override;
  using Panel::init;
  bool init(const Size& size, std::string_view background);

  void setText(std::string_view text);
  const std::string& getText() const { return text_; }
  void setPlaceHolder(std::string_view text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  // At most this many characters (not bytes); 0 is no limit. Longer text is cut.
  void setMaxLength(int length);
  int getMaxLength() const { return max_length_; }
  void setFontName(std::string_view font);
  void setFontSize(float size);
  void setFontColor(const Color3B& color);
  void setPlaceholderFontColor(const Color3B& color);
  // One line only in this game; kept for the callers that set it.
  void setInputMode(InputMode mode) { input_mode_ = mode; }
  void setReturnType(KeyboardReturnType type) { return_type_ = type; }
  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
  EditBoxDelegate* getDelegate() const { return delegate_; }

  // Takes the focus, as a tap does.
  void openKeyboard();
  // Ends the editing with its reports.
  void closeKeyboard();
  bool isFocused() const;

  void insertText(std::string_view text) override;
  void touchBeganAnywhere(Vec2 at) override;
  void setContentSize(const Size& size) override;
  void onExit() override;
  void draw(const DrawContext& context) override;

 protected:
  void onReleasedInside() override { openKeyboard(); }

 private:
  void refreshLabel();
  void dropFocus();

  std::string text_;
  std::string placeholder_;
  int max_length_ = 0;
  Label* label_ = nullptr;
  Color3B font_color_ = Color3B::kBlack;
  Color3B placeholder_color_{150, 150, 150};
  InputMode input_mode_ = InputMode::kSingleLine;
  KeyboardReturnType return_type_ = KeyboardReturnType::kDone;
  EditBoxDelegate* delegate_ = nullptr;
};

}  // namespace engine
