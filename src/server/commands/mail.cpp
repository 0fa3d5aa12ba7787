// The mailbox: listing a tab, and opening a mail to take what it holds. The monthly pass's daily goods are
// mailed here too, once a day while the pass runs.
#include <SQLiteCpp/Statement.h>
#include <json/reader.h>

#include <memory>

#include "server/commands/commands.h"
#include "server/grants.h"
#include "server/mailbox.h"
#include "server/progress.h"

namespace server {
namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kReceiveGiftAchievement = 28;
constexpr int kMaxMailType = kGroupSeasonMail;
constexpr int kMaxListed = 100;

// Text that does not parse, empty text included, gives a null value. Looping over null does
// nothing, so callers need no separate error path.
Json::Value Parse(const std::string& text) {
  Json::Value value;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(text.data(), text.data() + text.size(), &value, nullptr)) return Json::Value();
  return value;
}

// [id, sender, sender's social id, message, type, expiry, attachments...]
Json::Value MailRow(const SQLite::Statement& q) {
  Json::Value row(Json::arrayValue);
  row.append(Json::Int64(q.getColumn(0).getInt64()));
  const Json::Value sender = Parse(q.getColumn(1).getString());
  // The sender column holds either plain text or a JSON array of two strings, the name and the
  // social id. Plain text such as "Monthly Fixed" is not valid JSON, so it is shown unchanged with
  // an empty social id.
  const bool pair = sender.isArray() && sender.size() == 2 && sender[0].isString() && sender[1].isString();
  row.append(pair ? sender[0].asString() : q.getColumn(1).getString());
  row.append(pair ? sender[1].asString() : std::string());
  row.append(q.getColumn(2).getString());
  row.append(q.getColumn(3).getInt());
  row.append(Json::Int64(q.getColumn(4).getInt64()));
  // Attachments go straight into the row rather than into a nested list: a mail with two of them
  // makes a row of eight elements.
  for (const auto& attachment : Parse(q.getColumn(5).getString())) row.append(attachment);
  return row;
}

void Mails(Context& ctx) {
  const int type = ctx.Int("mail-type");
  if (type < 0 || type > kMaxMailType) Refuse("Unknown mailbox.");
  // Runs before the query and for every tab, so today's pass mail is already stored when its tab
  // is listed.
  DeliverMonthlyPass(ctx);
  if (type == kSeasonMail) SettleSeasons(ctx);
  SQLite::Statement q(ctx.db,
                      "SELECT id, sender, message, type, expires, attachments FROM mails WHERE account = ?"
                      " AND type = ? AND opened = 0 AND expires > ? ORDER BY id LIMIT ?");
  // A mail whose expiry equals now is left out, the same boundary at which MailOpen refuses it.
  q.bind(1, ctx.P().id());
  q.bind(2, type);
  q.bind(3, ctx.now);
  // The lowest ids come first, so with 130 waiting mails the last 30 show up only as earlier ones
  // are opened or expire.
  q.bind(4, kMaxListed);
  Json::Value rows(Json::arrayValue);
  while (q.executeStep()) rows.append(MailRow(q));
  ctx.answer["mails"] = rows;
  ctx.answer["mail-info"] = MailInfo(ctx.db, ctx.P().id(), ctx.now);
}

// Opening a mail gives its attachments and takes it out of the mailbox; removing one from the list is the same.
void MailOpen(Context& ctx) {
  Player& p = ctx.P();
  const Json::Value& ids = ctx.Array("mail-ids");
  if (ids.size() != 1 || !ids[0].isInt()) Refuse("Choose one mail.");
  // Matching the account as well as the id means another player's mail gets the same answer as one
  // that does not exist.
  SQLite::Statement q(ctx.db, "SELECT type, opened, expires, attachments FROM mails WHERE id = ? AND account = ?");
  q.bind(1, ids[0].asInt());
  q.bind(2, p.id());
  if (!q.executeStep()) Refuse("There is no such mail.");
  if (q.getColumn(1).getInt() != 0) Refuse("That mail was opened already.");
  if (q.getColumn(2).getInt64() <= ctx.now) Refuse("That mail has expired.");
  const int type = q.getColumn(0).getInt();
  const Json::Value attachments = Parse(q.getColumn(3).getString());
  // Set before the loop so that the answer has a rewards array even when the mail holds nothing.
  ctx.answer["rewards"] = Json::Value(Json::arrayValue);
  for (const auto& a : attachments) {
    // An entry that is not an array of three is passed over; the rest are still given and the mail
    // is still marked opened.
    if (!a.isArray() || a.size() != 3) continue;
    Give(ctx, a[0].asInt(), a[1].asInt(), a[2].asInt(), 0);
  }
  // The row is kept and only flagged: the flag hides it from Mails and makes a second opening fail
  // the check above, so the goods are given once.
  SQLite::Statement open(ctx.db, "UPDATE mails SET opened = 1 WHERE id = ?");
  open.bind(1, ids[0].asInt());
  open.exec();
  if (type == kGiftMail) Advance(p, kReceiveGiftAchievement, 1);
  ctx.answer["open-mail-ids"] = ids;
  ctx.answer["mail-info"] = MailInfo(ctx.db, p.id(), ctx.now);
}

}  // namespace

// Uses two counter rows: in 'monthly-pass' last is the time the pass ends, and in
// 'monthly-pass-mail' day is the day of the latest delivery. The outer join gives -1 when nothing
// was mailed yet, which matches no real day.
void DeliverMonthlyPass(Context& ctx) {
  Player& p = ctx.P();
  SQLite::Statement pass(ctx.db,
                         "SELECT p.last, coalesce(m.day, -1) FROM counters p LEFT JOIN counters m ON"
                         " m.account = p.account AND m.what = 'monthly-pass-mail' WHERE p.account = ?"
                         " AND p.what = 'monthly-pass'");
  pass.bind(1, p.id());
  if (!pass.executeStep()) return;
  const std::int64_t end = pass.getColumn(0).getInt64();
  // Whole days since the epoch, so the day changes at midnight UTC: 86399 gives 0 and 86400 gives
  // 1. Mails sent just before and just after midnight can be seconds apart.
  const std::int64_t today = ctx.now / kSecondsPerDay;
  // Only today is compared, so days on which this was not called are not made up for.
  if (end <= ctx.now || pass.getColumn(1).getInt64() == today) return;
  Mail mail;
  mail.type = kRewardMail;
  mail.sender = "Monthly Fixed";
  mail.message = "Your daily Monthly Fixed goods.";
  // The mail has its own lifetime and can still be opened after the pass has ended.
  mail.expires = ctx.now + ctx.rules.Limit("gift_life_sec");
  mail.attachments = {{kDiamond, ctx.rules.Limit("monthly_pass_daily_diamond"), 0},
                      {kSweepTicket, ctx.rules.Limit("monthly_pass_daily_sweep"), 0}};
  SendMail(ctx.db, p.id(), ctx.now, mail);
  // Records today as delivered; without this mark each listing of the mailbox would send the goods
  // again.
  SQLite::Statement mark(ctx.db,
                         "INSERT OR REPLACE INTO counters(account, what, day, count, last)"
                         " VALUES(?, 'monthly-pass-mail', ?, 1, ?)");
  mark.bind(1, p.id());
  mark.bind(2, today);
  mark.bind(3, ctx.now);
  mark.exec();
}

void AddMailCommands(CommandTable& table) {
  table["mails"] = {Mails};
  table["mail-open"] = {MailOpen};
}

}  // namespace server
