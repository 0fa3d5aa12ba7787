/*
 * Reduces mouse, finger, text and key events to one touch, typed text and two keys, all queued
 * with the director. `touch_` records which device holds the touch: a press claims it only from
 * kNone, and moves and releases count only from the device that claimed it, so a move or an end is
 * not queued without its beginning. Key presses go to a focused text field first and to the game
 * when they do not edit it.
 */
#include "desktop/input_translator.h"

#include <SDL_events.h>

#include <optional>

#include "engine/app/director.h"
#include "engine/app/view.h"

namespace desktop {
namespace {

std::optional<engine::KeyCode> GameKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return engine::KeyCode::kBack;
    case SDLK_SPACE: return engine::KeyCode::kSpace;
    default: return std::nullopt;
  }
}

// What an editing key types into the focused text field, or null.
const char* EditingKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE: return "\b";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "\n";
    default: return nullptr;
  }
}

engine::Vec2 FingerPoint(const SDL_TouchFingerEvent& finger, const engine::View& view) {
  // Fingers come in fractions of the window.
  const auto& frame = view.getFrameSize();
  // In a frame of 800 by 600, a finger at (0.5, 0.25) becomes (400, 150) before the view converts
  // it.
  return view.FrameToDesign({finger.x * frame.width, finger.y * frame.height});
}

engine::Vec2 MousePoint(int x, int y, const engine::View& view) {
  return view.FrameToDesign({static_cast<float>(x), static_cast<float>(y)});
}

}  // namespace

bool InputTranslator::Handle(const SDL_Event& event, const engine::View& view) {
  auto* director = engine::Director::getInstance();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports fingers as a mouse; those arrive as finger events.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      // A left press while a finger holds the touch matches neither branch, and nor does its
      // release, so the finger's touch goes on undisturbed.
      if (event.type == SDL_MOUSEBUTTONDOWN && touch_ == Source::kNone) {
        touch_ = Source::kMouse;
        director->QueueTouchBegan(MousePoint(event.button.x, event.button.y, view));
      } else if (event.type == SDL_MOUSEBUTTONUP && touch_ == Source::kMouse) {
        touch_ = Source::kNone;
        director->QueueTouchEnded(MousePoint(event.button.x, event.button.y, view));
      }
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || touch_ != Source::kMouse) return false;
      director->QueueTouchMoved(MousePoint(event.motion.x, event.motion.y, view));
      return true;
    case SDL_FINGERDOWN:
      // Returns before `finger_` is set, so the first finger's moves and release still match.
      if (touch_ != Source::kNone) return true;
      touch_ = Source::kFinger;
      finger_ = event.tfinger.fingerId;
      director->QueueTouchBegan(FingerPoint(event.tfinger, view));
      return true;
    case SDL_FINGERMOTION:
      // Both tests are needed: `finger_` keeps its old value after a release, so the id alone does
      // not show that a touch is under way.
      if (touch_ != Source::kFinger || event.tfinger.fingerId != finger_) return true;
      director->QueueTouchMoved(FingerPoint(event.tfinger, view));
      return true;
    case SDL_FINGERUP:
      if (touch_ != Source::kFinger || event.tfinger.fingerId != finger_) return true;
      touch_ = Source::kNone;
      director->QueueTouchEnded(FingerPoint(event.tfinger, view));
      return true;
    case SDL_TEXTINPUT:
      if (!director->getTextInputReceiver()) return false;
      director->QueueTextInput(event.text.text);
      return true;
    case SDL_KEYDOWN:
      // While a text field has the focus, these keys edit it; a held backspace repeats.
      if (director->getTextInputReceiver()) {
        if (const char* edit = EditingKey(event.key.keysym.sym)) {
          director->QueueTextInput(edit);
          return true;
        }
      }
      // A focused field does not hold back the other keys: Escape is no editing key, so it still
      // reaches the game as kBack.
      [[fallthrough]];
    case SDL_KEYUP: {
      const auto key = GameKey(event.key.keysym.sym);
      if (!key) return false;
      // Repeats count as handled but are not queued, so a held Space gives one press and, later,
      // one release.
      if (event.key.repeat == 0) director->QueueKey(*key, event.type == SDL_KEYDOWN);
      return true;
    }
    default: return false;
  }
}

}  // namespace desktop
