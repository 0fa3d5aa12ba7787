// Plays the game's background music and sound effects.
//
// One piece of music plays at a time, looping or once; starting another replaces it. Effects play over it, several at
// once, each play giving an id that can stop it (0 when nothing could be played). Files are found through the
// package's search paths; a name is tried as given and then with ".ogg" and ".wav" in place of its extension, so that
// tables may keep their names whatever format the package stores. A missing or unreadable file is a content fault
// that names it.
//
// Without a sound device (SDL_AUDIODRIVER=dummy, or a device that cannot be opened) nothing is heard, but every call
// works as before: ids are handed out and the playing, paused and volume states are kept. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioEngine final {
 public:
  // Effects that can sound at the same time; a play beyond them is not heard.
  static constexpr int kChannels = 32;

  // Opens the sound device on first use.
  static AudioEngine* getInstance();
  // Stops everything, frees the sounds and closes the device; before SDL_Quit at exit.
  static void end();

  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;
  ~AudioEngine();

  // --- Background music
  void preloadBackgroundMusic(std::string_view file);
  void playBackgroundMusic(std::string_view file, bool loop = false);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // True from a play until a stop, a pause or the end of music that does not loop.
  bool isBackgroundMusicPlaying() const;
  // 0 (silent) to 1 (full).
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return music_volume_; }

  // --- Effects
  // Plays `file` once (or until stopped, with `loop`), panned from -1 (left) to 1 (right), at `gain` (0 to 1) times
  // the effects' volume.
  unsigned playEffect(std::string_view file, bool loop = false, float pan = 0, float gain = 1);
  void stopEffect(unsigned id);
  void stopAllEffects();
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return effects_volume_; }
  void preloadEffect(std::string_view file);
  // Stops the file's playing effects and frees it.
  void unloadEffect(std::string_view file);

  // Whether there is no device, so that nothing is heard.
  bool isSilent() const { return silent_; }

 private:
  struct Channel {
    unsigned id = 0;
    float gain = 1;
  };

  AudioEngine();
  // The file to load for `file`, or empty when there is none.
  static std::filesystem::path Find(std::string_view file);
  // The same, reporting a missing file.
  static std::filesystem::path Resolve(std::string_view file);
  template <class Sound>
  Sound* Load(std::map<std::filesystem::path, Sound*>& cache, std::string_view file, Sound* (*load)(const char*));
  Mix_Chunk* Effect(std::string_view file);
  Mix_Music* Music(std::string_view file);
  void ApplyVolume(int channel);

  bool silent_ = true;
  float music_volume_ = 1;
  float effects_volume_ = 1;
  // Kept for the silent case, where the mixer cannot tell.
  bool music_started_ = false;
  bool music_paused_ = false;
  bool music_loops_ = false;
  unsigned next_id_ = 1;
  std::vector<Channel> channels_;
  // By resolved path; null for a file that could not be loaded, so that it is reported once.
  std::map<std::filesystem::path, Mix_Chunk*> effects_;
  std::map<std::filesystem::path, Mix_Music*> music_;
};

}  // namespace engine
