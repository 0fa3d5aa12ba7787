/*
 * Forwards sound ids to the sound manager, dropping negative ones first, because the cast to
 * unsigned would turn -1 into a huge id instead of no sound.
 */
#include "game/play/play_sound.h"

#include "game/ui/sound_manager.h"

namespace game {

void PlaySe(int id) {
  if (id >= 0) SoundManager::GetInstance()->PlayEffect(static_cast<unsigned>(id));
}

void StopSe(int id) {
  if (id >= 0) SoundManager::GetInstance()->StopEffect(static_cast<unsigned>(id));
}

void StopAllSounds() {
  SoundManager::GetInstance()->StopMusic();
  SoundManager::GetInstance()->StopAllEffect();
}

void PlayRunMusic(int id) {
  if (id >= 0) SoundManager::GetInstance()->PlayMusic(static_cast<unsigned>(id));
}

}  // namespace game
