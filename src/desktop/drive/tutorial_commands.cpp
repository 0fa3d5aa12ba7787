// The guide's commands: what the tutorial overlay shows, and a tap where its hint points.
#include <fmt/format.h>
#include <fmt/ostream.h>

#include <string>
#include <vector>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "desktop/drive/json_line.h"
#include "desktop/drive/scene_query.h"
#include "game/model/goods.h"
#include "game/model/user_manager.h"
#include "game/model/user_records.h"
#include "game/tutorial/tutorial_layer.h"
#include "game/tutorial/tutorial_steps.h"

namespace desktop::drive {
namespace {

constexpr double kDefaultWait = 10;
// How long a held press of a charge lesson lasts at most.
constexpr double kLongCharge = 1.5;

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

// Where the guide asks for a touch now: where its hint points, or anywhere on its speech while the full-screen
// button reads on; nothing while it waits or asks for nothing.
std::optional<engine::Vec2> AskedTouch() {
  const game::TutorialLayer* overlay = FindOverlay(ShownScene());
  if (!overlay || game::UserManager::GetInstance()->tuto_step_delay_ > 0 || overlay->GetTapDelay() > 0) return {};
  if (overlay->BlankEnabled() && overlay->GetShowType() == game::TUTO_SHOW_LEFT_TEXT) return engine::Vec2{640, 360};
  if (const int hint = overlay->PointingHint(); hint >= 0 && !overlay->BlankEnabled())
    return overlay->HintPosition(hint);
  return {};
}

// Gives the asked touch; a charge lesson's press is held until play takes the charge, or for a long charge.
void GiveTouch(Driver& driver, engine::Vec2 at) {
  const game::UserManager& user = *game::UserManager::GetInstance();
  driver.Press(at);
  driver.Step();
  if (game::IsHoldStep(user.GetTutoState(), user.tuto_step_)) {
    const int step = user.tuto_step_;
    for (int held = 0; held < Driver::StepsFor(kLongCharge) && user.tuto_step_ == step; ++held) driver.Step();
  }
  driver.Release();
  driver.Step();
}

// Waits until the guide asks for a touch, then gives it.
Failure Guide(Driver& driver, const Args& args) {
  const double seconds = args.size() > 0 ? args.Number(0).value_or(kDefaultWait) : kDefaultWait;
  const int steps = Driver::StepsFor(seconds);
  const game::UserManager& user = *game::UserManager::GetInstance();
  for (int i = 0; i < steps; ++i) {
    if (std::optional<engine::Vec2> at = AskedTouch()) {
      GiveTouch(driver, *at);
      return std::nullopt;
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

std::string Joined(const std::vector<int>& states) {
  std::string text;
  for (int state : states) text += (text.empty() ? "" : " ") + std::to_string(state);
  return text.empty() ? "none" : text;
}

// Passes when the tutorial states reported to the server so far are exactly these, in this order.
Failure TutorialReports(Driver& /*driver*/, const Args& args) {
  std::vector<int> expected;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::optional<double> state = args.Number(i);
    if (!state) return "usage: tutorial-reports STATE...";
    expected.push_back(static_cast<int>(*state));
  }
  const std::vector<int> reported = ReportedTutorialStates();
  if (reported == expected) return std::nullopt;
  return fmt::format("the game reported the tutorial states {}, not {}", Joined(reported), Joined(expected));
}

// Passes when the player owns item ID of the dragons, fairies or armours table.
Failure Owns(Driver& /*driver*/, const Args& args) {
  struct Kind {
    const char* name;
    int type;
  };
  constexpr Kind kKinds[] = {
      {"dragon", game::GOODS_HESPIN}, {"fairy", game::GOODS_PET}, {"armour", game::GOODS_WEAPON}};
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds)
    if (args[0].text == k.name) kind = &k;
  const std::optional<double> id = args.Number(1);
  if (!kind || !id) return "usage: owns dragon|fairy|armour ID";
  const game::UserManager& user = *game::UserManager::GetInstance();
  const int index = static_cast<int>(*id) - 1;
  if (user.GetEquipmentState(kind->type - game::GOODS_HESPIN, index) == game::EQUIP_STATE_OWNED) return std::nullopt;
  return fmt::format("the player does not own {} {}", kind->name, *id);
}

}  // namespace

void AddTutorialCommands(CommandTable& table) {
  table.Add({"tutorial", "tutorial", 0, 0, Tutorial});
  table.Add({"guide", "guide [SECONDS]", 0, 1, Guide});
  table.Add({"until-tutorial", "until-tutorial STATE [SECONDS]", 1, 2, UntilTutorial});
  table.Add({"tutorial-reports", "tutorial-reports STATE...", 0, 32, TutorialReports});
  table.Add({"owns", "owns dragon|fairy|armour ID", 2, 2, Owns});
}

}  // namespace desktop::drive
