// monkey: random touches, drags and keys, drawn from the driver's seeded randomness, for a stretch of game time. It
// keeps away from quitting: a question that would end the game is answered "cancel", or left alone, never confirmed.
// It fails when the game ends or locks up (see lock_watch.h).
#include <fmt/format.h>

#include <cstdint>
#include <random>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "desktop/drive/lock_watch.h"
#include "desktop/drive/scene_query.h"
#include "engine/app/director.h"
#include "game/app/launch_settings.h"
#include "game/lobby/login_popup.h"
#include "game/lobby/quit_popup.h"
#include "game/ui/message_box_popup.h"

namespace desktop::drive {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kMaxDragMoves = 6;
constexpr int kMaxPauseSteps = 30;
// Added to the launch seed, so that the monkey's draws differ from the game's own.
constexpr uint64_t kMonkeySalt = 0x6d6f6e6b6579;

// What is up on screen that a careless touch could turn into the end of the game.
struct Danger {
  const engine::Node* quit_popup = nullptr;  // the quit question; its cancel is safe
  bool untouchable = false;                  // a box whose every button ends the game, or the sign-in popup
};

Danger FindDanger() {
  Danger danger;
  WalkVisible(ShownScene(), [&danger](engine::Node* node, int) {
    if (dynamic_cast<game::QuitPopup*>(node)) danger.quit_popup = node;
    if (const auto* box = dynamic_cast<game::MessageBoxPopup*>(node); box && box->GetType() == game::MSGBOX_QUIT)
      danger.untouchable = true;
    if (dynamic_cast<game::LoginPopup*>(node)) danger.untouchable = true;
  });
  return danger;
}

// The cancel button of the quit question, searched below it only.
const engine::Node* CancelOf(const engine::Node* popup) {
  const engine::Node* cancel = nullptr;
  WalkVisible(const_cast<engine::Node*>(popup), [&cancel](engine::Node* node, int) {
    if (node->getName() == "bt_02") cancel = node;
  });
  return cancel;
}

class Monkey final {
 public:
  Monkey(Driver& driver, uint64_t seed) : driver_(driver), random_(seed) {}

  // False once the game has ended.
  bool Act() {
    const Danger danger = FindDanger();
    acting_ = !danger.untouchable;
    if (danger.quit_popup) {
      if (const auto* cancel = CancelOf(danger.quit_popup)) {
        const auto box = BoxOf(cancel);
        return Tap({box.getMidX(), box.getMidY()});
      }
      return driver_.Step();
    }
    if (danger.untouchable) return driver_.Step(1 + Below(kMaxPauseSteps));
    switch (Below(10)) {
      case 0: return Key(engine::KeyCode::kBack);
      case 1: return Key(engine::KeyCode::kSpace);
      case 2:
      case 3: return Drag();
      default: return Tap(Point()) && driver_.Step(Below(kMaxPauseSteps));
    }
  }

  // False while the last act left the screen alone on purpose.
  bool acting() const { return acting_; }

 private:
  int Below(int bound) { return static_cast<int>(random_() % static_cast<uint64_t>(bound)); }
  engine::Vec2 Point() { return {static_cast<float>(Below(kWidth)), static_cast<float>(Below(kHeight))}; }

  bool Tap(engine::Vec2 at) {
    driver_.Press(at);
    if (!driver_.Step()) return false;
    driver_.Release();
    return driver_.Step();
  }

  bool Drag() {
    driver_.Press(Point());
    if (!driver_.Step()) return false;
    for (int moves = 1 + Below(kMaxDragMoves); moves > 0; --moves) {
      driver_.Move(Point());
      if (!driver_.Step(1 + Below(3))) return false;
    }
    driver_.Release();
    return driver_.Step();
  }

  bool Key(engine::KeyCode key) {
    auto* director = engine::Director::getInstance();
    director->QueueKey(key, true);
    if (!driver_.Step()) return false;
    director->QueueKey(key, false);
    return driver_.Step();
  }

  Driver& driver_;
  bool acting_ = true;
  std::mt19937_64 random_;  // its sequence is fixed by the standard, unlike the distributions'
};

// monkey SECONDS: acts at random until that much game time has passed; fails when the game ends or locks up.
Failure MonkeyCommand(Driver& driver, const Args& args) {
  const auto seconds = args.Number(0);
  if (!seconds || *seconds <= 0) return fmt::format("\"{}\" is not a number of seconds", args[0].text);
  const uint64_t frames_at_start = engine::Director::getInstance()->frames();
  const auto end = frames_at_start + static_cast<uint64_t>(Driver::StepsFor(*seconds));
  if (driver.isTouching()) driver.Release();
  Monkey monkey(driver, game::GetLaunchSettings().seed.value_or(1) + kMonkeySalt);
  LockWatch watch;
  while (engine::Director::getInstance()->frames() < end) {
    if (!monkey.Act()) return "the game ended";
    if (auto lock = watch.Observe(engine::Director::getInstance()->frames(), monkey.acting())) return lock;
  }
  if (driver.isTouching()) driver.Release();
  driver.Step();
  if (driver.hasEnded()) return "the game ended";
  return std::nullopt;
}

}  // namespace

void AddMonkeyCommands(CommandTable& table) { table.Add({"monkey", "monkey SECONDS", 1, 1, MonkeyCommand}); }

}  // namespace desktop::drive
