// run, autoplay: starting a stage run directly, and the bot that plays it (jump_bot.h).
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "desktop/drive/json_line.h"
#include "desktop/drive/jump_bot.h"
#include "desktop/drive/scene_query.h"
#include "engine/app/director.h"
#include "game/model/game_manager.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/play.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"
#include "game/play/game_loading_layer.h"
#include "game/play_ui/game_hud.h"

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

// Wears the hero that the stage recommends: the one of the recommended grade with the least stamina, at the
// recommended level.
void WearRecommendedHero(game::UserManager& user, const game::_stStageData& stage, bool night) {
  const int grade = night ? stage.master_recommend_grade : stage.recommend_grade;
  const int level = std::max(1, night ? stage.master_recommend_level : stage.recommend_level);
  int best = -1;
  for (int row = 0; row < game::kHespinCount; ++row) {
    if (game::g_hespin_data[row].rarity != grade) continue;
    if (best < 0 || game::g_hespin_data[row].hp_base < game::g_hespin_data[best].hp_base) best = row;
  }
  if (best < 0) return;
  user.hespin_slots_[best].state = game::EQUIP_STATE_OWNED;
  user.hespin_slots_[best].level = level;
  user.equip_hespin_ = best;
}

// run C-S [night] [recommended] [MAP]: chooses the stage as the stage map would and opens the loading screen before
// the run; "recommended" wears the hero that the stage recommends. The game's generator is seeded by the stage.
Failure Run(Driver& driver, const Args& args) {
  const auto picked = ChapterStage(args[0].text);
  if (!picked) return "usage: run C-S [night] [recommended] [MAP.tmx]";
  const int row = StageRow(picked->first, picked->second);
  if (row < 0) return fmt::format("no stage {}", args[0].text);
  bool night = false;
  bool recommended = false;
  MapOverride().clear();
  for (size_t k = 1; k < args.size(); ++k) {
    if (args[k].text == "night") {
      night = true;
    } else if (args[k].text == "recommended") {
      recommended = true;
    } else if (args[k].text.ends_with(".tmx")) {
      MapOverride() = args[k].text;
    } else {
      return fmt::format("\"{}\" is neither night, recommended nor a map", args[k].text);
    }
  }
  auto& user = *game::UserManager::GetInstance();
  auto& run = *game::GameManager::GetInstance();
  user.master_mode_ = night;
  user.last_sel_chapter_ = picked->first - 1;
  run.game_mode_ = game::GAME_MODE_STAGE;
  run.selected_stage_ = row;
  if (recommended) WearRecommendedHero(user, game::g_stage_data[row], night);
  run.SetStageData(row);
  if (!MapOverride().empty()) run.cur_stage_.map_file = run.cur_stage_.master_map_file = MapOverride();
  run.InitGame();
  // Each run draws from a generator of its own stage, so that it plays the same whatever ran before it.
  run.random().Seed(static_cast<int64_t>(row) * 2 + (night ? 1 : 0));
  run.revive_allowed_ = run.revive_offered_ = run.reviving_ = false;
  run.revive_cnt_ = 0;
  auto* scene = game::GameLoadingLayer::create();
  if (!scene) return "the loading screen could not be built";
  // A run left standing at its revive offer holds the director; a new run starts on a running one.
  engine::Director::getInstance()->resume();
  engine::Director::getInstance()->replaceScene(scene);
  driver.Step();
  return std::nullopt;
}

// Whether a page that explains a new object is up over the run.
bool PopPageUp() {
  auto* hud = dynamic_cast<game::GameHud*>(game::g_interface);
  return hud && hud->pop_tuto_node() && hud->pop_tuto_node()->isVisible();
}

// What became of one autoplayed run.
struct Outcome {
  bool ended = false;
  bool cleared = false;
  double seconds = 0;
  Failure failure;
};

Outcome PlayOut(Driver& driver, JumpBot& bot, double seconds) {
  const int limit = Driver::StepsFor(seconds);
  Outcome outcome;
  for (int step = 0; step < limit; ++step) {
    outcome.seconds = static_cast<double>(step) / Driver::StepsFor(1);
    auto* layer = game::g_gamelayer;
    const auto& run = *game::GameManager::GetInstance();
    if (layer && layer->hero_.player_state_ == game::PLAYER_STATE_RESULT) {
      outcome.ended = true;
      // An endless run has no clear: the hero going out is its end.
      outcome.cleared = run.bClear || run.game_mode_ == game::GAME_MODE_ENDLESS;
      if (!outcome.cleared)
        outcome.failure =
            fmt::format("the run failed after {} jumps (cause {})", layer->judge_.jump_count_, layer->hero_.die_type_);
      return outcome;
    }
    // An endless section's result holds the run between two segments: the bot waits for the next one.
    if (layer && run.game_mode_ == game::GAME_MODE_ENDLESS && FindVisible("Base_hespin_result_endless/base_01")) {
      outcome.ended = true;
      outcome.cleared = true;
      return outcome;
    }
    // A page is read and tapped away: taps before its close delay has run out do nothing.
    if (PopPageUp()) {
      if (driver.isTouching()) {
        driver.Release();
      } else {
        driver.Press({640, 360});
      }
      if (!driver.Step()) {
        outcome.ended = true;
        outcome.failure = "the game ended";
        return outcome;
      }
      continue;
    }
    // A lost run offers a paid revive, which the bot never takes.
    if (layer && run.revive_offered_) {
      outcome.ended = true;
      outcome.failure = fmt::format("the hero was lost after {} jumps (cause {}); no revive is taken",
                                    layer->judge_.jump_count_, layer->hero_.die_type_);
      return outcome;
    }
    // On a fresh profile the first lesson holds the run after a fall instead of ending it.
    if (layer && game::UserManager::GetInstance()->tuto_pause_) {
      outcome.ended = true;
      outcome.failure =
          fmt::format("the hero fell after {} jumps and the first lesson holds the run", layer->judge_.jump_count_);
      return outcome;
    }
    if (layer) bot.Act(driver, *layer);
    if (!driver.Step()) {
      outcome.ended = true;
      outcome.failure = "the game ended";
      return outcome;
    }
  }
  // A charge under way is held on for the next autoplay; letting go would throw a short jump.
  auto* layer = game::g_gamelayer;
  if (driver.isTouching() && !(layer && layer->hero_.charging_)) driver.Release();
  outcome.failure = fmt::format("the run had not ended after {} s", seconds);
  return outcome;
}

// autoplay [SECONDS [clear|tally] [jitter MS SEED]]: plays the run until it ends or the time is up; fails when the
// run ends without a clear, and with "clear" also when the time is up first. "tally" never fails: it prints what
// became of the run as a JSON line. "jitter" throws every release off by a random error of up to MS ms.
Failure Autoplay(Driver& driver, const Args& args) {
  double seconds = 120;
  if (args.size() >= 1) {
    const auto given = args.Number(0);
    if (!given || *given <= 0) return fmt::format("\"{}\" is not a number of seconds", args[0].text);
    seconds = *given;
  }
  size_t next = 1;
  std::string mode;
  if (args.size() > next && (args[next].text == "clear" || args[next].text == "tally")) mode = args[next++].text;
  JumpBot bot;
  if (args.size() > next) {
    constexpr const char* kUsage = "usage: autoplay [SECONDS [clear|tally] [jitter MS SEED]]";
    if (args.size() != next + 3 || args[next].text != "jitter") return kUsage;
    const double ms = args.Number(next + 1).value_or(-1);
    const double seed = args.Number(next + 2).value_or(-1);
    if (ms < 0 || seed < 0) return kUsage;
    bot = JumpBot(static_cast<int>(ms), static_cast<unsigned>(seed));
  }
  const Outcome outcome = PlayOut(driver, bot, seconds);
  if (mode == "tally") {
    if (driver.isTouching()) driver.Release();
    const auto& run = *game::GameManager::GetInstance();
    const auto& stage = run.cur_stage_;
    auto* layer = game::g_gamelayer;
    driver.out() << JsonLine()
                        .Add("stage", fmt::format("{}-{}", stage.chapter, stage.stage))
                        .Add("night", game::UserManager::GetInstance()->master_mode_)
                        .Add("clear", outcome.cleared)
                        .Add("seconds", outcome.seconds)
                        .Add("jumps", layer ? layer->judge_.jump_count_ : 0)
                        .Add("why", outcome.failure.value_or(""))
                        .str()
                 << "\n";
    return std::nullopt;
  }
  if (outcome.cleared || (!outcome.ended && mode.empty())) return std::nullopt;
  return outcome.failure;
}

}  // namespace

// The longest wait of `form` for a hero who has taken a form on the way: the longest form with its entry and exit.
constexpr double kFormPlayThrough = 40;

// form fox|eagle|racoon|gorilla: turns the hero of the running stage into that beast where he stands, as a timed
// transformation would; while he is in the air the bot plays on until he lands.
Failure Form(Driver& driver, const Args& args) {
  static constexpr const char* kNames[] = {"fox", "eagle", "racoon", "gorilla"};
  const auto named = std::find(std::begin(kNames), std::end(kNames), args[0].text);
  if (named == std::end(kNames)) return fmt::format("\"{}\" is not fox, eagle, racoon or gorilla", args[0].text);
  GameLayer* layer = game::g_gamelayer;
  if (!layer || layer->layer_state() != game::GAME_LAYER_PLAY) return "no run is in play";
  // He turns on a floor, to come back onto it; the bot plays on until he stands. A form he has taken on the way (a
  // random box can roll one) is played through first: its time does not count against the wait.
  JumpBot bot;
  const auto in_form = [layer] {
    const int state = layer->hero_.player_state_;
    return layer->hero_.player_type_ != game::PLAYER_SPN_NONE || state == game::PLAYER_STATE_TRANS_IN ||
           state == game::PLAYER_STATE_TRANS || state == game::PLAYER_STATE_TRANS_OUT;
  };
  int waited = 0;
  for (int step = 0; step < Driver::StepsFor(kFormPlayThrough) && waited < Driver::StepsFor(10) &&
                     layer->hero_.player_state_ != game::PLAYER_STATE_STAND;
       ++step) {
    if (!in_form()) ++waited;
    // A form's page is tapped away once its close delay has run out.
    if (PopPageUp()) {
      if (driver.isTouching()) {
        driver.Release();
      } else {
        driver.Press({640, 360});
      }
    } else {
      bot.Act(driver, *layer);
    }
    if (!driver.Step()) return "the game ended";
  }
  if (driver.isTouching()) driver.Release();
  if (layer->hero_.player_state_ != game::PLAYER_STATE_STAND) return "the hero never stood on a floor";
  // Back above his floor, to drop onto it again.
  layer->form_.trans_return_pos_ = layer->ReturnAboveHero();
  layer->TransInto(static_cast<int>(named - std::begin(kNames)) + game::PLAYER_SPN_FOX);
  driver.Step();
  return std::nullopt;
}

void AddPlayCommands(CommandTable& table) {
  table.Add({"form", "form fox|eagle|racoon|gorilla", 1, 1, Form});
  table.Add({"run", "run C-S [night] [recommended] [MAP.tmx]", 1, 4, Run});
  table.Add({"autoplay", "autoplay [SECONDS [clear|tally] [jitter MS SEED]]", 0, 5, Autoplay});
}

}  // namespace desktop::drive
