/*
 * Keeps a player's open run as a database row between requests: a start saves it, later commands
 * read it back to check against, and closing deletes it.
 */
#include "server/commands/run_record.h"

#include <SQLiteCpp/Statement.h>

namespace server {

// Without a row the default Run comes back, with kind kNoRun.
Run OpenRun(Player& p) {
  SQLite::Statement q(p.db(), "SELECT kind, stage, master, items, tier_paid FROM runs WHERE account = ?");
  q.bind(1, p.id());
  if (!q.executeStep()) return {};
  return {q.getColumn(0).getInt(), q.getColumn(1).getInt(), q.getColumn(2).getInt(), q.getColumn(3).getString(),
          q.getColumn(4).getInt() != 0};
}

// Rewrites the whole row, so started becomes the current time even when only tier_paid changed.
void SaveRun(Player& p, const Run& run) {
  SQLite::Statement q(p.db(),
                      "INSERT OR REPLACE INTO runs(account, kind, stage, master, started, items, tier_paid)"
                      " VALUES(?, ?, ?, ?, ?, ?, ?)");
  q.bind(1, p.id());
  q.bind(2, run.kind);
  q.bind(3, run.stage);
  q.bind(4, run.master);
  q.bind(5, p.now());
  q.bind(6, run.items);
  q.bind(7, run.tier_paid ? 1 : 0);
  q.exec();
}

void CloseRun(Player& p) {
  SQLite::Statement q(p.db(), "DELETE FROM runs WHERE account = ?");
  q.bind(1, p.id());
  q.exec();
}

}  // namespace server
