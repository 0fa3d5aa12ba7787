// The one-page explanation over a real run: it opens at the first jump of its stage, holds play, shows its tap
// pointer once the close delay has run out and closes only then, by a tap or the back key, letting play go on.
#include <gtest/gtest.h>

#include "engine/app/director.h"
#include "game/model/game_manager.h"
#include "game/model/model_link.h"
#include "game/model/tables/play.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"
#include "game/play/game_scene.h"
#include "game/play_ui/game_hud.h"
#include "game/play_ui/run_screens.h"
#include "game/ui/ui_fixture.h"

namespace game {
namespace {

class PopPageTest : public UiTest {
 protected:
  PopPageTest() {
    InstallRunScreens();
    user().tuto_state_ = TUTO_DONE;
    user().ResetPopTuto();
  }
  // The installed screens and the interface factory are global and would outlive the test. The
  // scene is ended and one frame played before the factory is taken away.
  ~PopPageTest() override {
    GetRunScreens() = RunScreens{};
    director().end();
    Steps(1);
    SetInterfaceFactory(nullptr);
  }

  // A run of stage `chapter`-`stage` up to its first jump's rise.
  void StartAndJump(int chapter, int stage) {
    // Finds the table row of the stage by its two numbers; if none matches, the stage chosen
    // before stays.
    for (int row = 0; row < kStageCount; ++row)
      if (g_stage_data[row].chapter == chapter && g_stage_data[row].stage == stage) run().SetStageData(row);
    // Without a drain the hero cannot run out of stamina during the long waits of these tests.
    run().cur_stage_.stamina_drain = 0;
    run().game_mode_ = GAME_MODE_STAGE;
    run().InitGame();
    director().replaceScene(GameScene::create());
    SetModelLink(&link_);
    Steps(2);
    // Waits up to 15 s for the hero to land, since a touch makes him jump only once he stands.
    for (int i = 0; i < 900 && g_gamelayer->hero_.player_state_ != PLAYER_STATE_STAND; ++i) Steps(1);
    ASSERT_EQ(g_gamelayer->hero_.player_state_, PLAYER_STATE_STAND);
    director().QueueTouchBegan({640, 360});
    Steps(20);
    director().QueueTouchEnded({640, 360});
    // Ends as soon as a page holds play, and after one second if none opens; the second test
    // relies on that to see that nothing comes.
    for (int i = 0; i < 60 && !user().tuto_pause_; ++i) Steps(1);
  }
  GameHud& hud() { return *dynamic_cast<GameHud*>(g_interface); }
  engine::Node* Page(int n) { return hud().pop_tuto_node()->getChildByName(g_pop_tuto_data[n].page_node); }
  // Looked up anew at each call, so it gives null once the page has closed and its pointer is
  // gone.
  engine::Node* Pointer() { return hud().getChildByTag(GameHud::kTapHintTag); }
};

TEST_F(PopPageTest, PageOfTheStageOpensHoldsPlayAndClosesAfterItsDelay) {
  StartAndJump(1, 11);
  ASSERT_TRUE(user().tuto_pause_);
  ASSERT_TRUE(hud().pop_tuto_node()->isVisible());
  EXPECT_TRUE(Page(4)->isVisible());
  for (int n = 0; n < kPopTutoCount; ++n) {
    if (n == 4) continue;
    EXPECT_FALSE(Page(n)->isVisible()) << n;
  }
  EXPECT_TRUE(user().pop_tuto_done_[4]);
  EXPECT_EQ(link_.sent.back(), kRequestTutorialPop);
  ASSERT_NE(Pointer(), nullptr);
  EXPECT_FALSE(Pointer()->isVisible());

  const engine::Vec2 held = g_gamelayer->hero()->getPosition();
  Tap({640, 360});
  // These 30 frames still lie within the close delay; the 100 that follow take the page beyond it,
  // which is when the pointer appears.
  Steps(30);
  EXPECT_TRUE(hud().pop_tuto_node()->isVisible()) << "a tap before the delay has run out does nothing";
  EXPECT_EQ(g_gamelayer->hero()->getPosition(), held);
  Steps(100);
  EXPECT_TRUE(Pointer()->isVisible());
  EXPECT_EQ(hud().pop_tuto_node()->getScale(), 1.0f);

  Tap({640, 360});
  EXPECT_FALSE(hud().pop_tuto_node()->isVisible());
  EXPECT_FALSE(Page(4)->isVisible());
  EXPECT_EQ(Pointer(), nullptr);
  EXPECT_FALSE(user().tuto_pause_);
  Steps(5);
  EXPECT_NE(g_gamelayer->hero()->getPosition(), held) << "play goes on";
}

TEST_F(PopPageTest, BackKeyClosesThePageOnceItMayCloseAndAStageShowsItOnlyOnce) {
  StartAndJump(1, 4);
  ASSERT_TRUE(Page(0)->isVisible());
  // As many frames as the test above waits in all, so the delay is over and the back key may close
  // the page.
  Steps(130);
  hud().OnBackKey();
  EXPECT_FALSE(hud().pop_tuto_node()->isVisible());
  EXPECT_FALSE(user().tuto_pause_);

  // The marks are not reset between the runs, so page 0 counts as seen and play is never held.
  StartAndJump(1, 4);
  EXPECT_FALSE(user().tuto_pause_);
  EXPECT_FALSE(hud().pop_tuto_node()->isVisible());
}

}  // namespace
}  // namespace game
