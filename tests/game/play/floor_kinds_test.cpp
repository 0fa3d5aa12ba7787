// Every kind of floor, built from a small course map and met in the run's own frame loop: the hero drops onto it
// from just above, as from a jump, and the frames that follow show what the floor does with him.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/tilemap/tmx_tiled_map.h"
#include "game/model/tables/play.h"
#include "game/play/play_fixture.h"
#include "map_fixture.h"

namespace game {
namespace {

constexpr float kCaseX = 700;  // where the floor under test lies in its map
constexpr float kCaseY = 300;

class FloorKindsTest : public PlayTest {
 public:
  using PlayTest::Steps;
  // Starts a stage run on a map of a start floor and `groups`; returns the first object of kind `kind` that is
  // not the start.
  GameObject* Play(std::vector<MapGroup> groups, int kind, int stage_type = STAGE_TYPE_NORMAL) {
    const MapObject start{"start", 300, kCaseY};
    auto floors = std::find_if(groups.begin(), groups.end(), [](const MapGroup& g) { return g.name == "floor1"; });
    if (floors == groups.end()) {
      groups.insert(groups.begin(), MapGroup{"floor1", {start}});
    } else {
      floors->objects.insert(floors->objects.begin(), start);
    }
    Write("fixture/kinds.tmx", CourseMapText(groups));
    engine::TMXTiledMap::ClearCache();
    run().cur_stage_.map_file = run().cur_stage_.master_map_file = "fixture/kinds.tmx";
    run().cur_stage_.stage_type = stage_type;
    StartRun();
    return Find(kind);
  }

  GameObject* Find(int kind) {
    for (const auto& o : layer().object_list_) {
      if (o->kind_ == kind && !o->is_start_) return o.get();
    }
    std::string kinds;
    for (const auto& o : layer().object_list_) kinds += std::to_string(o->kind_) + " ";
    ADD_FAILURE() << "no object of kind " << kind << " among " << kinds;
    return nullptr;
  }

  // Lets the hero fall onto `floor` from 10 px above its top, `dx` from its middle, and plays frames until he no
  // longer falls (a second at most).
  void DropOn(GameObject* floor, float dx = 0) {
    ASSERT_NE(floor, nullptr);
    const engine::Rect box = floor->skeleton_->getBoundingBox();
    // Electric, time and teleport floors are met on their measured rectangle over the skeleton's place.
    const float top = std::max(box.getMaxY(), floor->skeleton_->getPositionY() + static_cast<float>(floor->height_));
    layer().hero()->stopAllActions();
    // A wide floor (the goal) is met near its left end, where the hero still is on the screen.
    layer().hero()->setPosition(std::min(box.getMidX(), box.getMinX() + 200) + dx, top + 10);
    layer().hero_.hero_pos_ = layer().hero_.hero_prev_pos_ = layer().hero()->getPosition();
    layer().FreeFalling();
    for (int step = 0; step < 60 && layer().hero_.player_state_ == PLAYER_STATE_FALL; ++step) Steps(1);
  }

  void Tap() {
    director().QueueTouchBegan({640, 360});
    Steps(1);
    director().QueueTouchEnded({640, 360});
    Steps(1);
  }

  int state() { return layer().hero_.player_state_; }
  size_t ObjectsOnLayer() {
    const auto& children = layer().getChildren();
    return std::count_if(children.begin(), children.end(),
                         [](const auto& child) { return dynamic_cast<GameObject*>(child.get()) != nullptr; });
  }
  // The hero's place relative to the floor's skeleton.
  float OnFloorX(const GameObject& floor) { return hero_at().x - floor.skeleton_->getPositionX(); }
};

struct Case {
  const char* name;
  std::vector<MapGroup> map;
  int kind;
  std::function<void(FloorKindsTest&, GameObject&)> check;
};

void Stands(FloorKindsTest& t, GameObject& floor) {
  EXPECT_EQ(t.state(), PLAYER_STATE_STAND);
  EXPECT_EQ(floor.state_, OBJ_STATE_OCCUPIED);
  EXPECT_EQ(t.layer().cur_floor_.get(), &floor);
}

TEST_F(FloorKindsTest, EachFloorKindDoesWhatItShouldWithTheHeroInTheFrameLoop) {
  const Case cases[] = {
      {"plain floor",
       {{"floor2", {{"", kCaseX, kCaseY}}}},
       ObjectType_Floor2,
       [](FloorKindsTest& t, GameObject& floor) {
         Stands(t, floor);
         EXPECT_EQ(t.layer().hero_.floor_kind_, ObjectType_Floor2);
         EXPECT_EQ(t.layer().judge_.judge_rank_, JUDGE_PERFECT);
         const float at = t.OnFloorX(floor);
         const float x = floor.skeleton_->getPositionX();
         t.Steps(30);
         EXPECT_NEAR(t.OnFloorX(floor), at, 1) << "he rides the floor as it scrolls";
         EXPECT_NEAR(floor.skeleton_->getPositionX(), x - 175, 5);
       }},
      {"weak floor",
       {{"floor1", {{"weak", kCaseX, kCaseY}}}},
       ObjectType_Floor1,
       [](FloorKindsTest& t, GameObject& floor) {
         Stands(t, floor);
         const float gives_way = t.layer().charge_.charge_full_time_ * 0.7f;
         t.Steps(static_cast<int>(gives_way * 60) - 3);
         EXPECT_EQ(t.state(), PLAYER_STATE_STAND);
         t.Steps(6);
         EXPECT_EQ(t.state(), PLAYER_STATE_FALL) << "a weak floor lets him fall after 0.7 of a full charge";
       }},
      {"poison floor",
       {{"floor3", {{"poison-4", kCaseX, kCaseY}}}},
       ObjectType_Floor3,
       [](FloorKindsTest& t, GameObject& floor) {
         Stands(t, floor);
         EXPECT_EQ(t.layer().poison_.poison_damage_, 4);
         EXPECT_EQ(t.run().poison_cnt_, 1);
       }},
      {"spring",
       {{"floor1", {{"spring-900", kCaseX, kCaseY}}}},
       ObjectType_Spring,
       [](FloorKindsTest& t, GameObject& spring) {
         EXPECT_EQ(t.state(), PLAYER_STATE_JUMP) << "a spring throws him up at once";
         EXPECT_EQ(spring.state_, OBJ_STATE_OCCUPIED);
         const float from = t.hero_at().y;
         t.Steps(20);
         EXPECT_GT(t.hero_at().y, from + 100);
       }},
      {"armed time floor",
       {{"floor1", {{"t-3", kCaseX, kCaseY}}}},
       ObjectType_TimeFloor,
       [](FloorKindsTest& t, GameObject& floor) {
         EXPECT_EQ(floor.state_, OBJ_STATE_OCCUPIED);
         t.Steps(2);
         EXPECT_EQ(t.layer().hero_.die_type_, DIE_TIME_FLOOR) << "standing on an armed time floor kills";
       }},
      {"resting time floor",
       {{"floor1", {{"tr-3", kCaseX, kCaseY}}}},
       ObjectType_TimeFloor,
       [](FloorKindsTest& t, GameObject& floor) {
         Stands(t, floor);
         t.Steps(240);
         EXPECT_EQ(t.state(), PLAYER_STATE_STAND) << "its clock stands still while he is on it";
         EXPECT_EQ(t.layer().hero_.die_type_, DIE_NONE);
         EXPECT_FALSE(floor.alt_phase_);
       }},
      {"sticky floor",
       {{"floor1", {{"sticky-2", kCaseX, kCaseY}}}},
       ObjectType_Sticky,
       [](FloorKindsTest& t, GameObject& floor) {
         Stands(t, floor);
         t.Steps(1);
         EXPECT_TRUE(t.layer().floor_exit_gauge_->isVisible());
         t.Tap();
         EXPECT_EQ(t.state(), PLAYER_STATE_STAND) << "one tap of two";
         t.Tap();
         EXPECT_EQ(t.state(), PLAYER_STATE_FALL) << "the second tap lets him go";
         EXPECT_FALSE(t.layer().floor_exit_gauge_->isVisible());
         EXPECT_EQ(floor.state_, OBJ_STATE_LEFT);
       }},
      {"conveyor",
       {{"floor1", {{"conveyor-200", kCaseX, kCaseY}}}},
       ObjectType_Conveyor,
       [](FloorKindsTest& t, GameObject& floor) {
         Stands(t, floor);
         const float at = t.OnFloorX(floor);
         t.Steps(15);
         EXPECT_NEAR(t.OnFloorX(floor) - at, 50, 8) << "200 px a second along the belt";
         for (int step = 0; step < 180 && t.state() == PLAYER_STATE_STAND; ++step) t.Steps(1);
         EXPECT_EQ(t.state(), PLAYER_STATE_FALL) << "carried off its end";
         EXPECT_GT(t.hero_at().x, floor.skeleton_->getBoundingBox().getMaxX() + 40);
         t.Steps(1);
         EXPECT_EQ(floor.state_, OBJ_STATE_ACTIVE) << "a belt can be landed on again";
       }},
      {"electric floor",
       {{"floor1", {{"electric-5", kCaseX, kCaseY}}}},
       ObjectType_Electric,
       [](FloorKindsTest& t, GameObject& floor) {
         Stands(t, floor);
         EXPECT_FLOAT_EQ(t.hero_at().y, floor.skeleton_->getPositionY() + floor.inset_);
         const float stamina = t.layer().hero_.stamina_;
         t.Steps(30);
         EXPECT_FLOAT_EQ(t.layer().hero_.stamina_, stamina - 10) << "5 every 200 ms";
       }},
      {"electric switch",
       {{"floor1", {{"electricswitch-2", kCaseX, kCaseY}, {"electric-5", kCaseX + 500, kCaseY}}}},
       ObjectType_ElectricSwitch,
       [](FloorKindsTest& t, GameObject& floor) {
         Stands(t, floor);
         EXPECT_EQ(t.layer().electric_.electric_off_ms_, 2000);
         t.Steps(1);
         EXPECT_FALSE(t.Find(ObjectType_Electric)->is_powered_) << "the floors go dead for two seconds";
         t.Steps(130);
         EXPECT_TRUE(t.Find(ObjectType_Electric)->is_powered_);
       }},
      {"teleport",
       {{"floor1", {{"teleportstart", kCaseX, kCaseY}, {"teleportend", kCaseX + 300, kCaseY + 100}}}},
       ObjectType_TeleportStart,
       [](FloorKindsTest& t, GameObject& start) {
         EXPECT_EQ(start.state_, OBJ_STATE_LEFT);
         const float on_start = t.layer().hero_.floor_offset_.x;
         GameObject* end = t.Find(ObjectType_TeleportEnd);
         for (int step = 0; step < 60 && t.state() == PLAYER_STATE_FALL; ++step) t.Steps(1);
         Stands(t, *end);
         EXPECT_NEAR(t.OnFloorX(*end), on_start, 1) << "sent as far as the end lies from the start";
       }},
      {"ground",
       {{"ground", {{"front", kCaseX, kCaseY}}}},
       ObjectType_Ground,
       [](FloorKindsTest& t, GameObject& ground) {
         Stands(t, ground);
         EXPECT_EQ(t.layer().hero_.floor_kind_, ObjectType_Ground);
         EXPECT_GT(t.layer().last_penalty_shown_, 0) << "coming down from a floor onto the ground costs points";
       }},
      {"ground decoration",
       {{"ground", {{"front_f", kCaseX, kCaseY}}}},
       ObjectType_GroundDecor,
       [](FloorKindsTest& t, GameObject& decor) {
         EXPECT_NE(t.state(), PLAYER_STATE_STAND) << "nothing stands on a decoration";
         EXPECT_EQ(decor.state_, OBJ_STATE_ACTIVE);
       }},
      {"floor that moves once landed on",
       {{"floor1", {{"begin", kCaseX - 200, kCaseY}, {"mendw-1", kCaseX, kCaseY}}}},
       ObjectType_Floor1,
       [](FloorKindsTest& t, GameObject& floor) {
         Stands(t, floor);
         // The course's scroll, the landing's sink and the floor's own swing.
         EXPECT_EQ(floor.skeleton_->getNumberOfRunningActions(), 3u);
         const float at = t.OnFloorX(floor);
         t.Steps(30);
         EXPECT_NEAR(t.OnFloorX(floor), at, 1) << "he rides it as it swings";
       }},
      {"floor that splits",
       {{"floor1", {{"rand2", kCaseX, kCaseY}}}},
       ObjectType_Floor1,
       [](FloorKindsTest& t, GameObject& floor) {
         EXPECT_TRUE(floor.is_divided_) << "split as soon as it came near";
         const auto& list = t.layer().object_list_;
         EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& o) { return !o->is_start_; }), 2)
             << "into two pieces";
         EXPECT_EQ(t.state(), PLAYER_STATE_STAND) << "a piece lands the hero";
       }},
      {"goal",
       {{"floor1", {{"end", kCaseX, kCaseY}}}},
       ObjectType_Floor1,
       [](FloorKindsTest& t, GameObject&) { EXPECT_EQ(t.state(), PLAYER_STATE_CLEAR); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* floor = Play(c.map, c.kind);
    ASSERT_NE(floor, nullptr);
    DropOn(floor);
    c.check(*this, *floor);
  }
}

TEST_F(FloorKindsTest, TheEndOfARepeatingStageIsAFloorAndTheMapComesRoundAgain) {
  GameObject* end =
      Play({{"floor1", {{"", 600, kCaseY}, {"end", 900, kCaseY}}}}, ObjectType_Floor1, STAGE_TYPE_DISTANCE);
  ASSERT_NE(end, nullptr);
  end = layer().end_obj_.get();
  ASSERT_NE(end, nullptr);
  DropOn(end);
  EXPECT_EQ(state(), PLAYER_STATE_STAND) << "no clear on a repeating map";
  EXPECT_EQ(layer().object_list_.size(), 3u) << "and no goal pieces";
  GameObject* start = layer().start_obj_.get();
  ASSERT_NE(start, nullptr);
  // Scrolled 800 px past the left edge, the start comes round again past the end.
  for (int step = 0; step < 600 && start->skeleton_->getPositionX() < end->skeleton_->getPositionX(); ++step) {
    Steps(1);
  }
  EXPECT_GT(start->skeleton_->getPositionX(), end->skeleton_->getPositionX());
  EXPECT_EQ(start->state_, OBJ_STATE_ACTIVE);
}

// The six event maps, each of a floor and an end 200 px on (the first map's floor is the run's start), lie 400 px
// apart.
TEST_F(FloorKindsTest, TheEventDungeonsMapsScrollFreezeLandAndRestartTogether) {
  for (int i = 0; i < kEventMaps; ++i) {
    const std::vector<MapObject> floors = {{i == 0 ? "start" : "", 100, kCaseY}, {"end", 300, kCaseY}};
    Write(std::string(g_event_stage_data[i].map_file), CourseMapText({{"floor1", floors}}));
  }
  engine::TMXTiledMap::ClearCache();
  StartRun(GAME_MODE_EVENT_DUNGEON);
  Steps(1);
  ASSERT_TRUE(layer().object_list_.empty());
  std::vector<float> before;
  for (int i = 0; i < kEventMaps; ++i) {
    ASSERT_FALSE(layer().event_lists_[i].empty());
    for (const auto& o : layer().event_lists_[i]) {
      // The hero's map and the next are in play; the maps beyond are out of sight, all but the sixth's end.
      EXPECT_EQ(o->skeleton_->isVisible(), i < 2 || o->is_end_) << i;
      before.push_back(o->skeleton_->getPositionX());
    }
  }
  Steps(30);
  size_t k = 0;
  for (const ObjectList& list : layer().event_lists_) {
    for (const auto& o : list) EXPECT_NEAR(o->skeleton_->getPositionX(), before[k++] - 175, 5) << "all maps scroll";
  }

  // The second map's floor: the hero is in the second map now, and its list and the third are the ones walked.
  GameObject* second = layer().event_lists_[1].front().get();
  DropOn(second);
  EXPECT_EQ(second->state_, OBJ_STATE_OCCUPIED);
  EXPECT_EQ(run().event_map_index_, 1);
  Steps(1);
  EXPECT_EQ(layer().course_.cur_course_, 2);

  // A freeze holds every map hidden, and its end shows the maps in play again.
  layer().PauseObjects(1.0f, false);
  for (const ObjectList& list : layer().event_lists_) {
    for (const auto& o : list) EXPECT_FALSE(o->skeleton_->isVisible());
  }
  const float frozen = layer().event_lists_[5].front()->skeleton_->getPositionX();
  Steps(20);
  EXPECT_FLOAT_EQ(layer().event_lists_[5].front()->skeleton_->getPositionX(), frozen);
  Steps(45);
  EXPECT_TRUE(layer().event_lists_[2].front()->skeleton_->isVisible()) << "the map after the hero's comes in sight";
  EXPECT_FALSE(layer().event_lists_[5].front()->skeleton_->isVisible());

  // A restart builds the six maps afresh, without keeping the old objects on the layer.
  std::vector<size_t> sizes;
  for (const ObjectList& list : layer().event_lists_) sizes.push_back(list.size());
  const size_t objects = ObjectsOnLayer();
  layer().AgainGame();
  for (int step = 0; step < 600 && layer().layer_state() != GAME_LAYER_PLAY; ++step) Steps(1);
  for (int i = 0; i < kEventMaps; ++i) EXPECT_EQ(layer().event_lists_[i].size(), sizes[i]) << i;
  EXPECT_EQ(ObjectsOnLayer(), objects) << "the old maps' objects left the layer";
  EXPECT_EQ(layer().course_.cur_course_, 1);

  // What an ability brings joins the map the hero is in, and the sixth map's end, come near, clears the run.
  run().event_map_index_ = 4;
  Steps(1);
  GameObject* peach = layer().CreateAbilityObject(ObjectType_Peach, 0);
  ASSERT_NE(peach, nullptr);
  EXPECT_EQ(layer().event_lists_[4].back().get(), peach);
  GameObject* goal = layer().event_end_objs_[5].get();
  ASSERT_NE(goal, nullptr);
  EXPECT_FALSE(goal->is_recyclable_);
  goal->skeleton_->setPositionX(900);
  DropOn(goal);
  EXPECT_EQ(state(), PLAYER_STATE_CLEAR);
}

}  // namespace
}  // namespace game
