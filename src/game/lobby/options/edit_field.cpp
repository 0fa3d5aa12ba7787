#include "game/lobby/options/edit_field.h"

namespace game {
namespace {

// The picture's corners, in pixels, which keep their size when the field stretches.
constexpr engine::CapInsets kCorners{20, 18, 20, 18};

}  // namespace

engine::EditBox* CreateGreenEditBox(const engine::Size& size, int max_length, engine::EditBoxDelegate* delegate) {
  auto* box = engine::EditBox::create(size, kGreenEditPicture);
  box->setBackGroundImageCapInsets(kCorners);
  box->setInputMode(engine::EditBox::InputMode::kSingleLine);
  box->setReturnType(engine::EditBox::KeyboardReturnType::kDone);
  box->setMaxLength(max_length);
  box->setDelegate(delegate);
  return box;
}

}  // namespace game
