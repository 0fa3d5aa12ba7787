/*
 * Loads one account into memory, brings its refill clocks up to date and is the way to read and
 * change its goods, equipment and slots. Those three are written to the database at once, but the
 * account row is changed in memory through row() and reaches the database only in Finish. Changed
 * goods types and new pieces are remembered, and Finish turns them into answer rows, so it has to
 * run after the last change. Spending coins or diamonds and gaining equipment also move
 * achievement counts through Advance.
 */
#include "server/player.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

#include "game/model/tables/meta.h"
#include "server/progress.h"
#include "server/refusal.h"

namespace server {

Player::Player(SQLite::Database& db, const Rules& rules, std::int64_t id, std::int64_t now)
    : db_(db), rules_(rules), id_(id), now_(now) {
  SQLite::Statement q(db_,
                      "SELECT nickname, profile_img, level, exp, star, tutorial, heart_refill, heart_cap,"
                      " endless_refill, attendance_count, attendance_day, inventory_size FROM accounts WHERE id = ?");
  q.bind(1, id_);
  if (!q.executeStep()) Refuse("Please log in again.", kErrSession);
  // Filled by position: the SELECT's column order must match the field order of AccountRow.
  row_ = {q.getColumn(0).getString(), q.getColumn(1).getInt(),    q.getColumn(2).getInt(),    q.getColumn(3).getInt64(),
          q.getColumn(4).getInt(),    q.getColumn(5).getString(), q.getColumn(6).getInt64(),  q.getColumn(7).getInt(),
          q.getColumn(8).getInt64(),  q.getColumn(9).getInt(),    q.getColumn(10).getInt64(), q.getColumn(11).getInt()};
  RefillClocks();
}

// Entry tickets and endless tickets refill one at a time up to their caps; at or above a cap the clock stands
// at now, so that the next ticket comes a full interval after the count drops below it.
void Player::RefillClocks() {
  // With a cap of 5, 2 tickets, an interval of 600 and a clock at 1000, at 2500 two steps have
  // passed: the count becomes 4 and the clock 2200, so the 300 seconds already waited are kept. At
  // 3400 the count stops at 5 and the clock is set to now.
  auto refill = [&](int type, std::int64_t& last, int cap, int interval) {
    std::int64_t count = Goods(type);
    if (count >= cap || interval <= 0) {
      last = now_;
      return;
    }
    // A clock ahead of now counts as no steps, not negative ones.
    std::int64_t steps = std::max<std::int64_t>(0, (now_ - last) / interval);
    if (steps == 0) return;
    std::int64_t filled = std::min<std::int64_t>(cap, count + steps);
    last = filled >= cap ? now_ : last + (filled - count) * interval;
    SetGoods(type, filled);
  };
  refill(kHeart, row_.heart_refill, row_.heart_cap, rules_.Limit("heart_interval"));
  refill(kEndlessTicket, row_.endless_refill, rules_.Limit("endless_ticket_cap"),
         rules_.Limit("endless_ticket_interval"));
  // The refills above marked their types; forgetting that keeps them out of the answer unless the
  // request itself touches them.
  touched_.clear();
}

std::int64_t Player::Goods(int type) {
  SQLite::Statement q(db_, "SELECT amount FROM goods WHERE account = ? AND type = ?");
  q.bind(1, id_);
  q.bind(2, type);
  return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

void Player::SetGoods(int type, std::int64_t amount) {
  if (amount < 0) Refuse("That would leave a negative amount.");
  if (amount > rules_.Limit("max_count")) Refuse("That is more than can be held.");
  if (type == kGold || type == kDiamond) {
    constexpr int kSpendCoinsAchievement = 17, kSpendDiamondsAchievement = 18;
    // Taken before the new amount is stored: gold going from 500 to 380 counts 120 as spent,
    // whichever caller lowers it.
    const std::int64_t spent = Goods(type) - amount;
    if (spent > 0) Advance(*this, type == kGold ? kSpendCoinsAchievement : kSpendDiamondsAchievement, spent);
  }
  SQLite::Statement q(db_,
                      "INSERT INTO goods(account, type, amount) VALUES(?, ?, ?)"
                      " ON CONFLICT(account, type) DO UPDATE SET amount = excluded.amount");
  q.bind(1, id_);
  q.bind(2, type);
  q.bind(3, amount);
  q.exec();
  touched_.insert(type);
}

void Player::AddGoods(int type, std::int64_t delta) {
  const std::int64_t limit = rules_.Limit("max_count");
  if (delta > limit || delta < -limit) Refuse("That amount is out of range.");
  SetGoods(type, Goods(type) + delta);
}

void Player::Spend(int type, std::int64_t amount, std::string_view shortage) {
  // A negative amount would pass the shortage test and add goods.
  if (amount < 0) Refuse("That amount is out of range.");
  std::int64_t have = Goods(type);
  if (have < amount) Refuse(std::string(shortage));
  SetGoods(type, have - amount);
}

// Treasures can be owned several times; which of them is found is then not defined.
std::int64_t Player::OwnedSid(int type, int item) {
  SQLite::Statement q(db_, "SELECT sid FROM equipment WHERE account = ? AND type = ? AND item = ? LIMIT 1");
  q.bind(1, id_);
  q.bind(2, type);
  q.bind(3, item);
  return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

std::int64_t Player::Grant(int type, int item) {
  SQLite::Statement q(db_, "INSERT INTO equipment(account, type, item, level) VALUES(?, ?, ?, ?)");
  q.bind(1, id_);
  q.bind(2, type);
  q.bind(3, item);
  q.bind(4, type == kArtifact ? 0 : 1);
  q.exec();
  // Read before Advance, whose own insert would replace the last row id.
  std::int64_t sid = db_.getLastInsertRowid();
  touched_equipment_.insert(sid);
  // Owning more heroes, pets, weapons and treasures.
  constexpr int kOwnFirstAchievement = 5;
  // Types 200 to 203 map to achievements 5 to 8, so a pet (201) advances 6.
  Advance(*this, kOwnFirstAchievement + (type - kHero), 1);
  return sid;
}

bool Player::Owns(std::int64_t sid, int type) {
  SQLite::Statement q(db_, "SELECT 1 FROM equipment WHERE sid = ? AND account = ? AND type = ?");
  q.bind(1, sid);
  q.bind(2, id_);
  q.bind(3, type);
  return q.executeStep();
}

int Player::CountEquipment(int type) {
  SQLite::Statement q(db_, "SELECT count(*) FROM equipment WHERE account = ? AND type = ?");
  q.bind(1, id_);
  q.bind(2, type);
  q.executeStep();
  return q.getColumn(0).getInt();
}

// The row is [type, sid, item, level, evolution, success], or an empty array when the account has
// no such piece.
Json::Value Player::EquipmentRow(std::int64_t sid) {
  SQLite::Statement q(db_, "SELECT type, item, level, evolution, success FROM equipment WHERE sid = ? AND account = ?");
  q.bind(1, sid);
  q.bind(2, id_);
  Json::Value row(Json::arrayValue);
  if (!q.executeStep()) return row;
  row.append(q.getColumn(0).getInt());
  row.append(Json::Int64(sid));
  for (int c = 1; c < 5; ++c) row.append(q.getColumn(c).getInt());
  return row;
}

std::int64_t Player::Slot(int type, int index) {
  SQLite::Statement q(db_, "SELECT sid FROM slots WHERE account = ? AND type = ? AND idx = ?");
  q.bind(1, id_);
  q.bind(2, type);
  q.bind(3, index);
  // A slot never stored reads as 0, empty; a locked one needs a stored -1.
  return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

// Neither ownership of the piece nor the index is checked here; that is left to the caller.
void Player::SetSlot(int type, int index, std::int64_t sid) {
  SQLite::Statement q(db_,
                      "INSERT INTO slots(account, type, idx, sid) VALUES(?, ?, ?, ?)"
                      " ON CONFLICT(account, type, idx) DO UPDATE SET sid = excluded.sid");
  q.bind(1, id_);
  q.bind(2, type);
  q.bind(3, index);
  q.bind(4, sid);
  q.exec();
}

Json::Value Player::SlotRows() {
  Json::Value rows(Json::arrayValue);
  for (int type : {kHero, kPet, kWeapon}) {
    Json::Value row(Json::arrayValue);
    row.append(type);
    row.append(Json::Int64(Slot(type, 0)));
    rows.append(row);
  }
  Json::Value artifacts(Json::arrayValue);
  artifacts.append(kArtifact);
  for (int i = 0; i < 3; ++i) artifacts.append(Json::Int64(Slot(kArtifact, i)));
  rows.append(artifacts);
  return rows;
}

// The last row that exp reaches wins, so the table must ascend. Reaching the exp_total of level
// 4's row gives level 5, and the top level is never exceeded.
int Player::LevelOf(std::int64_t exp) {
  int level = 1;
  for (const auto& row : game::g_user_level_data) {
    if (exp >= row.exp_total && row.level < game::kUserLevelCount) level = row.level + 1;
  }
  return level;
}

void Player::Finish(Json::Value& answer) {
  SQLite::Statement q(db_,
                      "UPDATE accounts SET nickname = ?, profile_img = ?, level = ?, exp = ?, star = ?, tutorial = ?,"
                      " heart_refill = ?, heart_cap = ?, endless_refill = ?, attendance_count = ?,"
                      " attendance_day = ?, inventory_size = ? WHERE id = ?");
  q.bind(1, row_.nickname);
  q.bind(2, row_.profile_img);
  q.bind(3, row_.level);
  q.bind(4, row_.exp);
  q.bind(5, row_.star);
  q.bind(6, row_.tutorial);
  q.bind(7, row_.heart_refill);
  q.bind(8, row_.heart_cap);
  q.bind(9, row_.endless_refill);
  q.bind(10, row_.attendance_count);
  q.bind(11, row_.attendance_day);
  q.bind(12, row_.inventory_size);
  q.bind(13, id_);
  q.exec();

  if (!touched_.empty()) {
    Json::Value& goods = answer["goods"];
    if (!goods.isArray()) goods = Json::Value(Json::arrayValue);
    for (int type : touched_) {
      bool listed = false;
      // A row the handler already wrote for a type is kept and no second one is added.
      for (const auto& row : goods) listed = listed || row[0].asInt() == type;
      if (listed) continue;
      Json::Value row(Json::arrayValue);
      row.append(type);
      row.append(Json::Int64(Goods(type)));
      // Hearts carry their clock too: [100, count, last refill, interval, cap].
      if (type == kHeart) {
        row.append(Json::Int64(row_.heart_refill));
        row.append(rules_.Limit("heart_interval"));
        row.append(row_.heart_cap);
      }
      goods.append(row);
    }
  }
  if (!touched_equipment_.empty()) {
    Json::Value& rows = answer["equipments"];
    if (!rows.isArray()) rows = Json::Value(Json::arrayValue);
    for (std::int64_t sid : touched_equipment_) {
      Json::Value row = EquipmentRow(sid);
      // A piece touched and then deleted in the same request has no row and is left out.
      if (!row.empty()) rows.append(row);
    }
  }
}

}  // namespace server
