/*
 * Feeds hand-made SDL events to the input translator and compares what the engine's listeners hear
 * with lists of short strings. The fixture hangs a touch listener and a keyboard listener on the
 * scene, and both write to one log that Feed empties and returns. The translator lives as long as
 * the fixture, so a finger left down in one Feed still counts in the next. Typed text takes
 * another path, to the receiver set on the director, and does not appear in the log.
 */
#include "desktop/input_translator.h"

#include <SDL_events.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/view.h"
#include "support/engine_fixture.h"

namespace {

using engine::KeyCode;

// Positions are in window pixels with y growing downwards. `which` names the mouse;
// SDL_TOUCH_MOUSEID there marks a mouse event that SDL made from a finger.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.x = x, event.button.y = y, event.button.button = button, event.button.which = which;
  return event;
}

// Carries no button state, so the event alone cannot say whether it is a drag: the translator has
// to remember the press.
SDL_Event MouseMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x, event.motion.y = y;
  return event;
}

// Unlike the mouse events, `x` and `y` are fractions of the window from 0 to 1, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id, event.tfinger.x = x, event.tfinger.y = y;
  return event;
}

// A `repeat` other than 0 marks the key-down events SDL sends while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key, event.key.repeat = repeat;
  return event;
}

// Records what the game hears, as "began 0,720" and "key 6 down".
class InputTranslatorTest : public test::EngineTest {
 protected:
  InputTranslatorTest() : view_(engine::View::create("test", {0, 0, 1280, 720}, 1)) {
    auto* touch = engine::EventListenerTouchOneByOne::create();
    // The comma lets one statement log the touch and then return true, as Hear returns nothing.
    touch->onTouchBegan = [this](engine::Touch* t, engine::Node*) { return Hear("began", t), true; };
    touch->onTouchMoved = [this](engine::Touch* t, engine::Node*) { Hear("moved", t); };
    touch->onTouchEnded = [this](engine::Touch* t, engine::Node*) { Hear("ended", t); };
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, engine::Node*) { heard_.push_back(fmt::format("key {} down", int(key))); };
    keys->onKeyReleased = [this](KeyCode key, engine::Node*) { heard_.push_back(fmt::format("key {} up", int(key))); };
    director().getEventDispatcher()->AddEventListenerWithSceneGraphPriority(touch, scene());
    director().getEventDispatcher()->AddEventListenerWithSceneGraphPriority(keys, scene());
  }

  // Taking the log with exchange leaves it empty, so each call returns only what its own events
  // caused.
  std::vector<std::string> Feed(const std::vector<SDL_Event>& events) {
    for (const auto& event : events) translator_.Handle(event, *view_);
    Steps(3);  // a release waits a step after its press
    return std::exchange(heard_, {});
  }

  std::unique_ptr<engine::View> view_;

 private:
  // Logs the location in design space, where y grows upwards: the window's top left corner is
  // 0,720.
  void Hear(const char* what, engine::Touch* touch) {
    const auto at = touch->getLocation();
    heard_.push_back(fmt::format("{} {},{}", what, at.x, at.y));
  }

  desktop::InputTranslator translator_;
  std::vector<std::string> heard_;
};

TEST_F(InputTranslatorTest, TheLeftButtonIsTheTouchInDesignSpace) {
  // Each window pixel is now two design units: 320,180 becomes x 320 * 2 = 640 and y (360 - 180) *
  // 2 = 360.
  view_->setFrameSize({640, 360});  // a window half the canvas
  EXPECT_EQ(
      Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), MouseMotion(320, 180), MouseButton(SDL_MOUSEBUTTONUP, 640, 360)}),
      (std::vector<std::string>{"began 0,720", "moved 640,360", "ended 1280,0"}));
  // Moves without a button, other buttons, and fingers seen as a mouse are not touches.
  EXPECT_EQ(Feed({MouseMotion(10, 10), MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
                  MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}),
            std::vector<std::string>{});
}

TEST_F(InputTranslatorTest, AStretchedWindowScalesEachAxisOnItsOwn) {
  // Twice the design width at the same height: x is halved and y is only flipped, so 2560,180
  // becomes 1280 and 720 - 180 = 540.
  view_->setFrameSize({2560, 720});
  EXPECT_EQ(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 2560, 180), MouseButton(SDL_MOUSEBUTTONUP, 1280, 720)}),
            (std::vector<std::string>{"began 1280,540", "ended 640,0"}));
}

// Finger 1 at 0.25,0.75 lands on 0.25 * 1280 = 320 and (1 - 0.75) * 720 = 180. Lifting finger 2
// must not end finger 1's touch. Finger 3 is heard afterwards, so lifting the first finger lets a
// new one take over, whatever its id.
TEST_F(InputTranslatorTest, OnlyTheFirstFingerTouches) {
  EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
                  Finger(SDL_FINGERMOTION, 2, 0.9f, 0.9f), Finger(SDL_FINGERUP, 2, 0.9f, 0.9f),
                  Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}),
            (std::vector<std::string>{"began 320,180", "moved 640,360", "ended 640,360"}));
  // While a finger is down the mouse does not touch.
  EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 3, 0, 0), MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100)}),
            std::vector<std::string>{"began 0,720"});
}

// Back is heard as 6 and space as 59. The two repeats of space are dropped, and the letter key is
// not heard at all.
TEST_F(InputTranslatorTest, EscapeIsBackAndSpaceDoesNotRepeat) {
  EXPECT_EQ(Feed({Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_SPACE),
                  Key(SDL_KEYDOWN, SDLK_SPACE, 1), Key(SDL_KEYDOWN, SDLK_SPACE, 1), Key(SDL_KEYUP, SDLK_SPACE),
                  Key(SDL_KEYDOWN, SDLK_a)}),
            (std::vector<std::string>{"key 6 down", "key 6 up", "key 59 down", "key 59 up"}));
}

// Hears typed text as the focused text field would.
class TypedText final : public engine::TextInputReceiver {
 public:
  // Appends without acting on control characters, so `typed` is the raw stream the field was sent,
  // not the edited result.
  void insertText(std::string_view text) override { typed += text; }
  void touchBeganAnywhere(engine::Vec2) override {}
  std::string typed;
};

SDL_Event Text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // SDL's text buffer has a fixed size; snprintf cuts longer text short and still ends it with a
  // zero.
  std::snprintf(event.text.text, sizeof(event.text.text), "%s", text);
  return event;
}

TEST_F(InputTranslatorTest, TypedTextAndEditingKeysGoToTheFocusedField) {
  TypedText field;
  const std::vector<SDL_Event> typing = {Text("h\xC3\xA9"), Key(SDL_KEYDOWN, SDLK_BACKSPACE),
                                         Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1), Text("y"), Key(SDL_KEYDOWN, SDLK_RETURN)};
  Feed(typing);  // nobody has the focus: nothing is typed
  director().setTextInputReceiver(&field);
  EXPECT_EQ(Feed(typing), std::vector<std::string>{});
  // The accented letter is two bytes of UTF-8 and arrives whole. Backspace comes as \b and return
  // as \n, and the repeated backspace counts too, unlike a repeated space.
  EXPECT_EQ(field.typed, "h\xC3\xA9\b\by\n");
  // Escape still goes back while typing.
  EXPECT_EQ(Feed({Key(SDL_KEYDOWN, SDLK_ESCAPE)}), std::vector<std::string>{"key 6 down"});
  // `field` is local to this test, so the director must let go of it before it is destroyed.
  director().setTextInputReceiver(nullptr);
}

}  // namespace
