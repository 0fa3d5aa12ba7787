/*
 * Turns a goods type, amount and item into database changes and the answer rows that report them.
 * Give is the single switch on the type: heroes, pets and weapons go one by one through
 * GiveEquipment, materials through AddMaterial, treasures through Player::Grant and the rest into
 * the goods counts. GiveDrop and GiveArtifacts first draw by weight, then hand out what was drawn.
 * A refusal can come after earlier writes of the same call, so callers need the surrounding
 * transaction to undo them. Changed goods and equipment are only marked here and are listed in the
 * answer by Player::Finish.
 */
#include "server/grants.h"

#include <SQLiteCpp/Statement.h>

#include <vector>

#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "server/progress.h"

namespace server {
namespace {

// Any type other than hero or pet is counted as a weapon, so pass only those three types.
int ItemCount(int type) {
  return type == kHero ? game::kHespinCount : type == kPet ? game::kPetCount : game::kWeaponCount;
}

// Heroes, pets and weapons: a new piece, or one more level of an owned one (up to the kind's cap).
void GiveEquipment(Context& ctx, int type, int item, int from) {
  if (item < 1 || item > ItemCount(type)) Refuse("Unknown equipment.");
  Player& p = ctx.P();
  std::int64_t sid = p.OwnedSid(type, item);
  if (sid == 0) {
    p.Grant(type, item);
  } else {
    const int cap = type == kHero ? 3 : 10;
    // The level stops at the cap: a pet at 9 goes to 10 and stays there on the next gift, which is
    // still answered as a reward.
    SQLite::Statement q(p.db(), "UPDATE equipment SET level = min(level + 1, ?) WHERE sid = ?");
    q.bind(1, cap);
    q.bind(2, sid);
    q.exec();
    p.TouchEquipment(sid);
  }
  ctx.Reward(type, 1, type == kHero ? item - 1 : item, from);
}

int ArtifactRoom(Player& p) { return p.row().inventory_size - p.CountEquipment(kArtifact); }

}  // namespace

std::int64_t ChangeMaterial(Context& ctx, int material, int delta) {
  if (game::FindMaterialRow(material) < 0) Refuse("Unknown material.");
  Player& p = ctx.P();
  // The row is written first and its new total checked afterwards: taking 2 of a material not
  // owned inserts -2 and is then refused, which leaves the undoing to the transaction.
  SQLite::Statement q(p.db(),
                      "INSERT INTO materials(account, id, count) VALUES(?, ?, ?)"
                      " ON CONFLICT(account, id) DO UPDATE SET count = count + excluded.count RETURNING count");
  q.bind(1, p.id());
  q.bind(2, material);
  q.bind(3, delta);
  q.executeStep();
  const std::int64_t total = q.getColumn(0).getInt64();
  if (total < 0) Refuse("You do not have that many of that material.");
  if (total > ctx.rules.Limit("max_count")) Refuse("That is more than can be held.");
  return total;
}

void AddMaterial(Context& ctx, int material, int count) {
  const std::int64_t total = ChangeMaterial(ctx, material, count);
  Json::Value row(Json::arrayValue);
  row.append(material);
  row.append(Json::Int64(total));
  ctx.answer["updated-artifact-materials"].append(row);
}

void GiveArtifacts(Context& ctx, int goods_type, int grade, int count, int from) {
  Player& p = ctx.P();
  if (ArtifactRoom(p) < count) Refuse("Your treasure inventory is full.");
  std::vector<const GachaOdds*> odds;
  for (const auto& o : ctx.rules.odds()) {
    if (o.goods_type == goods_type && o.grade == grade) odds.push_back(&o);
  }
  if (odds.empty()) Refuse("That gacha is not on offer.");
  for (int n = 0; n < count; ++n) {
    // Two draws make one piece: the weights choose the rarity, then one id is rolled among the
    // evolvable artifacts of that rarity.
    int rarity = PickWeighted(ctx, odds)->rarity;
    std::vector<int> ids;
    for (const auto& a : game::g_artifact_data) {
      if (a.evolvable == 1 && a.rarity == rarity) ids.push_back(a.id);
    }
    if (ids.empty()) Refuse("That gacha is empty.");
    int id = ids[ctx.Roll(0, static_cast<int>(ids.size()) - 1)];
    p.Grant(kArtifact, id);
    ctx.Reward(kArtifact, 1, id, from);
  }
}

void Give(Context& ctx, int type, int amount, int item, int from) {
  Player& p = ctx.P();
  if (amount < 0) Refuse("A reward is out of range.");
  switch (type) {
    case kHero:
    case kPet:
    case kWeapon:
      // Three of an unowned pet create it at level 1 and raise it twice to level 3; an amount of 0
      // gives nothing.
      for (int n = 0; n < amount; ++n) GiveEquipment(ctx, type, item, from);
      return;
    case kArtifact:
      if (game::FindArtifactRow(item) < 0) Refuse("Unknown treasure.");
      if (ArtifactRoom(p) < amount) Refuse("Your treasure inventory is full.");
      for (int n = 0; n < amount; ++n) p.Grant(kArtifact, item);
      ctx.Reward(type, amount, item, from);
      return;
    case kMaterial:
      AddMaterial(ctx, item, amount);
      ctx.Reward(type, amount, item, from);
      return;
    case kHeartCapUpBig:
    case kHeartCapUpSmall:
      p.row().heart_cap += amount * ctx.rules.Limit(type == kHeartCapUpBig ? "heart_cap_up_big" : "heart_cap_up_small");
      // The heart row of the answer carries the cap, so the type is touched though the count stays
      // the same.
      p.Touch(kHeart);
      ctx.Reward(type, amount, item, from);
      return;
    case kHeartFullCharge:
      // Hearts above the cap are kept, and the amount has no effect on the charge.
      if (p.Goods(kHeart) < p.row().heart_cap) p.SetGoods(kHeart, p.row().heart_cap);
      p.Touch(kHeart);
      ctx.Reward(type, amount, item, from);
      return;
    case kInventoryUp: {
      int size = p.row().inventory_size + amount * ctx.rules.Limit("inventory_step");
      if (size > ctx.rules.Limit("inventory_max")) Refuse("The inventory cannot grow any further.");
      p.row().inventory_size = size;
      ctx.answer["artifact-inventory-size"] = size;
      ctx.Reward(type, amount, item, from);
      return;
    }
    default:
      if (game::FindGoodsRow(type) <= 0) Refuse("Unknown goods.");
      if (type >= kOpenSlotFirst && type <= kOpenSlotLast) Refuse("That is not a reward.");
      p.AddGoods(type, amount);
      constexpr int kChaosAchievement = 62;
      if (type == kChaosPiece) Advance(p, kChaosAchievement, amount);
      ctx.Reward(type, amount, item, from);
      return;
  }
}

void CreditPickups(Context& ctx) {
  for (const auto& pair : ctx.Array("achieved-goods")) {
    if (!pair.isArray() || pair.size() != 2 || !pair[0].isInt()) Refuse("Malformed run goods.");
    const int type = pair[0].asInt();
    if (type != kGold && type != kGem) Refuse("A run picks up only coins and gems.");
    const int count = ctx.Count(pair[1]);
    ctx.P().AddGoods(type, count);
    // A pair of 120 coins advances its achievement by 120, while a pair of 7 gems counts as 1.
    constexpr int kPickUpCoinsAchievement = 51, kTransformAchievement = 52;
    // Gems are earned only while transformed.
    if (count > 0)
      Advance(ctx.P(), type == kGold ? kPickUpCoinsAchievement : kTransformAchievement, type == kGold ? count : 1);
  }
}

void GiveDrop(Context& ctx, int chapter, int from) {
  std::vector<const Drop*> rows;
  for (const auto& d : ctx.rules.drops()) {
    if (chapter >= d.chapter_from && chapter <= d.chapter_to) rows.push_back(&d);
  }
  // No row for the chapter, or no weight among them, gives nothing and refuses nothing.
  if (const Drop* drop = PickWeighted(ctx, rows)) Give(ctx, drop->goods_type, drop->amount, drop->item_id, from);
}

}  // namespace server
