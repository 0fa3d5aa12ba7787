// Quitting in the middle of any lesson and starting again: the lobby either hands the player a guide that takes a
// touch, or lets every control work; the lessons that the lobby cannot resume count as done.
#include <gtest/gtest.h>

#include "game/app/screen_links.h"
#include "game/lobby/lobby_fixture.h"
#include "game/lobby/lobby_screens.h"
#include "game/tutorial/tutorial_layer.h"

namespace game {
namespace {

class TutorialRestartTest : public LobbyTest {
 protected:
  TutorialRestartTest() {
    GetLobbyScreens().tutorial_overlay = [] { return static_cast<engine::Node*>(TutorialLayer::create()); };
    BuildMenus({MENU_MAIN, MENU_STAGE_MODE, MENU_READY});
    user().SetFirstStart(false);
  }
  ~TutorialRestartTest() override { GetLobbyScreens().tutorial_overlay = nullptr; }

  TutorialLayer* Overlay(MenuScene* lobby) {
    return dynamic_cast<TutorialLayer*>(lobby->getChildByName(kTutorialOverlayName));
  }
};

TEST_F(TutorialRestartTest, StartingAgainInAnyStateNeverLeavesThePlayerWithNothingToTouch) {
  struct Case {
    int state;
    int step_at_quit;
    int state_after;  // what the lobby makes of it
    bool guide;       // the lobby shows the guide
  };
  const Case cases[] = {
      {0, 6, 0, true},  {0, 21, 0, true},  {1, 9, 1, true},   {2, 5, 2, true},   {3, 7, 3, true},
      {4, 5, 4, true},  {5, 1, 5, false},  {6, 7, 6, false},  {7, 9, 7, false},  {8, 15, 8, false},
      {9, 0, 9, false}, {10, 4, 9, false}, {11, 3, 7, false}, {13, 8, 9, false}, {14, 6, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " quit at step " << c.step_at_quit);
    user().tuto_state_ = c.state;
    user().tuto_step_ = c.step_at_quit;
    user().tuto_step_done_ = true;
    user().tuto_hold_ = true;
    // A new start: the step and the flags of a lesson are not kept, the state is.
    user().LoadUserDefault(0);
    engine::RefPtr<MenuScene> lobby(StartLobby());
    Seconds(3);
    EXPECT_EQ(user().GetTutoState(), c.state_after);
    // A lesson left half-way counts as done and does not come back.
    if (c.state >= TUTO_ENDLESS_MODE) {
      EXPECT_TRUE(user().GetEventTutoState(c.state));
    }
    TutorialLayer* overlay = Overlay(lobby.get());
    ASSERT_EQ(overlay != nullptr, c.guide);
    if (!overlay) {
      // No guide: the back key and every control work.
      EXPECT_EQ(user().tuto_step_, 0);
      continue;
    }
    // The guide either reads on with a tap anywhere, or lets the touch through to the control it points at.
    if (overlay->BlankEnabled()) {
      ASSERT_EQ(overlay->GetShowType(), TUTO_SHOW_LEFT_TEXT);
      Tap({640, 360});
      Steps(1);
      EXPECT_EQ(user().tuto_step_, 1);
    } else {
      EXPECT_GE(overlay->PointingHint(), 0);
      EXPECT_LE(user().tuto_step_delay_, 0);
    }
  }
}

}  // namespace
}  // namespace game
