// Stage and endless runs: starts, ends, the sweep, the three-star reward and the endless box.
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <array>

#include "game/model/tables/meta.h"
#include "game/model/tables/play.h"
#include "server/commands/commands.h"
#include "server/commands/run_record.h"
#include "server/grants.h"
#include "server/progress.h"

namespace server {
namespace {

constexpr int kFromSweepBox = 1;
constexpr int kStatusFailed = 1;
constexpr int kStatusCleared = 2;
// The stage whose day clear unlocks night mode, and the stages whose clear hands out a tutorial gift.
constexpr int kNightGateChapter = 1, kNightGateStage = 7;
constexpr std::array<int, 3> kGiftStages = {5, 8, 11};
constexpr int kLastGiftTutorialState = 8;
constexpr int kStartItemGoods[4] = {302, 300, 301, 303};
// The achievements of using each start item, in the order above; help goggles have none.
constexpr int kStartItemAchievement[4] = {54, 55, 56, -1};
constexpr int kStarsAchievement = 1, kClearsAchievement = 2, kHiddenClearsAchievement = 11, kSweepAchievement = 34;
constexpr int kAllMissions = 7;
// The three-star reward: gems by day, coins by night, growing with the chapter.
constexpr int kStarGemsBase = 3, kStarGemsPerChapter = 2, kStarCoinsBase = 700, kStarCoinsPerChapter = 300;

int Mode(Context& ctx) {
  int mode = ctx.IntOr("mode", 0);
  if (mode != 0 && mode != 1) Refuse("Unknown mode.");
  return mode;
}

const game::_stStageData& CampaignStage(Context& ctx) {
  int row = game::FindStageRow(ctx.Int("stage-id"));
  if (row < 0) Refuse("Unknown stage.");
  return game::g_stage_data[row];
}

// Takes the chosen start items from stock, or charges their coin price; returns them as a text key.
std::string TakeStartItems(Context& ctx) {
  Player& p = ctx.P();
  std::string taken;
  std::array<bool, 4> chosen{};
  for (const auto& pair : ctx.Array("used-goods")) {
    if (!pair.isArray() || pair.size() != 2 || !pair[0].isInt() || !pair[1].isInt() || pair[1].asInt() != 1) {
      Refuse("Malformed start items.");
    }
    const int* at = std::find(std::begin(kStartItemGoods), std::end(kStartItemGoods), pair[0].asInt());
    if (at == std::end(kStartItemGoods)) Refuse("Unknown start item.");
    const auto kind = static_cast<std::size_t>(at - std::begin(kStartItemGoods));
    if (chosen[kind]) Refuse("A start item was chosen twice.");
    chosen[kind] = true;
  }
  for (std::size_t kind = 0; kind < chosen.size(); ++kind) {
    if (!chosen[kind]) continue;
    const int goods = kStartItemGoods[kind];
    if (p.Goods(goods) > 0) {
      p.AddGoods(goods, -1);
    } else {
      p.Spend(kGold, game::g_start_item_data[kind].price, "Not enough coins for the start items.");
    }
    taken += std::to_string(goods) + " ";
    if (kStartItemAchievement[kind] >= 0) Advance(p, kStartItemAchievement[kind], 1);
  }
  return taken;
}

void StageStart(Context& ctx) {
  Player& p = ctx.P();
  const int master = Mode(ctx);
  const auto& stage = CampaignStage(ctx);
  if (LoadStage(p, stage.id, master).state == kStageLocked) Refuse("That stage is locked.");
  const bool retry = ctx.Bool("is-tutorial-retry");
  Run open = OpenRun(p);
  if (retry && open.kind == kStageRun && open.stage == stage.id && open.master == master) return;
  if (stage.entry_cost > 0) p.Spend(kHeart, stage.entry_cost, "Not enough entry tickets.");
  p.Touch(kHeart);
  SaveRun(p, {kStageRun, stage.id, master, TakeStartItems(ctx), false});
}

void EndlessStart(Context& ctx) {
  Player& p = ctx.P();
  p.Spend(kEndlessTicket, 1, "Not enough endless entry codes.");
  SaveRun(p, {kEndlessRun, 0, 0, TakeStartItems(ctx), false});
}

int ExpBonusPercent(Context& ctx) {
  const Json::Value& v = ctx.request["exp-add-per"];
  if (v.isNull()) return 0;
  if (!v.isNumeric() || v.asDouble() < 0 || v.asDouble() > 1000) Refuse("Malformed experience bonus.");
  return static_cast<int>(v.asDouble());
}

void AppendOpened(Json::Value& opened, int id, int master, const StageProgress& p) {
  for (const auto& row : opened) {
    if (row[0].asInt() == id && row[5].asInt() == master) return;
  }
  opened.append(StageRow(id, master, p));
}

// Opens `id` in `master` when it is locked; returns whether it is open now.
void OpenStage(Player& p, int id, int master, Json::Value& opened) {
  StageProgress s = LoadStage(p, id, master);
  if (s.state != kStageLocked) return;
  s.state = kStageOpen;
  SaveStage(p, id, master, s);
  AppendOpened(opened, id, master, s);
}

// The stages that a clear opens: the next one first, then the night stages that night mode now allows.
void OpenAfterClear(Context& ctx, const game::_stStageData& stage, int master, Json::Value& opened) {
  Player& p = ctx.P();
  const int next = NextStage(stage.id);
  if (master == 0) {
    if (next != 0) OpenStage(p, next, 0, opened);
    const int gate = StageId(kNightGateChapter, kNightGateStage);
    if (LoadStage(p, gate, 0).state == kStageCleared) {
      // Every day stage cleared so far has its night twin open.
      SQLite::Statement q(p.db(), "SELECT stage FROM stages WHERE account = ? AND master = 0 AND state = ?");
      q.bind(1, p.id());
      q.bind(2, static_cast<int>(kStageCleared));
      std::vector<int> cleared;
      while (q.executeStep()) cleared.push_back(q.getColumn(0).getInt());
      for (int id : cleared) OpenStage(p, id, 1, opened);
    }
  } else if (next != 0 && LoadStage(p, next, 0).state == kStageCleared) {
    OpenStage(p, next, 1, opened);
  }
  // The gift tutorials wait for the next stage to be named, also on a replay.
  const bool gift_stage =
      stage.chapter == 1 && std::find(kGiftStages.begin(), kGiftStages.end(), stage.stage) != kGiftStages.end();
  int state = 0;
  {
    const std::string& text = p.row().tutorial;
    state = std::atoi(text.c_str() + (text.empty() ? 0 : 1));
  }
  if (master == 0 && gift_stage && next != 0 && state <= kLastGiftTutorialState) {
    AppendOpened(opened, next, 0, LoadStage(p, next, 0));
    // The next stage goes first.
    Json::Value ordered(Json::arrayValue);
    for (const auto& row : opened) {
      if (row[0].asInt() == next && row[5].asInt() == 0) ordered.append(row);
    }
    for (const auto& row : opened) {
      if (!(row[0].asInt() == next && row[5].asInt() == 0)) ordered.append(row);
    }
    opened = ordered;
  }
}

void StageEnd(Context& ctx) {
  Player& p = ctx.P();
  const int master = Mode(ctx);
  const auto& stage = CampaignStage(ctx);
  const int status = ctx.Int("status");
  if (status != kStatusCleared && status != kStatusFailed) Refuse("Unknown run status.");
  const int bits = MissionBits(ctx.IntOr("missions", 1000));
  if (bits < 0) Refuse("Malformed missions.");
  const int score = ctx.Count(ctx.request.get("score", 0));
  const Run run = OpenRun(p);
  // A run started by the endless start is an event-dungeon run: it pays, but is no campaign progress.
  const bool event_run = run.kind == kEndlessRun;
  StageProgress progress = LoadStage(p, stage.id, master);
  if (!event_run && progress.state == kStageLocked) Refuse("That stage is locked.");
  CountAchievements(ctx, ctx.Array("new-achievements"));
  CreditPickups(ctx);
  CloseRun(p);
  if (status == kStatusFailed) {
    GiveExp(ctx, ctx.rules.Limit("fail_exp"));
    return;
  }

  ctx.answer["rewards"] = Json::Value(Json::arrayValue);
  GiveDrop(ctx, event_run ? 0 : stage.chapter, kFromRun);
  const int bonus = ExpBonusPercent(ctx);
  const std::int64_t exp = ctx.rules.Limit("clear_exp_base") + ctx.rules.Limit("clear_exp_per_chapter") * stage.chapter;
  GiveExp(ctx, exp + exp * bonus / 100);
  if (event_run) return;

  const bool first_day_clear = master == 0 && progress.state != kStageCleared;
  if (first_day_clear && stage.box_flag == 1 && stage.box_diamonds > 0) p.AddGoods(kDiamond, stage.box_diamonds);
  const int new_stars = MissionStars(bits & ~progress.missions);
  if (progress.state != kStageCleared) Advance(p, kClearsAchievement, 1);
  if (first_day_clear && IsHiddenStage(stage)) Advance(p, kHiddenClearsAchievement, 1);
  Advance(p, kStarsAchievement, new_stars);
  progress.missions |= bits;
  progress.state = kStageCleared;
  progress.best_score = std::max<std::int64_t>(progress.best_score, score);
  SaveStage(p, stage.id, master, progress);
  RecountStages(p);
  p.row().star += new_stars;
  ctx.answer["star"] = p.row().star;
  MaybeOpenHiddenShop(ctx);

  Json::Value stages(Json::arrayValue);
  stages.append(StageRow(stage.id, master, progress));
  ctx.answer["stages"] = stages;
  Json::Value opened(Json::arrayValue);
  OpenAfterClear(ctx, stage, master, opened);
  if (!opened.empty()) ctx.answer["open-stages"] = opened;
}

void Sweep(Context& ctx) {
  Player& p = ctx.P();
  const int master = Mode(ctx);
  const auto& stage = CampaignStage(ctx);
  if (LoadStage(p, stage.id, master).state != kStageCleared) Refuse("Only a cleared stage can be swept.");
  p.Spend(kSweepTicket, 1, "Not enough auto clear tickets.");
  Advance(p, kSweepAchievement, AchievementProgress(p, kSweepAchievement) + 1);
  ctx.answer["rewards"] = Json::Value(Json::arrayValue);
  int coins = 0;
  for (const auto& pair : ctx.Array("achieved-goods")) {
    if (!pair.isArray() || pair.size() != 2 || !pair[0].isInt() || pair[0].asInt() != kGold) {
      Refuse("A sweep earns only coins.");
    }
    coins += ctx.Count(pair[1]);
  }
  p.AddGoods(kGold, coins);
  ctx.Reward(kGold, coins, 0, kFromRun);
  GiveDrop(ctx, stage.chapter, kFromSweepBox);
  GiveExp(ctx, ctx.rules.Limit("clear_exp_base") + ctx.rules.Limit("clear_exp_per_chapter") * stage.chapter);
}

// The reward of clearing all three missions of a stage in one mode, paid once: gems by day, coins by night.
void StarReward(Context& ctx) {
  Player& p = ctx.P();
  const int master = Mode(ctx);
  const auto& stage = CampaignStage(ctx);
  StageProgress progress = LoadStage(p, stage.id, master);
  if (progress.missions != kAllMissions) Refuse("All three missions of the stage must be cleared first.");
  if (progress.star_paid) Refuse("That reward was received already.");
  progress.star_paid = true;
  SaveStage(p, stage.id, master, progress);
  const int type = master == 0 ? kGem : kGold;
  const int amount = master == 0 ? kStarGemsBase + kStarGemsPerChapter * stage.chapter
                                 : kStarCoinsBase + kStarCoinsPerChapter * stage.chapter;
  p.AddGoods(type, amount);
  // The result screen reads the first "goods" row as this currency.
  Json::Value row(Json::arrayValue);
  row.append(type);
  row.append(Json::Int64(p.Goods(type)));
  ctx.answer["goods"] = Json::Value(Json::arrayValue);
  ctx.answer["goods"].append(row);
  ctx.answer["rewards"] = Json::Value(Json::arrayValue);
  ctx.Reward(type, amount, 0, kFromRun);
}

void EndlessReward(Context& ctx) {
  Player& p = ctx.P();
  const int score = ctx.Count(ctx.request.get("score", Json::Value()));
  Run run = OpenRun(p);
  if (run.kind != kEndlessRun) Refuse("There is no endless run to reward.");
  if (run.tier_paid) Refuse("This run's box was opened already.");
  // The box is paid for a score the player has reached: no more than the best that an endless end recorded.
  SQLite::Statement best(p.db(), "SELECT coalesce(max(best_score), 0) FROM endless WHERE account = ?");
  best.bind(1, p.id());
  best.executeStep();
  if (score > best.getColumn(0).getInt64()) Refuse("That score was never reached.");
  run.tier_paid = true;
  SaveRun(p, run);
  ctx.answer["rewards"] = Json::Value(Json::arrayValue);
  const int tiers = std::min(score / ctx.rules.Limit("endless_tier_score"), ctx.rules.Limit("endless_tier_max"));
  for (int tier = 1; tier <= tiers; ++tier) {
    const EndlessTier* pay = ctx.rules.Tier(tier);
    Give(ctx, pay->goods_type, pay->amount, 0, kFromRun);
  }
}

}  // namespace

void AddRunCommands(CommandTable& table) {
  table["stage-start"] = {StageStart};
  table["stage-end"] = {StageEnd};
  table["use-sweep-ticket"] = {Sweep};
  table["endless-start"] = {EndlessStart};
  table["endless-end-reward"] = {EndlessReward};
  table["stage-star-rewards"] = {StarReward};
}

}  // namespace server
