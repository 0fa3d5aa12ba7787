// until, expect, tree, state, shot: what the running scene shows.
#include <fmt/format.h>
#include <fmt/ostream.h>

#include <cmath>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "desktop/drive/json_line.h"
#include "desktop/drive/scene_query.h"
#include "engine/app/director.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/model/game_manager.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"

namespace desktop::drive {
namespace {

// Lets a script look at the running scene: wait for a node or text to show, check a text, list the
// visible nodes, print figures as one JSON line or save a picture. Each handler returns nothing on
// success and a message on failure, and AddSceneCommands enters them all in the command table.
// Only the waiting command steps the game; the others report on the scene as it stands, though two
// of them draw it first.
constexpr double kUntilDefaultSeconds = 10;

// A node name path, or a quoted text.
bool IsShown(const Word& target) {
  return target.quoted ? HasVisibleText(target.text) : FindVisible(target.text) != nullptr;
}

std::string Describe(const Word& target) { return target.quoted ? fmt::format("\"{}\"", target.text) : target.text; }

Failure Until(Driver& driver, const Args& args) {
  double seconds = kUntilDefaultSeconds;
  if (args.size() == 2) {
    const auto given = args.Number(1);
    if (!given || *given < 0) return fmt::format("\"{}\" is not a number of seconds", args[1].text);
    seconds = *given;
  }
  const int limit = Driver::StepsFor(seconds);
  // The look comes before the step, so a target already on show passes without the game moving.
  // With a limit of 3 steps there are 4 looks, the last one after the third step.
  for (int step = 0;; ++step) {
    if (IsShown(args[0])) return std::nullopt;
    if (step == limit) break;
    if (!driver.Step()) return fmt::format("the game ended before {} showed", Describe(args[0]));
  }
  return fmt::format("{} did not show within {} s", Describe(args[0]), seconds);
}

Failure Expect(Driver& /*driver*/, const Args& args) {
  // A bare word would be a node name, which this command does not look up; until takes both kinds.
  if (!args[0].quoted) return "usage: expect \"TEXT\"";
  if (!HasVisibleText(args[0].text)) return fmt::format("no visible text \"{}\"", args[0].text);
  return std::nullopt;
}

double Tenth(float value) { return std::round(static_cast<double>(value) * 10) / 10; }

// Rounded to a tenth, without trailing zeros.
std::string Number(float value) { return fmt::format("{:g}", std::round(value * 10) / 10); }

Failure Tree(Driver& driver, const Args& /*args*/) {
  WalkVisible(ShownScene(), [&](engine::Node* node, int depth) {
    const auto box = BoxOf(node);
    const auto& name = node->getName();
    // The empty string padded to twice the depth makes the indent, 6 spaces at depth 3. A nameless
    // node gets a dash, so that the class stays the second word.
    std::string line =
        fmt::format("{:{}}{} {} [{} {} {} {}]", "", depth * 2, name.empty() ? "-" : name, ClassOf(node),
                    Number(box.origin.x), Number(box.origin.y), Number(box.size.width), Number(box.size.height));
    if (const auto text = TextOf(node); !text.empty()) line += " " + JsonLine::Quote(text);
    fmt::print(driver.out(), "{}\n", line);
  });
  return std::nullopt;
}

Failure State(Driver& driver, const Args& /*args*/) {
  auto* director = engine::Director::getInstance();
  JsonLine state;
  state.Add("scene", ShownSceneName());
  state.Add("frame", director->frames());
  state.Add("live_nodes", engine::Node::LiveCount());
  // Draws the scene to get this count, so the command does more than read fields.
  state.Add("draw_calls", director->Draw());
  const game::UserManager& user = *game::UserManager::GetInstance();
  state.Add("menu", user.menu_index_);
  state.Add("tutorial_state", user.GetTutoState());
  state.Add("gold", user.gold_);
  state.Add("diamonds", user.diamond_);
  state.Add("stars", user.star_);
  state.Add("level", user.level_);
  // A run's own keys, while one is played.
  if (const auto* layer = game::g_gamelayer) {
    const auto& run = *game::GameManager::GetInstance();
    // The layer can be there without a hero node; a default position is then reported.
    const auto hero = layer->hero() ? layer->hero()->getPosition() : engine::Vec2{};
    state.Add("hero_x", Tenth(hero.x));
    state.Add("hero_y", Tenth(hero.y));
    state.Add("player_state", layer->hero_.player_state_);
    state.Add("stamina", Tenth(layer->hero_.stamina_));
    state.Add("score", run.run_score_);
    state.Add("combo", layer->judge_.combo_);
    state.Add("jumps", layer->judge_.jump_count_);
    state.Add("distance", Tenth(run.run_distance_));
    state.Add("cleared", run.bClear);
  }
  fmt::print(driver.out(), "{}\n", state.str());
  return std::nullopt;
}

Failure Shot(Driver& driver, const Args& args) {
  const std::string& file = args[0].text;
  if (!file.ends_with(".png")) return "usage: shot FILE.png";
  auto* director = engine::Director::getInstance();
  // Drawn afresh, so that the pixels read back show the scene as the last command left it.
  director->Draw();
  int width = 0, height = 0;
  const auto pixels = driver.renderer().ReadPixels(width, height);
  if (pixels.empty()) return "the renderer cannot read its frame back";
  if (!engine::SavePng(pixels, width, height, file)) return fmt::format("cannot write {}", file);
  return std::nullopt;
}

}  // namespace

// The two numbers are the fewest and the most arguments. Until, Expect and Shot read args[0]
// without a check, so their minimum must stay at least 1.
void AddSceneCommands(CommandTable& table) {
  table.Add({"until", "until NAME|\"TEXT\" [SECONDS]", 1, 2, Until});
  table.Add({"expect", "expect \"TEXT\"", 1, 1, Expect});
  table.Add({"tree", "tree", 0, 0, Tree});
  table.Add({"state", "state", 0, 0, State});
  table.Add({"shot", "shot FILE.png", 1, 1, Shot});
}

}  // namespace desktop::drive
