// Login, tutorial progress, profile and the social switches.
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>
#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <random>

#include "game/model/tables/meta.h"
#include "server/commands/commands.h"
#include "server/counters.h"
#include "server/grants.h"
#include "server/mailbox.h"
#include "server/progress.h"
#include "server/sha256.h"

namespace server {
namespace {

constexpr int kStarterItem = 1;
constexpr int kSecondsPerDay = 86400;
constexpr std::size_t kMaxToken = 512;
constexpr std::size_t kMaxNickname = 24;
constexpr std::size_t kProfileNameCharacters = 8;  // what the profile screen lets a player type
// A slot holds -1 while locked and 0 when open but empty; otherwise it holds what Grant returned
// for the item in it.
constexpr int kLockedSlot = -1;

// Joins four 64-bit words, each written as 16 hex digits with leading zeros, so the key is 64
// characters long. Each word mixes ctx.random with two draws of the random device.
std::string RandomKey(Context& ctx) {
  std::random_device device;
  std::string key;
  for (int i = 0; i < 4; ++i) key += fmt::format("{:016x}", ctx.random() ^ (std::uint64_t{device()} << 32 | device()));
  return key;
}

// Creates the account row, then its starting goods, starter equipment, slots and first open stage,
// and returns the new id. The goods and sizes come from the rules, so an account keeps the values
// that held when it was made.
std::int64_t CreateAccount(Context& ctx, const std::string& token_hash) {
  const Rules& r = ctx.rules;
  SQLite::Statement q(ctx.db,
                      "INSERT INTO accounts(token_hash, nickname, heart_refill, heart_cap, endless_refill,"
                      " inventory_size, created) VALUES(?, '', ?, ?, ?, ?, ?)");
  q.bind(1, token_hash);
  q.bind(2, ctx.now);
  q.bind(3, r.Limit("heart_cap"));
  q.bind(4, ctx.now);
  q.bind(5, r.Limit("inventory_size"));
  q.bind(6, ctx.now);
  q.exec();
  // The default nickname contains the row id, which exists only after the insert; that is why the
  // row starts with an empty name. Account 7 becomes Player7.
  std::int64_t id = ctx.db.getLastInsertRowid();
  SQLite::Statement name(ctx.db, "UPDATE accounts SET nickname = ? WHERE id = ?");
  name.bind(1, fmt::format("Player{}", id));
  name.bind(2, id);
  name.exec();

  Player p(ctx.db, r, id, ctx.now);
  p.SetGoods(kGold, r.Limit("start_gold"));
  p.SetGoods(kDiamond, r.Limit("start_diamond"));
  p.SetGoods(kHeart, r.Limit("start_heart"));
  p.SetGoods(kEndlessTicket, r.Limit("start_endless_ticket"));
  p.SetGoods(kSweepTicket, r.Limit("start_sweep_ticket"));
  // Hero, pet and weapon are granted and put into slot 0 at once, so a new account starts with all
  // three equipped.
  for (int type : {kHero, kPet, kWeapon}) p.SetSlot(type, 0, p.Grant(type, kStarterItem));
  p.SetSlot(kArtifact, 0, 0);
  p.SetSlot(kArtifact, 1, kLockedSlot);
  p.SetSlot(kArtifact, 2, kLockedSlot);
  StageProgress first;
  first.state = kStageOpen;
  SaveStage(p, StageId(1, 1), 0, first);
  p.Finish(ctx.answer);
  return id;
}

// The first login of a day moves the attendance calendar on by one day and pays that day.
void Attend(Context& ctx) {
  Player& p = ctx.P();
  // Whole days since the epoch, so the day changes at midnight UTC and not at the player's own
  // midnight.
  const std::int64_t today = ctx.now / kSecondsPerDay;
  if (p.row().attendance_day == today) return;
  // Setting the day makes the check above end a second login of the same day before it can pay
  // again.
  p.row().attendance_day = today;
  // Keeps the count between 1 and kAttendanceCount: after the last day the remainder is 0 and the
  // calendar starts again at 1. The table is indexed from 0, hence the - 1 below.
  p.row().attendance_count = p.row().attendance_count % game::kAttendanceCount + 1;
  const auto& day = game::g_attendance_data[p.row().attendance_count - 1];
  constexpr int kFromAttendance = 4;
  Give(ctx, day.goods_type, day.amount, day.sub_id, kFromAttendance);
  ctx.answer["attendance"] = p.row().attendance_count;

  // Days attended, and days in a row: a day missed starts the row anew.
  constexpr int kAttendAchievement = 23, kStreakAchievement = 24;
  Advance(p, kAttendAchievement, AchievementProgress(p, kAttendAchievement) + 1);
  const auto last = LoadCounter(ctx.db, p.id(), "login-streak");
  // With day 100 stored and a count of 4, a login on day 101 gives 5, and one on day 102 gives 1.
  // No stored counter also gives 1.
  const std::int64_t streak = last && last->day == today - 1 ? last->count + 1 : 1;
  SaveCounter(ctx.db, p.id(), "login-streak", {today, streak, ctx.now});
  Advance(p, kStreakAchievement, streak);
}

// Returns an array with at least one element: text that does not parse, is not an array or is
// empty becomes [0]. Tutorial relies on this when it writes element 0, which holds the sequence
// state; the finished events follow it.
Json::Value ParseList(const std::string& text) {
  Json::Value list;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(text.data(), text.data() + text.size(), &list, nullptr) || !list.isArray() || list.empty()) {
    list = Json::Value(Json::arrayValue);
    list.append(0);
  }
  return list;
}

std::string WriteList(const Json::Value& list) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, list);
}

// Puts the player's whole state into the login answer. Goods and equipment are not written here
// directly but touched on the Player, while the other parts are read from the database and set
// under their own keys.
void AnswerEverything(Context& ctx) {
  Player& p = ctx.P();
  Json::Value& a = ctx.answer;
  a["user-id"] = Json::Int64(p.id());
  a["level"] = p.row().level;
  a["exp"] = Json::Int64(p.row().exp);
  a["nickname"] = p.row().nickname;
  a["profile-img-no"] = p.row().profile_img;
  a["star"] = p.row().star;
  a["artifact-inventory-size"] = p.row().inventory_size;
  a["tutorial"] = ParseList(p.row().tutorial);

  SQLite::Statement goods(ctx.db, "SELECT type FROM goods WHERE account = ?");
  goods.bind(1, p.id());
  while (goods.executeStep()) p.Touch(goods.getColumn(0).getInt());
  // Touches these five by name so that they are included even when the account has no goods row
  // for one of them.
  for (int type : {kDiamond, kGold, kHeart, kEndlessTicket, kSweepTicket}) p.Touch(type);

  SQLite::Statement equipment(ctx.db, "SELECT sid FROM equipment WHERE account = ? ORDER BY sid");
  equipment.bind(1, p.id());
  while (equipment.executeStep()) p.TouchEquipment(equipment.getColumn(0).getInt64());
  a["equipment-slots"] = p.SlotRows();

  Json::Value materials(Json::arrayValue);
  // Materials used up to a count of 0 are left out of the list.
  SQLite::Statement m(ctx.db, "SELECT id, count FROM materials WHERE account = ? AND count > 0 ORDER BY id");
  m.bind(1, p.id());
  while (m.executeStep()) {
    Json::Value row(Json::arrayValue);
    row.append(m.getColumn(0).getInt());
    row.append(Json::Int64(m.getColumn(1).getInt64()));
    materials.append(row);
  }
  a["artifact-materials"] = materials;

  Json::Value stages(Json::arrayValue);
  // A stage can have one row for each master value, so both columns are needed to load its
  // progress.
  SQLite::Statement s(ctx.db, "SELECT stage, master FROM stages WHERE account = ? ORDER BY master, stage");
  s.bind(1, p.id());
  while (s.executeStep()) {
    int id = s.getColumn(0).getInt();
    int master = s.getColumn(1).getInt();
    stages.append(StageRow(id, master, LoadStage(p, id, master)));
  }
  a["stages"] = stages;
  a["achievements"] = AchievementRows(p);
  a["complete-achievements"] = CompletedAchievementRows(p);
  a["mail-info"] = MailInfo(ctx.db, p.id(), ctx.now);
  AnswerShopTimes(ctx);
}

// Finds the account by the hash of the token, or creates one for a token not seen before, then
// opens a session. The player must be in place before Attend, DeliverMonthlyPass and
// AnswerEverything, which work on the logged-in account.
void Login(Context& ctx) {
  const std::string token = ctx.String("login-token", kMaxToken);
  if (token.empty()) Refuse("An empty login token is refused.");
  const std::string hash = Sha256Hex(token);
  std::int64_t account = 0;
  {
    // The block closes this query before the statements below write to the same database.
    SQLite::Statement q(ctx.db, "SELECT id FROM accounts WHERE token_hash = ?");
    q.bind(1, hash);
    if (q.executeStep()) account = q.getColumn(0).getInt64();
  }
  if (account == 0) {
    Json::Value discard;
    // Account creation runs in a context of its own with a throwaway answer, so what Finish writes
    // there does not mix with the login answer built below.
    Context setup{ctx.request, discard, ctx.db, ctx.rules, ctx.now, ctx.random, std::nullopt, {}};
    account = CreateAccount(setup, hash);
  }
  ctx.new_session = RandomKey(ctx);
  SQLite::Statement session(ctx.db, "INSERT INTO sessions(key_hash, account, created) VALUES(?, ?, ?)");
  // The session row gets the hash of the key; the key itself is kept in ctx.new_session.
  session.bind(1, Sha256Hex(ctx.new_session));
  session.bind(2, account);
  session.bind(3, ctx.now);
  session.exec();
  ctx.player.emplace(ctx.db, ctx.rules, account, ctx.now);
  Attend(ctx);
  DeliverMonthlyPass(ctx);
  // Comes last so that achievements, mail and goods are read after attendance and the monthly pass
  // have been handled.
  AnswerEverything(ctx);
}

// "sequence" sets the tutorial state; "event" records a finished event or pop-up tutorial. Both are kept exactly
// as sent, also when the state goes backwards.
void Tutorial(Context& ctx) {
  const std::string type = ctx.String("type");
  const int id = ctx.Int("tutorial-id");
  if (id < 0 || id > 100000) Refuse("Unknown tutorial.");
  Json::Value list = ParseList(ctx.P().row().tutorial);
  if (type == "sequence") {
    list[0] = id;
  } else if (type == "event") {
    bool known = false;
    // Starts at 1 because element 0 is the sequence state. With [5, 12], event 12 changes nothing,
    // while event 5 is still added and gives [5, 12, 5].
    for (Json::ArrayIndex i = 1; i < list.size(); ++i) known = known || list[i].asInt() == id;
    if (!known) list.append(id);
  } else {
    Refuse("Unknown tutorial kind.");
  }
  ctx.P().row().tutorial = WriteList(list);
}

// Characters, not bytes, of a UTF-8 text.
std::size_t Characters(const std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte Hangul
  // syllable counts as one character.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void Profile(Context& ctx) {
  const int image = ctx.Int("profile_img_no");
  const std::string nickname = ctx.String("nickname", 4 * kMaxNickname);
  if (image < 0 || image > 99) Refuse("Unknown profile picture.");
  if (nickname.empty()) Refuse("Please enter a nickname.");
  if (nickname.find_first_of(" \t\r\n") != std::string::npos) Refuse("You can't use blank space in the nickname.");
  if (Characters(nickname) > kProfileNameCharacters) Refuse("That nickname is too long.");
  // Leaves out the player's own row, so that a new picture can be saved with the nickname
  // unchanged.
  SQLite::Statement q(ctx.db, "SELECT 1 FROM accounts WHERE nickname = ? AND id != ?");
  q.bind(1, nickname);
  q.bind(2, ctx.P().id());
  if (q.executeStep()) Refuse("That nickname is already in use.", kErrNickname);
  // Name and picture change together, after every check has passed.
  ctx.P().row().nickname = nickname;
  ctx.P().row().profile_img = image;
  ctx.answer["nickname"] = nickname;
  ctx.answer["profile-img-no"] = image;
}

// The entry-ticket clock: answered through the touched goods.
void ShowTimeGoods(Context& ctx) {
  const int type = ctx.Int("goods-type");
  if (type != kHeart && type != kEndlessTicket) Refuse("Those goods have no clock.");
  ctx.P().Touch(type);
}

// The lobby asks whether the discount shop is open; this server keeps none.
void ShowLobby(Context& ctx) { ctx.answer["sale-shop-is-open"] = false; }

// No social network is reachable locally: connecting and disconnecting are accepted and change nothing.
void Social(Context&) {}

}  // namespace

void AddAccountCommands(CommandTable& table) {
  // Login is the one handler here that sets ctx.player itself; Tutorial, Profile and ShowTimeGoods
  // use ctx.P() straight away.
  table["login"] = {Login, false};
  table["tutorial"] = {Tutorial};
  table["profile"] = {Profile};
  table["show-time-goods"] = {ShowTimeGoods};
  table["show-lobby"] = {ShowLobby};
  table["facebook-on"] = {Social};
  table["facebook-off"] = {Social};
}

}  // namespace server
