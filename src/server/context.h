// What a command handler works with: the request's keys (read with checks that refuse what is missing or out of
// range), the answer it fills, the store inside the request's transaction, the clock, the random source and, once
// the session is known, the player.
#pragma once

#include <SQLiteCpp/Database.h>
#include <json/value.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "server/player.h"
#include "server/refusal.h"
#include "server/rules.h"

namespace server {

class Coupons;

struct Context {
  const Json::Value& request;
  Json::Value& answer;
  SQLite::Database& db;
  const Rules& rules;
  std::int64_t now;
  std::mt19937_64& random;
  std::optional<Player> player;
  std::string new_session;           // set by login: the key that goes into the session cookie
  const Coupons* coupons = nullptr;  // the redeemable codes, when the data folder has any

  Player& P() { return *player; }

  // A whole number in int range under `key`; refused when absent or of another type.
  int Int(const char* key) const;
  int IntOr(const char* key, int fallback) const;
  // A JSON boolean; absent gives `fallback`, another type is refused.
  bool Bool(const char* key, bool fallback = false) const;
  std::string String(const char* key, std::size_t max_length = 256) const;
  // An array under `key`: absent gives an empty array, another type is refused.
  const Json::Value& Array(const char* key) const;
  // A count read from a JSON value: refused unless a whole number in 0..max_count.
  int Count(const Json::Value& value) const;

  // Appends a "rewards" row [type, data, id, from].
  void Reward(int type, std::int64_t data, int id, int from);
  // A uniform integer in [low, high].
  int Roll(int low, int high);
};

}  // namespace server
