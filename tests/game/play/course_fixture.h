// A play layer for the course, object and effect tests, built without its run set-up and with its frame loop stopped: a
// package in which every skeleton of the effect table is one small box, course maps written in the test, and a fresh
// run state.
//
// The box skeleton is 200 by 40 with its origin at the middle of its bottom edge, so an object placed at (x, y)
// spans x - 100 .. x + 100 and y .. y + 40.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"
#include "engine/tilemap/tmx_tiled_map.h"
#include "game/model/game_manager.h"
#include "game/model/singleton.h"
#include "game/model/tables/effects.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"
#include "game/prelude.h"
#include "map_fixture.h"
#include "support/package_fixture.h"

namespace game {

inline constexpr std::string_view kBoxAtlas =
    R"({"texture": "fixture/box.png", "frames": {"box": {"rect": [0, 0, 8, 8]}}})";

inline constexpr std::string_view kBoxSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 20}],
  "slots": [{"name": "body", "bone": "body", "attachment": "box"}],
  "skins": {"default": {"body": {"box": {"width": 200, "height": 40}}}},
  "animations": {
    "idle": {"duration": 0.5}, "idle_1": {"duration": 0.5}, "idle_2": {"duration": 0.5},
    "idle_ready": {"duration": 0.5}, "idle_2_ready": {"duration": 0.5}, "get": {"duration": 0.5},
    "jump": {"duration": 0.5}, "jump_ready": {"duration": 0.5}, "jump_fail": {"duration": 0.5},
    "jump_perfect": {"duration": 0.5}, "back": {"duration": 0.5}, "front": {"duration": 0.5},
    "escape": {"duration": 0.5}, "get_1": {"duration": 0.5}, "num_01": {"duration": 0.5},
    "num_02": {"duration": 0.5}, "num_03": {"duration": 0.5}
  }
})";

class CourseTest : public test::PackageTest {
 protected:
  CourseTest() {
    DestroySingletons();
    engine::SkeletonData::ClearCache();
    engine::TMXTiledMap::ClearCache();
    std::set<std::string> written;
    for (const _stSpineEffectData& row : g_spine_effect_data) {
      if (written.insert(std::string(row.json)).second) Write(std::string(row.json), kBoxSkeleton);
      if (written.insert(std::string(row.atlas)).second) Write(std::string(row.atlas), kBoxAtlas);
    }
    GameManager& run = *GameManager::GetInstance();
    run.SetSeed(7);
    run.InitGame();
    layer = new GameLayer();
    layer->autorelease();
    scene()->addChild(layer);
    // The tests drive the passes themselves; the layer's own frame loop would start a run.
    layer->StopGame();
    layer->scroll_.map_speed_ = -350;
  }
  ~CourseTest() override { DestroySingletons(); }

  // A stage run of `stage_type` on the map "tiledmap/test.tmx".
  void StageRun(int stage_type = STAGE_TYPE_NORMAL) {
    GameManager& run = *GameManager::GetInstance();
    run.game_mode_ = GAME_MODE_STAGE;
    run.cur_stage_ = {};
    run.cur_stage_.chapter = 1;
    run.cur_stage_.stage = 1;
    run.cur_stage_.stage_type = stage_type;
    run.cur_stage_.map_file = "tiledmap/test.tmx";
    run.cur_stage_.hit_penalty = 120;
  }

  // Writes a map 720 px high, so that the y of its objects are play-layer y.
  void WriteMap(const std::string& file, const std::vector<MapGroup>& groups) {
    Write(file, CourseMapText(groups));
    engine::TMXTiledMap::ClearCache();
  }

  std::vector<GameObject*> Objects(const ObjectList& list) const {
    std::vector<GameObject*> out;
    for (const auto& o : list) out.push_back(o.get());
    return out;
  }

  GameLayer* layer = nullptr;
};

}  // namespace game
