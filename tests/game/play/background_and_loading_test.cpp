// The background's theme rows, scroll and wrap, and the loading screen before a run.
#include <gtest/gtest.h>

#include "engine/ui/loading_bar.h"
#include "game/net/network_manager.h"
#include "game/play/game_bg.h"
#include "game/play/game_loading_layer.h"
#include "game/play/play_fixture.h"

namespace game {
namespace {

class BackgroundTest : public PlayTest {};

TEST_F(BackgroundTest, ThemeRowFromChapterNightAndEndlessCourse) {
  struct Case {
    int mode;
    int chapter0;
    bool night;
    int course;  // endless course the hero is in
    int row_at_start;
    int row_of_change;
  };
  // A chapter has two rows, day then night, so index 2 gives 4 and 5. Endless starts at 13
  // whatever the course, and a change goes one row further per course up to 17, so courses 5 and 6
  // share the last row.
  for (const Case c : {Case{GAME_MODE_STAGE, 2, false, 1, 4, 4}, Case{GAME_MODE_STAGE, 2, true, 1, 5, 5},
                       Case{GAME_MODE_ENDLESS, 0, false, 1, 13, 13}, Case{GAME_MODE_ENDLESS, 0, false, 5, 13, 17},
                       Case{GAME_MODE_ENDLESS, 0, false, 6, 13, 17}}) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.chapter0 << " " << c.night << " " << c.course);
    StartRun(c.mode);
    user().last_sel_chapter_ = c.chapter0;
    user().master_mode_ = c.night;
    layer().course_.cur_course_ = c.course;
    EXPECT_EQ(GameBG::ThemeAtStart(), c.row_at_start);
    EXPECT_EQ(GameBG::ThemeFor(c.chapter0, false), c.row_of_change);
    // The second argument overrides mode, chapter and night alike and gives row 12.
    EXPECT_EQ(GameBG::ThemeFor(c.chapter0, true), 12);
  }
}

TEST_F(BackgroundTest, TheNextEndlessSegmentComesInOverTheNextCoursesTheme) {
  StartRun(GAME_MODE_ENDLESS);
  ASSERT_EQ(g_gamebg->theme(), 13);
  for (int row : {14, 15}) {
    // The theme belongs to the segment being loaded, one course ahead of the hero: in course 1 it
    // gives row 14. The test counts the course on itself, as the landing would, and so the next
    // load gives 15.
    layer().LoadNextSegment();
    EXPECT_EQ(g_gamebg->theme(), row);
    layer().course_.cur_course_ += 1;  // the hero lands in it
  }
  EXPECT_EQ(layer().course_.cur_course_, 3) << "loading a segment does not count the course on";
}

// Every scenery by day and by night has its high sky, from behind the layers to above the highest climb, so that a
// climbing run never shows the bare tint.
TEST_F(BackgroundTest, EveryThemeHasAHighSkyAboveTheHighestClimb) {
  constexpr float kHighestCamera = 6500;  // the top of the screen at the end of the tallest climbing course
  StartRun();
  for (const bool night : {false, true}) {
    user().master_mode_ = night;
    for (int chapter0 = 0; chapter0 < 6; ++chapter0) {
      SCOPED_TRACE(testing::Message() << "chapter " << chapter0 + 1 << (night ? " by night" : " by day"));
      // Night is not passed in but read from the user's master mode, so that flag must be set
      // before the change.
      g_gamebg->ChangeMap(chapter0, false);
      ASSERT_FALSE(g_gamebg->high_sky()->getChildren().empty());
      const engine::Rect sky = g_gamebg->high_sky()->getChildren().front()->getBoundingBox();
      // A picture that failed to load would have no width, so this is checked before the height is
      // trusted.
      EXPECT_GT(sky.size.width, 0) << "the picture is in the package";
      EXPECT_LE(sky.getMinY(), 0);
      EXPECT_GE(sky.getMaxY(), kHighestCamera);
    }
  }
}

TEST_F(BackgroundTest, ScrollMovesLayersAtTheirShareAndStopsWithoutALayer) {
  StartRun();
  auto* background = g_gamebg;
  background->ChangeMapScroll(1000);
  const float far = background->layer(0)->getPositionX();
  const float near = background->layer(2)->getPositionX();
  Seconds(1);
  // At a speed of 1000, the far layer moves an eighth of it and the near one four fifths. The
  // margins allow for whole frames.
  EXPECT_NEAR(far - background->layer(0)->getPositionX(), 125, 3);
  EXPECT_NEAR(near - background->layer(2)->getPositionX(), 800, 15);

  background->ChangeMapScroll(-5);
  EXPECT_EQ(background->layer(0)->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(layer().scroll_.bg_scroll_, layer().scroll_.bg_speed_) << "only a stop to 0 zeroes the applied speed";
  background->ChangeMapScroll(0);
  EXPECT_EQ(layer().scroll_.bg_scroll_, 0);
  // With no play layer a stop is still safe: the event dungeon's background is built standing still before its
  // play layer exists, and the pause layer's quit may come after the layer has gone.
  GameLayer* saved = g_gamelayer;
  // The global is put back straight after the call, because the fixture's own helpers rely on it.
  g_gamelayer = nullptr;
  background->ChangeMapScroll(0);
  g_gamelayer = saved;
}

TEST_F(BackgroundTest, TheEventDungeonsBackgroundStandsStill) {
  StartRun(GAME_MODE_EVENT_DUNGEON);
  EXPECT_EQ(g_gamebg->speed(), 0);
  EXPECT_EQ(g_gamebg->layer(0)->getNumberOfRunningActions(), 0u);
}

TEST_F(BackgroundTest, PictureLayerThatScrolledAWholeStepOutWraps) {
  StartRun();
  auto* picture = g_gamebg->layer(1);
  // The wrap adds one step of 3000 units before scaling, which takes -3601 to -601. Update is
  // called directly, without a director frame, so the layer's own scroll action does not shift the
  // result.
  picture->setPositionX(-3601 * GameBG::kScale);
  g_gamebg->Update(0.1f);
  EXPECT_NEAR(picture->getPositionX(), -601 * GameBG::kScale, 0.5);
}

TEST_F(BackgroundTest, LoadingCyclesPicturesFillsTheBarAndEntersTheRun) {
  run().game_mode_ = GAME_MODE_STAGE;
  // The count of earlier loadings picks one of five pictures: 5 wraps round to picture 01, and 2,
  // as in the error test below, gives 03.
  run().loading_pic_cnt_ = 5;
  director().replaceScene(GameLoadingLayer::create());
  Steps(2);
  auto* loading = dynamic_cast<GameLoadingLayer*>(director().getRunningScene()->getChildren().front().get());
  ASSERT_NE(loading, nullptr);
  engine::Node* root = nullptr;
  // The layout node has no name to look up, so it is recognised by the loading bar among its
  // children.
  for (const auto& child : loading->getChildren())
    if (child->getChildByName("loading_bar")) root = child.get();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->getChildByName("01")->isVisible()) << "the sixth loading shows the first picture again";
  EXPECT_FALSE(root->getChildByName("02")->isVisible());
  EXPECT_FALSE(root->getChildByName("01_a")->isVisible());
  EXPECT_EQ(link_.sent.back(), kRequestStageStart);
  EXPECT_LT(loading->BarPercent(), 10);
  // The bar fills in about a second and stops at 100; the run follows a moment later. The
  // fixture's link only notes the request, so no answer arrives in between.
  Seconds(0.98f);
  EXPECT_FLOAT_EQ(loading->BarPercent(), 100);
  Seconds(0.1f);
  EXPECT_NE(g_gamelayer, nullptr) << "the run starts without waiting for the answer";
}

TEST_F(BackgroundTest, AServerErrorHaltsTheLoadingWithItsMessageAndNoRun) {
  run().game_mode_ = GAME_MODE_ENDLESS;
  run().language_flag_ = 1;
  run().loading_pic_cnt_ = 2;
  // Cleared beforehand, so that finding it still null at the end proves that no run was started.
  g_gamelayer = nullptr;
  director().replaceScene(GameLoadingLayer::create());
  Steps(2);
  auto* loading = dynamic_cast<GameLoadingLayer*>(director().getRunningScene()->getChildren().front().get());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(link_.sent.back(), kRequestEndlessStart);
  for (const auto& child : loading->getChildren()) {
    if (!child->getChildByName("loading_bar")) continue;
    EXPECT_TRUE(child->getChildByName("03")->isVisible());
    EXPECT_TRUE(child->getChildByName("03_a")->isVisible()) << "the English overlay";
  }
  // The error is placed on the link as a failed answer would leave it. The loading screen takes it
  // over on its next frame and clears both fields, so that the same error is not reported again
  // later.
  Network().error_flag_ = true;
  Network().error_msg_ = "The server is busy.";
  Steps(1);
  EXPECT_TRUE(loading->halted());
  EXPECT_FALSE(Network().error_flag_);
  EXPECT_TRUE(Network().error_msg_.empty());
  // Two seconds is well beyond the second or so a normal loading takes, so a loading that had
  // merely been delayed would have entered the run by now.
  Seconds(2);
  EXPECT_EQ(g_gamelayer, nullptr);
  EXPECT_TRUE(director().getRunningScene()->getChildren().front().get() == loading);
}

}  // namespace
}  // namespace game
