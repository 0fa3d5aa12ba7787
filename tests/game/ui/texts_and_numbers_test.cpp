// Text lookup, number formatting and mission lines: the words and figures that every screen shows.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/model/tables/equipment.h"
#include "game/ui/get_string.h"
#include "game/ui/mission_description.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Feeds tables of inputs to the free functions that turn ids, numbers, seconds and mission codes
// into display text, and compares the complete result. The tests need no fixture and share no
// state. Each loop over a table prints the input that failed, so a new case is one more row.
TEST(TextLookupTest, GivesTheEnglishHalfAndEmptyOutsideTheTable) {
  struct Case {
    int id;
    std::string text;
  } cases[] = {
      {0, "Access to device and external storage is required."},
      {706, "Ok"},
      {707, "Cancel"},
      {3903, ""},  // a piece that only the Korean word order needs
      {-1, ""},
      {kTextCount, ""},
  };
  // The ids -1 and kTextCount are the nearest ones outside either end of the table; both must read
  // as an empty string, which a screen can show without a check of its own.
  for (const Case& c : cases) EXPECT_EQ(GetString(c.id), c.text) << c.id;
  // The pointer is the table's own and stays put.
  EXPECT_EQ(GetString(706), GetString(706));
}

TEST(NumberFormatTest, DigitGroupsKeepTheSignInFront) {
  struct Case {
    int n;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1234, "1,234"},
      {-1234567, "-1,234,567"},
      {-999, "-999"},
      {INT_MAX, "2,147,483,647"},
      {INT_MIN, "-2,147,483,648"},  // its magnitude does not fit an int
  };
  // Groups are counted from the right and the sign is not a digit: -999 gets no comma, while
  // -1234567 splits into 1, 234 and 567 behind its minus.
  for (const Case& c : cases) EXPECT_EQ(itostrcomma(c.n), c.text) << c.n;
  EXPECT_EQ(itostr(INT_MIN), "-2147483648");
}

TEST(NumberFormatTest, CountdownsShowHoursOnlyFromAnHourOn) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{0, "00:00"}, {59, "00:59"}, {307, "05:07"}, {3599, "59:59"}, {3600, "1:00:00"}, {86399, "23:59:59"}};
  // Minutes and seconds are padded to two digits but hours are not. 307 is 5 * 60 + 7 and reads
  // 05:07; 3599 is the last value with two parts, and 3600 turns to 1:00:00.
  for (const Case& c : cases) EXPECT_EQ(MakeTimeString(c.seconds), c.text) << c.seconds;
}

TEST(MissionDescriptionTest, EveryCodeOfTheStagesAndTheValueCodesReadsWhole) {
  struct Case {
    // The meaning of `d` and `e` depends on the code. Ranks count away from S, so 0 is S and 2 is
    // B, while grades count up towards it, with 1 for B, 2 for A and 3 for S. The codes that join
    // a level and a grade take the level in `d` and the grade in `e`.
    int code, d, e;
    std::string line;
  } cases[] = {
      {MISSION_NONE, 0, 0, ""},
      {MISSION_STAGE_CLEAR, 0, 0, "Stage Clear"},
      {MISSION_PERFECT, 5, 0, "Achieve Perfect 5 times"},
      {MISSION_HP_LEFT, 30, 0, "Clear with 30% or more HP remaining"},
      {MISSION_JUMPS_LEFT, 4, 0, "Clear with Limit Count 4 or more remaining"},
      {MISSION_RAGE_BELOW, 3, 0, "Clear with rage count below 3"},
      {MISSION_DISTANCE_WITHIN, 900, 0, "Clear within 900m"},
      {MISSION_TIME_WITHIN, 60, 0, "Clear in less than 60 seconds"},
      {MISSION_COMBO, 12, 0, "Achieve 12 Combos"},
      {MISSION_SCORE, 5000, 0, "Reach 5000 Points"},
      {MISSION_RANK, 0, 0, "Reach Rank S"},
      {MISSION_RANK, 2, 0, "Reach Rank B"},
      {MISSION_GOTEM, 7, 0, "Achieve 7 Got'em"},
      {MISSION_POISON_BELOW, 2, 0, "Clear with getting poisoned below 2 times"},
      {MISSION_CRASH_BELOW, 1, 0, "Clear with crashing with obstacles below 1 times"},
      {MISSION_ALL_ENEMIES, 0, 0, "Eliminate all enemies"},
      {MISSION_HESPIN_LEVEL, 4, 0, "Clear with dragon level above 4"},
      {MISSION_HESPIN_GRADE, 3, 0, "Clear with S Grade or higher dragon"},
      {MISSION_HESPIN_GRADE, 1, 0, "Clear with B Grade or higher dragon"},
      {MISSION_PET_LEVEL, 5, 0, "Clear with Fairy level 5 or higher"},
      {MISSION_PET_GRADE, 2, 0, "Clear with A Grade or higher Fairy"},
      {MISSION_WEAPON_LEVEL, 6, 0, "Clear with level 6 or higher Armor"},
      {MISSION_WEAPON_GRADE, 1, 0, "Clear with B Grade or higher Armor"},
      // The pieces of these carry their conversions; none may reach the screen raw.
      {MISSION_COMBO_TIMES, 10, 3, "Achieve 10 Combos"},
      {MISSION_PET_LEVEL_GRADE, 5, 2, "Clear with Lv.5 or higher A Grade Fairy"},
      {MISSION_WEAPON_LEVEL_GRADE, 7, 3, "Clear with Lv.7 or higher S Grade Armor"},
      {MISSION_WEAPON_ID, 0, 0, std::string(g_weapon_data[0].eng_name) + "Clear with Armor"},
      // Outside the tables: nothing, or the piece left out.
      {27, 1, 1, ""},
      {MISSION_RANK, 9, 0, "Reach Rank "},
      {MISSION_WEAPON_ID, kWeaponCount, 0, "Clear with Armor"},
  };
  for (const Case& c : cases) {
    const std::string line = MakeMissionDescription(c.code, c.d, c.e);
    EXPECT_EQ(line, c.line) << "code " << c.code;
    // A conversion left in the line means that a piece was joined without its value, so it is
    // looked for apart from the comparison with the expected text.
    for (const char* raw : {"%d", "%s"}) EXPECT_EQ(line.find(raw), std::string::npos) << "code " << c.code;
  }
}

}  // namespace
}  // namespace game
