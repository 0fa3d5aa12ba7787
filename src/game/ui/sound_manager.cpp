// Until the engine has an audio player the manager keeps its switches and its current music only.
#include "game/ui/sound_manager.h"

#include "engine/base/log.h"

namespace game {

void SoundManager::PlayMusic(const unsigned& id) {
  if (id >= SND_COUNT) {
    engine::Log("PlayMusic wrong sound_id {}", id);
    return;
  }
  if (music_off_) return;
  engine::Log("PlayMusic : {}", id);
  if (id == current_music_) return;
  current_music_ = id;
}

void SoundManager::StopMusic() { current_music_ = SND_COUNT; }

}  // namespace game
