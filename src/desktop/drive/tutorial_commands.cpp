// The guide's commands: what the tutorial overlay shows, and a tap where its hint points.
#include <fmt/format.h>
#include <fmt/ostream.h>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "desktop/drive/json_line.h"
#include "desktop/drive/scene_query.h"
#include "game/model/user_manager.h"
#include "game/tutorial/tutorial_layer.h"

namespace desktop::drive {
namespace {

constexpr double kDefaultWait = 10;

game::TutorialLayer* FindOverlay(engine::Node* node) {
  if (!node) return nullptr;
  if (auto* overlay = dynamic_cast<game::TutorialLayer*>(node)) return overlay;
  for (engine::Node* child : node->getChildren())
    if (game::TutorialLayer* found = FindOverlay(child)) return found;
  return nullptr;
}

Failure Tutorial(Driver& driver, const Args& /*args*/) {
  const game::UserManager& user = *game::UserManager::GetInstance();
  JsonLine line;
  line.Add("tutorial_state", user.GetTutoState());
  line.Add("tutorial_step", user.tuto_step_);
  if (const game::TutorialLayer* overlay = FindOverlay(ShownScene())) {
    line.Add("show", overlay->GetShowType());
    line.Add("blank", overlay->BlankEnabled());
    if (const int hint = overlay->PointingHint(); hint >= 0) {
      const engine::Vec2 at = overlay->HintPosition(hint);
      line.Add("pointer_x", static_cast<double>(at.x));
      line.Add("pointer_y", static_cast<double>(at.y));
    }
    line.Add("left", overlay->Line(0));
    line.Add("right", overlay->Line(1));
  }
  fmt::print(driver.out(), "{}\n", line.str());
  return std::nullopt;
}

// Waits until the overlay points somewhere and its step takes a touch, then taps there.
Failure TapPointer(Driver& driver, const Args& args) {
  const double seconds = args.size() > 0 ? args.Number(0).value_or(kDefaultWait) : kDefaultWait;
  const int steps = Driver::StepsFor(seconds);
  for (int i = 0; i < steps; ++i) {
    const game::TutorialLayer* overlay = FindOverlay(ShownScene());
    const int hint = overlay ? overlay->PointingHint() : -1;
    if (hint >= 0 && game::UserManager::GetInstance()->tuto_step_delay_ <= 0 && overlay->GetTapDelay() <= 0) {
      driver.Press(overlay->HintPosition(hint));
      driver.Step();
      driver.Release();
      driver.Step();
      return std::nullopt;
    }
    if (!driver.Step()) return "the game ended";
  }
  return fmt::format("the guide pointed nowhere within {} s", seconds);
}

// Waits until the guide asks for a touch, then gives it: where its hint points, or anywhere on its speech while the
// full-screen button reads on.
Failure Guide(Driver& driver, const Args& args) {
  const double seconds = args.size() > 0 ? args.Number(0).value_or(kDefaultWait) : kDefaultWait;
  const int steps = Driver::StepsFor(seconds);
  const game::UserManager& user = *game::UserManager::GetInstance();
  for (int i = 0; i < steps; ++i) {
    const game::TutorialLayer* overlay = FindOverlay(ShownScene());
    if (overlay && user.tuto_step_delay_ <= 0 && overlay->GetTapDelay() <= 0) {
      std::optional<engine::Vec2> at;
      if (overlay->BlankEnabled() && overlay->GetShowType() == game::TUTO_SHOW_LEFT_TEXT) {
        at = engine::Vec2{640, 360};
      } else if (const int hint = overlay->PointingHint(); hint >= 0 && !overlay->BlankEnabled()) {
        at = overlay->HintPosition(hint);
      }
      if (at) {
        driver.Press(*at);
        driver.Step();
        driver.Release();
        driver.Step();
        return std::nullopt;
      }
    }
    if (!driver.Step()) return "the game ended";
  }
  return fmt::format("the guide asked for nothing within {} s (state {}, step {})", seconds, user.GetTutoState(),
                     user.tuto_step_);
}

// Runs until the tutorial reaches state N.
Failure UntilTutorial(Driver& driver, const Args& args) {
  const std::optional<double> state = args.Number(0);
  if (!state) return "usage: until-tutorial STATE [SECONDS]";
  const double seconds = args.size() > 1 ? args.Number(1).value_or(kDefaultWait) : kDefaultWait;
  const int steps = Driver::StepsFor(seconds);
  for (int i = 0; i < steps; ++i) {
    if (game::UserManager::GetInstance()->GetTutoState() == static_cast<int>(*state)) return std::nullopt;
    if (!driver.Step()) return "the game ended";
  }
  return fmt::format("the tutorial stayed in state {} for {} s", game::UserManager::GetInstance()->GetTutoState(),
                     seconds);
}

}  // namespace

void AddTutorialCommands(CommandTable& table) {
  table.Add({"tutorial", "tutorial", 0, 0, Tutorial});
  table.Add({"tap-pointer", "tap-pointer [SECONDS]", 0, 1, TapPointer});
  table.Add({"guide", "guide [SECONDS]", 0, 1, Guide});
  table.Add({"until-tutorial", "until-tutorial STATE [SECONDS]", 1, 2, UntilTutorial});
}

}  // namespace desktop::drive
