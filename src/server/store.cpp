/*
 * Opens or creates the SQLite file, brings its schema up to date and runs units of work as
 * transactions. The constructor checks an existing file before it writes to it, then creates or
 * migrates the schema, and sets the journal mode last. Creation and migration go through the same
 * Transaction method that callers use, and user_version in the file records how far the schema has
 * come.
 */
#include "server/store.h"

#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include <algorithm>

namespace server {
namespace {

// Every table is keyed by the account first, so that one account's rows sit together.
constexpr const char* kSchema[] = {
    "CREATE TABLE accounts(id INTEGER PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE, nickname TEXT NOT NULL,"
    " profile_img INTEGER NOT NULL DEFAULT 0, level INTEGER NOT NULL DEFAULT 1, exp INTEGER NOT NULL DEFAULT 0,"
    " star INTEGER NOT NULL DEFAULT 0, tutorial TEXT NOT NULL DEFAULT '[0]', heart_refill INTEGER NOT NULL,"
    " heart_cap INTEGER NOT NULL, endless_refill INTEGER NOT NULL, attendance_count INTEGER NOT NULL DEFAULT 0,"
    " attendance_day INTEGER NOT NULL DEFAULT -1, inventory_size INTEGER NOT NULL, created INTEGER NOT NULL)",
    "CREATE TABLE sessions(key_hash TEXT PRIMARY KEY, account INTEGER NOT NULL, created INTEGER NOT NULL)",
    "CREATE TABLE goods(account INTEGER NOT NULL, type INTEGER NOT NULL, amount INTEGER NOT NULL,"
    " PRIMARY KEY(account, type)) WITHOUT ROWID",
    "CREATE TABLE equipment(sid INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL, type INTEGER NOT NULL,"
    " item INTEGER NOT NULL, level INTEGER NOT NULL, evolution INTEGER NOT NULL DEFAULT 0,"
    " success INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX equipment_by_account ON equipment(account, type, item)",
    "CREATE TABLE slots(account INTEGER NOT NULL, type INTEGER NOT NULL, idx INTEGER NOT NULL, sid INTEGER NOT NULL,"
    " PRIMARY KEY(account, type, idx)) WITHOUT ROWID",
    "CREATE TABLE stages(account INTEGER NOT NULL, stage INTEGER NOT NULL, master INTEGER NOT NULL,"
    " state INTEGER NOT NULL, missions INTEGER NOT NULL DEFAULT 0, best_score INTEGER NOT NULL DEFAULT 0,"
    " star_paid INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(account, stage, master)) WITHOUT ROWID",
    "CREATE TABLE materials(account INTEGER NOT NULL, id INTEGER NOT NULL, count INTEGER NOT NULL,"
    " PRIMARY KEY(account, id)) WITHOUT ROWID",
    "CREATE TABLE achievements(account INTEGER NOT NULL, type INTEGER NOT NULL, count INTEGER NOT NULL,"
    " PRIMARY KEY(account, type)) WITHOUT ROWID",
    "CREATE TABLE achievement_steps(account INTEGER NOT NULL, id INTEGER NOT NULL, state INTEGER NOT NULL,"
    " PRIMARY KEY(account, id)) WITHOUT ROWID",
    "CREATE TABLE runs(account INTEGER PRIMARY KEY, kind INTEGER NOT NULL, stage INTEGER NOT NULL,"
    " master INTEGER NOT NULL, started INTEGER NOT NULL, items TEXT NOT NULL DEFAULT '',"
    " tier_paid INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE counters(account INTEGER NOT NULL, what TEXT NOT NULL, day INTEGER NOT NULL,"
    " count INTEGER NOT NULL, last INTEGER NOT NULL, PRIMARY KEY(account, what)) WITHOUT ROWID",
    "CREATE TABLE endless(account INTEGER NOT NULL, season INTEGER NOT NULL, best_score INTEGER NOT NULL,"
    " best_meter INTEGER NOT NULL, hero INTEGER NOT NULL, runs INTEGER NOT NULL, PRIMARY KEY(account, season))"
    " WITHOUT ROWID",
    "CREATE TABLE mails(id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER NOT NULL, type INTEGER NOT NULL,"
    " sender TEXT NOT NULL, message TEXT NOT NULL, created INTEGER NOT NULL, expires INTEGER NOT NULL,"
    " attachments TEXT NOT NULL, opened INTEGER NOT NULL DEFAULT 0)",
};

// What each later version adds to the one before it: entry k turns version k + 1 into version k + 2.
constexpr const char* kMigrations[][2] = {
    {"CREATE TABLE explore_teams(account INTEGER NOT NULL, team INTEGER NOT NULL, area INTEGER NOT NULL,"
     " sid0 INTEGER NOT NULL, sid1 INTEGER NOT NULL, sid2 INTEGER NOT NULL, ends INTEGER NOT NULL,"
     " PRIMARY KEY(account, team)) WITHOUT ROWID",
     "CREATE INDEX mails_by_account ON mails(account, type, opened)"},
};

}  // namespace

// An empty file counts as new, since SQLite treats zero bytes as an empty database. A StoreError
// thrown inside the try is no SQLite::Exception, so it passes the handler below with its own
// message.
Store::Store(const std::filesystem::path& file) {
  std::error_code error;
  const bool exists = std::filesystem::exists(file, error) && std::filesystem::file_size(file, error) > 0;
  try {
    // Without OPEN_CREATE, a file that vanishes after the test above gives an error instead of a
    // fresh, empty store.
    const int flags = exists ? SQLite::OPEN_READWRITE : SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE;
    db_ = std::make_unique<SQLite::Database>(file.string(), flags);
    // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
    db_->exec("PRAGMA busy_timeout = 5000");
    if (exists) {
      // Read-only checks first: nothing is written before the file is known to be ours and sound.
      std::string verdict = db_->execAndGet("PRAGMA quick_check").getString();
      if (verdict != "ok") {
        // The check may list its findings on several lines; the report is one.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        throw StoreError(fmt::format("{} is damaged ({}); it was left as it is", file.string(), verdict));
      }
      int version = db_->execAndGet("PRAGMA user_version").getInt();
      int tables = db_->execAndGet("SELECT count(*) FROM sqlite_master").getInt();
      if (version > kSchemaVersion) {
        throw StoreError(fmt::format("{} has schema {}, newer than this server's {}; it was left as it is",
                                     file.string(), version, kSchemaVersion));
      }
      // SQLite reports version 0 until someone sets it, so tables beside a 0 mean that another
      // program made the file. Version 0 without tables is an empty database and gets the schema.
      if (version == 0 && tables > 0) {
        throw StoreError(fmt::format("{} is not a store of this server; it was left as it is", file.string()));
      }
      if (version == 0) CreateSchema();
      // Does nothing when version already equals kSchemaVersion.
      if (version >= 1) Migrate(version);
    } else {
      CreateSchema();
    }
    // Switching to WAL writes to the file and cannot be done inside a transaction, so it waits
    // until the checks and the schema work are over.
    db_->exec("PRAGMA journal_mode = WAL");
    // FULL makes every commit reach the disk before the answer is sent.
    db_->exec("PRAGMA synchronous = FULL");
  } catch (const SQLite::Exception& e) {
    db_.reset();
    throw StoreError(fmt::format("{} cannot be opened ({}); it was left as it is", file.string(), e.what()));
  }
}

// Builds version 1 and then migrates, so new and old stores reach the current schema by the same
// steps. A later table therefore belongs in kMigrations: added to kSchema alone, it would never
// reach an existing store. If the process ends between the two calls, the file is a valid version
// 1 and the next opening migrates it.
void Store::CreateSchema() {
  Transaction([](SQLite::Database& db) {
    for (const char* statement : kSchema) db.exec(statement);
    db.exec("PRAGMA user_version = 1");
  });
  Migrate(1);
}

void Store::Migrate(int from) {
  for (int version = from; version < kSchemaVersion; ++version) {
    Transaction([version](SQLite::Database& db) {
      // Version 1 runs entry 0 and becomes version 2. Raising kSchemaVersion needs a matching
      // entry, or this index runs past the table.
      for (const char* statement : kMigrations[version - 1]) db.exec(statement);
      db.exec(fmt::format("PRAGMA user_version = {}", version + 1));
    });
  }
}

void Store::Transaction(const std::function<void(SQLite::Database&)>& work) {
  // IMMEDIATE takes the write lock at once, so work that reads first cannot fail later when it
  // turns to writing. SQLite does not nest BEGIN, so `work` must not call Transaction again. A
  // BEGIN that fails throws before the try, as there is nothing to roll back.
  db_->exec("BEGIN IMMEDIATE");
  try {
    work(*db_);
    db_->exec("COMMIT");
  } catch (...) {
    // A failed COMMIT may already have ended the transaction; the rollback then has nothing to do.
    try {
      db_->exec("ROLLBACK");
    } catch (const SQLite::Exception&) {
    }
    // Passes on the exception from `work` or COMMIT, not one from the ROLLBACK, whose handler has
    // ended by now. Catching everything matters because a Refusal does not derive from
    // std::exception.
    throw;
  }
}

}  // namespace server
