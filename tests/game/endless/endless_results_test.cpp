// The section result between two endless segments, in a real run: its score, its count-up, the hand-over it drives
// and what it leaves alone when the run has gone before it.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/endless/endless_interim_popups.h"
#include "game/play/play_fixture.h"

namespace game {
namespace {

class SectionResult : public PlayTest {
 protected:
  SectionResult() {
    StartRun(GAME_MODE_ENDLESS);
    run().endless_segment_ = 0;
    run().endless_total_ = 0;
    run().run_score_ = 0;
    run().run_distance_ = 5;  // 15 points: less than one a step of the count-up
    run().seg_perfect_cnt_ = 0;
  }
  engine::RefPtr<EndlessInterimFindingsPopup> Open() {
    engine::RefPtr<EndlessInterimFindingsPopup> popup(EndlessInterimFindingsPopup::create(layer()));
    director().getRunningScene()->addChild(popup.get(), 1);
    popup->InfoRefresh();
    return popup;
  }
  std::string Shown(EndlessInterimFindingsPopup& popup) {
    return engine::LayoutChild<engine::Text>(popup.panel(), "lb_02")->getString();
  }
};

TEST_F(SectionResult, ASmallScoreIsCountedInAndTheRunGoesOnInTheNextSection) {
  auto popup = Open();
  EXPECT_EQ(run().seg_score_, 15);
  EXPECT_EQ(run().endless_total_, 15);
  EXPECT_EQ(Shown(*popup), "0");
  Seconds(3.5f);
  EXPECT_EQ(Shown(*popup), "15");
  EXPECT_FLOAT_EQ(run().box_gauge_, 15);
  EXPECT_TRUE(popup->showing());

  // After four seconds the counts are cleared and the next segment is laid; the total and gauge stay.
  run().seg_perfect_cnt_ = 9;
  Seconds(1.0f);
  EXPECT_FALSE(popup->showing());
  EXPECT_EQ(run().seg_perfect_cnt_, 0);
  EXPECT_EQ(run().endless_total_, 15);
  Seconds(3.0f);
  EXPECT_EQ(popup->getParent(), nullptr);
  popup.reset();
  Steps(1);
  EXPECT_EQ(run().endless_segment_, 1);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_FALL);
}

TEST_F(SectionResult, ALosingSectionLowersTheTotalButNotTheGauge) {
  run().endless_segment_ = 2;
  run().endless_total_ = 1000;
  run().endless_score_ = 400;
  run().box_gauge_ = 1000;
  auto popup = Open();
  EXPECT_EQ(run().seg_score_, -600);
  Seconds(3.5f);
  EXPECT_EQ(Shown(*popup), "400");
  EXPECT_FLOAT_EQ(run().box_gauge_, 1000);
}

TEST_F(SectionResult, LeavingTheRunWhileItShowsLeavesNothingToResume) {
  auto popup = Open();
  Seconds(1.0f);
  popup->removeFromParent();
  // The run's scene goes, and its play layer with it, before the panel does.
  director().replaceScene(engine::Scene::create());
  Steps(3);
  EXPECT_EQ(g_gamelayer, nullptr);
  const int section = run().endless_segment_;
  popup.reset();
  EXPECT_EQ(run().endless_segment_, section);
}

}  // namespace
}  // namespace game
