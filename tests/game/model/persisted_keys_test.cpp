// Settings and tutorial state that the player model keeps in the key-value store, read back after a restart, and
// the tutorial requests it sends.
#include <gtest/gtest.h>

#include "game/ui/sound_manager.h"
#include "model_fixture.h"

namespace game {
namespace {

using PersistedKeysTest = ModelTest;

// The fixture points the store at an empty folder, so the values here come from the defaults in
// code. The jump guide and the sound options are read after their own load calls.
TEST_F(PersistedKeysTest, FreshStoreGivesTheDefaults) {
  EXPECT_EQ(user().GetFriendSendGiftTimeTerm(), 999);
  EXPECT_TRUE(user().GetFirstStart());
  EXPECT_EQ(user().GetTutoPlayState(), 0);
  EXPECT_EQ(user().last_sel_btn_, 100);
  EXPECT_FALSE(user().master_mode_);
  user().LoadUserDefault(0);
  EXPECT_TRUE(user().jump_guide_);
  user().LoadSoundOption();
  EXPECT_TRUE(SoundManager::GetInstance()->IsMusicEnabled());
}

TEST_F(PersistedKeysTest, SettingsSurviveARestart) {
  // These setters store their values themselves, without a separate save call.
  user().SetFriendSendGiftTimeTerm(3600);
  user().SetFirstStart(false);
  user().SetJumpGuide(false);
  user().SetTutoPlayState(2);
  user().SetHespinCostume(5, 2, false);
  user().ToggleOptionSound();
  // Plain fields: assigning them stores nothing, so they need SaveLastStage() before the restart.
  user().master_mode_ = true;
  user().last_sel_chapter_ = 3;
  user().last_sel_btn_ = 1007;
  user().last_scroll_x_ = -420;
  user().SaveLastStage();
  // Both the model and the store are destroyed, so what is read below was written to the file and
  // isn't left over in memory.
  Restart();

  EXPECT_EQ(user().GetFriendSendGiftTimeTerm(), 3600);
  EXPECT_FALSE(user().GetFirstStart());
  EXPECT_EQ(user().GetTutoPlayState(), 2);
  EXPECT_EQ(user().GetHespinCostume(5, false), 2);
  // Construction copies every costume into its view key.
  EXPECT_EQ(user().GetHespinCostume(5, true), 2);
  EXPECT_TRUE(user().master_mode_);
  EXPECT_EQ(user().last_sel_chapter_, 3);
  EXPECT_EQ(user().last_sel_btn_, 1007);
  EXPECT_EQ(user().last_scroll_x_, -420);
  user().LoadUserDefault(0);
  EXPECT_FALSE(user().jump_guide_);
  user().LoadSoundOption();
  EXPECT_FALSE(user().GetOptionSound());
  EXPECT_FALSE(SoundManager::GetInstance()->IsSoundEnabled());

  // InitLastStage must reset the stored values too, or the restart would bring back night mode and
  // button 1007.
  user().InitLastStage();
  Restart();
  EXPECT_FALSE(user().master_mode_);
  EXPECT_EQ(user().last_sel_btn_, 100);
}

TEST_F(PersistedKeysTest, ToggledTwiceTheMusicOptionIsStoredAsBefore) {
  user().LoadSoundOption();
  const bool before = user().GetOptionMusic();
  EXPECT_EQ(user().ToggleOptionMusic(), !before);
  EXPECT_FALSE(SoundManager::GetInstance()->IsMusicEnabled());
  user().ToggleOptionMusic();
  // The fallback is the opposite of the expected value, so a missing key fails the test.
  EXPECT_EQ(store().getBoolForKey("option_music", !before), before);
}

TEST_F(PersistedKeysTest, TutorialFlagsAreStoredFalseOnEveryStart) {
  store().setBoolForKey("event_tuto_3", true);
  store().setBoolForKey("poptuto_38", true);
  Restart();
  // The call is made for its side effect: Restart() destroyed the manager, and constructing it
  // again writes the flags as false.
  user();
  EXPECT_FALSE(store().getBoolForKey("event_tuto_3", true));
  EXPECT_FALSE(store().getBoolForKey("poptuto_38", true));
}

// State 16 is kept but not sent. State 15 is the highest that goes to the server, and setting it
// also puts tuto_step_ back from 4 to 0.
TEST_F(PersistedKeysTest, TutorialStatesUpToFifteenAreReported) {
  user().SetTutoState(16);
  EXPECT_EQ(user().GetTutoState(), 16);
  EXPECT_TRUE(link_.sent.empty());
  user().tuto_step_ = 4;
  user().SetTutoState(15);
  EXPECT_EQ(user().tuto_step_, 0);
  EXPECT_EQ(link_.sent, std::vector<int>{kRequestTutorialSequence});
}

TEST_F(PersistedKeysTest, TheEventTutorialsAnswerEndsTheTutorial) {
  user().EventTutoDone(9);
  EXPECT_TRUE(link_.sent.empty());
  EXPECT_FALSE(user().GetEventTutoState(9));

  user().tuto_state_ = TUTO_NIGHT_MODE;
  user().EventTutoDone(10);
  // The flag and last_event_tuto_ are set as soon as the request goes out; the tutorial state
  // changes when the answer's callback runs.
  EXPECT_TRUE(user().GetEventTutoState(10));
  EXPECT_EQ(user().last_event_tuto_, 10);
  ASSERT_EQ(link_.sent, std::vector<int>{kRequestTutorialEvent});
  link_.Answer();
  EXPECT_EQ(user().GetTutoState(), TUTO_DONE);
}

TEST_F(PersistedKeysTest, WhatDecidesIsTheRequestBuiltLast) {
  // The pop tutorial's answer comes in after the event tutorial's request was built, so it ends the tutorial.
  user().tuto_state_ = TUTO_TREASURE;
  user().PopTutoDone(3);
  user().EventTutoDone(11);
  // Answer() runs the oldest callback, the pop tutorial's, but LastRequestId() already names the
  // event request, and the callback goes by that id.
  link_.Answer();
  EXPECT_EQ(user().GetTutoState(), TUTO_DONE);
  user().PopTutoDone(39);  // out of range: nothing sent
  // The third request comes from handling the answer: moving to TUTO_DONE reports the new state
  // like other low states.
  EXPECT_EQ(link_.sent, (std::vector<int>{kRequestTutorialPop, kRequestTutorialEvent, kRequestTutorialSequence}));
}

}  // namespace
}  // namespace game
