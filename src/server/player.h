// One account's state inside a request's transaction: its account row, goods with their refill clocks, equipment
// and slots. Reads are checked, writes are refused when they would go negative or overflow, and every goods type
// touched is answered with its new absolute value.
#pragma once

#include <SQLiteCpp/Database.h>
#include <json/value.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "server/rules.h"

namespace server {

// Goods types that the rules name.
enum Goods : int {
  kDiamond = 1,
  kGold = 2,
  kMagicPowder = 3,
  kEndlessPoint = 4,
  kGem = 5,
  kMaterial = 6,
  kChaosPiece = 7,
  kPackageArtifact = 9,
  kHeart = 100,
  kEndlessTicket = 101,
  kHero = 200,
  kPet = 201,
  kWeapon = 202,
  kArtifact = 203,
  kPowerScroll = 300,
  kProtectScroll = 301,
  kHealPotion = 302,
  kHelpGoggles = 303,
  kPackage = 1000,
  kArtifactSlot = 3000,
  kHeartCapUpBig = 3001,
  kInventoryUp = 3002,
  kHeartFullCharge = 3003,
  kSweepTicket = 3004,
  kHeartCapUpSmall = 3005,
  kOpenSlotFirst = 3006,
  kOpenSlotLast = 3010,
  kMonthlyPass = 4001,
};

struct AccountRow {
  std::string nickname;
  int profile_img = 0;
  int level = 1;
  std::int64_t exp = 0;
  int star = 0;
  std::string tutorial = "[0]";
  std::int64_t heart_refill = 0;
  int heart_cap = 0;
  std::int64_t endless_refill = 0;
  int attendance_count = 0;
  std::int64_t attendance_day = -1;
  int inventory_size = 0;
};

class Player final {
 public:
  Player(SQLite::Database& db, const Rules& rules, std::int64_t id, std::int64_t now);

  std::int64_t id() const { return id_; }
  std::int64_t now() const { return now_; }
  AccountRow& row() { return row_; }
  SQLite::Database& db() { return db_; }
  const Rules& rules() const { return rules_; }

  // Goods. Amounts above the rules' max_count or below 0 are refused.
  std::int64_t Goods(int type);
  void SetGoods(int type, std::int64_t amount);
  void AddGoods(int type, std::int64_t delta);
  // Takes `amount` of `type`, refusing with `shortage` when there is less.
  void Spend(int type, std::int64_t amount, std::string_view shortage);
  void Touch(int type) { touched_.insert(type); }

  // Equipment of types 200..203. Server ids are unique over all accounts and at least 1.
  std::int64_t OwnedSid(int type, int item);  // 0 when not owned
  std::int64_t Grant(int type, int item);     // a new piece at level 1 (0 for artifacts)
  bool Owns(std::int64_t sid, int type);
  int CountEquipment(int type);
  Json::Value EquipmentRow(std::int64_t sid);
  void TouchEquipment(std::int64_t sid) { touched_equipment_.insert(sid); }
  bool equipment_touched() const { return !touched_equipment_.empty(); }

  // Equip slots: types 200..202 have slot 0; type 203 slots 0..2 hold a server id, 0 empty or -1 locked.
  std::int64_t Slot(int type, int index);
  void SetSlot(int type, int index, std::int64_t sid);
  Json::Value SlotRows();

  // An achievement count changed in this request: its completed steps are looked for before the answer.
  void MarkAchievements() { achievements_moved_ = true; }
  bool achievements_moved() const { return achievements_moved_; }

  // The account level that `exp` reaches, by the cumulative table.
  static int LevelOf(std::int64_t exp);

  // Writes the account row back and adds "goods" and "equipments" rows for what this request touched.
  void Finish(Json::Value& answer);

 private:
  void RefillClocks();

  SQLite::Database& db_;
  const Rules& rules_;
  std::int64_t id_;
  std::int64_t now_;
  AccountRow row_;
  std::set<int> touched_;
  std::set<std::int64_t> touched_equipment_;
  bool achievements_moved_ = false;
};

}  // namespace server
