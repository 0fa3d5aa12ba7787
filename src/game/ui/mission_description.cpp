/*
 * Turns a mission code and its two values into text. The code picks a row of text pieces, and an
 * internal helper either formats the values into the joined pieces or sets a table record's name
 * between them. A bad code or index is logged instead of stopping the caller, and the length cut
 * comes last, on the finished text.
 */
#include "game/ui/mission_description.h"

#include <array>
#include <string_view>

#include "engine/base/log.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/ui/get_string.h"

namespace game {
namespace {

constexpr size_t kMaxLength = 255;
// The two tables run opposite ways: index 0 is C for a grade but S for a rank, so one cannot stand
// in for the other.
constexpr std::array<const char*, 4> kGradeLetters = {"C", "B", "A", "S"};
constexpr std::array<const char*, 4> kRankLetters = {"S", "A", "B", "C"};

// An index outside the table gives an empty string, not null, so the result can go straight into
// FormatText.
const char* Letter(const std::array<const char*, 4>& letters, int index) {
  if (index < 0 || index >= static_cast<int>(letters.size())) {
    engine::Log("MakeMissionDescription: no letter {}", index);
    return "";
  }
  return letters[static_cast<size_t>(index)];
}

// The name that the name missions put between their pieces.
std::string RecordName(int kind, int row) {
  switch (kind) {
    case MISSION_ARG_HESPIN:
      if (row >= 0 && row < kHespinCount) return GetString(g_hespin_data[row].name_text);
      break;
    case MISSION_ARG_PET:
      if (row >= 0 && row < kPetCount) return GetString(g_pet_data[row].name_text);
      break;
    case MISSION_ARG_WEAPON:
      if (row >= 0 && row < kWeaponCount) return std::string(g_weapon_data[row].eng_name);
      break;
    default: break;
  }
  engine::Log("MakeMissionDescription: no record {} of kind {}", row, kind);
  return {};
}

std::string Line(int code, int d, int e) {
  if (code < 0 || code >= kMissionTextCount) {
    engine::Log("MakeMissionDescription: no mission {}", code);
    return {};
  }
  const _stMissionTextData& pieces = g_mission_text_data[code];
  std::string t1 = GetString(pieces.text1);  // not const: returned alone, it is moved
  const std::string t2 = GetString(pieces.text2);
  const std::string t3 = GetString(pieces.text3);
  const std::string joined = t1 + t2;
  // Codes with a wording of their own return from this switch; the rest fall through to the choice
  // by kind2. With d = 1, MISSION_RANK prints A, while a grade kind prints B.
  switch (code) {
    case MISSION_NONE: return {};
    case MISSION_STAGE_CLEAR:
    case MISSION_ALL_ENEMIES: return t1;
    // The English pieces of these two carry the values' conversions themselves, in order.
    case MISSION_COMBO_TIMES: return FormatText(t1 + t2 + t3, d, e);
    case MISSION_PET_LEVEL_GRADE:
    case MISSION_WEAPON_LEVEL_GRADE: return FormatText(t1 + t2 + t3, d, Letter(kGradeLetters, e));
    case MISSION_RANK: return FormatText(joined, Letter(kRankLetters, d));
    default: break;
  }
  switch (pieces.kind2) {
    case MISSION_ARG_GRADE: return FormatText(joined, Letter(kGradeLetters, d));
    case MISSION_ARG_HESPIN:
    case MISSION_ARG_PET:
    // Joined without FormatText, so d only selects the record and is not printed.
    case MISSION_ARG_WEAPON: return t1 + RecordName(pieces.kind2, d) + t2;
    default: return FormatText(joined, d);
  }
}

}  // namespace

std::string MakeMissionDescription(int code, int d, int e) {
  std::string line = Line(code, d, e);
  if (line.size() > kMaxLength) line.resize(kMaxLength);
  return line;
}

}  // namespace game
