// The one-line wording of a stage mission {code, d, e}, joined from the mission text pieces and the mission's values.
#pragma once

#include <string>

namespace game {

enum MissionType {
  MISSION_NONE = 0,
  MISSION_STAGE_CLEAR = 1,
  MISSION_PERFECT = 2,
  MISSION_HP_LEFT = 3,
  MISSION_JUMPS_LEFT = 4,
  MISSION_RAGE_BELOW = 5,
  MISSION_DISTANCE_WITHIN = 6,
  MISSION_TIME_WITHIN = 7,
  MISSION_COMBO = 8,
  MISSION_COMBO_TIMES = 9,
  MISSION_SCORE = 10,
  MISSION_RANK = 11,
  MISSION_GOTEM = 12,
  MISSION_POISON_BELOW = 13,
  MISSION_CRASH_BELOW = 14,
  MISSION_ALL_ENEMIES = 15,
  MISSION_HESPIN_LEVEL = 16,
  MISSION_HESPIN_GRADE = 17,
  MISSION_HESPIN_ID = 18,
  MISSION_PET_LEVEL = 19,
  MISSION_PET_GRADE = 20,
  MISSION_PET_ID = 21,
  MISSION_WEAPON_LEVEL = 22,
  MISSION_WEAPON_GRADE = 23,
  MISSION_WEAPON_ID = 24,
  MISSION_PET_LEVEL_GRADE = 25,
  MISSION_WEAPON_LEVEL_GRADE = 26,
};

// The mission's line, at most 255 bytes. Grades d (or e) 0..3 read C, B, A, S; ranks 0..3 read S, A, B, C; the name
// missions take d as a row of the hero, pet or weapon table. Codes and indexes outside their tables give the empty
// text or leave the piece out, with a log line.
std::string MakeMissionDescription(int code, int d, int e);

}  // namespace game
