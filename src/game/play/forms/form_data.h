// The four transformation forms: their names, skeletons, where each enters the screen, its bonus-seconds ability
// and its animation names; and the bonus maps of the fox and the eagle.
#pragma once

#include "game/play/play_types.h"

namespace game {

struct FormLook {
  const char* name;      // also the skin of the transformation flash
  const char* skeleton;  // on kFormAtlas
  float entry_dx;        // enters at x 640 - direction x entry_dx
  float settle_y;        // after rising to 900
  int bonus_passive;     // extra seconds of this form
  const char* first_animation;
  const char* in_animation;
  const char* idle_animation;
  const char* damage_animation;
};

inline constexpr char kFormAtlas[] = "spine_card/trans_form.atlas";
inline constexpr char kFlashSkeleton[] = "spine_effect/event_transform.json";
inline constexpr char kFlashAtlas[] = "spine_effect/effect_1.atlas";
inline constexpr int kTransformMap = 12;  // the background of the bonus games

inline constexpr FormLook kFormLooks[] = {
    {"", "", 0, 0, 0, "", "", "", ""},
    {"fox", "spine_card/trans_fox.json", 500, 440, 3, "1_run", "1_run", "1_run", "1_run"},
    {"eagle", "spine_card/trans_eagle.json", 500, 720, 6, "2_idle", "2_idle", "2_idle", "2_damage"},
    {"racoon", "spine_card/trans_racoon.json", 670, 720, 5, "3_idle", "3_in", "3_idle", "3_damage"},
    {"gorilla", "spine_card/trans_gorilla.json", 700, 140, 4, "4_idle", "4_in", "4_idle", "4_damage"},
};

// The look of `form`, the empty row outside 1..4.
inline const FormLook& LookOf(int form) {
  return kFormLooks[form >= PLAYER_SPN_FOX && form <= PLAYER_SPN_GORILLA ? form : 0];
}

inline constexpr int kFoxMaps = 3;
inline constexpr int kEagleMaps = 6;
inline constexpr int kEagleChunks = 4;
inline constexpr const char* kFoxMapFiles[kFoxMaps] = {"tiledmap/fox1.tmx", "tiledmap/fox2.tmx", "tiledmap/fox3.tmx"};
inline constexpr const char* kEagleMapFiles[kEagleMaps] = {"tiledmap/eagle1.tmx", "tiledmap/eagle2.tmx",
                                                           "tiledmap/eagle3.tmx", "tiledmap/eagle4.tmx",
                                                           "tiledmap/eagle5.tmx", "tiledmap/eagle6.tmx"};
inline constexpr int kEagleMapTag = 10003;
inline constexpr int kFoxMapTag = 10004;  // + the map's index

}  // namespace game
