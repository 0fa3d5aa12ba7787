// The development resets, answered only by a server started with --allow-cheats.
#include <SQLiteCpp/Statement.h>

#include "game/model/tables/play.h"
#include "server/commands/commands.h"
#include "server/progress.h"

namespace server {
namespace {

constexpr int kNeverOpenChapter = 7;
constexpr int kCheatGold = 1000000;
constexpr int kCheatDiamond = 10000;
constexpr int kCheatStars = 30;       // enough for the first exploration areas
constexpr int kCheatSpareDragon = 2;  // a dragon that can go exploring while the first one plays

void OpenAllStages(Context& ctx) {
  for (const auto& stage : game::g_stage_data) {
    if (stage.chapter >= kNeverOpenChapter) continue;
    for (int master : {0, 1}) {
      StageProgress p = LoadStage(ctx.P(), stage.id, master);
      if (p.state != kStageLocked) continue;
      p.state = kStageOpen;
      SaveStage(ctx.P(), stage.id, master, p);
    }
  }
}

// Forgets everything of the account but its login: the next login makes it anew.
void UserReset(Context& ctx) {
  const std::int64_t id = ctx.P().id();
  for (const char* table : {"goods", "equipment", "slots", "stages", "materials", "achievements", "achievement_steps",
                            "runs", "counters", "endless", "mails", "explore_teams"}) {
    SQLite::Statement q(ctx.db, std::string("DELETE FROM ") + table + " WHERE account = ?");
    q.bind(1, id);
    q.exec();
  }
  SQLite::Statement sessions(ctx.db, "DELETE FROM sessions WHERE account = ?");
  sessions.bind(1, id);
  sessions.exec();
  SQLite::Statement account(ctx.db, "DELETE FROM accounts WHERE id = ?");
  account.bind(1, id);
  account.exec();
  ctx.player.reset();
}

void TutorialReset(Context& ctx) { ctx.P().row().tutorial = "[0]"; }

void Cheat(Context& ctx) {
  switch (ctx.Int("type")) {
    case 1: return ctx.P().AddGoods(2, kCheatGold);
    case 2: return ctx.P().AddGoods(1, kCheatDiamond);
    case 3:
      ctx.P().row().star += kCheatStars;
      ctx.P().Grant(kHero, kCheatSpareDragon);
      return;
    default: Refuse("Unknown cheat.");
  }
}

}  // namespace

void AddCheatCommands(CommandTable& table) {
  table["open-all-stage"] = {OpenAllStages, true, true};
  table["user-reset"] = {UserReset, true, true};
  table["tutorial-reset"] = {TutorialReset, true, true};
  table["cheat"] = {Cheat, true, true};
}

}  // namespace server
