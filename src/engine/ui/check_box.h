// A box that a tap selects and unselects: a box picture, a selected-box picture and a check mark drawn over the box
// while selected, each with a disabled variant.
//
// A release inside toggles the state before the touch listener hears kEnded, so a handler reads the new state; then
// the selection listener hears kSelected or kUnselected. `setSelected` changes the state silently.
#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/frame_image.h"
#include "engine/ui/widget.h"

namespace engine {

enum class CheckBoxEventType { kSelected, kUnselected };

struct CheckBoxFrames {
  std::string_view box;
  std::string_view box_selected;
  std::string_view check;
  std::string_view box_disabled;
  std::string_view check_disabled;
};

class CheckBox : public Widget {
 public:
  using SelectionListener = std::function<void(Ref* sender, CheckBoxEventType type)>;

  static CheckBox* create() { return Create<CheckBox>(); }
  static CheckBox* create(std::string_view box, std::string_view check) {
    return Create<CheckBox>(CheckBoxFrames{.box = box, .check = check});
  }
  static CheckBox* create(const CheckBoxFrames& frames) { return Create<CheckBox>(frames); }

  bool init() override;
  bool init(const CheckBoxFrames& frames);
  // Empty names leave a picture out. False when a named one is missing (reported).
  bool loadTextures(const CheckBoxFrames& frames);

  void setSelected(bool selected) { selected_ = selected; }
  bool isSelected() const { return selected_; }
  // Replaces the listener; an empty function removes it.
  void addEventListener(SelectionListener listener) { selection_listener_ = std::move(listener); }

  void setContentSize(const Size& size) override;
  void draw(const DrawContext& context) override;

 protected:
  void onReleasedInside() override;

 private:
  FrameImage box_, box_selected_, check_, box_disabled_, check_disabled_;
  SelectionListener selection_listener_;
  bool selected_ = false;
  bool sized_ = false;
};

}  // namespace engine
