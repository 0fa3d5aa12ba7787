// stage: from the lobby through the stage map, the stage popup and the run preparation to the first frame of play,
// by touches, as a player would. The strip is dragged until the stage's button stands on screen, chapters are
// changed with the map's own arrows. endless: from the lobby through the endless menu and the run preparation into
// an endless run, the same way.
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "desktop/drive/scene_query.h"
#include "engine/app/director.h"
#include "game/app/launch_settings.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_main.h"
#include "game/lobby/menu_scene.h"
#include "game/model/game_manager.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/play/game_scene.h"
#include "game/stages/menu_stage_mode.h"

namespace desktop::drive {
namespace {

constexpr engine::Vec2 kLobbyMapButton{1150, 400};
constexpr engine::Vec2 kPopupStart{640, 180};
constexpr engine::Vec2 kLobbyEndlessButton{300, 500};
constexpr engine::Vec2 kEndlessStart{990, 80};
constexpr double kPoll = 0.1;
constexpr double kTimeout = 20;
constexpr float kSafeLeft = 160, kSafeRight = 1100;  // where a stage button can be tapped clear of the side buttons
constexpr float kDragY = 560;                        // above the road, below the top bar
constexpr int kMaxDrags = 40;

struct StageChoice {
  int chapter0 = 0;
  int stage0 = 0;
  bool night = false;
};

std::optional<StageChoice> ParseStage(const Args& args) {
  const std::string& word = args[0].text;
  const size_t dash = word.find('-');
  if (dash == std::string::npos) return std::nullopt;
  int chapter = 0, stage = 0;
  if (std::from_chars(word.data(), word.data() + dash, chapter).ec != std::errc() ||
      std::from_chars(word.data() + dash + 1, word.data() + word.size(), stage).ec != std::errc())
    return std::nullopt;
  if (chapter < 1 || chapter > game::MenuStageMode::kChapterPages || stage < 1 || stage > game::kStageSlots)
    return std::nullopt;
  if (args.size() == 2 && args[1].text != "night") return std::nullopt;
  return StageChoice{chapter - 1, stage - 1, args.size() == 2};
}

int MenuShown() { return game::UserManager::GetInstance()->menu_index_; }

game::MenuStageMode* Map() {
  auto& menus = game::UserManager::GetInstance()->menu_map_;
  auto found = menus.find(game::MENU_STAGE_MODE);
  return found == menus.end() ? nullptr : dynamic_cast<game::MenuStageMode*>(found->second.get());
}

void TapAt(Driver& driver, engine::Vec2 at) {
  driver.Press(at);
  driver.Step();
  driver.Release();
  driver.Step();
}

void Drag(Driver& driver, float dx) {
  constexpr int kMoves = 8;
  const float from = dx < 0 ? 1000.0f : 280.0f;
  driver.Press({from, kDragY});
  driver.Step();
  for (int i = 1; i <= kMoves; ++i) {
    driver.Move({from + dx * static_cast<float>(i) / kMoves, kDragY});
    driver.Step();
  }
  // Held still before it lets go, the strip stops where the finger left it instead of gliding on.
  driver.Step(Driver::StepsFor(0.2));
  driver.Release();
  driver.Step(Driver::StepsFor(0.8));
}

// Steps until `done` holds, polling; false after the timeout.
template <class Done>
bool WaitFor(Driver& driver, Done done, double seconds = kTimeout) {
  for (int i = 0; i < static_cast<int>(seconds / kPoll); ++i) {
    if (done()) return true;
    if (!driver.Step(Driver::StepsFor(kPoll))) return false;
  }
  return done();
}

bool MapSettled() {
  game::MenuStageMode* map = Map();
  return map && map->EffectQueue().empty() && map->HeadMoveLock() <= 0 &&
         game::UserManager::GetInstance()->shop_touch_lock_ <= 0 && !game::Network().in_progress_;
}

Failure ReachChapter(Driver& driver, game::MenuStageMode& map, int chapter0) {
  auto& user = *game::UserManager::GetInstance();
  for (int moves = 0; user.last_sel_chapter_ != chapter0 && moves < kMaxDrags; ++moves) {
    const bool forward = chapter0 > user.last_sel_chapter_;
    const char* arrow = forward ? "bottom_bt_07" : "bottom_bt_06";
    if (engine::Node* button = FindVisible(arrow)) {
      const int before = user.last_sel_chapter_;
      const auto box = BoxOf(button);
      TapAt(driver, {box.getMidX(), box.getMidY()});
      WaitFor(
          driver, [&] { return user.last_sel_chapter_ != before; }, 2);
      driver.Step(Driver::StepsFor(0.6));
      continue;
    }
    Drag(driver, forward ? -700.0f : 700.0f);
  }
  if (user.last_sel_chapter_ != chapter0) return fmt::format("could not reach chapter {}", chapter0 + 1);
  (void)map;
  return std::nullopt;
}

Failure StartFromReady(Driver& driver);
bool Playing();
Failure WearNamedHero(const Args& args, const char* usage);

Failure Stage(Driver& driver, const Args& args) {
  const auto choice = ParseStage(args);
  if (!choice) return "usage: stage C-S [night]";
  if (!game::MenuScene::Current() || MenuShown() != game::MENU_MAIN) return "not on the lobby (run `lobby` first)";
  TapAt(driver, kLobbyMapButton);
  if (!WaitFor(driver, [] { return MenuShown() == game::MENU_STAGE_MODE; })) return "the stage map did not open";
  game::MenuStageMode* map = Map();
  if (!map) return "no stage map";
  if (!WaitFor(driver, MapSettled)) return "the stage map stayed busy";
  if (Failure failure = ReachChapter(driver, *map, choice->chapter0)) return failure;

  engine::Widget* button = choice->night ? map->NightButton(choice->chapter0, choice->stage0)
                                         : map->DayButton(choice->chapter0, choice->stage0);
  if (!button) return fmt::format("stage {} has no {} button", args[0].text, choice->night ? "night" : "day");
  if (!button->isVisible()) return fmt::format("stage {} is locked", args[0].text);
  for (int drags = 0; drags < kMaxDrags; ++drags) {
    const float x = map->ButtonWorldPosition(choice->chapter0, choice->stage0, choice->night).x;
    if (x >= kSafeLeft && x <= kSafeRight) break;
    Drag(driver, std::clamp(640.0f - x, -700.0f, 700.0f));
  }
  if (!WaitFor(driver, MapSettled)) return "the stage map stayed busy";
  const engine::Vec2 at = map->ButtonWorldPosition(choice->chapter0, choice->stage0, choice->night);
  if (at.x < kSafeLeft || at.x > kSafeRight)
    return fmt::format("stage {} could not be scrolled into view", args[0].text);
  TapAt(driver, at);
  if (!WaitFor(driver, [] { return FindVisible("Base_hespin_stage_open") != nullptr; }))
    return "the stage popup did not open";
  if (!WaitFor(driver, [] { return !game::Network().in_progress_; })) return "the stage ranking was not answered";
  TapAt(driver, kPopupStart);
  return StartFromReady(driver);
}

// endless [GRADE LEVEL]: through the endless menu into a run, wearing the weakest hero of that grade at that level
// when one is given.
Failure Endless(Driver& driver, const Args& args) {
  if (!game::MenuScene::Current() || MenuShown() != game::MENU_MAIN) return "not on the lobby (run `lobby` first)";
  if (Failure failure = WearNamedHero(args, "endless [GRADE LEVEL]")) return failure;
  TapAt(driver, kLobbyEndlessButton);
  if (!WaitFor(
          driver, [] { return MenuShown() == game::MENU_ENDLESS_MODE; }, 3)) {
    return "the endless menu did not open (is the endless mode open for this account?)";
  }
  // The records, the ranking and the reward mails come in one after another.
  driver.Step(Driver::StepsFor(0.5));
  if (!WaitFor(driver, [] { return !game::Network().in_progress_; })) return "the endless ranking was not answered";
  // The chunks of each segment are drawn from the game's generator: the driver's seed picks them.
  game::GameManager::GetInstance()->random().Seed(static_cast<int64_t>(game::GetLaunchSettings().seed.value_or(0)));
  TapAt(driver, kEndlessStart);
  return StartFromReady(driver);
}

// Whether a run's scene is up.
bool Playing() { return dynamic_cast<game::GameScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr; }

// Wears the hero that `args` name (GRADE LEVEL), if any; fails on words that are not a grade and a level.
Failure WearNamedHero(const Args& args, const char* usage) {
  if (args.size() == 0) return std::nullopt;
  if (args.size() != 2) return fmt::format("usage: {}", usage);
  const double grade = args.Number(0).value_or(-1);
  const double level = args.Number(1).value_or(0);
  if (grade < 0 || level < 1) return fmt::format("usage: {}", usage);
  WearWeakestHero(static_cast<int>(grade), static_cast<int>(level));
  return std::nullopt;
}

// event [GRADE LEVEL]: from the lobby into an event-dungeon run, through the event menu. The lobby's button to it
// is hidden, so its touch is handed to the lobby as the button's own would be; the menu's start is tapped.
Failure Event(Driver& driver, const Args& args) {
  if (!game::MenuScene::Current() || MenuShown() != game::MENU_MAIN) return "not on the lobby (run `lobby` first)";
  if (Failure failure = WearNamedHero(args, "event [GRADE LEVEL]")) return failure;
  auto& user = *game::UserManager::GetInstance();
  auto* main = dynamic_cast<game::MenuMain*>(user.menu_map_[game::MENU_MAIN].get());
  if (!main) return "no lobby menu";
  engine::Node* button = nullptr;
  for (const auto& child : main->getChildren()) {
    if ((button = child->getChildByName("black_event"))) break;
  }
  if (!button) return "the lobby has no event dungeon button";
  main->ButtonTouch(button, engine::TouchEventType::kEnded);
  if (!WaitFor(driver, [] { return MenuShown() == game::MENU_EVENT_DUNGEON; })) return "the event menu did not open";
  driver.Step(Driver::StepsFor(0.5));
  engine::Node* start = FindVisible("Base/bt_02");
  if (!start) return "no start button on the event menu";
  game::GameManager::GetInstance()->random().Seed(static_cast<int64_t>(game::GetLaunchSettings().seed.value_or(0)));
  const auto box = BoxOf(start);
  TapAt(driver, {box.getMidX(), box.getMidY()});
  if (!WaitFor(driver, Playing, 40)) return "the event run did not start";
  driver.Step();
  return std::nullopt;
}

Failure StartFromReady(Driver& driver) {
  if (!WaitFor(driver, [] { return MenuShown() == game::MENU_READY; })) return "the run preparation did not open";
  driver.Step(Driver::StepsFor(0.5));
  engine::Node* start = FindVisible("info/bt_01");
  if (!start) start = FindVisible("info/bt_02");
  if (!start) return "no start button on the run preparation";
  const auto box = BoxOf(start);
  TapAt(driver, {box.getMidX(), box.getMidY()});
  if (!WaitFor(driver, Playing, 40)) return "the run did not start";
  driver.Step();
  return std::nullopt;
}

}  // namespace

void AddStageCommands(CommandTable& table) {
  table.Add({"stage", "stage C-S [night]", 1, 2, Stage});
  table.Add({"endless", "endless [GRADE LEVEL]", 0, 2, Endless});
  table.Add({"event", "event [GRADE LEVEL]", 0, 2, Event});
}

}  // namespace desktop::drive
