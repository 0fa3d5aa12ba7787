// The bilingual text table: every text the game shows, by text id.
#pragma once

#include <string_view>

#include "game/model/tables/text_keys.h"

namespace game {

// One text. The game shows the English half; the Korean half may be empty. Both views end in a zero byte.
struct _stTextData {
  std::string_view kor;  // at most 511 bytes
  std::string_view eng;  // at most 511 bytes
};

inline constexpr int kTextCount = 4199;
extern const _stTextData g_text_data[kTextCount];

// The English text of `id`; the empty text for an id outside the table.
std::string_view TextOf(int id);

// The mission pieces: record k holds the text ids 3903 + 3k .. 3905 + 3k.
struct _stMissionTextData {
  int text1;
  std::string_view kor1;
  int kind2;  // MissionArgKind of the second piece
  int text2;
  std::string_view kor2;
  int kind3;
  int text3;
  std::string_view kor3;
};

enum MissionArgKind {
  MISSION_ARG_NUMBER = 0,
  MISSION_ARG_GRADE = 1,
  MISSION_ARG_HESPIN = 2,
  MISSION_ARG_PET = 3,
  MISSION_ARG_WEAPON = 4,
};

inline constexpr int kMissionTextCount = 27;
extern const _stMissionTextData g_mission_text_data[kMissionTextCount];

}  // namespace game
