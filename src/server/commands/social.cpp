// Stage rankings and friends. There is no social network here: the friends of a player are the other accounts of
// this server, each known by its nickname, and a gift is an egg sent to the friend's mailbox once a day.
#include <SQLiteCpp/Statement.h>

#include "game/model/tables/play.h"
#include "server/commands/commands.h"
#include "server/counters.h"
#include "server/mailbox.h"
#include "server/progress.h"

namespace server {
namespace {

constexpr int kTopRanks = 3;
constexpr int kFriendsAchievement = 22, kSendGiftAchievement = 27;

struct StageKey {
  int stage;
  int master;
};

StageKey ReadStage(Context& ctx) {
  const int stage = ctx.Int("stage-id");
  const int master = ctx.IntOr("mode", 0);
  if (game::FindStageRow(stage) < 0) Refuse("Unknown stage.");
  if (master != 0 && master != 1) Refuse("Unknown mode.");
  return {stage, master};
}

// The best cleared scores of a stage among all accounts: [user id, score, name, profile picture], best first.
Json::Value TopScores(Context& ctx, StageKey key, bool with_picture) {
  SQLite::Statement q(ctx.db,
                      "SELECT s.account, s.best_score, a.nickname, a.profile_img FROM stages s JOIN accounts a"
                      " ON a.id = s.account WHERE s.stage = ? AND s.master = ? AND s.state = ?"
                      " ORDER BY s.best_score DESC, s.account LIMIT ?");
  q.bind(1, key.stage);
  q.bind(2, key.master);
  q.bind(3, static_cast<int>(kStageCleared));
  q.bind(4, kTopRanks);
  Json::Value rows(Json::arrayValue);
  while (q.executeStep()) {
    Json::Value row(Json::arrayValue);
    row.append(Json::Int64(q.getColumn(0).getInt64()));
    row.append(Json::Int64(q.getColumn(1).getInt64()));
    row.append(q.getColumn(2).getString());
    if (with_picture) row.append(q.getColumn(3).getInt());
    rows.append(row);
  }
  return rows;
}

// [rank] of the player among those who cleared the stage, or [] when the player has not.
Json::Value MyRank(Context& ctx, StageKey key) {
  SQLite::Statement q(ctx.db,
                      "SELECT 1 + (SELECT count(*) FROM stages o WHERE o.stage = s.stage AND o.master = s.master"
                      " AND o.state = s.state AND (o.best_score > s.best_score OR (o.best_score = s.best_score"
                      " AND o.account < s.account))) FROM stages s WHERE s.account = ? AND s.stage = ?"
                      " AND s.master = ? AND s.state = ?");
  q.bind(1, ctx.P().id());
  q.bind(2, key.stage);
  q.bind(3, key.master);
  q.bind(4, static_cast<int>(kStageCleared));
  Json::Value rank(Json::arrayValue);
  if (q.executeStep()) rank.append(q.getColumn(0).getInt());
  return rank;
}

void StageRank(Context& ctx) {
  const StageKey key = ReadStage(ctx);
  ctx.answer["stage-ranks"] = TopScores(ctx, key, true);
  ctx.answer["my-rank"] = MyRank(ctx, key);
}

// Among friends the rows carry the friend's social id where the picture would be: here the nickname.
void StageFriendRank(Context& ctx) {
  const StageKey key = ReadStage(ctx);
  ctx.answer["stage-friend-ranks"] = TopScores(ctx, key, false);
  ctx.answer["my-rank"] = MyRank(ctx, key);
}

std::string GiftKey(std::int64_t friend_id) { return "gift-to:" + std::to_string(friend_id); }

// [social id, hero id, last gift epoch seconds] of every other account, the oldest first.
void Friends(Context& ctx) {
  Player& p = ctx.P();
  SQLite::Statement q(ctx.db,
                      "SELECT a.id, a.nickname, coalesce(e.item, 1) FROM accounts a LEFT JOIN slots s ON"
                      " s.account = a.id AND s.type = ? AND s.idx = 0 LEFT JOIN equipment e ON e.sid = s.sid"
                      " WHERE a.id != ? ORDER BY a.id LIMIT ?");
  q.bind(1, static_cast<int>(kHero));
  q.bind(2, p.id());
  q.bind(3, ctx.rules.Limit("friend_max"));
  Json::Value rows(Json::arrayValue);
  while (q.executeStep()) {
    const auto gift = LoadCounter(ctx.db, p.id(), GiftKey(q.getColumn(0).getInt64()));
    Json::Value row(Json::arrayValue);
    row.append(q.getColumn(1).getString());
    row.append(q.getColumn(2).getInt());
    row.append(Json::Int64(gift ? gift->last : 0));
    rows.append(row);
  }
  Advance(p, kFriendsAchievement, rows.size());
  ctx.answer["friends"] = rows;
  ctx.answer["friend-gift-breaktime"] = ctx.rules.Limit("friend_gift_interval_sec");
}

void SendFriendGift(Context& ctx) {
  Player& p = ctx.P();
  const std::string name = ctx.String("friend-fb-id");
  SQLite::Statement q(ctx.db, "SELECT id FROM accounts WHERE nickname = ? AND id != ?");
  q.bind(1, name);
  q.bind(2, p.id());
  if (!q.executeStep()) Refuse("There is no such friend.");
  const std::int64_t friend_id = q.getColumn(0).getInt64();
  const auto last = LoadCounter(ctx.db, p.id(), GiftKey(friend_id));
  if (last && ctx.now - last->last < ctx.rules.Limit("friend_gift_interval_sec")) {
    Refuse("You sent a gift to this friend recently.");
  }
  if (UnopenedMails(ctx.db, friend_id, ctx.now, kGiftMail) >= ctx.rules.Limit("gift_box_max")) {
    Refuse("Your friend's gift box is full.");
  }
  Mail gift;
  gift.type = kGiftMail;
  gift.sender = p.row().nickname;
  gift.sender_id = p.row().nickname;
  gift.message = "A gift from your friend.";
  gift.expires = ctx.now + ctx.rules.Limit("gift_life_sec");
  gift.attachments = {{kHeart, ctx.rules.Limit("friend_gift_amount"), 0}};
  SendMail(ctx.db, friend_id, ctx.now, gift);
  SaveCounter(ctx.db, p.id(), GiftKey(friend_id), {0, 1, ctx.now});
  Advance(p, kSendGiftAchievement, 1);
  Json::Value sent(Json::arrayValue);
  sent.append(name);
  sent.append(Json::Int64(ctx.now));
  ctx.answer["send-friend-gift"] = sent;
}

}  // namespace

void AddSocialCommands(CommandTable& table) {
  table["stage-rank"] = {StageRank};
  table["stage-friend-rank"] = {StageFriendRank};
  table["friends"] = {Friends};
  table["send-friend-gift"] = {SendFriendGift};
}

}  // namespace server
