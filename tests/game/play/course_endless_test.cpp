// The endless stream: segments of three chunks 200 px apart, neighbouring chunks never the same map, the hand-over
// of the end, and the sixth segment's last chunk repeating with the usual seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "course_fixture.h"
#include "game/play/course/course_build.h"

namespace game {
namespace {

// Every chunk map is 1300 px long: a start, a floor and an end, at a height that names its table row.
constexpr float kRowHeight = 10;
float FloorY(int row) { return 100 + kRowHeight * static_cast<float>(row); }
int RowOfY(float y) { return static_cast<int>(std::lround((y - 100) / kRowHeight)); }

class EndlessTest : public CourseTest {
 protected:
  EndlessTest() {
    GameManager& run = *GameManager::GetInstance();
    run.game_mode_ = GAME_MODE_ENDLESS;
    run.cur_stage_ = g_endless_stage_data[0];
    for (int row = 0; row < kEndlessStageCount; ++row) {
      const float y = FloorY(row);
      WriteMap(std::string(g_endless_stage_data[row].map_file),
               {{"floor1", {{"start", 300, y}, {"", 800, y}, {"end", 1300, y}}}});
    }
  }

  // The rows of the chunks in list order, and the x of each chunk's first object.
  void Chunks(std::vector<int>& rows, std::vector<float>& starts) const {
    int chunk = -1;
    for (const auto& o : layer->object_list_) {
      if (o->chunk_ == chunk) continue;
      chunk = o->chunk_;
      rows.push_back(RowOfY(o->pos_y_));
      starts.push_back(o->pos_x_);
    }
  }

  void LoadAllSegments() {
    layer->SetGameObjects();
    for (int i = 1; i < 6; ++i) layer->LoadNextGameObjects(false);
  }
};

TEST_F(EndlessTest, SegmentsAreThreeChunksOfTheirCourseTwoHundredPixelsApart) {
  for (int seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    GameManager::GetInstance()->SetSeed(seed);
    layer->ClearCourse();
    layer->course_ = {};
    LoadAllSegments();
    EXPECT_EQ(layer->course_.segment_count_, 6);
    std::vector<int> rows;
    std::vector<float> starts;
    Chunks(rows, starts);
    ASSERT_EQ(rows.size(), 18u);
    for (size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(rows[k] / 3, static_cast<int>(k / 3)) << "chunk " << k << " belongs to its segment's course";
      if (k % 3 != 0) {
        EXPECT_NE(rows[k], rows[k - 1]) << "neighbouring chunks differ";
      }
      // A chunk's start lies 300 px into a map that follows the one before by 1300 + 200 px.
      EXPECT_FLOAT_EQ(starts[k], 300 + 1500 * static_cast<float>(k));
    }
  }
}

TEST_F(EndlessTest, ANewSegmentTakesTheEndAndMovesTheLoopMarkerPastIt) {
  layer->SetGameObjects();
  GameObject* first_end = layer->end_obj_.get();
  ASSERT_NE(first_end, nullptr);
  EXPECT_TRUE(first_end->is_end_);
  std::vector<GameObject*> first_segment = Objects(layer->object_list_);
  ASSERT_TRUE(std::any_of(first_segment.begin(), first_segment.end(), [](auto* o) { return o->is_recyclable_; }));
  layer->LoadNextGameObjects(false);
  EXPECT_FALSE(first_end->is_end_);
  EXPECT_FALSE(first_end->is_recyclable_);
  // What is left of an earlier segment never comes round again, or it would lie across the last one's laps.
  for (GameObject* o : first_segment) EXPECT_FALSE(o->is_recyclable_);
  GameObject* end = layer->end_obj_.get();
  ASSERT_NE(end, first_end);
  EXPECT_FLOAT_EQ(end->pos_x_, 4300 + 4500);
  EXPECT_FLOAT_EQ(layer->loop_marker_->getPositionX(), end->pos_x_ + 200);
  EXPECT_GT(layer->loop_marker_->getNumberOfRunningActions(), 0u);
  EXPECT_GT(end->skeleton_->getNumberOfRunningActions(), 0u) << "later segments scroll as they are built";
}

TEST_F(EndlessTest, TheSixthSegmentsLastChunkRepeatsWithTheUsualSeam) {
  layer->scroll_.map_speed_ = -3000;
  LoadAllSegments();
  // Only the last chunk is left to watch; the rest of the course is passed already.
  const int last_chunk = layer->course_.chunk_count_ - 1;
  for (auto it = layer->object_list_.begin(); it != layer->object_list_.end();) {
    it = (*it)->chunk_ == last_chunk ? std::next(it) : DiscardObject(layer->object_list_, it);
  }
  std::vector<GameObject*> chunk = Objects(layer->object_list_);
  ASSERT_EQ(chunk.size(), 3u);
  GameObject* first = chunk[0];
  GameObject* end = chunk[2];
  ASSERT_EQ(end, layer->end_obj_.get());
  for (GameObject* o : chunk) EXPECT_TRUE(o->is_recyclable_);

  // Runs the course until `o` is placed ahead again; returns its lead over `behind` at that moment.
  auto lead_when_replaced = [&](GameObject* o, GameObject* behind) {
    for (int step = 0; step < 60 * 30; ++step) {
      const float before = o->skeleton_->getPositionX();
      Steps(1);
      layer->UpdateObjects(1.0f / 60);
      if (o->skeleton_->getPositionX() > before + 1000) return o->skeleton_->getPositionX() - behind->pos_x_;
    }
    ADD_FAILURE() << "never placed ahead";
    return 0.0f;
  };
  // A lap starts 200 px past the end of the lap before, its objects where they lie in their map.
  EXPECT_NEAR(lead_when_replaced(first, end), 200 + 300, 60);
  EXPECT_NEAR(lead_when_replaced(end, first), 1300 - 300, 60);
  EXPECT_NEAR(lead_when_replaced(first, end), 200 + 300, 60) << "the second lap keeps the seam";
  EXPECT_EQ(layer->object_list_.size(), 3u);
}

TEST_F(EndlessTest, AMovingFloorOfTheRepeatingChunkComesRoundFromItsGroupsBeginPoint) {
  for (int row = 0; row < kEndlessStageCount; ++row) {
    const float y = FloorY(row);
    WriteMap(std::string(g_endless_stage_data[row].map_file),
             {{"floor1", {{"start", 300, y}, {"begin", 600, y}, {"mend-2", 800, y}, {"end", 1300, y}}}});
  }
  LoadAllSegments();
  GameObject* mover = nullptr;
  for (const auto& o : layer->object_list_) {
    if (o->move_mode_ == MOVE_MEND) mover = o.get();
  }
  ASSERT_NE(mover, nullptr);
  EXPECT_TRUE(mover->is_recyclable_);
  EXPECT_FLOAT_EQ(mover->move_dx_, 200);
  // Its swing starts at the begin point, so a lap must place it there too, not where the swing ends.
  EXPECT_FLOAT_EQ(mover->loop_x_, 600);
  layer->SetAgainObject(mover);
  EXPECT_FLOAT_EQ(mover->skeleton_->getPositionX(), layer->loop_marker_->getPositionX() + 600);
}

TEST_F(EndlessTest, HealItemsPopEveryFourHundredMetres) {
  GameManager& run = *GameManager::GetInstance();
  layer->SetGameObjects();
  const size_t built = layer->object_list_.size();
  run.run_distance_ = 399;
  layer->CheckEndlessMeterPopHp();
  EXPECT_EQ(layer->object_list_.size(), built);
  run.run_distance_ = 1250;
  for (int call = 0; call < 4; ++call) layer->CheckEndlessMeterPopHp();
  EXPECT_EQ(layer->course_.meter_heal_count_, 3) << "one item a call, one for each 400 m passed";
  std::vector<std::pair<int, int>> heals;  // amount and look
  for (GameObject* o : Objects(layer->object_list_)) {
    if (o->kind_ != ObjectType_MeterStamina) continue;
    heals.emplace_back(o->param_, o->spine_id_);
    EXPECT_FLOAT_EQ(o->life_time_, 7);
    EXPECT_GE(o->pos_y_, 460);
    EXPECT_LE(o->pos_y_, 660);
  }
  EXPECT_EQ(heals, (std::vector<std::pair<int, int>>{{50, 38}, {50, 38}, {100, 40}})) << "every third heals 100";
}

}  // namespace
}  // namespace game
