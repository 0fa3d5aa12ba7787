// The system's one-button notice: a text over a dimmed screen and an "Ok" button whose effect the box's type decides:
// close the box, end the application, or start again from the loading scene.
#pragma once

#include "game/ui/base_popup_layer.h"

namespace game {

enum MsgBoxType { MSGBOX_CLOSE = 0, MSGBOX_QUIT = 1, MSGBOX_RELOAD = 2 };

class MessageBoxPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_01.csb";

  static MessageBoxPopup* create(const char* text, const int& type) {
    return engine::Create<MessageBoxPopup>(text, type);
  }
  using BasePopupLayer::init;
  bool init(const char* text, const int& type);

  int GetType() const { return type_; }
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

 private:
  enum Button { kOk = 0 };

  void Reload();

  int type_ = MSGBOX_CLOSE;
};

// Shows a message box of `type` with `text` on `parent`, over its own dim background, growing in.
void AddMsgBox(engine::Node* parent, const char* text, const int& type);
// The same with "title:text".
void AddMsgBox(engine::Node* parent, const char* title, const char* text, const int& type);

}  // namespace game
