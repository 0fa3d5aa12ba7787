// The shops: one purchase command for every offer of the shop table, paying with a held ticket before currency.
// Heroes sell only once their unlock condition is met (or for diamonds), the hidden shop only while it is open,
// and discount-shop purchases go through the sale's own rules.
#include <SQLiteCpp/Statement.h>

#include <vector>

#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "server/commands/commands.h"
#include "server/counters.h"
#include "server/grants.h"
#include "server/progress.h"

namespace server {
namespace {

constexpr int kHeroTab = 9;
// The first constant is an id in the shop table, the second an id in the player's tutorial list;
// Buy needs both to match before it gives the free chest.
constexpr int kTreasureTutorialShop = 52;
constexpr int kTreasureTutorialEvent = 1003;
constexpr int kSecondsPerDay = 86400;
constexpr int kFairyGacha = 501, kArmorGacha = 502, kTreasureGacha = 503;
constexpr int kFairyDrawAchievement = 29, kArmorDrawAchievement = 30, kChestAchievement = 31;
constexpr int kShopAchievement = 35;

bool Once(Context& ctx, const std::string& what) { return LoadCounter(ctx.db, ctx.P().id(), what).has_value(); }

// Marking again overwrites the old record. `last` is the moment of purchase for one-time offers,
// but the end of the period for the monthly pass and the hidden shop.
void MarkOnce(Context& ctx, const std::string& what, std::int64_t last) {
  SaveCounter(ctx.db, ctx.P().id(), what, {0, 1, last});
}

// No record gives 0, which the comparisons with ctx.now read as a period that has already ended.
std::int64_t MarkTime(Context& ctx, const std::string& what) {
  const auto counter = LoadCounter(ctx.db, ctx.P().id(), what);
  return counter ? counter->last : 0;
}

// Finds `id` as a whole entry in the list's text. In "[21003,1003]" the first hit for 1003 follows
// a 2 and is skipped; the next stands between a comma and a bracket and counts. An entry with a
// space beside it does not match.
bool TutorialEventDone(Context& ctx, int id) {
  const std::string& list = ctx.P().row().tutorial;
  const std::string key = std::to_string(id);
  for (std::size_t at = list.find(key); at != std::string::npos; at = list.find(key, at + 1)) {
    const bool starts = at > 0 && (list[at - 1] == ',' || list[at - 1] == '[');
    const std::size_t end = at + key.size();
    if (starts && end < list.size() && (list[end] == ',' || list[end] == ']')) return true;
  }
  return false;
}

// The monthly pass: [4001, days left, end time].
void AnswerMonthlyPass(Context& ctx) {
  const std::int64_t end = MarkTime(ctx, "monthly-pass");
  // Rounds up, so a pass with one second left still shows 1 day: (1 + 86399) / 86400 = 1, while
  // 86401 seconds show 2.
  const std::int64_t left = end > ctx.now ? (end - ctx.now + kSecondsPerDay - 1) / kSecondsPerDay : 0;
  Json::Value row(Json::arrayValue);
  row.append(kMonthlyPass);
  row.append(Json::Int64(left));
  row.append(Json::Int64(end));
  ctx.answer["goods"].append(row);
}

bool HiddenShopOpen(Context& ctx) { return MarkTime(ctx, "hidden-shop") > ctx.now; }

// Takes one form of payment whole: a held ticket first, even when the client asked for the diamond
// price, then a hero's unlock diamonds, then the normal price. With ticket_count 3 and two tickets
// held, the tickets stay and the currency pays in full.
void Pay(Context& ctx, const game::_stShopData& shop, bool free) {
  Player& p = ctx.P();
  if (free) return;
  if (shop.ticket_type != 0 && shop.ticket_count > 0 && p.Goods(shop.ticket_type) >= shop.ticket_count) {
    p.AddGoods(shop.ticket_type, -shop.ticket_count);
    return;
  }
  if (shop.tab_type == kHeroTab && ctx.Bool("is-price-diamond")) {
    p.Spend(kDiamond, shop.unlock_diamonds, "Not enough diamonds.");
    return;
  }
  p.Spend(shop.price_type, shop.price, ShortageText(shop.price_type));
}

int DrawRarity(Context& ctx, int goods_type, int grade) {
  std::vector<const GachaOdds*> odds;
  for (const auto& o : ctx.rules.odds()) {
    if (o.goods_type == goods_type && o.grade == grade) odds.push_back(&o);
  }
  const GachaOdds* drawn = PickWeighted(ctx, odds);
  if (drawn == nullptr) Refuse("That gacha is not on offer.");
  return drawn->rarity;
}

void DeliverEquipmentGacha(Context& ctx, const game::_stShopData& shop) {
  // The gacha codes lie 300 above the item types: 501 gives 201 and 502 gives 202.
  const int type = shop.reward_type - 300;
  const int rarity = DrawRarity(ctx, shop.reward_type, shop.sub_id);
  std::vector<int> items;
  // When no item has the drawn rarity, the next lower one is tried, down to 0: a draw of 3 with no
  // such item picks among those of 2. Items are numbered from 1, their tables from 0.
  for (int r = rarity; r >= 0 && items.empty(); --r) {
    const int count = type == kPet ? game::kPetCount : game::kWeaponCount;
    for (int i = 1; i <= count; ++i) {
      if ((type == kPet ? game::g_pet_data[i - 1].rarity : game::g_weapon_data[i - 1].rarity) == r) items.push_back(i);
    }
  }
  Advance(ctx.P(), type == kPet ? kFairyDrawAchievement : kArmorDrawAchievement, 1);
  Give(ctx, type, 1, items[ctx.Roll(0, static_cast<int>(items.size()) - 1)], 0);
}

void DeliverMonthly(Context& ctx) {
  Player& p = ctx.P();
  const std::int64_t end = MarkTime(ctx, "monthly-pass");
  if (end > ctx.now) Refuse("Your monthly pass is still running.");
  // The new end must be stored before AnswerMonthlyPass, which reads it back.
  MarkOnce(ctx, "monthly-pass", ctx.now + std::int64_t{ctx.rules.Limit("monthly_pass_days")} * kSecondsPerDay);
  ctx.Reward(kMonthlyPass, 1, 0, 0);
  // What the purchase gives at once; the daily goods come by mail from today on.
  const int diamonds = ctx.rules.Limit("monthly_pass_instant_diamond");
  const int tickets = ctx.rules.Limit("monthly_pass_instant_sweep");
  // AddGoods changes the balance and Reward adds a row to the answer, so both are called with the
  // same amount.
  p.AddGoods(kDiamond, diamonds);
  ctx.Reward(kDiamond, diamonds, 0, 0);
  p.AddGoods(kSweepTicket, tickets);
  ctx.Reward(kSweepTicket, tickets, 0, 0);
  AnswerMonthlyPass(ctx);
  DeliverMonthlyPass(ctx);
}

}  // namespace

const char* ShortageText(int price_type) {
  switch (price_type) {
    case game::PRICE_DIAMOND: return "Not enough diamonds.";
    case game::PRICE_GOLD: return "Not enough coins.";
    case game::PRICE_GEM: return "Not enough gems.";
    default: return "Not enough endless points.";
  }
}

void Deliver(Context& ctx, const game::_stShopData& shop) {
  // count_with_bonus is the full amount, not an addition: count 10 with 12 there gives 12, and
  // with 0 there gives 10.
  const int amount = shop.count_with_bonus > 0 ? shop.count_with_bonus : shop.count;
  switch (shop.reward_type) {
    case kFairyGacha:
    case kArmorGacha: return DeliverEquipmentGacha(ctx, shop);
    case kTreasureGacha:
      Advance(ctx.P(), kChestAchievement, 1);
      return GiveArtifacts(ctx, shop.reward_type, shop.sub_id, amount, 0);
    case 504:
    case 505: {  // the endless-shop and gem-shop gachas draw one listed entry by weight
      const auto& table = shop.reward_type == 504 ? game::g_endless_gacha_content_data : game::g_gacha_content_data;
      int total = 0;
      for (const auto& c : table) total += c.weight;
      if (total <= 0) Refuse("That gacha is empty.");
      // Each entry owns as many rolls as its weight. With weights 10, 30 and 60 a roll of 35
      // becomes 25, then -5, and the second entry wins; an entry of weight 0 cannot win.
      int pick = ctx.Roll(1, total);
      for (const auto& c : table) {
        if ((pick -= c.weight) <= 0) return Give(ctx, c.goods_type, c.count, c.item_id, 0);
      }
      return;
    }
    case kPackage: {
      // Keyed by the offer's id, not by sub_id, so two offers with the same contents can each be
      // bought once.
      const std::string once = "package:" + std::to_string(shop.id);
      if (Once(ctx, once)) Refuse("That package was bought already.");
      MarkOnce(ctx, once, ctx.now);
      bool any = false;
      for (const auto& c : game::g_package_content_data) {
        if (c.package != shop.sub_id) continue;
        any = true;
        Give(ctx, c.goods_type, c.count, c.item_id, 0);
      }
      if (!any) Refuse("That package is empty.");
      return;
    }
    case kMonthlyPass: return DeliverMonthly(ctx);
    case kHero:
      if (ctx.P().OwnedSid(kHero, shop.sub_id) != 0) Refuse("You own that dragon already.");
      return Give(ctx, kHero, 1, shop.sub_id, 0);
    default:
      // The first code itself is left out, so the lowest cell opened here is 2: kOpenSlotFirst + 1
      // gives 1 + 1.
      if (shop.reward_type > kOpenSlotFirst && shop.reward_type <= kOpenSlotLast) {
        return UnlockSaleCell(ctx, shop.reward_type - kOpenSlotFirst + 1);
      }
      return Give(ctx, shop.reward_type, amount, 0, 0);
  }
}

void AnswerShopTimes(Context& ctx) {
  AnswerMonthlyPass(ctx);
  const std::int64_t hidden_end = MarkTime(ctx, "hidden-shop");
  if (hidden_end > ctx.now) ctx.answer["hiddenshop-opentime"] = Json::Int64(hidden_end - ctx.now);
}

void MaybeOpenHiddenShop(Context& ctx) {
  // An open shop is not rolled again, so its end does not move. A limit of 5 opens it on rolls 1
  // to 5 of 100, and a limit of 0 does not open it at all.
  if (!HiddenShopOpen(ctx) && ctx.Roll(1, 100) <= ctx.rules.Limit("hidden_shop_chance_percent")) {
    MarkOnce(ctx, "hidden-shop", ctx.now + ctx.rules.Limit("hidden_shop_open_sec"));
  }
  AnswerShopTimes(ctx);
}

namespace {

void Buy(Context& ctx) {
  const game::_stShopData* shop = game::FindShop(ctx.Int("shop-id"));
  if (shop == nullptr) Refuse("Unknown shop item.");
  const bool sale = ctx.Bool("is-sale");
  ctx.Bool("is-price-diamond");
  ctx.Bool("debug");  // read and ignored: it never makes anything free
  Player& p = ctx.P();
  ctx.answer["rewards"] = Json::Value(Json::arrayValue);
  if (sale) return BuyOnSale(ctx, *shop);

  // A revive answers only with the diamonds it took; short diamonds have a code of their own.
  if (shop->shop_type == game::SHOP_TYPE_REVIVE || shop->shop_type == game::SHOP_TYPE_REVIVE_DAY ||
      shop->shop_type == game::SHOP_TYPE_REVIVE_NIGHT) {
    // The balance is checked first so that the refusal carries the revive's own code. This path
    // skips Pay and the shop achievement: tickets are not used and a revive is not counted.
    if (p.Goods(kDiamond) < shop->price) Refuse("Not enough diamonds.", kErrNoDiamondsRevive);
    p.Spend(kDiamond, shop->price, "Not enough diamonds.");
    return;
  }
  if ((shop->shop_type == game::SHOP_TYPE_FLEA_MARKET || shop->shop_type == game::SHOP_TYPE_BLACK_MARKET) &&
      !HiddenShopOpen(ctx)) {
    Refuse("The hidden shop is closed.");
  }
  if (shop->tab_type == kHeroTab) CheckHeroPurchase(ctx, shop->sub_id, ctx.Bool("is-price-diamond"));
  // The treasure tutorial's first chest is free, once, right after its event.
  bool free = false;
  if (shop->id == kTreasureTutorialShop && TutorialEventDone(ctx, kTreasureTutorialEvent) &&
      !Once(ctx, "tutorial-chest")) {
    MarkOnce(ctx, "tutorial-chest", ctx.now);
    free = true;
  }
  // Payment comes first, so goods that the offer gives cannot help to pay for it. When Deliver
  // refuses, for example a hero already owned, the request's transaction has to undo the payment.
  Pay(ctx, *shop, free);
  Deliver(ctx, *shop);
  Advance(p, kShopAchievement, AchievementProgress(p, kShopAchievement) + 1);
}

}  // namespace

void AddShopCommands(CommandTable& table) { table["buy"] = {Buy}; }

}  // namespace server
