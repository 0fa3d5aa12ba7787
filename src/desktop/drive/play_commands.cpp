// run, autoplay: starting a stage run directly, and the bot that plays it (jump_bot.h).
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "desktop/drive/jump_bot.h"
#include "engine/app/director.h"
#include "game/model/game_manager.h"
#include "game/model/tables/play.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"
#include "game/play/game_loading_layer.h"

namespace desktop::drive {
namespace {

using game::GameLayer;
using game::GameObject;

// The map file that a run was told to use; the stage record keeps a view of it.
std::string& MapOverride() {
  static std::string file;
  return file;
}

std::optional<std::pair<int, int>> ChapterStage(const std::string& text) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  int chapter = 0, stage = 0;
  const char* begin = text.data();
  if (std::from_chars(begin, begin + dash, chapter).ec != std::errc{}) return std::nullopt;
  if (std::from_chars(begin + dash + 1, begin + text.size(), stage).ec != std::errc{}) return std::nullopt;
  return std::pair{chapter, stage};
}

int StageRow(int chapter, int stage) {
  for (int row = 0; row < game::kStageCount; ++row)
    if (game::g_stage_data[row].chapter == chapter && game::g_stage_data[row].stage == stage) return row;
  return -1;
}

// run C-S [night] [MAP]: chooses the stage as the stage map would and opens the loading screen before the run.
Failure Run(Driver& driver, const Args& args) {
  const auto picked = ChapterStage(args[0].text);
  if (!picked) return "usage: run C-S [night] [MAP.tmx]";
  const int row = StageRow(picked->first, picked->second);
  if (row < 0) return fmt::format("no stage {}", args[0].text);
  bool night = false;
  MapOverride().clear();
  for (size_t k = 1; k < args.size(); ++k) {
    if (args[k].text == "night") {
      night = true;
    } else if (args[k].text.ends_with(".tmx")) {
      MapOverride() = args[k].text;
    } else {
      return fmt::format("\"{}\" is neither night nor a map", args[k].text);
    }
  }
  auto& user = *game::UserManager::GetInstance();
  auto& run = *game::GameManager::GetInstance();
  user.master_mode_ = night;
  user.last_sel_chapter_ = picked->first - 1;
  run.game_mode_ = game::GAME_MODE_STAGE;
  run.selected_stage_ = row;
  run.SetStageData(row);
  if (!MapOverride().empty()) run.cur_stage_.map_file = run.cur_stage_.master_map_file = MapOverride();
  run.InitGame();
  run.revive_allowed_ = run.revive_offered_ = run.reviving_ = false;
  run.revive_cnt_ = 0;
  auto* scene = game::GameLoadingLayer::create();
  if (!scene) return "the loading screen could not be built";
  engine::Director::getInstance()->replaceScene(scene);
  driver.Step();
  return std::nullopt;
}

// autoplay [SECONDS]: plays the run until it ends or the time is up; fails when the run ends without a clear.
Failure Autoplay(Driver& driver, const Args& args) {
  double seconds = 120;
  if (args.size() == 1) {
    const auto given = args.Number(0);
    if (!given || *given <= 0) return fmt::format("\"{}\" is not a number of seconds", args[0].text);
    seconds = *given;
  }
  const int limit = Driver::StepsFor(seconds);
  JumpBot bot;
  for (int step = 0; step < limit; ++step) {
    auto* layer = game::g_gamelayer;
    if (layer && layer->hero_.player_state_ == game::PLAYER_STATE_RESULT) {
      if (game::GameManager::GetInstance()->bClear) return std::nullopt;
      return fmt::format("the run failed after {} jumps (cause {})", layer->judge_.jump_count_, layer->hero_.die_type_);
    }
    if (layer) bot.Act(driver, *layer);
    if (!driver.Step()) return "the game ended";
  }
  if (driver.isTouching()) driver.Release();
  return std::nullopt;
}

}  // namespace

void AddPlayCommands(CommandTable& table) {
  table.Add({"run", "run C-S [night] [MAP.tmx]", 1, 3, Run});
  table.Add({"autoplay", "autoplay [SECONDS]", 0, 1, Autoplay});
}

}  // namespace desktop::drive
