/*
 * Plays generated sound files through the audio engine, once on SDL's dummy driver and once on a
 * driver that does not exist, and checks that callers see the same behaviour. The fixture writes
 * its files to a temporary directory, makes that the search path and collects content faults in a
 * list. Open ends the current engine and starts another, because the driver is chosen through an
 * environment variable when the engine starts. The environment, the search paths and the fault
 * handler are global, so the destructor puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "support/temp_dir.h"

namespace {

using engine::AudioEngine;
namespace fs = std::filesystem;

// A quarter of a second of a 440 Hz tone as 16-bit mono PCM.
std::string ToneWav() {
  constexpr uint32_t kRate = 22050;
  std::vector<int16_t> samples(kRate / 4);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / kRate));
  }
  std::string wav;
  // Appends a value's bytes as they lie in memory, which matches the WAV format on a little-endian
  // machine. The argument's type sets the width of the field, so the calls below spell their types
  // out.
  auto put = [&wav](auto value) { wav.append(reinterpret_cast<const char*>(&value), sizeof value); };
  const auto data_size = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  wav += "RIFF";
  // The size of what follows this field: 4 bytes for the WAVE tag, 24 for the format chunk and 8
  // for the data chunk's header make 36. With 5512 samples of 2 bytes the field holds 36 + 11024 =
  // 11060.
  put(uint32_t{36 + data_size});
  wav += "WAVEfmt ";
  put(uint32_t{16});
  put(uint16_t{1});  // PCM
  put(uint16_t{1});  // mono
  put(kRate);
  // Bytes per second, then below it bytes per sample frame and bits per sample. All three follow
  // from 16-bit mono and must change together with the sample type or the channel count.
  put(uint32_t{kRate * 2});
  put(uint16_t{2});
  put(uint16_t{16});
  wav += "data";
  put(data_size);
  wav.append(reinterpret_cast<const char*>(samples.data()), data_size);
  return wav;
}

class AudioEngineTest : public ::testing::Test {
 protected:
  AudioEngineTest() {
    // Copied into a string, since a later setenv may invalidate the pointer. An empty optional
    // means the variable was not set, so it is unset again at the end.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) previous_driver_ = driver;
    previous_paths_ = engine::FileUtils::getInstance()->getSearchPaths();
    const auto tone = ToneWav();
    for (const char* name : {"sound_music/tune.wav", "sound_effect/click.wav"}) Write(name, tone);
    // The file exists, so looking it up succeeds and the fault can only come from decoding it.
    Write("sound_effect/broken.ogg", "OggS, but nothing after it");
    engine::FileUtils::getInstance()->setSearchPaths({temp_.path()});
    engine::SetContentFaultHandler([this](std::string_view fault) { faults.emplace_back(fault); });
  }
  ~AudioEngineTest() override {
    // The engine ends while the files are still there: temp_ is a member and goes only after this
    // body. The handler is dropped here too, because it holds a pointer to this fixture.
    AudioEngine::end();
    engine::SetContentFaultHandler({});
    engine::FileUtils::getInstance()->setSearchPaths(previous_paths_);
    if (previous_driver_) {
      setenv("SDL_AUDIODRIVER", previous_driver_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  void Write(const std::string& name, const std::string& contents) {
    fs::create_directories((temp_.path() / name).parent_path());
    std::ofstream(temp_.path() / name, std::ios::binary) << contents;
  }
  // A fresh engine on the given SDL audio driver.
  AudioEngine& Open(const char* driver) {
    AudioEngine::end();
    setenv("SDL_AUDIODRIVER", driver, 1);
    // The warning about a missing device is written while the engine starts, so the capture must
    // begin before getInstance.
    testing::internal::CaptureStderr();
    auto* audio = AudioEngine::getInstance();
    warnings = testing::internal::GetCapturedStderr();
    return *audio;
  }

  std::vector<std::string> faults;
  std::string warnings;

 private:
  test::TempDir temp_;
  std::vector<fs::path> previous_paths_;
  std::optional<std::string> previous_driver_;
};

struct Driver {
  const char* name;
  bool silent;
};
// The dummy device plays into nothing; a driver that does not exist is a machine without a sound card.
constexpr Driver kDrivers[] = {{"dummy", false}, {"no-such-driver", true}};

TEST_F(AudioEngineTest, EveryCallWorksWithOrWithoutADevice) {
  for (const auto& driver : kDrivers) {
    SCOPED_TRACE(driver.name);
    auto& audio = Open(driver.name);
    EXPECT_EQ(audio.isSilent(), driver.silent);
    EXPECT_EQ(warnings.find("playing silently") != std::string::npos, driver.silent) << warnings;

    // Tables name the sounds with another extension than the package's files.
    audio.preloadBackgroundMusic("sound_music/tune.mp3");
    audio.playBackgroundMusic("sound_music/tune.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    // A volume above the range is clamped to 1, not refused, so the earlier 0.5 does not survive.
    audio.setBackgroundMusicVolume(3);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resuming stopped music starts nothing";

    audio.preloadEffect("sound_effect/click.mp3");
    const unsigned looping = audio.playEffect("sound_effect/click.mp3", true);
    const unsigned once = audio.playEffect("sound_effect/click.wav", false, -0.5f, 0.8f);
    // Zero means that nothing was started, so a silent engine too must hand out handles, and
    // different ones.
    EXPECT_NE(looping, 0u);
    EXPECT_NE(once, 0u);
    EXPECT_NE(looping, once);
    audio.stopEffect(looping);
    // Stopping a handle that was already stopped must do no harm.
    audio.stopEffect(looping);
    audio.setEffectsVolume(0.25f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.25f);
    audio.stopAllEffects();
    audio.unloadEffect("sound_effect/click.mp3");
    EXPECT_NE(audio.playEffect("sound_effect/click.mp3"), 0u) << "an unloaded effect loads again";
    audio.unloadEffect("sound_effect/never-loaded.mp3");
    // No reset between the drivers: the list must stay empty over both passes. The message is
    // built only on failure, when there is a first fault to read.
    EXPECT_TRUE(faults.empty()) << faults.front();
  }
}

TEST_F(AudioEngineTest, AMissingOrBrokenFileIsAContentFaultNamingIt) {
  for (const auto& driver : kDrivers) {
    SCOPED_TRACE(driver.name);
    auto& audio = Open(driver.name);
    faults.clear();
    EXPECT_EQ(audio.playEffect("sound_effect/vanished.mp3"), 0u);
    audio.playBackgroundMusic("sound_music/vanished.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    ASSERT_EQ(faults.size(), 2u);
    // The fault names the path the caller asked for, with its extension, in the order of the
    // calls.
    EXPECT_NE(faults[0].find("sound_effect/vanished.mp3"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("sound_music/vanished.mp3"), std::string::npos) << faults[1];
  }

  // Only a real device decodes, so only it can tell a broken file.
  auto& audio = Open("dummy");
  faults.clear();
  EXPECT_EQ(audio.playEffect("sound_effect/broken.ogg"), 0u);
  audio.playBackgroundMusic("sound_effect/broken.ogg");
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  ASSERT_EQ(faults.size(), 2u);
  for (const auto& fault : faults) EXPECT_NE(fault.find("sound_effect/broken.ogg"), std::string::npos) << fault;
}

}  // namespace
