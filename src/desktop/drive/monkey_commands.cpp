// monkey: random touches, drags and keys, drawn from the driver's seeded randomness, for a stretch of game time. It
// keeps away from quitting: a question that would end the game is answered "cancel", or left alone, never confirmed.
// It fails when the game ends or locks up (see lock_watch.h).
#include <fmt/format.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "desktop/drive/json_line.h"
#include "desktop/drive/lock_watch.h"
#include "desktop/drive/scene_query.h"
#include "engine/app/director.h"
#include "engine/ui/widget.h"
#include "game/app/launch_settings.h"
#include "game/lobby/login_popup.h"
#include "game/lobby/quit_popup.h"
#include "game/ui/base_layer.h"
#include "game/ui/message_box_popup.h"

namespace desktop::drive {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kMaxDragMoves = 6;
constexpr int kMaxPauseSteps = 30;
constexpr int kMaxHoldSteps = 120;  // two seconds, a full charge and more
// Added to the launch seed, so that the monkey's draws differ from the game's own.
constexpr uint64_t kMonkeySalt = 0x6d6f6e6b6579;

// What is up on screen: what a careless touch could turn into the end of the game, and what can be touched.
struct Survey {
  const engine::Node* quit_popup = nullptr;  // the quit question; its cancel is safe
  bool untouchable = false;                  // a box whose every button ends the game, or the sign-in popup
  std::vector<engine::Vec2> widgets;         // the middles of the enabled widgets that take touches, on the screen
  std::vector<engine::Vec2> above_quit;      // those of them drawn over the quit question (a box shown after it)
};

// Also notes the class of every screen and popup on show in `seen`.
Survey LookAround(std::set<std::string>& seen) {
  Survey survey;
  const engine::Rect screen{0, 0, kWidth, kHeight};
  int quit_depth = -1;  // while the walk is inside the quit question; -2 once past it
  WalkVisible(ShownScene(), [&survey, &seen, &screen, &quit_depth](engine::Node* node, int depth) {
    if (quit_depth >= 0 && depth <= quit_depth) quit_depth = -2;
    if (dynamic_cast<game::BaseLayer*>(node)) seen.insert(ClassOf(node));
    if (dynamic_cast<game::QuitPopup*>(node)) {
      survey.quit_popup = node;
      survey.above_quit.clear();
      quit_depth = depth;
    }
    if (const auto* box = dynamic_cast<game::MessageBoxPopup*>(node); box && box->GetType() == game::MSGBOX_QUIT)
      survey.untouchable = true;
    if (dynamic_cast<game::LoginPopup*>(node)) survey.untouchable = true;
    if (const auto* widget = dynamic_cast<engine::Widget*>(node);
        widget && widget->isTouchEnabled() && widget->isEnabled()) {
      const engine::Rect box = BoxOf(widget);
      if (const engine::Vec2 middle{box.getMidX(), box.getMidY()}; screen.containsPoint(middle)) {
        survey.widgets.push_back(middle);
        if (quit_depth == -2) survey.above_quit.push_back(middle);
      }
    }
  });
  return survey;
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
    const Survey survey = LookAround(seen_);
    acting_ = !survey.untouchable;
    if (survey.untouchable) return driver_.Step(1 + Below(kMaxPauseSteps));
    if (survey.quit_popup) {
      // A box over the question takes the touches first: it is answered first.
      if (!survey.above_quit.empty()) return Tap(Pick(survey.above_quit));
      if (const auto* cancel = CancelOf(survey.quit_popup)) {
        const auto box = BoxOf(cancel);
        return Tap({box.getMidX(), box.getMidY()});
      }
      return driver_.Step();
    }
    switch (Below(10)) {
      case 0: return Key(engine::KeyCode::kBack);
      case 1: return Key(engine::KeyCode::kSpace);
      case 2: return Drag();
      // The game's own gesture: hold to charge, release to jump.
      case 3: return Hold(Point());
      // Most of a screen takes no touch: aiming at what does reaches further in the same time.
      case 4:
      case 5:
      case 6:
        if (!survey.widgets.empty()) return Tap(Pick(survey.widgets)) && driver_.Step(Below(kMaxPauseSteps));
        [[fallthrough]];
      default: return Tap(Point()) && driver_.Step(Below(kMaxPauseSteps));
    }
  }

  // False while the last act left the screen alone on purpose.
  bool acting() const { return acting_; }
  // The classes of the screens and popups it has seen.
  const std::set<std::string>& seen() const { return seen_; }

 private:
  int Below(int bound) { return static_cast<int>(random_() % static_cast<uint64_t>(bound)); }
  engine::Vec2 Pick(const std::vector<engine::Vec2>& points) {
    return points[static_cast<size_t>(Below(static_cast<int>(points.size())))];
  }
  engine::Vec2 Point() { return {static_cast<float>(Below(kWidth)), static_cast<float>(Below(kHeight))}; }

  bool Tap(engine::Vec2 at) {
    driver_.Press(at);
    if (!driver_.Step()) return false;
    driver_.Release();
    return driver_.Step();
  }

  bool Hold(engine::Vec2 at) {
    driver_.Press(at);
    if (!driver_.Step(1 + Below(kMaxHoldSteps))) return false;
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
  std::set<std::string> seen_;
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
  std::string seen;
  for (const auto& name : monkey.seen()) seen += (seen.empty() ? "" : " ") + name;
  driver.out() << JsonLine().Add("screens", monkey.seen().size()).Add("seen", seen).str() << "\n";
  return std::nullopt;
}

}  // namespace

void AddMonkeyCommands(CommandTable& table) { table.Add({"monkey", "monkey SECONDS", 1, 1, MonkeyCommand}); }

}  // namespace desktop::drive
