// Small named records of one account: what was bought once, when something last happened, how often today.
// Each is a row of the counters table keyed by the account and a name such as "package:13".
#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>
#include <string>

namespace server {

struct Counter {
  std::int64_t day = 0;
  std::int64_t count = 0;
  std::int64_t last = 0;
};

std::optional<Counter> LoadCounter(SQLite::Database& db, std::int64_t account, const std::string& what);
void SaveCounter(SQLite::Database& db, std::int64_t account, const std::string& what, const Counter& counter);

}  // namespace server
