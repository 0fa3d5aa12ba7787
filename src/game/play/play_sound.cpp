#include "game/play/play_sound.h"

#include <map>

#include "engine/audio/audio_engine.h"
#include "game/model/tables/sounds.h"
#include "game/ui/sound_manager.h"

namespace game {
namespace {

// The playing effect of each sound id, so that one can be stopped by its id.
std::map<int, unsigned>& Playing() {
  static std::map<int, unsigned> playing;
  return playing;
}

}  // namespace

void PlaySe(int id) {
  if (id < 0 || id >= SND_COUNT || !SoundManager::GetInstance()->IsSoundEnabled()) return;
  Playing()[id] = engine::AudioEngine::getInstance()->playEffect(g_sound_data[id].file);
}

void StopSe(int id) {
  auto found = Playing().find(id);
  if (found == Playing().end()) return;
  engine::AudioEngine::getInstance()->stopEffect(found->second);
  Playing().erase(found);
}

void StopAllSounds() {
  SoundManager::GetInstance()->StopMusic();
  engine::AudioEngine::getInstance()->stopBackgroundMusic();
  engine::AudioEngine::getInstance()->stopAllEffects();
  Playing().clear();
}

void PlayRunMusic(int id) {
  if (id < 0 || id >= SND_COUNT) return;
  auto& sound = *SoundManager::GetInstance();
  sound.PlayMusic(id);
  if (sound.IsMusicEnabled()) engine::AudioEngine::getInstance()->playBackgroundMusic(g_sound_data[id].file, true);
}

}  // namespace game
