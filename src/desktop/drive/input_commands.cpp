// tap, press, move, release, key, type: the player's touches and keys, in design space (y up).
#include <fmt/format.h>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "desktop/drive/scene_query.h"
#include "engine/app/director.h"

namespace desktop::drive {
namespace {

// A point given as X Y.
std::optional<engine::Vec2> Point(const Args& args) {
  if (args.size() != 2) return std::nullopt;
  const auto x = args.Number(0), y = args.Number(1);
  if (!x || !y) return std::nullopt;
  return engine::Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

// A press, and its release on the next step.
Failure Tap(Driver& driver, const Args& args) {
  engine::Vec2 at;
  if (auto point = Point(args)) {
    at = *point;
  } else if (args.size() == 1 && !args[0].quoted) {
    const auto* node = FindVisible(args[0].text);
    if (!node) return fmt::format("no visible node {}", args[0].text);
    const auto box = BoxOf(node);
    at = {box.getMidX(), box.getMidY()};
  } else {
    return "usage: tap X Y | tap NAME[/NAME...]";
  }
  driver.Press(at);
  driver.Step();
  driver.Release();
  driver.Step();
  return std::nullopt;
}

Failure Press(Driver& driver, const Args& args) {
  const auto at = Point(args);
  if (!at) return "usage: press X Y";
  driver.Press(*at);
  driver.Step();
  return std::nullopt;
}

Failure Move(Driver& driver, const Args& args) {
  const auto at = Point(args);
  if (!at) return "usage: move X Y";
  if (!driver.isTouching()) return "no touch is down (press first)";
  driver.Move(*at);
  driver.Step();
  return std::nullopt;
}

Failure Release(Driver& driver, const Args& /*args*/) {
  if (!driver.isTouching()) return "no touch is down (press first)";
  driver.Release();
  driver.Step();
  return std::nullopt;
}

// A key goes down on one step and up on the next.
Failure Key(Driver& driver, const Args& args) {
  engine::KeyCode key;
  if (args[0].text == "back") {
    key = engine::KeyCode::kBack;
  } else if (args[0].text == "space") {
    key = engine::KeyCode::kSpace;
  } else {
    return fmt::format("unknown key \"{}\" (back or space)", args[0].text);
  }
  auto* director = engine::Director::getInstance();
  director->QueueKey(key, true);
  driver.Step();
  director->QueueKey(key, false);
  driver.Step();
  return std::nullopt;
}

// Types into the text field that has the focus (a tap on it gives it the focus).
Failure Type(Driver& driver, const Args& args) {
  auto* director = engine::Director::getInstance();
  if (!director->getTextInputReceiver()) return "no text field has the focus (tap one first)";
  director->QueueTextInput(args.Rest(0));
  driver.Step();
  return std::nullopt;
}

// Deletes characters before the cursor of the focused text field, as that many presses of the erase key.
Failure Erase(Driver& driver, const Args& args) {
  auto* director = engine::Director::getInstance();
  if (!director->getTextInputReceiver()) return "no text field has the focus (tap one first)";
  const auto count = args.Number(0);
  if (!count || *count < 1 || *count > 255) return "usage: erase COUNT (1 to 255)";
  for (int i = 0; i < static_cast<int>(*count); ++i) director->QueueTextInput("\b");
  driver.Step();
  return std::nullopt;
}

}  // namespace

void AddInputCommands(CommandTable& table) {
  table.Add({"tap", "tap X Y | tap NAME[/NAME...]", 1, 2, Tap});
  table.Add({"press", "press X Y", 2, 2, Press});
  table.Add({"move", "move X Y", 2, 2, Move});
  table.Add({"release", "release", 0, 0, Release});
  table.Add({"key", "key back|space", 1, 1, Key});
  table.Add({"type", "type TEXT", 1, 16, Type});
  table.Add({"erase", "erase COUNT", 1, 1, Erase});
}

}  // namespace desktop::drive
