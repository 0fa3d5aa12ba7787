/*
 * Turns sound ids into calls on the engine's audio object, after checking the id against the
 * table. PlayMusic and StopMusic share current_music_, which keeps a repeated request from
 * restarting a track. PlayEffect by id files the engine's handle under that id, and the stop
 * methods read it back. The play methods obey the player's switches, while preloading and stopping
 * do not look at them.
 */
#include "game/ui/sound_manager.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"

namespace game {
namespace {

engine::AudioEngine& Audio() { return *engine::AudioEngine::getInstance(); }

bool IsSoundId(unsigned id) { return id < static_cast<unsigned>(SND_COUNT); }

}  // namespace

SoundManager::SoundManager() { handles_.fill(kNoHandle); }

void SoundManager::PlayMusic(const unsigned& id) {
  if (!IsSoundId(id)) {
    engine::Log("PlayMusic wrong sound_id {}", id);
    return;
  }
  // Returns before current_music_ changes, so a request made while music is off is not remembered.
  if (music_off_) return;
  engine::Log("PlayMusic : {}", id);
  if (id == current_music_) return;
  current_music_ = id;
  Audio().playBackgroundMusic(g_sound_data[id].file, true);
}

void SoundManager::StopMusic() {
  // SND_COUNT matches no valid id, so the next PlayMusic gets past the repeat check even for the
  // track just stopped.
  current_music_ = SND_COUNT;
  Audio().stopBackgroundMusic();
}

int SoundManager::PlayEffect(const unsigned& id) { return PlayEffect(id, false); }

int SoundManager::PlayEffect(const unsigned& id, bool loop) {
  if (!IsSoundId(id)) {
    engine::Log("PlayEffect wrong sound_id {}", id);
    return kNothingPlayed;
  }
  if (sound_off_) return kNothingPlayed;
  engine::Log("PlayEffect : {}", id);
  // A second play of the same id overwrites the first handle, and StopEffect then reaches the
  // second one.
  handles_[id] = static_cast<int>(Audio().playEffect(g_sound_data[id].file, loop));
  return handles_[id];
}

int SoundManager::PlayEffect(const char* file) {
  if (sound_off_) return kNothingPlayed;
  return static_cast<int>(Audio().playEffect(file));
}

void SoundManager::StopEffect(const unsigned& id) {
  if (!IsSoundId(id) || handles_[id] == kNoHandle) return;
  Audio().stopEffect(static_cast<unsigned>(handles_[id]));
}

void SoundManager::StopAllEffect() {
  for (const int handle : handles_) {
    if (handle != kNoHandle) Audio().stopEffect(static_cast<unsigned>(handle));
  }
}

void SoundManager::PreloadSound(const unsigned& id) {
  if (!IsSoundId(id)) {
    engine::Log("PreloadSound wrong sound_id {}", id);
    return;
  }
  switch (g_sound_data[id].kind) {
    case SOUND_MUSIC: return Audio().preloadBackgroundMusic(g_sound_data[id].file);
    case SOUND_EFFECT: return Audio().preloadEffect(g_sound_data[id].file);
    default: return;
  }
}

}  // namespace game
