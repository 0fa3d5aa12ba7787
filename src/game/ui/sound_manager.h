// All music and sound effects go through this one object, by sound id (a row of the sound table, 0 to 106). It keeps
// the player's music and sound switches, the id of the music that is playing, and the engine handle of the latest
// play of every effect id so that an effect can be stopped.
#pragma once

#include <array>
#include <string_view>

#include "game/model/singleton.h"
#include "game/model/tables/sounds.h"

namespace game {

class SoundManager final : public ISingleton<SoundManager> {
 public:
  // What PlayEffect returns when nothing was played; also the current music when none plays.
  static constexpr int kNothingPlayed = SND_COUNT;
  static constexpr int kNoHandle = -1;

  // Plays sound `id` as looping background music unless music is off; the music already playing is not restarted.
  void PlayMusic(const unsigned& id);
  void StopMusic();
  // Plays sound `id` once unless sound is off; the engine's handle, or kNothingPlayed.
  int PlayEffect(const unsigned& id);
  int PlayEffect(const unsigned& id, bool loop);
  // Plays a file that is not in the table; its handle is not kept.
  int PlayEffect(const char* file);
  // Stops the latest play of `id`.
  void StopEffect(const unsigned& id);
  void StopAllEffect();
  // Loads sound `id` ahead of its first play, as music or as an effect by its kind.
  void PreloadSound(const unsigned& id);

  // Switching music off neither stops nor restarts what is playing; the options popup does that itself.
  void SetMusicEnabled(const bool& on) { music_off_ = !on; }
  void SetSoundEnabled(const bool& on) { sound_off_ = !on; }
  bool IsMusicEnabled() const { return !music_off_; }
  bool IsSoundEnabled() const { return !sound_off_; }
  // The music playing now, SND_COUNT when none.
  unsigned CurrentMusic() const { return current_music_; }
  // The handle of the latest play of `id`, kNoHandle before the first.
  int EffectHandle(unsigned id) const { return id < handles_.size() ? handles_[id] : kNoHandle; }

 private:
  friend class ISingleton<SoundManager>;
  SoundManager();

  std::array<int, SND_COUNT> handles_;
  bool music_off_ = false;
  bool sound_off_ = false;
  unsigned current_music_ = SND_COUNT;
};

}  // namespace game
