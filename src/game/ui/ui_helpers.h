// The free helpers that bind code to loaded layout trees, play table effects, make icons and format numbers for
// display. They hold no state.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace game {

// The font of labels made in code.
inline constexpr const char* kUiFont = "res/GodoB.ttf";

// --- Layout trees. Names are direct children of `tree` (or "a/b" paths).
// Tags the widget `name` and binds `handler` to it; null, with nothing changed, when there is no such widget.
engine::Widget* AddButtonStudio(engine::Node* tree, const char* name, int tag, engine::Widget::TouchListener handler);
engine::CheckBox* AddCheckBoxStudio(engine::Node* tree, const char* name, int tag,
                                    engine::Widget::TouchListener handler);
// Sets the text child `name` and returns it; a missing child is a content fault and gives null.
engine::Text* AddTextStudio(engine::Node* tree, const char* name, const char* text);
// The same with `value` in digit groups ("1,234").
engine::Text* AddTextStudio(engine::Node* tree, const char* name, int value);
// The text child `name` as it stands.
engine::Text* AddTextStudio(engine::Node* tree, const char* name);
// A label of the UI font, left and top aligned, added to `parent` at `position`.
engine::Label* AddLabelTTF(engine::Node* parent, const char* text, const int& size, const engine::Vec2& position);

// --- Effects and icons.
// Plays row `id` of the skeletal-effect table on `parent`; `scale_x` -1 mirrors it. Null (logged) for an id outside
// the table.
engine::SkeletonAnimation* AddEffect(engine::Node* parent, const int& id, const float& x, const float& y, const int& z,
                                     const bool& loop, const int& scale_x, const int& tag);
// The icon of pet index `pet` (0 is the first); null when the frame is missing.
engine::Sprite* GetPetIcon(int pet);
// The profile picture `n`; -1 is the player's own, other negatives the first.
engine::Sprite* GetProfileIcon(int n);

// --- Numbers.
std::string itostr(int n);
// Digit groups of three with commas, the sign in front: -1234567 gives "-1,234,567".
std::string itostrcomma(int n);
// "mm:ss" below an hour, "h:mm:ss" from an hour on.
std::string MakeTimeString(int seconds);

}  // namespace game
