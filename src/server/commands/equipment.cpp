// Equipping, levelling up, and the tutorial gifts of a pet, a weapon and a hero.
#include <SQLiteCpp/Statement.h>

#include "game/model/tables/equipment.h"
#include "server/commands/commands.h"
#include "server/progress.h"

namespace server {
namespace {

constexpr int kArtifactSlots = 3;
constexpr int kLockedSlot = -1;
constexpr int kGiftItem = 2;
constexpr int kMaxHeroLevel = 3;
constexpr int kGiftHeroLevel = 2;  // stage 1-12 recommends level 2
constexpr int kMaxLevel = 10;
constexpr int kMaxArtifactLevel = 9;

void Equip(Context& ctx) {
  Player& p = ctx.P();
  const int type = ctx.Int("equipment-type");
  const std::int64_t sid = ctx.Int("sid");
  if (type == kHero || type == kPet || type == kWeapon) {
    if (!p.Owns(sid, type)) Refuse("You do not own that.");
    p.SetSlot(type, 0, sid);
  } else if (type == kArtifact) {
    const int index = ctx.Int("slot-idx");
    if (index < 0 || index >= kArtifactSlots) Refuse("Unknown slot.");
    if (p.Slot(kArtifact, index) == kLockedSlot) Refuse("That slot is locked.");
    if (sid != 0 && !p.Owns(sid, kArtifact)) Refuse("You do not own that.");
    // A treasure sits in one slot at a time: equipping it elsewhere empties its old slot.
    for (int other = 0; other < kArtifactSlots && sid != 0; ++other) {
      if (other != index && p.Slot(kArtifact, other) == sid) p.SetSlot(kArtifact, other, 0);
    }
    p.SetSlot(kArtifact, index, sid);
  } else {
    Refuse("Unknown equipment type.");
  }
  ctx.answer["equipment-slots"] = p.SlotRows();
}

void SetLevel(Player& p, std::int64_t sid, int level) {
  SQLite::Statement q(p.db(), "UPDATE equipment SET level = ? WHERE sid = ?");
  q.bind(1, level);
  q.bind(2, sid);
  q.exec();
}

// The gift of a tutorial: item 2 of its kind, given once; asking again answers the same piece. The dragon comes at
// the level that the stage after its lesson recommends, since the guide sends the player straight into it.
void TutorialReward(Context& ctx) {
  Player& p = ctx.P();
  const int type = ctx.Int("goods-type");
  if (type != kHero && type != kPet && type != kWeapon) Refuse("No gift is waiting.");
  if (ctx.Int("goods-id") != kGiftItem) Refuse("Unknown gift.");
  std::int64_t sid = p.OwnedSid(type, kGiftItem);
  if (sid == 0) {
    sid = p.Grant(type, kGiftItem);
    if (type == kHero) SetLevel(p, sid, kGiftHeroLevel);
  }
  p.TouchEquipment(sid);
  ctx.answer["equipments"] = Json::Value(Json::arrayValue);
  ctx.answer["rewards"] = Json::Value(Json::arrayValue);
  ctx.Reward(type, 1, type == kHero ? kGiftItem - 1 : kGiftItem, 0);
}

// Coins for the next level of a hero, pet or weapon by its rarity, or -1.
int LevelPrice(int type, int rarity, int level) {
  if (type == kHero) {
    static constexpr int kStep[] = {12000, 15000, 18000, 21000, 24000};
    static constexpr int kBase[] = {8000, 10000, 12000, 14000, 16000};
    if (rarity < 0 || rarity > 4) return -1;
    return (level - 1) * kStep[rarity] + kBase[rarity];
  }
  if (type == kPet) {
    switch (rarity) {
      case 0: return 150 * level - 50;
      case 1: return 150 * level + 250;
      case 2: return 150 * level + 650;
      case 3: return 200 * level + 1000;
      default: return -1;
    }
  }
  static constexpr int kWeaponExtra[] = {0, 200, 600, 900};
  return rarity >= 0 && rarity <= 3 ? 100 * level + kWeaponExtra[rarity] : -1;
}

int RarityOf(int type, int item) {
  if (type == kHero && item >= 1 && item <= game::kHespinCount) return game::g_hespin_data[item - 1].rarity;
  if (type == kPet && item >= 1 && item <= game::kPetCount) return game::g_pet_data[item - 1].rarity;
  if (type == kWeapon && item >= 1 && item <= game::kWeaponCount) return game::g_weapon_data[item - 1].rarity;
  if (type == kArtifact) {
    int row = game::FindArtifactRow(item);
    return row < 0 ? -1 : game::g_artifact_data[row].rarity;
  }
  return -1;
}

void LevelUp(Context& ctx) {
  Player& p = ctx.P();
  const int type = ctx.Int("equipment-type");
  const std::int64_t sid = ctx.Int("sid");
  if (type != kHero && type != kPet && type != kWeapon && type != kArtifact) Refuse("Unknown equipment type.");
  if (!p.Owns(sid, type)) Refuse("You do not own that.");
  Json::Value row = p.EquipmentRow(sid);
  const int item = row[2].asInt();
  const int level = row[3].asInt();
  const int rarity = RarityOf(type, item);
  int next = level + 1;
  if (type == kArtifact) {
    const auto* price = game::FindArtifactLevel(rarity, level);
    if (price == nullptr || level >= kMaxArtifactLevel) Refuse("That treasure is at its highest level.");
    // Diamonds only where the player chose them; success by the level's odds.
    if (ctx.Bool("is-prime")) {
      p.Spend(kDiamond, price->diamond_price, "Not enough diamonds.");
    } else {
      p.Spend(kGold, price->coin_price, "Not enough coins.");
    }
    const bool success = ctx.Roll(1, 1000) <= price->success_permille;
    ctx.answer["result"] = success ? 1 : 0;
    constexpr int kUpgradeTreasureAchievement = 9;
    if (success) Advance(p, kUpgradeTreasureAchievement, 1);
    if (!success) next = level;
  } else {
    if (level >= (type == kHero ? kMaxHeroLevel : kMaxLevel)) Refuse("That is at its highest level.");
    const int price = LevelPrice(type, rarity, level);
    if (price < 0) Refuse("That cannot be levelled up.");
    p.Spend(kGold, price, "Not enough coins.");
  }
  SetLevel(p, sid, next);
  p.TouchEquipment(sid);
}

}  // namespace

void AddEquipmentCommands(CommandTable& table) {
  table["equip"] = {Equip};
  table["tutorial-reward"] = {TutorialReward};
  table["equipment-levelup"] = {LevelUp};
}

}  // namespace server
