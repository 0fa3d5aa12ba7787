// All music and sound effects go through this one object, by sound id (a row of the sound table). It keeps the
// player's music and sound switches and the id of the music that is playing.
#pragma once

#include "game/model/singleton.h"
#include "game/model/tables/sounds.h"

namespace game {

class SoundManager final : public ISingleton<SoundManager> {
 public:
  // Plays sound `id` as looping background music; the music already playing is not restarted.
  void PlayMusic(const unsigned& id);
  void StopMusic();
  // Music off neither stops nor restarts what is playing.
  void SetMusicEnabled(const bool& on) { music_off_ = !on; }
  void SetSoundEnabled(const bool& on) { sound_off_ = !on; }

  bool IsMusicEnabled() const { return !music_off_; }
  bool IsSoundEnabled() const { return !sound_off_; }
  // The music playing now, SND_COUNT when none.
  unsigned CurrentMusic() const { return current_music_; }

 private:
  friend class ISingleton<SoundManager>;
  SoundManager() = default;

  bool music_off_ = false;
  bool sound_off_ = false;
  unsigned current_music_ = SND_COUNT;
};

}  // namespace game
