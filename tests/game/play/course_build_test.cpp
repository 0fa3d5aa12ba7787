// Building courses from maps: where objects go, the start and the end, the goal, recycling and the event maps.
#include <gtest/gtest.h>

#include "course_fixture.h"
#include "game/play/course/course_build.h"

namespace game {
namespace {

// Builds courses from small maps written by the test and checks what SetGameObjects leaves in the
// layer: the object lists, the start and end objects and the course record. A test sets the run
// state and writes the maps first, because the build reads both. Objects are then looked up by
// their place in the list, so the order of the entries in a map matters to the checks.
class CourseBuildTest : public CourseTest {};

// The "begin" entry is a point for the moving floor and makes no object, so seven entries in
// "floor1" give six floors. The second "start" and the coin named "bad" are there to be turned
// down.
const std::vector<MapGroup> kStageMap = {
    {"ground", {{"front", 100, 60}}},
    {"floor1",
     {{"begin", 1000, 300},
      {"start", 400, 200},
      {"mendw-3", 1200, 300},
      {"teleportstart", 1500, 250},
      {"teleportend", 1900, 350},
      {"end", 2400, 200},
      {"start", 2600, 200}}},
    {"gold", {{"1", 500, 400}, {"2", 550, 400}, {"bad", 600, 400}}},
    {"point", {{"3", 700, 400}}},
    {"trap", {{"d", 800, 300, "9999"}}},
};

TEST_F(CourseBuildTest, StageMapPlacesObjectsMarksStartAndEndAndAddsTheGoal) {
  StageRun();
  WriteMap("tiledmap/test.tmx", kStageMap);
  layer->SetGameObjects();
  const CourseRecord& c = layer->course_;
  std::vector<GameObject*> objects = Objects(layer->object_list_);
  // ground, six floors and the two goal pieces after them, two coins (one refused), one score item, one trap
  ASSERT_EQ(objects.size(), 13u);

  GameObject* start = layer->start_obj_.get();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->skeleton_->getPosition(), Vec2(400, 200));
  EXPECT_TRUE(start->is_start_);
  EXPECT_EQ(c.start_x_, 400);
  EXPECT_EQ(c.start_y_, 200);
  EXPECT_EQ(c.start_w_, 200);
  EXPECT_EQ(c.start_h_, 40);
  EXPECT_FALSE(objects[6]->is_start_) << "a second start marker is a plain floor";

  GameObject* mover = objects[2];
  EXPECT_TRUE(mover->move_on_land_);
  EXPECT_EQ(mover->move_mode_, MOVE_MEND);
  // The map places the floor at 1200 and "begin" at 1000: the skeleton starts at 1000 with 200 px
  // to go, while pos_x_ keeps the 1200.
  EXPECT_EQ(mover->skeleton_->getPosition(), Vec2(1000, 300)) << "a moving floor starts at its group's begin";
  EXPECT_FLOAT_EQ(mover->move_dx_, 200);
  EXPECT_FLOAT_EQ(mover->pos_x_, 1200);

  GameObject* teleport = objects[3];
  // The jump is the end minus the start: 1900 - 1500 across and 350 - 250 up.
  EXPECT_FLOAT_EQ(teleport->teleport_dx_, 400);
  EXPECT_FLOAT_EQ(teleport->teleport_dy_, 100);
  EXPECT_EQ(teleport->height_, 170);
  EXPECT_EQ(teleport->width_, 200);

  GameObject* end = layer->end_obj_.get();
  ASSERT_EQ(end, objects[5]);
  EXPECT_TRUE(end->is_end_);
  EXPECT_FALSE(end->is_recyclable_);
  EXPECT_EQ(c.map_total_x_, 2400);
  EXPECT_EQ(objects[7]->kind_, ObjectType_Goal);
  EXPECT_EQ(objects[7]->spine_id_, 170);
  EXPECT_EQ(objects[8]->spine_id_, 171);
  EXPECT_EQ(objects[8]->skeleton_->getLocalZOrder(), 5);
  EXPECT_EQ(objects[8]->skeleton_->getPosition(), Vec2(2400, 200));

  // The totals are indexed by the item's name less one, so score item "3" counts at index 2. The
  // refused coin is in neither coin total.
  EXPECT_EQ(c.coin_total_[0], 1);
  EXPECT_EQ(c.coin_total_[1], 1);
  EXPECT_EQ(c.score_item_total_[2], 1);
  EXPECT_EQ(objects[11]->spine_id_, 62) << "a trap named 9999 is unbreakable";
  EXPECT_EQ(GameManager::GetInstance()->hit_penalty_, 120);
  for (GameObject* o : objects) {
    EXPECT_EQ(o->state_, OBJ_STATE_ACTIVE);
    EXPECT_EQ(o->skeleton_->getParent(), layer);
  }
}

TEST_F(CourseBuildTest, RepeatingStageTypesKeepTheEndAsAFloorAndMarkTheMapRecyclable) {
  for (int type : {STAGE_TYPE_BOSS_BATTLE, STAGE_TYPE_DISTANCE, STAGE_TYPE_ENDLESS, STAGE_TYPE_BOSS_BATTLE_2}) {
    SCOPED_TRACE(type);
    StageRun(type);
    WriteMap("tiledmap/test.tmx", {{"floor1", {{"start", 400, 200}, {"end", 1400, 200}}}});
    // One layer serves the four types, so the course of the type before must go or the count of
    // two would not hold.
    ClearCourse(*layer);
    layer->SetGameObjects();
    ASSERT_EQ(layer->object_list_.size(), 2u) << "no goal pieces";
    // In these types the course comes round again, so the end stays a floor with the plain look
    // 66, unlike the normal stage, where it is not recyclable and carries the goal.
    EXPECT_TRUE(layer->end_obj_->is_recyclable_);
    EXPECT_EQ(layer->end_obj_->spine_id_, 66);
  }
}

TEST_F(CourseBuildTest, EventMapsLieEndToEndAndOnlyTheSixthHasAGoal) {
  GameManager::GetInstance()->game_mode_ = GAME_MODE_EVENT_DUNGEON;
  for (int i = 0; i < kEventMaps; ++i) {
    WriteMap(std::string(g_event_stage_data[i].map_file), {{"floor1", {{"start", 300, 200}, {"end", 1000, 200}}}});
  }
  layer->SetGameObjects();
  for (int i = 0; i < kEventMaps; ++i) {
    SCOPED_TRACE(i);
    const std::vector<GameObject*> objects = Objects(layer->event_lists_[i]);
    // The two floors of the map, and for the sixth map the two goal pieces as well.
    ASSERT_EQ(objects.size(), i == 5 ? 4u : 2u);
    EXPECT_EQ(layer->event_end_objs_[i].get(), objects[1]);
    // A map ends at 1000 and the next begins 200 px later, a stride of 1200: the start of map 2
    // lies at 300 + 2400 = 2700.
    EXPECT_FLOAT_EQ(objects[0]->pos_x_, 300 + 1200.0f * static_cast<float>(i)) << "each map starts 200 px on";
    EXPECT_EQ(objects[0]->chunk_, i);
  }
  EXPECT_EQ(layer->start_obj_.get(), layer->event_lists_[0].front().get());
  // Event objects live in the list of their own map; the start comes from the first list and the
  // end from the last.
  EXPECT_TRUE(layer->object_list_.empty());
  EXPECT_EQ(layer->end_obj_.get(), Objects(layer->event_lists_[5])[1]);
  EXPECT_FALSE(layer->end_obj_->is_recyclable_) << "the last map's end is the goal, recyclable or not";
}

}  // namespace
}  // namespace game
