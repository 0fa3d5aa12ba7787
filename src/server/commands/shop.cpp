// The shops: one purchase command for every offer of the shop table, paying with a held ticket before currency.
#include <SQLiteCpp/Statement.h>

#include <vector>

#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "server/commands/commands.h"
#include "server/grants.h"

namespace server {
namespace {

constexpr int kHeroTab = 9;
constexpr int kTreasureTutorialShop = 52;
constexpr int kTreasureTutorialEvent = 1003;
constexpr int kMonthlySeconds = 86400;

bool Once(Context& ctx, const std::string& what) {
  SQLite::Statement q(ctx.db, "SELECT 1 FROM counters WHERE account = ? AND what = ?");
  q.bind(1, ctx.P().id());
  q.bind(2, what);
  return q.executeStep();
}

void MarkOnce(Context& ctx, const std::string& what, std::int64_t last) {
  SQLite::Statement q(ctx.db, "INSERT OR REPLACE INTO counters(account, what, day, count, last) VALUES(?, ?, 0, 1, ?)");
  q.bind(1, ctx.P().id());
  q.bind(2, what);
  q.bind(3, last);
  q.exec();
}

std::int64_t MarkTime(Context& ctx, const std::string& what) {
  SQLite::Statement q(ctx.db, "SELECT last FROM counters WHERE account = ? AND what = ?");
  q.bind(1, ctx.P().id());
  q.bind(2, what);
  return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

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
  const std::int64_t left = end > ctx.now ? (end - ctx.now + kMonthlySeconds - 1) / kMonthlySeconds : 0;
  Json::Value row(Json::arrayValue);
  row.append(kMonthlyPass);
  row.append(Json::Int64(left));
  row.append(Json::Int64(end));
  ctx.answer["goods"].append(row);
}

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
  const char* shortage = shop.price_type == game::PRICE_DIAMOND ? "Not enough diamonds."
                         : shop.price_type == game::PRICE_GOLD  ? "Not enough coins."
                         : shop.price_type == game::PRICE_GEM   ? "Not enough gems."
                                                                : "Not enough endless points.";
  p.Spend(shop.price_type, shop.price, shortage);
}

void Deliver(Context& ctx, const game::_stShopData& shop) {
  Player& p = ctx.P();
  const int amount = shop.count_with_bonus > 0 ? shop.count_with_bonus : shop.count;
  switch (shop.reward_type) {
    case kPet + 300:       // fairy gacha
    case kWeapon + 300: {  // armor gacha
      const int type = shop.reward_type - 300;
      std::vector<const GachaOdds*> odds;
      int total = 0;
      for (const auto& o : ctx.rules.odds()) {
        if (o.goods_type == shop.reward_type && o.grade == shop.sub_id) odds.push_back(&o), total += o.weight;
      }
      if (total == 0) Refuse("That gacha is not on offer.");
      int pick = ctx.Roll(1, total), rarity = odds.back()->rarity;
      for (const auto* o : odds) {
        if ((pick -= o->weight) <= 0) {
          rarity = o->rarity;
          break;
        }
      }
      std::vector<int> items;
      for (int r = rarity; r >= 0 && items.empty(); --r) {
        const int count = type == kPet ? game::kPetCount : game::kWeaponCount;
        for (int i = 1; i <= count; ++i) {
          if ((type == kPet ? game::g_pet_data[i - 1].rarity : game::g_weapon_data[i - 1].rarity) == r) {
            items.push_back(i);
          }
        }
      }
      return Give(ctx, type, 1, items[ctx.Roll(0, static_cast<int>(items.size()) - 1)], 0);
    }
    case kArtifact + 300:  // treasure chest
      return GiveArtifacts(ctx, shop.reward_type, shop.sub_id, amount, 0);
    case 504:
    case 505: {  // the endless-shop and gem-shop gachas draw one listed entry by weight
      const auto& table = shop.reward_type == 504 ? game::g_endless_gacha_content_data : game::g_gacha_content_data;
      int total = 0;
      for (const auto& c : table) total += c.weight;
      if (total <= 0) Refuse("That gacha is empty.");
      int pick = ctx.Roll(1, total);
      for (const auto& c : table) {
        if ((pick -= c.weight) <= 0) return Give(ctx, c.goods_type, c.count, c.item_id, 0);
      }
      return;
    }
    case kPackage: {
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
    case kMonthlyPass: {
      const std::int64_t end = MarkTime(ctx, "monthly-pass");
      if (end > ctx.now) Refuse("Your monthly pass is still running.");
      MarkOnce(ctx, "monthly-pass", ctx.now + std::int64_t{ctx.rules.Limit("monthly_pass_days")} * kMonthlySeconds);
      ctx.Reward(kMonthlyPass, 1, 0, 0);
      return AnswerMonthlyPass(ctx);
    }
    case kHero:
      if (p.OwnedSid(kHero, shop.sub_id) != 0) Refuse("You own that dragon already.");
      return Give(ctx, kHero, 1, shop.sub_id, 0);
    default: return Give(ctx, shop.reward_type, amount, 0, 0);
  }
}

void Buy(Context& ctx) {
  const game::_stShopData* shop = game::FindShop(ctx.Int("shop-id"));
  if (shop == nullptr) Refuse("Unknown shop item.");
  if (ctx.Bool("is-sale")) Refuse("ERR_SALE_SHOP_IMPOSSIBLE_TIME : 308", kErrSaleClosed);
  ctx.Bool("is-price-diamond");
  ctx.Bool("debug");  // read and ignored: it never makes anything free
  Player& p = ctx.P();
  ctx.answer["rewards"] = Json::Value(Json::arrayValue);

  // A revive answers only with the diamonds it took; short diamonds have a code of their own.
  if (shop->shop_type == game::SHOP_TYPE_REVIVE || shop->shop_type == game::SHOP_TYPE_REVIVE_DAY ||
      shop->shop_type == game::SHOP_TYPE_REVIVE_NIGHT) {
    if (p.Goods(kDiamond) < shop->price) Refuse("Not enough diamonds.", kErrNoDiamondsRevive);
    p.Spend(kDiamond, shop->price, "Not enough diamonds.");
    return;
  }
  // The treasure tutorial's first chest is free, once, right after its event.
  bool free = false;
  if (shop->id == kTreasureTutorialShop && TutorialEventDone(ctx, kTreasureTutorialEvent) &&
      !Once(ctx, "tutorial-chest")) {
    MarkOnce(ctx, "tutorial-chest", ctx.now);
    free = true;
  }
  Pay(ctx, *shop, free);
  Deliver(ctx, *shop);
}

}  // namespace

void AddShopCommands(CommandTable& table) { table["buy"] = {Buy}; }

}  // namespace server
