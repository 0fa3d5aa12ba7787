/*
 * Keeps a selected flag that a release inside flips, and draws the box with the check mark over it
 * from that flag and the enabled state. The box picture gives the size until setContentSize is
 * called.
 */
#include "engine/ui/check_box.h"

namespace engine {

bool CheckBox::init() {
  setTouchEnabled(true);
  return true;
}

bool CheckBox::init(const CheckBoxFrames& frames) { return init() && loadTextures(frames); }

bool CheckBox::loadTextures(const CheckBoxFrames& frames) {
  bool loaded = box_.load(frames.box);
  // The load stands left of && so that it runs even after an earlier one failed.
  loaded = box_selected_.load(frames.box_selected) && loaded;
  loaded = check_.load(frames.check) && loaded;
  loaded = box_disabled_.load(frames.box_disabled) && loaded;
  loaded = check_disabled_.load(frames.check_disabled) && loaded;
  // The base class's setter leaves sized_ unset, so a later box picture can still change the size.
  if (!sized_ && !box_.empty()) Widget::setContentSize(box_.size());
  return loaded;
}

void CheckBox::setContentSize(const Size& size) {
  sized_ = true;
  Widget::setContentSize(size);
}

void CheckBox::onReleasedInside() {
  selected_ = !selected_;
  if (!selection_listener_) return;
  // The listener may release the last other reference to this box.
  RefPtr<CheckBox> keep(this);
  // A copy is called because the listener may replace or remove itself while it runs.
  SelectionListener listener = selection_listener_;
  listener(this, selected_ ? CheckBoxEventType::kSelected : CheckBoxEventType::kUnselected);
}

void CheckBox::draw(const DrawContext& context) {
  const Size& size = getContentSize();
  const Rect rect{0, 0, size.width, size.height};
  const bool disabled = !isEnabled();
  const FrameImage* box = &box_;
  if (selected_ && !box_selected_.empty()) box = &box_selected_;
  // Tested last, so the disabled picture wins over the selected one.
  if (disabled && !box_disabled_.empty()) box = &box_disabled_;
  box->draw(context, rect);
  if (!selected_) return;
  (disabled && !check_disabled_.empty() ? check_disabled_ : check_).draw(context, rect);
}

}  // namespace engine
