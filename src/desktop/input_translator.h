// Turns the window's mouse, finger and key events into the game's one touch and its keys.
//
// The left mouse button or a finger is the touch, whichever came first; a second finger is ignored. Escape is the back
// key and Space is the space key, without auto-repeat. Positions become design space through the view. While a text
// field has the focus, typed text goes to it, and Backspace and Return edit it.
#pragma once

#include <cstdint>

union SDL_Event;

namespace engine {
class View;
}

namespace desktop {

class InputTranslator final {
 public:
  // Queues what `event` means to the game with the director; true when it was input.
  bool Handle(const SDL_Event& event, const engine::View& view);

 private:
  enum class Source { kNone, kMouse, kFinger };
  Source touch_ = Source::kNone;
  int64_t finger_ = 0;  // the SDL finger that is the touch
};

}  // namespace desktop
