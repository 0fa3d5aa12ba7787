// Checks that every sound of the package decodes as the game plays it, and that tunes are long enough to loop.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kPackage = TORVIKAN_PACKAGE_DIR;
constexpr double kShortestTune = 30;  // seconds
constexpr double kLongestEffect = 4;  // seconds

class SoundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Seconds that the file lasts, or a negative number when it does not decode.
  static double Duration(const fs::path& path) {
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) return -1;
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    return seconds;
  }
};

TEST_F(SoundTest, TunesLoopForAtLeastHalfAMinuteAndEffectsAreShort) {
  struct Folder {
    const char* name;
    double shortest;
    double longest;
  };
  for (const Folder& folder :
       {Folder{"sound_music", kShortestTune, 600}, Folder{"sound_effect", 0.02, kLongestEffect}}) {
    if (!fs::exists(kPackage / folder.name)) continue;
    for (const auto& entry : fs::directory_iterator(kPackage / folder.name)) {
      SCOPED_TRACE(entry.path().string());
      const double seconds = Duration(entry.path());
      EXPECT_GE(seconds, folder.shortest) << Mix_GetError();
      EXPECT_LE(seconds, folder.longest);
    }
  }
}

}  // namespace
