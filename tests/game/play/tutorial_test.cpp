// The lessons of the first stages as the frame loop plays them. The guide overlay is not part of these runs: the
// tests set the step and the finger flags as the overlay would, and watch what play does at each step that waits
// for it. Also the one-page explanations: which page a run opens, once, and that play holds while it is up.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/tables/play.h"
#include "game/model/user_manager.h"
#include "game/play/play_fixture.h"
#include "game/ui/get_string.h"

namespace game {
namespace {

// The lessons work through flags on the user manager shared by play and the overlay. Play raises
// tuto_step_done_ when a step's goal is met and tuto_pause_ to hold the course; the overlay side,
// played here by the tests, sets tuto_hold_ for the finger, clears the done flag and moves
// tuto_step_ on.
class TutorialPlayTest : public PlayTest {
 public:
  // A run of the first lesson at `step`, the hero standing on a floor.
  void StartLesson(int state, int step) {
    StartRun();
    // These flags live on the user manager, not in the run, so each one is set anew; a row of a
    // table would otherwise begin with the flags its predecessor left.
    user().tuto_state_ = state;
    user().tuto_step_ = step;
    user().tuto_step_done_ = false;
    user().tuto_hold_ = false;
    user().tuto_early_release_ = false;
    user().tuto_pause_ = false;
    floor_ = AddFloor(300, 300);
    StandOn(floor_);
  }
  // What the overlay does with the step-done flag: it clears it and moves to the next step.
  bool TakeDone() {
    // Does nothing while the step is not done, and returns whether it was. Some tests assert on
    // the result, others call it just to move on.
    const bool done = user().tuto_step_done_;
    if (done) {
      user().tuto_step_done_ = false;
      user().tuto_step_ += 1;
    }
    return done;
  }
  // The time a full charge takes. The lessons' goals are fractions of it, so tests multiply by it,
  // and by 60 when they need frames.
  float full() { return layer().charge_.charge_full_time_; }

  GameObject* floor_ = nullptr;
};

TEST_F(TutorialPlayTest, FirstLessonWaitsForTheHeroToStandThenHoldsPlayForItsLine) {
  StartLesson(TUTO_STAGE_1, 7);
  // Turned off first, so that finding it on later proves the lesson did it.
  user().SetJumpGuide(false);
  Steps(5);
  EXPECT_FALSE(user().tuto_step_done_) << "a moment of standing comes first";
  int steps = 5;
  // The count goes on from the five frames already played, and the limit of 60 ends the wait if
  // the step is never done. Under 25 frames means the lesson begins within about 0.4 s of
  // standing.
  for (; steps < 60 && !user().tuto_step_done_; ++steps) Steps(1);
  EXPECT_TRUE(user().tuto_step_done_);
  EXPECT_LT(steps, 25);
  EXPECT_TRUE(user().tuto_pause_);
  EXPECT_TRUE(user().jump_guide_);
  EXPECT_EQ(layer().charge_.state_time_, 0);
  TakeDone();
  // While the line is up nothing of the course moves.
  const float held_x = floor_->skeleton_->getPositionX();
  // A full second of frames with the line up; the floor must be at exactly the same place
  // afterwards.
  Steps(60);
  EXPECT_EQ(floor_->skeleton_->getPositionX(), held_x);
  EXPECT_TRUE(floor_->skeleton_->isVisible());
}

// Steps 11 and 12 share the goal 0.45, steps 17 and 18 the goal 0.8. Within each pair only the
// second reports an early release through tuto_early_release_. When the goal is met play itself
// writes the next step, 13 or 19, so TakeDone is not used here.
TEST_F(TutorialPlayTest, ChargeLessonsEndAtTheirGoalAndStartOverOnAnEarlyRelease) {
  struct Case {
    int step;
    float goal;
    int next;
    bool early;
  };
  for (const Case c :
       {Case{11, 0.45f, 13, false}, Case{12, 0.45f, 13, true}, Case{17, 0.8f, 19, false}, Case{18, 0.8f, 19, true}}) {
    SCOPED_TRACE(c.step);
    StartLesson(TUTO_STAGE_1, c.step);
    user().tuto_pause_ = true;
    // Held for 0.3 of the full charge and let go: the gauge empties and the lesson waits again.
    user().tuto_hold_ = true;
    // Turns a part of the full time into frames at 60 a second: with a full time of 1 s this is
    // about 18. The check below asks for 0.25 and not 0.3, which leaves room for the fraction cut
    // off by the cast.
    Steps(static_cast<int>(0.3f * full() * 60));
    EXPECT_GT(layer().charge_.state_time_, 0.25f * full());
    user().tuto_hold_ = false;
    Steps(1);
    EXPECT_EQ(layer().charge_.state_time_, 0);
    EXPECT_FALSE(user().tuto_step_done_);
    EXPECT_EQ(user().tuto_early_release_, c.early);
    // The step has not moved, so the second hold below starts the same lesson from an empty gauge.
    EXPECT_EQ(user().tuto_step_, c.step);

    // Held long enough, the charge stops at exactly the goal.
    user().tuto_hold_ = true;
    // The three extra frames go past the goal on purpose. With a full time of 1 s and the goal
    // 0.45, 30 frames would charge to 0.5, so only a charge that is stopped can equal the goal
    // exactly.
    Steps(static_cast<int>(c.goal * full() * 60) + 3);
    EXPECT_TRUE(user().tuto_step_done_);
    EXPECT_EQ(user().tuto_step_, c.next);
    EXPECT_FLOAT_EQ(layer().charge_.state_time_, c.goal * full());
    EXPECT_NEAR(layer().charge_.charge_ratio_, c.goal, 0.01f);
    Steps(30);
    EXPECT_FLOAT_EQ(layer().charge_.state_time_, c.goal * full()) << "the goal holds while the finger stays";
  }
}

TEST_F(TutorialPlayTest, ShortLessonShowsTheTouchHintBesideTheHero) {
  StartLesson(TUTO_STAGE_1, 11);
  Steps(1);
  // The hint may not exist yet, so it is checked before its position is read.
  ASSERT_NE(layer().touch_guide_, nullptr);
  EXPECT_TRUE(layer().touch_guide_->isVisible());
  EXPECT_EQ(layer().touch_guide_->getPosition(), hero_at() + engine::Vec2(35, 220));
}

TEST_F(TutorialPlayTest, DemosFillTheGaugeAndTheHalfDemoNeverPassesItsMark) {
  StartLesson(TUTO_STAGE_1, 9);
  // The finger flag stays off in this test; the gauge fills by itself as a demonstration.
  user().tuto_pause_ = true;
  float highest = 0;
  bool wrapped = false;
  for (int i = 0; i < 90; ++i) {
    const float before = layer().charge_.state_time_;
    Steps(1);
    // The charge can only have become smaller between two frames if the gauge was full and began
    // again.
    wrapped |= layer().charge_.state_time_ < before;
    highest = std::max(highest, layer().charge_.state_time_);
  }
  EXPECT_TRUE(wrapped);
  EXPECT_GT(highest, 0.95f * full());
  EXPECT_TRUE(layer().jump_gauges_[0]->isVisible());

  user().tuto_step_ = 10;
  // The first demo leaves the charge anywhere in its cycle, so it is emptied to give the half demo
  // a known start.
  layer().charge_.state_time_ = 0;
  // Thirty frames are half a second; at half speed that adds 0.25 s of charge, a quarter of a full
  // time of 1 s.
  Steps(30);
  EXPECT_NEAR(layer().charge_.state_time_, 0.25f * full(), 0.02f) << "half speed";
  highest = 0;
  // Two more seconds at half speed would carry the charge far beyond 0.45 of the full time, so the
  // highest value seen shows that the demo stops or turns back there. The lower limit of 0.4 makes
  // sure it gets near the mark at all.
  for (int i = 0; i < 120; ++i) {
    Steps(1);
    highest = std::max(highest, layer().charge_.state_time_);
  }
  EXPECT_LE(highest, 0.45f * full() + 0.01f);
  EXPECT_GT(highest, 0.4f * full());
}

TEST_F(TutorialPlayTest, ReleaseStepJumpsWithTheLessonsChargeOnceTheFingerIsOff) {
  StartLesson(TUTO_STAGE_1, 15);
  user().tuto_pause_ = true;
  // The charge is written directly in place of playing the lesson before this one, and
  // UpdateJumpUI then brings the gauge into line with it.
  layer().charge_.state_time_ = 0.45f * full();
  layer().UpdateJumpUI();
  // Shown by hand so that finding it hidden after the jump means something.
  layer().touch_guide_->setVisible(true);
  user().tuto_hold_ = true;
  Steps(10);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_STAND) << "the finger still rests";
  user().tuto_hold_ = false;
  Steps(1);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_JUMP);
  EXPECT_FALSE(user().tuto_pause_);
  EXPECT_TRUE(TakeDone());
  EXPECT_FALSE(layer().touch_guide_->isVisible());
  // The jump uses the charge left by the lesson, not one built up while the finger rested during
  // those ten frames.
  EXPECT_NEAR(layer().charge_.charge_ratio_, 0.45f, 0.01f);
}

TEST_F(TutorialPlayTest, AFallInTheFirstLessonIsCaughtAndThrownBackUp) {
  StartLesson(TUTO_STAGE_1, 26);
  // Off the floor's edge: the run does not end, the overlay is told of the fall.
  layer().hero()->setPosition(50, 100);
  // Starts the fall at once; the loop then gives play up to two seconds to notice it and raise the
  // pause.
  layer().FreeFalling();
  for (int i = 0; i < 120 && !user().tuto_pause_; ++i) Steps(1);
  ASSERT_TRUE(user().tuto_pause_);
  // Play itself sends the lesson to step 32 and marks it done, which is how the overlay learns of
  // the fall, while die_type_ stays at none.
  EXPECT_EQ(user().tuto_step_, 32);
  EXPECT_TRUE(user().tuto_step_done_);
  EXPECT_EQ(layer().hero_.die_type_, DIE_NONE);

  // The overlay's lines end at the relaunch step: the hero springs up from the left.
  user().tuto_step_done_ = false;
  user().tuto_step_ = 36;
  // Cleared beforehand, so that the relaunch is what sets it.
  user().reward_step_done_ = false;
  // Read before the frame, because the relaunch moves the hero to x = 100 and aims the top of his
  // jump about 1000 above this height.
  const float low = hero_at().y;
  Steps(1);
  EXPECT_FALSE(user().tuto_pause_);
  EXPECT_TRUE(user().tuto_step_done_);
  EXPECT_TRUE(user().reward_step_done_);
  EXPECT_EQ(hero_at().x, 100);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_JUMP);
  EXPECT_NEAR(layer().charge_.jump_apex_y_, low + 1000, 20);
  EXPECT_TRUE(floor_->skeleton_->isVisible());
  EXPECT_GT(layer().scroll_.freeze_time_, 0) << "the course waits for the result";
}

// Both steps lead to step 31, where the screen fades and the stage starts again; only step 35 also
// raises tuto_retry_.
TEST_F(TutorialPlayTest, RestartStepsFadeAndRestartTheStageAfterASecond) {
  for (const int step : {30, 35}) {
    SCOPED_TRACE(step);
    StartLesson(TUTO_STAGE_1, step);
    user().tuto_pause_ = true;
    user().tuto_retry_ = false;
    // A value to watch: it stays 4 as long as the old run lasts and turns to 0 with the restart.
    layer().judge_.jump_count_ = 4;
    Steps(1);
    EXPECT_EQ(user().tuto_step_, 31);
    EXPECT_FALSE(user().tuto_step_done_);
    EXPECT_EQ(user().tuto_retry_, step == 35);
    // With the frame before it this is about half a second, still within the fade. The 40 frames
    // further down bring the total to 71, just past the second after which the restart comes.
    Steps(30);
    EXPECT_EQ(layer().judge_.jump_count_, 4) << "the fade plays first";
    // Set as if the overlay had finished the step too soon; play has to take it back while step 31
    // lasts.
    user().tuto_step_done_ = true;
    Steps(40);
    EXPECT_FALSE(user().tuto_step_done_) << "step 31 keeps the overlay waiting";
    EXPECT_EQ(layer().judge_.jump_count_, 0) << "the run started again";
    EXPECT_FALSE(user().tuto_pause_);
  }
}

TEST_F(TutorialPlayTest, SpinLessonSpinsTheFallingHeroAndCatchesAFall) {
  StartLesson(TUTO_STAGE_2, 8);
  run().cur_stage_.stage = 2;
  user().tuto_pause_ = true;
  // Half a charge is put in by hand. StartLesson has left the finger flag off, so step 8 takes it
  // as a release and the hero jumps in the very next frame.
  layer().charge_.state_time_ = 0.5f * full();
  layer().UpdateJumpUI();
  Steps(1);
  ASSERT_TRUE(TakeDone());
  ASSERT_EQ(layer().hero_.player_state_, PLAYER_STATE_JUMP);
  // Step 9 holds play a moment after the hero starts to fall.
  for (int i = 0; i < 200 && !user().tuto_step_done_; ++i) Steps(1);
  // Play is held only once the hero is already falling, since the spin is taught in the fall.
  ASSERT_TRUE(user().tuto_pause_);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_FALL);
  TakeDone();
  // Skips the overlay's lines and goes straight to the step at which the spin starts and play is
  // let go.
  user().tuto_step_ = 12;
  Steps(1);
  EXPECT_TRUE(TakeDone());
  EXPECT_FALSE(user().tuto_pause_);
  EXPECT_TRUE(layer().hero_.gorilla_attacking_) << "the spin's strike is on";

  // A miss: under the course, the hero is caught at step 20 and thrown back at 24.
  user().tuto_step_ = 25;
  // Position and state are both forced, so the catch can be checked without playing out a real
  // miss.
  layer().hero()->setPosition(400, -150);
  layer().hero_.player_state_ = PLAYER_STATE_FALL;
  Steps(1);
  EXPECT_EQ(user().tuto_step_, 20);
  EXPECT_TRUE(user().tuto_pause_);
  user().tuto_step_done_ = false;
  user().tuto_step_ = 24;
  Steps(1);
  EXPECT_EQ(layer().hero_.player_state_, PLAYER_STATE_JUMP);
  EXPECT_EQ(hero_at().x, 100);
}

// A fall in the third lesson leads to step 8 and one in the fourth to step 7. At the steps marked
// false, and once the tutorial is done, the step and both flags stay as they were and the fall is
// left to the ordinary rules.
TEST_F(TutorialPlayTest, LaterLessonsCatchAFallOnlyWhilePlayIsTheirs) {
  struct Case {
    int state;
    int step;
    bool caught;
    int caught_step;
  };
  for (const Case c : {Case{TUTO_STAGE_3, 7, true, 8}, Case{TUTO_STAGE_3, 12, true, 8}, Case{TUTO_STAGE_3, 9, false, 9},
                       Case{TUTO_STAGE_4, 6, true, 7}, Case{TUTO_STAGE_4, 11, true, 7}, Case{TUTO_STAGE_4, 8, false, 8},
                       Case{TUTO_DONE, 7, false, 7}}) {
    SCOPED_TRACE(testing::Message() << c.state << "/" << c.step);
    StartLesson(c.state, c.step);
    layer().hero()->setPosition(400, -150);
    layer().hero_.player_state_ = PLAYER_STATE_FALL;
    // Called directly with the time of one frame, so nothing else in the frame loop, such as the
    // ordinary death by falling, can touch the result.
    layer().UpdateTutorial(1.0f / 60);
    EXPECT_EQ(user().tuto_step_, c.caught_step);
    EXPECT_EQ(user().tuto_step_done_, c.caught);
    EXPECT_EQ(user().tuto_pause_, c.caught);
  }
}

// The pages column holds indexes into g_pop_tuto_data. A form's page takes the place of the
// stage's page in one call: on 1-4 the eagle opens only 22 although page 0 has not been seen. A
// stage without a page, or whose page is done, opens nothing.
TEST_F(TutorialPlayTest, StagePageOpensOnceAndFormPagesOnlyForTheirForm) {
  struct Case {
    int chapter, stage;
    int form;
    bool stage_page_done;
    std::vector<int> pages;
  };
  const Case cases[] = {{1, 4, PLAYER_SPN_NONE, false, {0}},   {1, 4, PLAYER_SPN_NONE, true, {}},
                        {1, 4, PLAYER_SPN_RACOON, true, {21}}, {1, 4, PLAYER_SPN_EAGLE, false, {22}},
                        {1, 5, PLAYER_SPN_NONE, false, {}},    {3, 3, PLAYER_SPN_NONE, false, {24}},
                        {2, 1, PLAYER_SPN_FOX, false, {20}},   {2, 1, PLAYER_SPN_GORILLA, false, {23}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chapter << "-" << c.stage << " form " << c.form);
    user().ResetPopTuto();
    StartLesson(TUTO_DONE, 0);
    run().cur_stage_.chapter = c.chapter;
    run().cur_stage_.stage = c.stage;
    // Must come after ResetPopTuto, so that the row's own value is the one CheckPopTuto reads.
    user().pop_tuto_done_[0] = c.stage_page_done;
    layer().hero_.player_type_ = c.form;
    display().opened_pages.clear();
    layer().CheckPopTuto();
    EXPECT_EQ(display().opened_pages, c.pages);
    for (const int page : c.pages) EXPECT_TRUE(user().pop_tuto_done_[page]);
    // A form's page is titled after that form.
    static const std::map<int, std::string> kFormTitles = {{PLAYER_SPN_FOX, "Fox"},
                                                           {PLAYER_SPN_RACOON, "Racoon"},
                                                           {PLAYER_SPN_EAGLE, "Eagle"},
                                                           {PLAYER_SPN_GORILLA, "Gorilla"}};
    // Every row with a form expects exactly one page, so taking the first is within bounds.
    if (c.form != PLAYER_SPN_NONE) {
      EXPECT_NE(std::string(GetString(g_pop_tuto_data[c.pages[0]].title_text)).find(kFormTitles.at(c.form)),
                std::string::npos);
    }
    EXPECT_EQ(user().tuto_pause_, !c.pages.empty());
    // Set even when no page was opened, so it records the attempt and not a success.
    EXPECT_TRUE(layer().hero_.pop_tuto_tried_);
    user().tuto_pause_ = false;
  }
}

TEST_F(TutorialPlayTest, FirstJumpOfAStageOpensItsPageOnceAcrossRuns) {
  // Reset once, outside the loop: the second attempt has to find the mark the first one left,
  // although it is a new run.
  user().ResetPopTuto();
  for (const int attempt : {0, 1}) {
    SCOPED_TRACE(attempt);
    StartLesson(TUTO_DONE, 0);
    run().cur_stage_.chapter = 1;
    run().cur_stage_.stage = 11;
    display().opened_pages.clear();
    Charge(20);
    for (int i = 0; i < 120 && !user().tuto_pause_; ++i) Steps(1);
    if (attempt == 0) {
      ASSERT_EQ(display().opened_pages, std::vector<int>{4});
      EXPECT_TRUE(user().tuto_pause_);
      // Held in the air until the page closes.
      const engine::Vec2 held = hero_at();
      // The hero is in the air, so half a second without the hold would surely move him; the
      // position must be equal, not just close.
      Steps(30);
      EXPECT_EQ(hero_at(), held);
      // Stands in for the page being closed, which is what ends the hold.
      layer().SetPauseTuto(false);
      Steps(5);
      EXPECT_NE(hero_at(), held);
    } else {
      EXPECT_TRUE(display().opened_pages.empty()) << "a page opens once for each player";
      EXPECT_FALSE(user().tuto_pause_);
    }
  }
}

TEST_F(TutorialPlayTest, LessonAnimationsLoadTheirLayoutAndSwitchToEnglish) {
  StartRun();
  const size_t before = layer().getChildrenCount();
  layer().PlayTutoAni(3);
  EXPECT_EQ(layer().getChildrenCount(), before) << "3 is no lesson";
  for (const int english : {0, 1}) {
    SCOPED_TRACE(english);
    run().language_flag_ = english;
    // PlayTutoAni gives nothing back, so the children are noted before the call and the one that
    // was not there is taken as the lesson.
    std::set<engine::Node*> old;
    for (engine::Node* child : layer().getChildren()) old.insert(child);
    layer().PlayTutoAni(9);
    engine::Node* lesson = nullptr;
    for (engine::Node* child : layer().getChildren())
      if (!old.count(child)) lesson = child;
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->getScale(), 1.5f);
    EXPECT_EQ(lesson->getPosition(), engine::Vec2(230, 90));
    // Each panel carries an "en" and a "ko" child, and exactly one of them may show. The en_img
    // node further down shows only in English.
    for (const char* panel : {"tuto_a/Panel_3", "tuto_a/Panel_3_1", "tuto_b/Panel_3"}) {
      ASSERT_NE(lesson->findByPath(panel), nullptr) << panel;
      EXPECT_EQ(lesson->findByPath(panel)->getChildByName("en")->isVisible(), english == 1) << panel;
      EXPECT_EQ(lesson->findByPath(panel)->getChildByName("ko")->isVisible(), english == 0) << panel;
    }
    EXPECT_EQ(lesson->findByPath("tuto_b/en_img")->isVisible(), english == 1);
  }
  // The flag belongs to the run's shared data, so it is put back rather than left on English.
  run().language_flag_ = 0;
}

}  // namespace
}  // namespace game
