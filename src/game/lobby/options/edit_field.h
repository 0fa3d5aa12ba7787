// The one-line text field of the account and code screens: a pale green sunken field that stretches to any width.
#pragma once

#include "engine/ui/edit_box.h"

namespace game {

inline constexpr const char* kGreenEditPicture = "prebuilt/green_edit.png";

// A single-line field of `size` with at most `max_length` characters (0: any), return key "done", reporting to
// `delegate`.
engine::EditBox* CreateGreenEditBox(const engine::Size& size, int max_length, engine::EditBoxDelegate* delegate);

}  // namespace game
