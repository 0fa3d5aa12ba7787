// The per-frame object pass: passed objects retire or come round again, a freeze holds everything, springs fire in
// any state, and pick-ups pay what they should.
#include <gtest/gtest.h>

#include "course_fixture.h"
#include "game/play/course/course_build.h"

namespace game {
namespace {

constexpr float kStep = 1.0f / 60;

// Build puts the hero at (0, 2000) unless told otherwise, far above the objects of these maps, so
// that a pass collects nothing by accident. The map has to be written before SetGameObjects reads
// it.
class ObjectUpdateTest : public CourseTest {
 protected:
  // Builds a stage of `type` from `groups` and lets the hero stand still at `hero`.
  void Build(const std::vector<MapGroup>& groups, int type = STAGE_TYPE_NORMAL, Vec2 hero = {0, 2000}) {
    StageRun(type);
    WriteMap("tiledmap/test.tmx", groups);
    layer->SetGameObjects();
    layer->hero_.hero_pos_ = layer->hero_.hero_prev_pos_ = hero;
  }
  // Indexes the list as it is now: once an object retires, those after it move down one place, so
  // a test keeps the pointer it will need later.
  GameObject* At(size_t i) const { return Objects(layer->object_list_).at(i); }
  // Moves the skeleton and leaves pos_x_ alone, because the pass judges from the skeleton whether
  // an object has gone by.
  void Shift(GameObject* o, float dx) { o->skeleton_->setPositionX(o->skeleton_->getPositionX() + dx); }
  void Pass() { layer->UpdateObjects(kStep); }
};

TEST_F(ObjectUpdateTest, ObjectsRetireOnceTheyPassEightHundredPixelsLeftAndLeaveNoDanglingHandles) {
  Build({{"floor1", {{"start", 400, 200}, {"", 900, 200}, {"end", 1400, 200}}}});
  GameObject* start = At(0);
  layer->cur_floor_ = start;
  Shift(start, -1200);  // to -800: not yet passed
  Pass();
  ASSERT_EQ(layer->object_list_.size(), 5u);
  // At -801 the object is past the limit, which -800 itself was not. The child count is taken just
  // before the pass, so the difference is this one retirement.
  Shift(start, -1);
  const size_t children = layer->getChildrenCount();
  Pass();
  EXPECT_EQ(layer->object_list_.size(), 4u);
  EXPECT_EQ(layer->getChildrenCount(), children - 2) << "the object and its skeleton leave the layer";
  EXPECT_EQ(layer->cur_floor_.get(), nullptr);

  GameObject* end = layer->end_obj_.get();
  ASSERT_NE(end, nullptr);
  Shift(end, -2300);
  Pass();
  EXPECT_EQ(layer->end_obj_.get(), nullptr);
}

TEST_F(ObjectUpdateTest, RepeatingMapsPlaceAPassedObjectAheadByTheLoopMarker) {
  Build({{"floor1", {{"start", 400, 200}, {"end", 1400, 200}}}}, STAGE_TYPE_DISTANCE);
  layer->loop_marker_ = GameObject::create();
  layer->addChild(layer->loop_marker_.get());
  layer->PositionAdjust();
  layer->loop_marker_->setPositionX(1400);
  GameObject* start = At(0);
  start->state_ = OBJ_STATE_REMOVED;
  // 400 - 1400 = -1000 is past the limit, yet in this stage type the list keeps both objects. The
  // new x is the marker's 1400 plus the object's own loop_x_, and the removed state set above
  // shows that the move revives it.
  Shift(start, -1400);
  Pass();
  ASSERT_EQ(layer->object_list_.size(), 2u);
  EXPECT_FLOAT_EQ(start->skeleton_->getPositionX(), 1400 + start->loop_x_);
  EXPECT_EQ(start->state_, OBJ_STATE_ACTIVE) << "a collected or killed object comes back with the next lap";
  EXPECT_TRUE(start->skeleton_->isVisible());
}

TEST_F(ObjectUpdateTest, AFreezeHoldsEveryObjectHiddenAndItsEndUpdatesNone) {
  Build({{"floor1", {{"start", 400, 200}, {"", 900, 200}}}, {"gold", {{"2", 500, 300}}}}, STAGE_TYPE_NORMAL,
        {500, 300});
  for (GameObject* o : Objects(layer->object_list_)) StartObjectMoves(*layer, *o);
  At(1)->state_ = OBJ_STATE_REMOVED;
  layer->PauseObjects(0.5f, false);
  GameManager& run = *GameManager::GetInstance();
  // Thirty rounds of 1/60 s use up the 0.5 s. The hero stands on the coin throughout, so it is
  // taken by the first pass after the loop and by none within it.
  for (int step = 0; step < 30; ++step) {
    Steps(1);
    Pass();
  }
  EXPECT_FLOAT_EQ(layer->scroll_.freeze_time_, 0);
  EXPECT_FLOAT_EQ(At(0)->skeleton_->getPositionX(), 400) << "nothing moved while frozen";
  EXPECT_EQ(run.run_coin_, 0) << "the frame in which the freeze ends collects nothing";
  EXPECT_TRUE(At(0)->skeleton_->isVisible());
  EXPECT_FALSE(At(1)->skeleton_->isVisible()) << "objects out of play stay hidden";
  Pass();
  EXPECT_EQ(run.run_coin_, 5);
}

TEST_F(ObjectUpdateTest, ObjectsFarAheadAreHiddenAndSkippedButEndsAndTimeFloorsAreNot) {
  Build({{"floor1", {{"start", 1900, 200}, {"t-2", 1900, 400}, {"end", 2400, 200}}}, {"gold", {{"2", 1850, 300}}}},
        STAGE_TYPE_NORMAL, {1850, 300});
  // The hero stands at the coin's own x, so being out of sight goes by the place in the layer and
  // not by the distance from him. Of the two floors at 1900, only the one of type t-2 stays
  // visible.
  Pass();
  EXPECT_FALSE(At(0)->skeleton_->isVisible());
  EXPECT_TRUE(At(1)->skeleton_->isVisible());
  EXPECT_TRUE(At(2)->skeleton_->isVisible());
  EXPECT_EQ(Objects(layer->object_list_).back()->state_, OBJ_STATE_ACTIVE) << "a culled coin cannot be collected";
}

// A resume after a segment's cover shows what is in sight only: what stands far ahead waits for the pass to show it,
// so the frame of the resume draws no more than any other.
TEST_F(ObjectUpdateTest, AResumeLeavesWhatIsOutOfSightAheadToThePass) {
  Build({{"floor1", {{"start", 400, 200}, {"", 2500, 200}}}, {"gold", {{"2", 500, 300}}}});
  GameObject* far = At(1);
  At(2)->state_ = OBJ_STATE_REMOVED;
  layer->PauseObjects(0, false);
  layer->ResumeObjects();
  EXPECT_TRUE(At(0)->skeleton_->isVisible());
  EXPECT_FALSE(far->skeleton_->isVisible());
  EXPECT_FALSE(At(2)->skeleton_->isVisible()) << "a collected coin stays hidden";
  Shift(far, -1500);
  Pass();
  EXPECT_TRUE(far->skeleton_->isVisible()) << "the pass shows it as it comes near";
}

TEST_F(ObjectUpdateTest, ASpringFiresOnceWhateverTheHeroIsDoing) {
  Build({{"floor1", {{"spring-900", 500, 200}}}});
  GameObject* spring = At(0);
  for (int state : {PLAYER_STATE_JUMP, PLAYER_STATE_STAND}) {
    // The round before left the spring occupied, and an occupied spring does not fire, so it is
    // armed again for each hero state.
    spring->state_ = OBJ_STATE_ACTIVE;
    layer->charge_.spring_height_ = 0;
    layer->hero_.player_state_ = state;
    layer->hero_.hero_prev_pos_ = {500, 200};
    layer->hero_.hero_pos_ = {500, 180};  // the feet cross the line 50 px below the top at 240 - 50
    Pass();
    EXPECT_EQ(spring->state_, OBJ_STATE_OCCUPIED) << state;
    EXPECT_EQ(layer->charge_.spring_height_, 900) << state;
    // The height is cleared but the hero's two positions still cross the line, so it is the
    // occupied state alone that keeps the second pass from firing.
    layer->charge_.spring_height_ = 0;
    Pass();
    EXPECT_EQ(layer->charge_.spring_height_, 0) << "a spring fires once";
  }
}

TEST_F(ObjectUpdateTest, AStickyFloorWithoutTapsShowsAnEmptyGauge) {
  Build({{"floor1", {{"sticky-0", 500, 200}}}});
  GameObject* sticky = At(0);
  sticky->state_ = OBJ_STATE_OCCUPIED;
  layer->hero_.player_state_ = PLAYER_STATE_STAND;
  Pass();
  EXPECT_EQ(sticky->sub_phase_, 1);
}

// What one pick-up of `type` in `group` is to leave in a fresh run. With `event` set it is placed
// in the event maps, where coins pay ten times: gold 2 gives 50 instead of 5.
struct PickUp {
  std::string group;
  std::string type;
  bool event;
  int coins;
  int score;
};

TEST_F(ObjectUpdateTest, PickUpsPay) {
  const PickUp cases[] = {
      {"gold", "2", false, 5, 0},         {"gold", "1", false, 1, 0},      {"gold", "2", true, 50, 0},
      {"gold", "1", true, 10, 0},         {"point", "1", false, 0, 10},    {"point", "2", false, 0, 30},
      {"point", "3", false, 0, 100},      {"item", "peach", false, 2, 50}, {"item", "starcoin", false, 30, 0},
      {"item", "coincharm", false, 0, 0},
  };
  GameManager& run = *GameManager::GetInstance();
  for (const PickUp& c : cases) {
    SCOPED_TRACE(c.group + " " + c.type);
    layer->ClearCourse();
    run.InitGame();
    layer->hero_.pickup_sound_gate_ = 0;
    if (c.event) {
      run.game_mode_ = GAME_MODE_EVENT_DUNGEON;
      for (int i = 0; i < kEventMaps; ++i) {
        // The next map is walked as well, so its pick-up has to lie away from the hero: the first
        // is at 500, where he stands, the second at 1900 or further.
        WriteMap(std::string(g_event_stage_data[i].map_file), {{c.group, {{c.type, 500.0f + 1400 * i, 300}}}});
      }
      layer->SetGameObjects();
      layer->hero_.hero_pos_ = layer->hero_.hero_prev_pos_ = {500, 300};
    } else {
      Build({{c.group, {{c.type, 500, 300}}}}, STAGE_TYPE_NORMAL, {500, 300});
    }
    ObjectList& list = c.event ? layer->event_lists_[0] : layer->object_list_;
    ASSERT_EQ(list.size(), 1u);
    Pass();
    EXPECT_EQ(list.front()->state_, OBJ_STATE_REMOVED);
    EXPECT_EQ(run.run_coin_, c.coins);
    EXPECT_EQ(run.run_score_, c.score);
    Pass();
    EXPECT_EQ(run.run_coin_, c.coins) << "paid once";
    EXPECT_FALSE(list.front()->skeleton_->isVisible());
  }
  EXPECT_FLOAT_EQ(layer->hero_.coin_charm_time_, 1.0f);
}

TEST_F(ObjectUpdateTest, StarCoinsGoUncollectedAfterFiveSeconds) {
  Build({{"item", {{"starcoin", 500, 300}}}});
  // 301 / 60 is just over 5 s, a pass more than the exact count, so that small rounding in the
  // summed time does no harm. The hero is still at (0, 2000), so the coin goes by age and not by
  // being collected.
  for (int step = 0; step < 301; ++step) Pass();
  EXPECT_EQ(At(0)->state_, OBJ_STATE_REMOVED);
  layer->hero_.hero_pos_ = {500, 300};
  Pass();
  EXPECT_EQ(GameManager::GetInstance()->run_coin_, 0);
}

TEST_F(ObjectUpdateTest, TheEventDungeonWalksTheHerosMapAndTheNextAndSpawnsIntoThem) {
  GameManager& run = *GameManager::GetInstance();
  run.game_mode_ = GAME_MODE_EVENT_DUNGEON;
  // Maps 600 px apart, each with a coin 100 px in: at 100, 700, 1300 ...
  for (int i = 0; i < kEventMaps; ++i) {
    WriteMap(std::string(g_event_stage_data[i].map_file), {{"floor1", {{"end", 400, 0}}}, {"gold", {{"2", 100, 300}}}});
  }
  layer->SetGameObjects();
  auto coin = [&](int map) { return Objects(layer->event_lists_[map]).back(); };
  ASSERT_FLOAT_EQ(coin(2)->pos_x_, 1300);
  layer->hero_.hero_pos_ = {700, 300};
  Pass();
  EXPECT_EQ(coin(1)->state_, OBJ_STATE_REMOVED) << "the next map is walked too";
  layer->hero_.hero_pos_ = {1300, 300};
  Pass();
  EXPECT_EQ(coin(2)->state_, OBJ_STATE_ACTIVE) << "two maps ahead is not";
  EXPECT_EQ(run.run_coin_, 50) << "event coins pay ten times";
  // Moves the walk on by one map, to the second and third, so the coin left at 1300 is taken
  // without the hero moving.
  run.event_map_index_ = 1;  // the hero has landed in the second map
  Pass();
  EXPECT_EQ(coin(2)->state_, OBJ_STATE_REMOVED);
  EXPECT_EQ(layer->course_.cur_course_, 2);
  // Taken before the push: afterwards the last entry of that list is the jelly, and coin(1) would
  // return it.
  GameObject* second = coin(1);
  layer->PushObject(ObjectType_Jelly, 100, 100);
  EXPECT_EQ(layer->event_lists_[1].back()->kind_, ObjectType_Jelly) << "spawns join a list this mode walks";

  // Passed objects are put out of play but stay in their lists.
  const size_t size = layer->event_lists_[1].size();
  // 700 - 3000 = -2300 is far past the limit, but in this mode the entry is kept, hidden and
  // paused, where a normal stage erases it.
  Shift(second, -3000);
  Pass();
  EXPECT_EQ(layer->event_lists_[1].size(), size);
  EXPECT_FALSE(second->skeleton_->isVisible());
  EXPECT_TRUE(second->isPaused());
}

}  // namespace
}  // namespace game
