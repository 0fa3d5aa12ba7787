// The skeletal-effect table and the background themes.
#pragma once

#include <string_view>

#include "game/model/tables/effect_keys.h"

namespace game {

// One effect: an effect id is its row.
struct _stSpineEffectData {
  std::string_view ani;    // animation on track 0, may be empty
  std::string_view json;   // skeleton file
  std::string_view atlas;  // atlas file
  bool additive;           // drawn with additive blending
};

inline constexpr int kSpineEffectCount = 564;
extern const _stSpineEffectData g_spine_effect_data[kSpineEffectCount];

// The effect of `id`, or null for an id outside the table (negative ids included).
const _stSpineEffectData* FindSpineEffect(int id);

// One background theme: the sky tint, three picture layers, the fog band and the enemies of the course.
struct _stMapThemeData {
  int layer_y[3];
  int cloud_y;
  std::string_view layer_png[3];
  int base_rgb[3];
  int reserved;
  int front_rgb[3];
  std::string_view skin;  // floor skin of the course builder
  int enemy_effect[12];   // effect ids of the enemy kinds 28 .. 39
};

inline constexpr int kMapThemeCount = 19;
extern const _stMapThemeData g_map_theme_data[kMapThemeCount];

}  // namespace game
