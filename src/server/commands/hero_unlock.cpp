// Whether a hero may be bought: for coins once its unlock condition is met and a hero of the grade below is owned,
// for diamonds without the condition (except the hero that the stage 1-11 tutorial gives).
#include <SQLiteCpp/Statement.h>

#include "game/model/tables/equipment.h"
#include "server/commands/commands.h"
#include "server/progress.h"

namespace server {
namespace {

// These numbers are compared with condition_type and condition2_type in the hero table, so they
// must match the values stored there. A type that Met has no case for leaves the hero locked for
// coins.
enum Condition {
  kStars = 1,
  kTreasures = 2,
  kSGradeTreasures = 3,
  kMaxPets = 5,
  kMaxHeroes = 6,
  kChapterCleared = 7,
  kHiddenCleared = 8,
  kEndlessDistance = 10,
  kLevel = 11,
  kTutorialHero = 12,
  kMaxWeapons = 13,
  kStageCleared = 16,
  kAchievement = 17,
};

constexpr int kSGrade = 3;
constexpr int kMaxHeroLevel = 3, kMaxLevel = 10;

// The condition text is pasted into the SQL, so it must be a fixed string from the code with
// exactly one placeholder, which takes value as the third parameter. count(*) yields a row even
// when nothing matches, so column 0 can be read without testing the step.
int CountWhere(Player& p, const char* condition, int type, int value) {
  SQLite::Statement q(p.db(),
                      std::string("SELECT count(*) FROM equipment WHERE account = ? AND type = ? AND ") + condition);
  q.bind(1, p.id());
  q.bind(2, type);
  q.bind(3, value);
  q.executeStep();
  return q.getColumn(0).getInt();
}

// The query reads only item ids, so each artifact's rarity is looked up in the game table. An item
// without a row there is skipped, which also keeps a negative row from being used as an index.
int SGradeTreasures(Player& p) {
  SQLite::Statement q(p.db(), "SELECT item FROM equipment WHERE account = ? AND type = ?");
  q.bind(1, p.id());
  q.bind(2, static_cast<int>(kArtifact));
  int count = 0;
  while (q.executeStep()) {
    const int row = game::FindArtifactRow(q.getColumn(0).getInt());
    if (row >= 0 && game::g_artifact_data[row].rarity >= kSGrade) ++count;
  }
  return count;
}

// max over no rows is NULL; coalesce turns it into 0 for a player with no endless record.
std::int64_t BestEndlessMeter(Player& p) {
  SQLite::Statement q(p.db(), "SELECT coalesce(max(best_meter), 0) FROM endless WHERE account = ?");
  q.bind(1, p.id());
  q.executeStep();
  return q.getColumn(0).getInt64();
}

// Tests the lowest mission bit in mode 0, the day mode. A stage id of 0 counts as not cleared and
// is never loaded.
bool FirstMissionCleared(Player& p, int chapter, int stage) {
  const int id = StageId(chapter, stage);
  return id != 0 && (LoadStage(p, id, 0).missions & 1) != 0;
}

// The stage that condition 16 names by its value.
bool NamedStageCleared(Player& p, int value) {
  // The value is a key, not a stage number: 5 stands for chapter 3, stage 7. A value without a
  // case keeps the hero locked.
  switch (value) {
    case 3: return FirstMissionCleared(p, 2, 4);
    case 5: return FirstMissionCleared(p, 3, 7);
    case 7: return FirstMissionCleared(p, 4, 5);
    case 12: return FirstMissionCleared(p, 5, 11);
    default: return false;
  }
}

// For the counting conditions value is how many are needed, while the level is a constant:
// kMaxPets with value 2 needs two pets at level 10 or above.
bool Met(Player& p, int type, int value) {
  switch (type) {
    case kStars: return p.row().star >= value;
    case kTreasures: return p.CountEquipment(kArtifact) >= value;
    case kSGradeTreasures: return SGradeTreasures(p) >= value;
    case kMaxPets: return CountWhere(p, "level >= ?", kPet, kMaxLevel) >= value;
    case kMaxHeroes: return CountWhere(p, "level >= ?", kHero, kMaxHeroLevel) >= value;
    case kChapterCleared: return NightModeOpen(p, value);
    case kHiddenCleared: return HiddenStagesCleared(p) >= value;
    case kEndlessDistance: return BestEndlessMeter(p) >= value;
    case kLevel: return p.row().level >= value;
    case kTutorialHero: return FirstMissionCleared(p, 1, 11);
    case kMaxWeapons: return CountWhere(p, "level >= ?", kWeapon, kMaxLevel) >= value;
    case kStageCleared: return NamedStageCleared(p, value);
    case kAchievement: {
      SQLite::Statement q(p.db(), "SELECT 1 FROM achievement_steps WHERE account = ? AND id = ?");
      q.bind(1, p.id());
      q.bind(2, value);
      return q.executeStep();
    }
    default: return false;  // granted, or unlocked in ways that this game does not offer
  }
}

// A hero of the grade below is owned (for the lowest grade: one of the lowest grade).
bool OwnsGradeBelow(Player& p, int rarity) {
  // The match is exact, so a hero of rarity 2 needs an owned one of rarity 1, and owning only
  // rarity 2 or 3 does not do. Rarity 0 stays at 0 instead of asking for -1.
  const int wanted = rarity > 0 ? rarity - 1 : 0;
  SQLite::Statement q(p.db(), "SELECT item FROM equipment WHERE account = ? AND type = ?");
  q.bind(1, p.id());
  q.bind(2, static_cast<int>(kHero));
  while (q.executeStep()) {
    const int item = q.getColumn(0).getInt();
    // Hero ids start at 1 and the table at 0, so the range is tested before item - 1 is used as an
    // index.
    if (item >= 1 && item <= game::kHespinCount && game::g_hespin_data[item - 1].rarity == wanted) return true;
  }
  return false;
}

}  // namespace

// Takes no payment and adds no hero: it returns normally when the purchase may go on. The code
// relies on Refuse not returning, since the table is indexed right after the range check.
void CheckHeroPurchase(Context& ctx, int hero, bool for_diamonds) {
  if (hero < 1 || hero > game::kHespinCount) Refuse("Unknown dragon.");
  Player& p = ctx.P();
  const auto& data = game::g_hespin_data[hero - 1];
  // Diamonds skip the grade rule too, not only the conditions.
  if (for_diamonds) {
    if (data.condition_type == kTutorialHero) Refuse("That dragon cannot be unlocked with diamonds.");
    return;
  }
  // A second condition of type 0 means there is none. The only other type accepted here is
  // kHiddenCleared; any different one leaves the hero locked.
  const bool second = data.condition2_type == 0 ||
                      (data.condition2_type == kHiddenCleared && HiddenStagesCleared(p) >= data.condition2_value);
  if (!Met(p, data.condition_type, data.condition_value) || !second) Refuse("That dragon is still locked.");
  if (!OwnsGradeBelow(p, data.rarity)) Refuse("You must buy the previous grade dragon.");
}

}  // namespace server
