// Rewarded advertisements: whether one may be watched now, and what a watched one pays, within daily limits and
// cool times.
#include <SQLiteCpp/Statement.h>

#include "server/commands/commands.h"

namespace server {
namespace {

constexpr int kSecondsPerDay = 86400;
enum AdType { kKeyStage = 0, kShopGold = 1, kRandomBox = 2, kIngameRebirth = 3, kResultBonus = 4 };
constexpr int kMaxBonusCoins = 100000;

struct Watched {
  int today = 0;          // watched today
  std::int64_t last = 0;  // epoch seconds of the last
};

// Finds the rule for the requested reward type. The dereference depends on Refuse not returning.
const AdRule& Rule(Context& ctx) {
  const AdRule* rule = ctx.rules.Ad(ctx.Int("reward-type"));
  if (rule == nullptr) Refuse("ERR_ADWATCH_INVALID_REWARD_TYPE", kErrAdType);
  return *rule;
}

// Each reward type has its own counter row, for example ad:3 for type 3, so limits and cool times
// do not affect one another.
std::string Key(const AdRule& rule) { return "ad:" + std::to_string(rule.reward_type); }

Watched Load(Context& ctx, const AdRule& rule) {
  SQLite::Statement q(ctx.db, "SELECT day, count, last FROM counters WHERE account = ? AND what = ?");
  q.bind(1, ctx.P().id());
  q.bind(2, Key(rule));
  if (!q.executeStep()) return {};
  // A count from an earlier day reads as 0, but the last time is kept, so a cool time that began
  // before midnight UTC still runs out in full.
  const bool today = q.getColumn(0).getInt64() == ctx.now / kSecondsPerDay;
  return {today ? q.getColumn(1).getInt() : 0, q.getColumn(2).getInt64()};
}

bool DailyLimit(const AdRule& rule, const Watched& w) { return w.today >= rule.daily_limit; }
// Epoch second at which the next ad is allowed, 0 if none was watched. A last watch at 1000 with a
// cool time of 300 gives 1300, and since callers compare with >, second 1300 itself is allowed.
std::int64_t CoolEnd(const AdRule& rule, const Watched& w) { return w.last == 0 ? 0 : w.last + rule.cooltime_sec; }

void AnswerLimits(Context& ctx, const AdRule& rule, const Watched& w) {
  ctx.answer["is-daily-limit"] = DailyLimit(rule, w);
  ctx.answer["is-cooltime"] = CoolEnd(rule, w) > ctx.now;
  ctx.answer["cooltime"] = Json::Int64(CoolEnd(rule, w));
}

// Reads and answers the limits without counting a watch.
void IsLimit(Context& ctx) {
  const AdRule& rule = Rule(ctx);
  AnswerLimits(ctx, rule, Load(ctx, rule));
}

void Watch(Context& ctx) {
  const AdRule& rule = Rule(ctx);
  Watched w = Load(ctx, rule);
  if (DailyLimit(rule, w)) Refuse("You have used all daily avail count.");
  if (CoolEnd(rule, w) > ctx.now) Refuse("It is currently waiting time.\nPlease try again later.");
  w.today += 1;
  w.last = ctx.now;
  SQLite::Statement q(ctx.db, "INSERT OR REPLACE INTO counters(account, what, day, count, last) VALUES(?, ?, ?, ?, ?)");
  q.bind(1, ctx.P().id());
  q.bind(2, Key(rule));
  // The new day is stored together with the count, so the first watch of a day replaces
  // yesterday's count with 1.
  q.bind(3, ctx.now / kSecondsPerDay);
  q.bind(4, w.today);
  q.bind(5, w.last);
  q.exec();

  int amount = rule.amount;
  if (rule.reward_type == kResultBonus) {
    // The bonus pays the run's coins once more.
    amount = ctx.Count(ctx.request.get("reward-property", 0));
    if (amount > kMaxBonusCoins) Refuse("That bonus is out of range.");
  }
  // A rule without goods, or a bonus of 0, pays nothing but has still used up one watch.
  if (rule.goods_type != 0 && amount > 0) {
    ctx.P().AddGoods(rule.goods_type, amount);
    ctx.Reward(rule.goods_type, amount, 0, 0);
  }
  // Uses the updated counts, so the answer already shows the cool time that this watch started.
  AnswerLimits(ctx, rule, w);
}

}  // namespace

void AddAdCommands(CommandTable& table) {
  table["is-adwatch-limit"] = {IsLimit};
  table["adwatch"] = {Watch};
}

}  // namespace server
