/*
 * Wraps SDL_mixer behind one shared engine that falls back to tracking state when no device opens.
 * A play call resolves the name to a path, loads the sound through a cache keyed by that path, and
 * hands it to the mixer. Each mixer channel has a record of the effect id and gain last given to
 * it, which stopping and volume changes rely on. The silent flag is settled in the constructor,
 * and the methods that touch the mixer check it first or stop at the null sound that Load returns
 * when silent.
 */
#include "engine/audio/audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace engine {
namespace {

// Held by pointer so that end() can destroy the engine at a chosen moment, not during static
// destruction.
std::unique_ptr<AudioEngine>& Instance() {
  static std::unique_ptr<AudioEngine> instance;
  return instance;
}

constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;
// Formats that the package may hold in place of the name a table gives.
constexpr const char* kStandIns[] = {".ogg", ".wav"};

// Maps 0 to 1 onto the mixer's 0 to 128: 0.5 gives 64. Clamping matters because the mixer reads a
// negative volume as a query.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// A call after end() builds a new engine and opens the device again; pointers obtained before
// end() are dangling by then.
AudioEngine* AudioEngine::getInstance() {
  auto& instance = Instance();
  if (!instance) instance.reset(new AudioEngine());
  return instance.get();
}

void AudioEngine::end() { Instance().reset(); }

// silent_ starts true and is cleared once the device is open, so both early returns leave a usable
// silent engine.
AudioEngine::AudioEngine() : channels_(kChannels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Warn(fmt::format("no sound device ({}): playing silently", SDL_GetError()));
    return;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    Warn(fmt::format("the sound device cannot be opened ({}): playing silently", Mix_GetError()));
    // Undone here because the destructor returns at once for a silent engine.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  silent_ = false;
  Log("sound: {} at {} Hz", SDL_GetCurrentAudioDriver(), kFrequency);
}

// Playback is halted before the sounds are freed, and the sounds are freed before the device
// closes. Null entries left by failed loads are accepted by the mixer's free calls.
AudioEngine::~AudioEngine() {
  if (silent_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
  for (auto& [path, music] : music_) Mix_FreeMusic(music);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// For "click.mp3" this tries that name, then "click.ogg", then "click.wav". It reports nothing,
// which lets unloadEffect look up a missing file quietly.
std::filesystem::path AudioEngine::Find(std::string_view file) {
  const auto* files = FileUtils::getInstance();
  if (auto path = files->fullPathForFilename(file); !path.empty()) return path;
  for (const char* extension : kStandIns) {
    const auto stand_in = std::filesystem::path(file).replace_extension(extension).string();
    if (auto path = files->fullPathForFilename(stand_in); !path.empty()) return path;
  }
  return {};
}

std::filesystem::path AudioEngine::Resolve(std::string_view file) {
  auto path = Find(file);
  if (path.empty()) ReportContentFault(fmt::format("sound file {} is missing", file));
  return path;
}

// Loads `file` on its first use and keeps it, or the failure to load it, so that a broken file is reported once.
template <class Sound>
Sound* AudioEngine::Load(std::map<std::filesystem::path, Sound*>& cache, std::string_view file,
                         Sound* (*load)(const char*)) {
  const auto path = Resolve(file);
  // The path is resolved before the silent check, so a missing file is reported with or without a
  // device.
  if (path.empty() || silent_) return nullptr;
  // Keyed by the resolved path, so two names that lead to the same file share one sound. The null
  // goes in before loading and stays there if loading fails, which prevents another attempt.
  auto [found, fresh] = cache.try_emplace(path, nullptr);
  if (fresh) {
    found->second = load(path.c_str());
    if (!found->second) ReportContentFault(fmt::format("sound file {} cannot be played: {}", file, Mix_GetError()));
  }
  return found->second;
}

Mix_Chunk* AudioEngine::Effect(std::string_view file) {
  // The plus turns the lambda into a plain function pointer, which template deduction needs to
  // match the load parameter.
  return Load(
      effects_, file, +[](const char* path) { return Mix_LoadWAV(path); });
}

Mix_Music* AudioEngine::Music(std::string_view file) { return Load(music_, file, Mix_LoadMUS); }

void AudioEngine::preloadBackgroundMusic(std::string_view file) { Music(file); }

void AudioEngine::playBackgroundMusic(std::string_view file, bool loop) {
  Log("sound: music {}{}", file, loop ? " (loop)" : "");
  if (silent_) {
    // Nothing is decoded, but a missing file is still a fault.
    const bool found = !Resolve(file).empty();
    // With no mixer to ask, finding the file counts as having started.
    music_started_ = found;
    music_paused_ = false;
    music_loops_ = loop;
    return;
  }
  Mix_Music* music = Music(file);
  // Music that cannot be loaded also ends the piece that was playing, rather than leaving the
  // wrong one on.
  if (!music) {
    stopBackgroundMusic();
    return;
  }
  Mix_VolumeMusic(MixerVolume(music_volume_));
  // For music the count is the number of plays, so 1 means once; Mix_PlayChannel counts extra
  // repeats, so there 0 means once.
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) Log("sound: cannot play {}: {}", file, Mix_GetError());
  music_started_ = true;
  music_paused_ = false;
  music_loops_ = loop;
}

void AudioEngine::stopBackgroundMusic() {
  if (!silent_) Mix_HaltMusic();
  music_started_ = false;
  music_paused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
  if (!music_started_) return;
  if (!silent_) Mix_PauseMusic();
  music_paused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
  if (!music_started_) return;
  if (!silent_) Mix_ResumeMusic();
  music_paused_ = false;
}

// music_started_ stays set when a piece ends by itself, so with a device the mixer has the final
// say.
bool AudioEngine::isBackgroundMusicPlaying() const {
  if (!music_started_ || music_paused_) return false;
  return silent_ || Mix_PlayingMusic() != 0;
}

// The level is stored as well as applied, so that playBackgroundMusic can set it again for the
// next piece.
void AudioEngine::setBackgroundMusicVolume(float volume) {
  music_volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!silent_) Mix_VolumeMusic(MixerVolume(music_volume_));
}

unsigned AudioEngine::playEffect(std::string_view file, bool loop, float pan, float gain) {
  // Ids start at 1, which leaves 0 free to mean that nothing could be played.
  if (silent_) return Resolve(file).empty() ? 0 : next_id_++;
  Mix_Chunk* chunk = Effect(file);
  if (!chunk) return 0;
  const unsigned id = next_id_++;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // The id is returned although nothing sounds; no channel records it, so stopping it later does
  // nothing.
  if (channel < 0 || channel >= kChannels) {
    Log("sound: no free channel for {}", file);
    return id;
  }
  // Must come before ApplyVolume, which reads the gain from this record.
  channels_[channel] = {id, std::clamp(gain, 0.0f, 1.0f)};
  ApplyVolume(channel);
  // Full on both sides clears the panning an earlier effect left on this channel.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // Panning lowers the far side and leaves the near one full: 0.5 gives left 128 and right 255,
  // and 0 gives 255 on both.
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
                 static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p))));
  return id;
}

void AudioEngine::ApplyVolume(int channel) {
  // The two factors multiply: effects volume 0.5 and gain 0.5 give 0.25, a mixer volume of 32.
  Mix_Volume(channel, MixerVolume(effects_volume_ * channels_[channel].gain));
}

void AudioEngine::stopEffect(unsigned id) {
  // Records of unused channels carry id 0, so 0 must not be searched for.
  if (silent_ || id == 0) return;
  for (int channel = 0; channel < kChannels; ++channel) {
    // A channel that has moved on to another effect keeps it.
    if (channels_[channel].id == id && Mix_Playing(channel)) Mix_HaltChannel(channel);
  }
}

void AudioEngine::stopAllEffects() {
  // Channel -1 addresses all effect channels; music is played apart from them and goes on.
  if (!silent_) Mix_HaltChannel(-1);
}

void AudioEngine::setEffectsVolume(float volume) {
  effects_volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (silent_) return;
  // Reapplying to each channel changes effects that are already sounding while keeping their own
  // gains.
  for (int channel = 0; channel < kChannels; ++channel) ApplyVolume(channel);
}

void AudioEngine::preloadEffect(std::string_view file) { Effect(file); }

void AudioEngine::unloadEffect(std::string_view file) {
  if (silent_) return;
  // Load never stores an empty path, so a file that is not found has no entry here.
  auto found = effects_.find(Find(file));
  if (found == effects_.end()) return;
  // Freeing a chunk halts the channels that play it.
  Mix_FreeChunk(found->second);
  // Erasing also forgets a remembered failure, so the next use tries to load the file again.
  effects_.erase(found);
}

}  // namespace engine
