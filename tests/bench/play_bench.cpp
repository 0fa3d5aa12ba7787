// Stage play's speed: the busiest course played without drawing must run at least 150 times faster than real time
// with 99 % of its steps under 0.5 ms, a frame must draw in at most 50 calls, and the play scene and an endless
// segment must each build in under 30 ms once their files are read. The busiest course is measured twice: a made-up
// course packed far denser than any of the game's, through the object pass alone, and the game's own busiest
// campaign course through the whole frame loop of its scene; between them they hold every enemy, floor and item kind,
// and the hero wears every ability of the table. Each benchmark reports its figures as counters; the program names
// every bound missed and exits with 1. The figures mean something in the release build (cmake --preset release).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/sprite/texture_cache.h"
#include "engine/tilemap/tmx_tiled_map.h"
#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/singleton.h"
#include "game/model/tables/effects.h"
#include "game/model/tables/play.h"
#include "game/model/user_manager.h"
#include "game/play/abilities/ability_acts.h"
#include "game/play/course/course_build.h"
#include "game/play/game_layer.h"
#include "game/play/game_scene.h"
#include "game/play/play_screens.h"
#include "game/play_ui/run_screens.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace game;

constexpr double kStep = engine::Director::kStep;
constexpr double kMinRealTimeFactor = 150;
constexpr double kMaxSlowStepMs = 0.5;
constexpr int kMaxDrawCalls = 50;
constexpr double kMaxSegmentMs = 30;

std::vector<std::string> g_missed;

void Check(bool met, const std::string& bound) {
  if (!met) g_missed.push_back(bound);
}

// Every skeleton of the effect table is a small box over its own atlas picture, so draw calls group as real art
// does: by atlas.
constexpr const char* kBox = R"({"bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 20}],
  "slots": [{"name": "body", "bone": "body", "attachment": "box"}],
  "skins": {"default": {"body": {"box": {"width": 180, "height": 40}}}},
  "animations": {"idle": {"duration": 1, "bones": {"body": {"translate": [{"time": 0}, {"time": 0.5, "y": 6},
  {"time": 1}]}}}, "get_1": {"duration": 0.4}, "jump_ready": {"duration": 0.4}}})";

class PlayWorld {
 public:
  PlayWorld() {
    engine::SetContentFaultHandler([](std::string_view) {});
    DestroySingletons();
    engine::Director::Reset();
    engine::Director::getInstance()->setRenderer(&renderer_);
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
    engine::FileUtils::getInstance()->setSearchPaths({package_.path()});
    engine::SkeletonData::ClearCache();
    engine::TMXTiledMap::ClearCache();
    std::set<std::string> written;
    const std::vector<uint8_t> pixels(8 * 8 * 4, 255);
    for (const _stSpineEffectData& row : g_spine_effect_data) {
      if (written.insert(std::string(row.json)).second) Write(std::string(row.json), kBox);
      if (!written.insert(std::string(row.atlas)).second) continue;
      const std::string texture = std::string(row.atlas) + ".png";
      engine::TextureCache::getInstance()->addPixels(texture, 8, 8, pixels);
      Write(std::string(row.atlas), R"({"texture": ")" + texture + R"(", "frames": {"box": {"rect": [0, 0, 8, 8]}}})");
    }
    GameManager::GetInstance()->SetSeed(11);
    GameManager::GetInstance()->InitGame();
  }
  ~PlayWorld() {
    engine::Director::Reset();
    DestroySingletons();
    engine::SetContentFaultHandler(nullptr);
  }

  void Write(const std::string& name, const std::string& text) {
    const auto path = package_.path() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  // A long course packed with everything the builder makes: ground, three floor rows with every kind of floor
  // (moving, timed, sticky, conveyor, electric with its switch, spring, poison, split and teleports), coin lines,
  // score items, every enemy, trap, fog and hold, every item, a start and an end.
  void WriteBusyMap(const std::string& file, float length) {
    // The tokens are as the game's own courses write them.
    static const char* const floors[] = {
        "",           "mend-2",           "t-2",        "weak",     "sticky-4", "conveyor-100", "conveyor-100-l",
        "electric-7", "electricswitch-4", "spring-700", "poison-3", "rand2",    "rand3move",    "teleportstart",
        "teleportend"};
    static const char* const hazards[] = {"d",
                                          "poisonboom",
                                          "small-8-1",
                                          "medium-10-2",
                                          "large-12-2-2",
                                          "strong_small-14-2-2",
                                          "strong_medium-20-3-2",
                                          "multi_large-18-2-2",
                                          "rock_wizard-15-2-2",
                                          "hook-24-3-1",
                                          "electric_fan-24-3-1.8-1",
                                          "air_large-24-3-1",
                                          "self_boom-24-3",
                                          "shadow-2",
                                          "smog-2",
                                          "hold-2"};
    static const char* const items[] = {"peach",      "random",   "trans",      "friend",         "coincharm",
                                        "jellyparty", "starcoin", "stamina-30", "staminapoint-30"};
    std::string groups[9];
    int id = 1;
    auto add = [&](int g, const std::string& type, float x, float y, const std::string& name = "") {
      groups[g] += "<object id=\"" + std::to_string(id++) + "\" name=\"" + name + "\" type=\"" + type + "\" x=\"" +
                   std::to_string(x) + "\" y=\"" + std::to_string(720 - y) + "\"><point/></object>";
    };
    add(1, "start", 400, 200);
    add(1, "begin", 0, 0);
    for (float x = 0; x < length; x += 200) add(0, x / 200 == 0 ? "front" : "body1", x, 40);
    for (float x = 700; x < length - 300; x += 300) {
      const int k = static_cast<int>(x / 300);
      add(1 + k % 3, floors[k % std::size(floors)], x, 200 + 60 * (k % 3));
      for (int c = 0; c < 3; ++c) add(4, k % 2 ? "1" : "2", x - 60 + 60 * c, 380 + 60 * (k % 3));
      add(6, k % 3 == 0 ? "3" : "1", x + 150, 520);
      if (k % 2 == 0) add(5, hazards[(k / 2) % std::size(hazards)], x + 100, 330, "30");
      if (k % 5 == 0) add(8, items[(k / 5) % std::size(items)], x, 600);
      if (k % 6 == 0) add(7, k % 12 ? "1" : "2", x + 60, 460);
    }
    add(1, "end", length, 200);
    static const char* names[9] = {"ground", "floor1", "floor2", "floor3", "gold", "trap", "point", "suri", "item"};
    std::string text = R"(<?xml version="1.0"?><map version="1.10" orientation="orthogonal" width=")" +
                       std::to_string(static_cast<int>(length) + 1000) +
                       R"(" height="720" tilewidth="1" tileheight="1">)";
    for (int g = 0; g < 9; ++g)
      text += std::string("<objectgroup name=\"") + names[g] + "\">" + groups[g] + "</objectgroup>";
    Write(file, text + "</map>");
  }

  GameLayer* MakeLayer() {
    auto* layer = new GameLayer();
    layer->autorelease();
    scene_->addChild(layer);
    layer->StopGame();
    layer->scroll_.map_speed_ = -350;
    layer->scroll_.run_speed_ = 350;
    layer->LoadGameSpn();
    return layer;
  }

  int Draw() { return engine::Director::getInstance()->Draw(); }

 private:
  test::TempDir package_;
  engine::RecordingRenderer renderer_;
  engine::Scene* scene_ = nullptr;
};

// Times the steps of a run and draws a frame now and then to count its calls; reports both against the bounds.
class StepMeter {
 public:
  template <class Step, class Draw>
  void Measure(benchmark::State& state, Step&& step, Draw&& draw) {
    const auto begin = Clock::now();
    step();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    steps_ms_.push_back(ms);
    wall_ += ms / 1000;
    simulated_ += kStep;
    if (steps_ms_.size() % 30 != 0) return;
    state.PauseTiming();
    max_draw_calls_ = std::max(max_draw_calls_, draw());
    state.ResumeTiming();
  }

  void Report(benchmark::State& state, const std::string& course) {
    std::sort(steps_ms_.begin(), steps_ms_.end());
    const double p99 = steps_ms_.empty() ? 0 : steps_ms_[steps_ms_.size() * 99 / 100];
    const double factor = wall_ > 0 ? simulated_ / wall_ : 0;
    state.counters["real_time_factor"] = factor;
    state.counters["p99_step_ms"] = p99;
    state.counters["max_draw_calls"] = max_draw_calls_;
    state.counters["simulated_s"] = simulated_;
    Check(factor >= kMinRealTimeFactor, course + " plays slower than 150 times real time");
    Check(p99 < kMaxSlowStepMs, "1 % of the steps of " + course + " take 0.5 ms or more");
    Check(max_draw_calls_ <= kMaxDrawCalls, "a frame of " + course + " takes more than 50 draw calls");
  }

 private:
  std::vector<double> steps_ms_;
  int max_draw_calls_ = 0;
  double simulated_ = 0;
  double wall_ = 0;
};

// Every ability of the table at once, each at its table's cap (100 where the table sets none; a triggered one's value
// is its chance in per cent), and a timed one acting every two seconds. Those that turn the hero into a
// beast are left out, or he would spend the run in a bonus game above the course; the forms are timed by the
// driver's step bench.
void WearEveryAbility() {
  constexpr float kTimedSeconds = 2;
  GameManager& run = *GameManager::GetInstance();
  run.ability_list_.clear();
  for (int id = 1; id < kAbilityCount; ++id) {
    const _stAbilityData& row = g_ability_data[id];
    if (row.add_type == kAddType_None) continue;
    if (ability::TriggeredAct(id) == ability::Act::kTransform || ability::TimedAct(id) == ability::Act::kTransform)
      continue;
    const float value = ability::IsTimed(id) ? kTimedSeconds : (row.maximum > 0 ? row.maximum : 100);
    run.ability_list_.push_back({id, row.category, row.add_type, value, 0});
  }
}

// What a frame of play runs of the course: actions and skeletons, the effect sweep, widgets and the object pass.
void PlayStep(GameLayer& layer) {
  engine::Director::getInstance()->Step();
  layer.UpdateEffect(static_cast<float>(kStep));
  layer.UpdateWidgetEffect(static_cast<float>(kStep));
  layer.UpdateObjects(static_cast<float>(kStep));
}

void BM_BusiestCourse(benchmark::State& state) {
  PlayWorld world;
  world.WriteBusyMap("tiledmap/busy.tmx", 24000);
  GameManager& run = *GameManager::GetInstance();
  run.game_mode_ = GAME_MODE_STAGE;
  run.cur_stage_.stage_type = STAGE_TYPE_DISTANCE;  // the map repeats, so the run never ends
  run.cur_stage_.map_file = "tiledmap/busy.tmx";
  GameLayer* layer = world.MakeLayer();
  layer->SetGameObjects();
  layer->PositionAdjust();
  layer->ForEachObject([&](GameObject* o) { StartObjectMoves(*layer, *o); });
  layer->loop_marker_->setPosition(static_cast<float>(layer->course_.loop_end_x_), 0);
  layer->loop_marker_->runAction(layer->GetRepeatAction(0, 1.0f, layer->scroll_.map_speed_, 0));
  // The hero stands among the coins, so that pick-ups, their effects and pop-ups happen all along.
  layer->hero_.player_state_ = PLAYER_STATE_STAND;
  layer->hero_.hero_pos_ = layer->hero_.hero_prev_pos_ = {500, 420};
  WearEveryAbility();

  StepMeter meter;
  state.counters["objects"] = static_cast<double>(layer->object_list_.size());
  for (auto _ : state)
    meter.Measure(
        state, [&] { PlayStep(*layer); }, [&] { return world.Draw(); });
  meter.Report(state, "the busiest course");
}
BENCHMARK(BM_BusiestCourse)->Iterations(60 * 120)->Unit(benchmark::kMicrosecond);

void BM_EndlessSegment(benchmark::State& state) {
  PlayWorld world;
  for (const _stEndlessStageData& row : g_endless_stage_data) world.WriteBusyMap(std::string(row.map_file), 4000);
  GameManager& run = *GameManager::GetInstance();
  run.game_mode_ = GAME_MODE_ENDLESS;
  run.cur_stage_ = g_endless_stage_data[0];
  GameLayer* layer = world.MakeLayer();
  layer->SetGameObjects();  // the maps are read once here
  double worst_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (layer->course_.segment_count_ == 6) {
      layer->ClearCourse();
      layer->course_ = {};
      layer->SetGameObjects();
    }
    // By the time the hero reaches a segment's end, the pass has retired all but its last chunk.
    const int last_chunk = layer->course_.chunk_count_ - 1;
    for (auto it = layer->object_list_.begin(); it != layer->object_list_.end();) {
      it = (*it)->chunk_ == last_chunk ? std::next(it) : DiscardObject(layer->object_list_, it);
    }
    state.ResumeTiming();
    const auto begin = Clock::now();
    layer->LoadNextGameObjects(false);
    worst_ms = std::max(worst_ms, std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
  }
  state.counters["worst_ms"] = worst_ms;
  Check(worst_ms < kMaxSegmentMs, "an endless segment takes 30 ms or more to build");
}
BENCHMARK(BM_EndlessSegment)->Iterations(20)->Unit(benchmark::kMillisecond);

// The game's own package and the heads-up display that a run shows, for the scene as the game builds it.
class PackageWorld {
 public:
  PackageWorld() {
    engine::SetContentFaultHandler([](std::string_view) {});
    DestroySingletons();
    engine::Director::Reset();
    engine::Director::getInstance()->setRenderer(&renderer_);
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({TORVIKAN_PACKAGE_DIR});
    files->setWritablePath(store_.path());
    engine::SkeletonData::ClearCache();
    engine::TMXTiledMap::ClearCache();
    engine::LayoutReader::purgeCache();
    engine::LayoutReader::loadTheme();
    InstallRunScreens();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::Director::getInstance()->Step();
    GameManager::GetInstance()->SetSeed(11);
  }
  ~PackageWorld() {
    engine::Director::Reset();
    DestroySingletons();
    SetInterfaceFactory(nullptr);
    engine::SetContentFaultHandler(nullptr);
  }

  // Chooses the campaign course with the most objects, by day or by night, as the stage map would.
  std::string ChooseBusiestStage() {
    int best_row = 0;
    bool best_night = false;
    size_t best_count = 0;
    std::string best_file;
    for (int row = 0; row < kStageCount; ++row) {
      for (const bool night : {false, true}) {
        const std::string file(night ? g_stage_data[row].master_map_file : g_stage_data[row].map_file);
        const auto text = engine::FileUtils::getInstance()->getStringFromFile(file);
        if (!text) continue;
        size_t count = 0;
        for (size_t at = text->find("<object "); at != std::string::npos; at = text->find("<object ", at + 1)) ++count;
        if (count <= best_count) continue;
        best_count = count;
        best_row = row;
        best_night = night;
        best_file = file;
      }
    }
    UserManager::GetInstance()->master_mode_ = best_night;
    GameManager& run = *GameManager::GetInstance();
    run.game_mode_ = GAME_MODE_STAGE;
    run.SetStageData(best_row);
    return fmt::format("{} ({} objects)", best_file, best_count);
  }

  // Builds the play scene and runs it until its intro has ended; the layer, or null.
  GameLayer* StartRun() {
    GameManager::GetInstance()->InitGame();
    engine::Director::getInstance()->replaceScene(GameScene::create());
    for (int step = 0; step < 1200; ++step) {
      engine::Director::getInstance()->Step();
      if (g_gamelayer && g_gamelayer->layer_state() == GAME_LAYER_PLAY) return g_gamelayer;
    }
    return nullptr;
  }

  int Draw() { return engine::Director::getInstance()->Draw(); }

 private:
  test::TempDir store_;
  engine::RecordingRenderer renderer_;
};

// Building the whole play scene (background, play layer with its course, heads-up display) of the busiest course,
// once its files have been read by an earlier build.
void BM_PlayScene(benchmark::State& state) {
  PackageWorld world;
  state.SetLabel(world.ChooseBusiestStage());
  GameManager::GetInstance()->InitGame();
  engine::Director::getInstance()->replaceScene(GameScene::create());
  engine::Director::getInstance()->Step();
  double worst_ms = 0;
  for (auto _ : state) {
    GameManager::GetInstance()->InitGame();
    const auto begin = Clock::now();
    engine::Scene* scene = GameScene::create();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    worst_ms = std::max(worst_ms, ms);
    state.PauseTiming();
    engine::Director::getInstance()->replaceScene(scene);
    engine::Director::getInstance()->Step();
    state.ResumeTiming();
  }
  state.counters["worst_ms"] = worst_ms;
  Check(worst_ms < kMaxSegmentMs, "the play scene takes 30 ms or more to build");
}
BENCHMARK(BM_PlayScene)->Iterations(20)->Unit(benchmark::kMillisecond);

// The busiest course of the game played through the whole frame loop of its scene (hero, pet, boss, effects, the
// object pass, the background and the display), without drawing; a frame is drawn now and then to count its calls.
// The hero hangs in the air at his start, safe from falls and hits, while the course passes under him.
void BM_BusiestCampaignCourse(benchmark::State& state) {
  PackageWorld world;
  state.SetLabel(world.ChooseBusiestStage());
  GameLayer* layer = world.StartRun();
  if (!layer) {
    state.SkipWithError("the run did not start");
    return;
  }
  WearEveryAbility();
  StepMeter meter;
  for (auto _ : state) {
    state.PauseTiming();
    const bool playing = g_gamelayer == layer && layer->layer_state() == GAME_LAYER_PLAY &&
                         layer->hero_.player_state_ < PLAYER_STATE_PRE_DYING;
    if (playing) {
      layer->hero_.player_state_ = PLAYER_STATE_SUSPEND;
      layer->hero_.suspend_time_ = 1000;
    }
    state.ResumeTiming();
    if (playing) {
      meter.Measure(
          state, [] { engine::Director::getInstance()->Step(); }, [&] { return world.Draw(); });
    }
  }
  meter.Report(state, "the busiest campaign course");
}
BENCHMARK(BM_BusiestCampaignCourse)->Iterations(60 * 120)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const std::string& bound : g_missed) fmt::print(stderr, "missed: {}\n", bound);
  return g_missed.empty() ? 0 : 1;
}
