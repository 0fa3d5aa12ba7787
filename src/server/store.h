// The server's SQLite file: opened with its schema checked, or made new; a damaged or foreign file is reported and
// left exactly as it was.
#pragma once

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace server {

// The store cannot be used: damaged, not a database, or made by a newer version. The file is untouched.
class StoreError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Store final {
 public:
  // Version 1: accounts, sessions, goods, equipment, slots, stages, materials, achievements, runs, limits, mail.
  // Version 2: exploration teams.
  static constexpr int kSchemaVersion = 2;

  explicit Store(const std::filesystem::path& file);

  // Runs `work` in one immediate transaction and commits it durably; anything thrown rolls it back and passes on.
  void Transaction(const std::function<void(SQLite::Database&)>& work);

  SQLite::Database& db() { return *db_; }

 private:
  void CreateSchema();
  // Brings a store of version `from` (1 or later) up to kSchemaVersion, one version a transaction.
  void Migrate(int from);
  std::unique_ptr<SQLite::Database> db_;
};

}  // namespace server
