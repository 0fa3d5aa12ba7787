// The sound table: a sound id is a row.
#pragma once

#include <string_view>

#include "game/model/tables/sound_keys.h"

namespace game {

enum SoundKind { SOUND_MUSIC = 0, SOUND_EFFECT = 1 };

struct _stSoundData {
  std::string_view file;  // asset path, at most 31 bytes
  int kind;               // SoundKind
};

// Also the "no music" id and what playing nothing returns.
inline constexpr int SND_COUNT = 107;
extern const _stSoundData g_sound_data[SND_COUNT];

}  // namespace game
