// The sound manager: the switches, the music that is not restarted, and the ids outside the table.
#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "ui_fixture.h"

namespace game {
namespace {

using SoundManagerTest = UiTest;

// Drives the sound manager by id and checks its answers against what the audio engine reports.
// CurrentMusic() answers SND_COUNT while no music is chosen, and PlayEffect() answers a handle or
// kNothingPlayed. Each test gets a fresh fixture, so the order of calls inside a test is what sets
// up its state.
TEST_F(SoundManagerTest, MusicStartsOnceAndSwitches) {
  auto& audio = *engine::AudioEngine::getInstance();
  sounds().PlayMusic(1);
  EXPECT_EQ(sounds().CurrentMusic(), 1u);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  // Stopping the engine directly leaves the manager's CurrentMusic() at 1. Silence after the next
  // PlayMusic(1) therefore shows that the manager goes by the id it remembers and not by what the
  // engine is playing.
  audio.stopBackgroundMusic();
  sounds().PlayMusic(1);  // the menu music is not started again
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  sounds().PlayMusic(0);
  EXPECT_EQ(sounds().CurrentMusic(), 0u);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  sounds().StopMusic();
  EXPECT_EQ(sounds().CurrentMusic(), static_cast<unsigned>(SND_COUNT));
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, SwitchesOffPlayNothing) {
  sounds().SetMusicEnabled(false);
  sounds().PlayMusic(1);
  EXPECT_EQ(sounds().CurrentMusic(), static_cast<unsigned>(SND_COUNT));

  const int handle = sounds().PlayEffect(11);
  EXPECT_NE(handle, SoundManager::kNothingPlayed);
  EXPECT_EQ(sounds().EffectHandle(11), handle);
  sounds().SetSoundEnabled(false);
  EXPECT_EQ(sounds().PlayEffect(11), SoundManager::kNothingPlayed);
  // A refused play leaves the handle of the last effect that did play, so a caller can't take an
  // unchanged handle for a new sound.
  EXPECT_EQ(sounds().EffectHandle(11), handle);
  EXPECT_EQ(sounds().PlayEffect("sound_effect/vek_se_ui_01.mp3"), SoundManager::kNothingPlayed);
}

TEST_F(SoundManagerTest, IdsOutsideTheTableAreIgnored) {
  EXPECT_EQ(sounds().PlayEffect(SND_COUNT), SoundManager::kNothingPlayed);
  sounds().PlayMusic(SND_COUNT);
  EXPECT_EQ(sounds().CurrentMusic(), static_cast<unsigned>(SND_COUNT));
  sounds().PreloadSound(SND_COUNT);
  sounds().StopEffect(SND_COUNT);
  sounds().StopEffect(30);  // never played
  EXPECT_EQ(sounds().EffectHandle(30), SoundManager::kNoHandle);
  EXPECT_TRUE(faults.empty());
}

TEST_F(SoundManagerTest, EveryIdPreloadsByItsKind) {
  for (unsigned id = 0; id < static_cast<unsigned>(SND_COUNT); ++id) sounds().PreloadSound(id);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

}  // namespace
}  // namespace game
