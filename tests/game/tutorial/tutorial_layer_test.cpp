// The guide's step machine: when a tap reads on and when it does not, the charge lessons' long presses, the jumps
// of the script, and what the guide shows on entry and after an advance.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/ui/widget.h"
#include "game/lobby/lobby_fixture.h"
#include "game/tutorial/tutorial_layer.h"
#include "game/ui/get_string.h"

namespace game {
namespace {

class TutorialLayerTest : public LobbyTest {
 protected:
  TutorialLayerTest() { user().SetFirstStart(false); }

  // An overlay on the running scene at (state, step).
  engine::RefPtr<TutorialLayer> Enter(int state, int step) {
    user().tuto_state_ = state;
    user().tuto_step_ = step;
    engine::RefPtr<TutorialLayer> overlay(TutorialLayer::create());
    scene()->addChild(overlay.get(), 100);
    Steps(1);
    return overlay;
  }
  engine::Widget* Blank(TutorialLayer* overlay) {
    engine::Widget* found = nullptr;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
      if (auto* widget = dynamic_cast<engine::Widget*>(node); widget && node->getName() == "blank_bt") found = widget;
      for (engine::Node* child : node->getChildren()) walk(child);
    };
    walk(overlay);
    return found;
  }
  void Touch(TutorialLayer* overlay, engine::TouchEventType type) { overlay->ButtonTouch(Blank(overlay), type); }
  void Release(TutorialLayer* overlay) { Touch(overlay, engine::TouchEventType::kEnded); }
};

TEST_F(TutorialLayerTest, TheFirstLineReadsOnOnlyOnceShownAndItsWaitIsOver) {
  engine::RefPtr<TutorialLayer> overlay = Enter(0, 0);
  EXPECT_EQ(overlay->GetShowType(), TUTO_SHOW_LEFT_IN);
  EXPECT_TRUE(overlay->BlankEnabled());
  Release(overlay.get());  // the guide is still sliding in
  Steps(1);
  EXPECT_EQ(user().tuto_step_, 0);

  Seconds(0.6f);  // the face-cut is in: the line shows, the wait still runs
  EXPECT_EQ(overlay->GetShowType(), TUTO_SHOW_LEFT_TEXT);
  EXPECT_EQ(overlay->Line(0), GetString(711));
  Release(overlay.get());
  Steps(1);
  EXPECT_EQ(user().tuto_step_, 0);

  Seconds(0.6f);
  Release(overlay.get());
  Steps(1);
  EXPECT_EQ(user().tuto_step_, 1);
  // Step 1 points at the world map button and lets touches through to it.
  EXPECT_FALSE(overlay->BlankEnabled());
  Seconds(1.3f);
  EXPECT_EQ(overlay->PointingHint(), 0);
  EXPECT_EQ(overlay->HintPosition(0), (engine::Vec2{1150, 400}));
  EXPECT_EQ(overlay->Line(0), GetString(712));
}

TEST_F(TutorialLayerTest, ARightSideLineOrAPlayStepIsNotReadOnByTheBlankButton) {
  struct Case {
    int state, step;
    int show;  // set before the release
  };
  const Case cases[] = {{6, 4, TUTO_SHOW_RIGHT_TEXT}, {0, 16, TUTO_SHOW_PLAY}, {0, 30, TUTO_SHOW_LEFT_OUT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " step " << c.step);
    engine::RefPtr<TutorialLayer> overlay = Enter(c.state, c.step);
    Seconds(2);
    if (c.show == TUTO_SHOW_RIGHT_TEXT) {
      ASSERT_EQ(overlay->GetShowType(), c.show);
    } else {
      overlay->SetShowType(c.show);
    }
    user().tuto_step_delay_ = 0;
    Release(overlay.get());
    Steps(1);
    EXPECT_EQ(user().tuto_step_, c.step);
    overlay->removeFromParent();
  }
}

TEST_F(TutorialLayerTest, TheChargeLessonsHoldOnPressAndLeaveTheReleaseToPlayWhereItJudges) {
  struct Case {
    int state, step;
    bool holds;
    int step_after_release;
  };
  const Case cases[] = {
      {0, 11, true, 12},                                      // released too early: the next line says so
      {0, 12, true, 12},                                      // play judges the second try
      {0, 18, true, 18}, {1, 7, true, 7}, {0, 9, false, 10},  // a plain line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " step " << c.step);
    engine::RefPtr<TutorialLayer> overlay = Enter(c.state, c.step);
    overlay->SetTutoText(0);
    user().tuto_step_delay_ = 0;
    user().tuto_hold_ = false;
    Touch(overlay.get(), engine::TouchEventType::kBegan);
    EXPECT_EQ(user().tuto_hold_, c.holds);
    Release(overlay.get());
    EXPECT_FALSE(user().tuto_hold_);
    Steps(1);
    EXPECT_EQ(user().tuto_step_, c.step_after_release);
    overlay->removeFromParent();
  }
}

TEST_F(TutorialLayerTest, ReleasingTheLongPressAdvancesAndShowsTheNextLineLater) {
  engine::RefPtr<TutorialLayer> overlay = Enter(0, 14);
  user().tuto_hold_ = false;
  Steps(1);
  EXPECT_EQ(user().tuto_step_, 15);
  EXPECT_GT(user().tuto_text_delay_, 0.3f);
  Seconds(0.5f);
  EXPECT_EQ(overlay->GetShowType(), TUTO_SHOW_LEFT_TEXT);
  // Step 15 has no line of its own: the one before stays.
  EXPECT_EQ(overlay->Line(0), "");
}

TEST_F(TutorialLayerTest, EachLineBelongsToItsStepAndAStepWithoutOneKeepsTheLast) {
  // Every line of the guide's range is spoken at some step, but for the few that the script never reaches.
  std::set<int> unspoken;
  for (int id = 711; id <= 840; ++id) unspoken.insert(id);
  for (int state = 0; state <= 15; ++state)
    for (int step = 0; step <= 40; ++step)
      if (std::optional<int> id = TutoTextId(state, step)) unspoken.erase(*id);
  EXPECT_EQ(unspoken, (std::set<int>{732, 733, 751, 752, 789, 790, 791, 792, 793, 828}));
  struct Case {
    int state, step;
    std::optional<int> text;
  };
  const Case cases[] = {
      {0, 29, 731}, {0, 33, 735}, {0, 34, 736}, {0, 35, 734}, {3, 3, 761},  {8, 4, 805},
      {8, 18, 816}, {10, 0, 777}, {11, 0, 784}, {11, 2, 738}, {14, 0, 827}, {14, 1, 829},
      {0, 7, {}},   {0, 15, {}},  {0, 30, {}},  {8, 5, {}},   {9, 0, {}},   {12, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " step " << c.step);
    EXPECT_EQ(TutoTextId(c.state, c.step), c.text);
  }

  // The release of the first long press moves on to step 15, which has no line: the last one stays up.
  user().tuto_hold_ = true;
  engine::RefPtr<TutorialLayer> overlay = Enter(0, 14);
  overlay->SetTutoText(0);
  EXPECT_EQ(overlay->Line(0), GetString(723));
  user().tuto_hold_ = false;
  Steps(1);
  EXPECT_EQ(user().tuto_step_, 15);
  Seconds(0.5f);
  EXPECT_EQ(overlay->Line(0), GetString(723));
}

TEST_F(TutorialLayerTest, TheScriptsJumpsAndEndings) {
  struct Case {
    int state, step;  // the step just before the advance
    int state_after, step_after;
    const char* what;
  };
  const Case cases[] = {
      {8, 5, 8, 11, "the dragon gift skips to the shop's result"},
      {4, 5, 6, 0, "the gift promise leads to the fairy gift"},
      {6, 12, 7, 0, "the fairy gift leads to the armour gift"},
      {7, 12, 8, 0, "the armour gift leads to the dragon gift"},
      {8, 18, 9, 0, "the dragon gift ends the tutorial"},
      {10, 6, 9, 0, "the endless lesson ends the tutorial"},
      {11, 6, 7, 0, "the night lesson hands back to the armour gift"},
      {13, 13, 9, 0, "the treasure lesson ends the tutorial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::RefPtr<TutorialLayer> overlay = Enter(c.state, c.step);
    user().tuto_step_done_ = true;
    Steps(1);
    EXPECT_EQ(user().GetTutoState(), c.state_after);
    EXPECT_EQ(user().tuto_step_, c.step_after);
    overlay->removeFromParent();
  }
  EXPECT_TRUE(run().tuto_stage_reselect_);
}

TEST_F(TutorialLayerTest, EveryHintShowsWhenItsWaitRunsOutParkedOnesOffScreen) {
  engine::RefPtr<TutorialLayer> overlay = Enter(13, 11);
  user().tuto_step_done_ = true;  // to step 12: hints 0 and 3 on the upgrade buttons
  Steps(1);
  Seconds(1.3f);
  for (int hint = 0; hint < TutorialLayer::kHints; ++hint) {
    SCOPED_TRACE(hint);
    EXPECT_EQ(overlay->HintVisible(hint), hint == 0 || hint == 3);
  }
  EXPECT_EQ(overlay->HintPosition(3), (engine::Vec2{371, 71}));
}

TEST_F(TutorialLayerTest, TheFirstStartBringsTheOpeningOnceAndBackRemovesIt) {
  user().SetFirstStart(true);
  engine::RefPtr<TutorialLayer> overlay = Enter(0, 0);
  EXPECT_FALSE(user().GetFirstStart());
  EXPECT_TRUE(user().intro_playing_);
  ASSERT_NE(overlay->getChildByName(TutorialLayer::kOpeningName), nullptr);
  engine::RefPtr<TutorialLayer> second = Enter(0, 0);
  EXPECT_EQ(second->getChildByName(TutorialLayer::kOpeningName), nullptr);

  overlay->IntroSkip();
  EXPECT_EQ(overlay->getChildByName(TutorialLayer::kOpeningName), nullptr);
  EXPECT_FALSE(user().intro_playing_);
  Seconds(60);  // the cartoon's end action does not run afterwards
  EXPECT_FALSE(user().intro_playing_);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

}  // namespace
}  // namespace game
