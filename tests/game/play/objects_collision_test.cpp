// The rectangle tests between the hero and the course, as tables of boxes.
#include <gtest/gtest.h>

#include "course_fixture.h"
#include "game/play/course/course_build.h"

namespace game {
namespace {

class CollisionTest : public CourseTest {
 protected:
  // Sets both ends of the hero's last move by hand, since the landing test weighs where he was
  // against where he is.
  void Hero(Vec2 at, Vec2 before) {
    layer->hero_.hero_pos_ = at;
    layer->hero_.hero_prev_pos_ = before;
  }
};

TEST_F(CollisionTest, TheFootLineLandsOnlyWhenItCrossesTheLineFiftyBelowTheTop) {
  const Rect floor{100, 0, 200, 100};  // top 100, landing line 50
  struct Case {
    Vec2 at, before;
    bool lands;
  };
  // The floor spans x 100 to 300, so with 20 px each side the hero lands from x 80 (feet reach
  // exactly 100) to 320, and misses at 79 and 321. In y he must come from 50 or higher and end at
  // 50 or lower: 60 to 40 lands, 49 to 40 started too low.
  const Case cases[] = {
      {{200, 40}, {200, 60}, true},     // crossed this frame
      {{200, 50}, {200, 50}, true},     // on the line counts
      {{200, -500}, {200, 700}, true},  // however fast the fall
      {{200, 40}, {200, 49}, false},    // already 51 below the top
      {{200, 55}, {200, 70}, false},    // not down to the line yet
      {{80, 40}, {80, 60}, true},       // feet 20 px wide each side: the left edge still catches
      {{79, 40}, {79, 60}, false},     {{320, 40}, {320, 60}, true}, {{321, 40}, {321, 60}, false},
  };
  for (const Case& c : cases) {
    Hero(c.at, c.before);
    EXPECT_EQ(layer->CollisionPlayerLine(floor), c.lands) << c.at.x << "," << c.at.y << " from " << c.before.y;
  }
}

TEST_F(CollisionTest, BodyPickUpAndFormRectangles) {
  Hero({500, 300}, {500, 300});
  struct Case {
    Rect box;
    bool body, pick_up_in_attack;
  };
  // The body spans 480..520 x 300..420; in the attack window the pick-up rectangle spans 330..670 x 188..588.
  const Case cases[] = {
      {{520, 420, 10, 10}, true, true},  // touching corners meet
      {{521, 300, 10, 10}, false, true},  {{660, 580, 5, 5}, false, true},
      {{671, 300, 10, 10}, false, false}, {{500, 170, 10, 10}, false, false},  // below the window's reach
      {{500, 180, 10, 10}, false, true},  {{500, 589, 10, 10}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.getMinX());
    layer->hero_.gorilla_attacking_ = false;
    EXPECT_EQ(layer->CollisionPlayer(c.box), c.body);
    EXPECT_EQ(layer->CollisionPlayerGet(c.box), c.body) << "without the window the pick-up is the body";
    layer->hero_.gorilla_attacking_ = true;
    EXPECT_EQ(layer->CollisionPlayerGet(c.box), c.pick_up_in_attack);
  }
  layer->hero_.gorilla_attacking_ = false;
  // The form widens the 40 by 120 body by 200 and 400. A box from x 615 overlaps the edge at 620,
  // one from 625 does not. Back in PLAYER_SPN_NONE even x 521 misses, as the plain body ends at
  // 520.
  layer->hero_.player_type_ = PLAYER_SPN_FOX;  // 200 by 400 more: 380..620 x 300..820
  EXPECT_TRUE(layer->CollisionPlayerTrans({615, 810, 10, 10}));
  EXPECT_FALSE(layer->CollisionPlayerTrans({625, 810, 10, 10}));
  layer->hero_.player_type_ = PLAYER_SPN_NONE;
  EXPECT_EQ(layer->CollisionPlayerTrans({521, 300, 10, 10}), false);
}

TEST_F(CollisionTest, AnEnemysReachMovesWithItAndSleepersReachNobody) {
  RefPtr<GameObject> enemy = GameObject::create();
  // The rectangle is relative to the enemy: at (1000, 200) it covers x 850 to 1250 and y 200 to
  // 250, edges included. The hero counts as a point here, as at x 849 his 40 px body would still
  // overlap.
  enemy->attack_rect_ = {-150, 0, 400, 50};
  enemy->pos_x_ = 1000;
  enemy->pos_y_ = 200;
  struct Case {
    Vec2 hero;
    bool reached;
  };
  for (const Case& c :
       {Case{{850, 200}, true}, Case{{1250, 250}, true}, Case{{849, 200}, false}, Case{{1000, 251}, false}}) {
    Hero(c.hero, c.hero);
    EXPECT_EQ(layer->CollisionAttackRect(enemy.get()), c.reached) << c.hero.x << "," << c.hero.y;
  }
  // This spot lies inside the reach, so a false result can only come from sleep_.
  Hero({1000, 220}, {1000, 220});
  enemy->sleep_ = 2;
  EXPECT_FALSE(layer->CollisionAttackRect(enemy.get()));
}

TEST_F(CollisionTest, TheFloorProbeFindsVisibleFloorsOfEveryList) {
  StageRun();
  WriteMap("tiledmap/test.tmx", {{"floor1", {{"", 500, 200}}}, {"gold", {{"2", 900, 200}}}});
  layer->SetGameObjects();
  EXPECT_TRUE(layer->CollisionFloor(500, 230)) << "near the top of the floor's box (240)";
  EXPECT_FALSE(layer->CollisionFloor(500, 180)) << "too far below the top";
  EXPECT_FALSE(layer->CollisionFloor(900, 230)) << "coins are no floors";
  layer->object_list_.front()->skeleton_->setVisible(false);
  EXPECT_FALSE(layer->CollisionFloor(500, 230));

  // The old course goes first, and the mode is set before loading because it decides which lists
  // are filled. The second map begins 200 px past the first one's end object at 1000, so its floor
  // is at 1200 + 500 = 1700.
  layer->ClearCourse();
  GameManager::GetInstance()->game_mode_ = GAME_MODE_EVENT_DUNGEON;
  for (int i = 0; i < kEventMaps; ++i) {
    WriteMap(std::string(g_event_stage_data[i].map_file), {{"floor1", {{"", 500, 200}, {"end", 1000, 200}}}});
  }
  layer->SetGameObjects();
  EXPECT_TRUE(layer->CollisionFloor(1200 + 500, 230)) << "a floor of the second event map";
}

TEST_F(CollisionTest, TheMagnetPullsInSteps) {
  Hero({0, 0}, {0, 0});
  RefPtr<GameObject> coin = GameObject::create();
  coin->skeleton_ = layer->GetSpineData(26);
  layer->addChild(coin->skeleton_);
  // The reach is measured on each axis alone: (799, -799) is pulled although it is about 1130 px
  // away, while 800 on one axis is already too far.
  for (const auto& [at, pulled] : {std::pair{Vec2{799, -799}, true}, std::pair{Vec2{800, 0}, false}}) {
    // Drops the pull left by the case before, which would otherwise be counted in this one.
    coin->skeleton_->stopAllActions();
    coin->pos_x_ = at.x;
    coin->pos_y_ = at.y;
    coin->magnet_time_ = 0;
    layer->CheckObjectMagnetMove(coin.get(), 0.3f);
    EXPECT_EQ(coin->skeleton_->getNumberOfRunningActions(), 0u) << "nothing before 0.3 s have gathered";
    layer->CheckObjectMagnetMove(coin.get(), 0.01f);
    EXPECT_EQ(coin->skeleton_->getNumberOfRunningActions(), pulled ? 1u : 0u) << at.x;
  }
}

}  // namespace
}  // namespace game
