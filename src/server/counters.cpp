/*
 * Loads and saves one row per account and name. A name without a row loads as nullopt, not as
 * zeros, and a save replaces the whole row, so a caller must pass back the fields it wants to
 * keep.
 */
#include "server/counters.h"

#include <SQLiteCpp/Statement.h>

namespace server {

std::optional<Counter> LoadCounter(SQLite::Database& db, std::int64_t account, const std::string& what) {
  SQLite::Statement q(db, "SELECT day, count, last FROM counters WHERE account = ? AND what = ?");
  q.bind(1, account);
  q.bind(2, what);
  if (!q.executeStep()) return std::nullopt;
  return Counter{q.getColumn(0).getInt64(), q.getColumn(1).getInt64(), q.getColumn(2).getInt64()};
}

void SaveCounter(SQLite::Database& db, std::int64_t account, const std::string& what, const Counter& counter) {
  SQLite::Statement q(db, "INSERT OR REPLACE INTO counters(account, what, day, count, last) VALUES(?, ?, ?, ?, ?)");
  q.bind(1, account);
  q.bind(2, what);
  q.bind(3, counter.day);
  q.bind(4, counter.count);
  q.bind(5, counter.last);
  q.exec();
}

}  // namespace server
