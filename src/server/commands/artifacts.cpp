// Treasures and their materials: extracting and selling treasures, evolution, the inventory and its equip slots,
// and extracting, selling and crafting materials. What the confirmation popups show is exactly what is paid.
#include <SQLiteCpp/Statement.h>

#include <set>

#include "game/model/tables/equipment.h"
#include "server/commands/commands.h"
#include "server/grants.h"
#include "server/progress.h"

namespace server {
namespace {

constexpr int kArtifactSlots = 3;
// A slot holds -1 while locked, 0 when open and empty, and otherwise the sid of the treasure in
// it.
constexpr int kLockedSlot = -1;
constexpr int kGreatArtifactIds = 40000;  // great-success forms extract for more
constexpr int kFirstEvolvedId = 30000;    // evolved forms cannot evolve again
constexpr int kEvolveAchievement = 10, kExtractAchievement = 37, kCraftAchievement = 36;
// Sent to the client as the number under "success".
constexpr int kFailed = 0, kSucceeded = 1, kGreatSuccess = 2;

// A copy of one equipment row with its table entry. It is read before any change, so the values
// stay usable after the row is updated or deleted.
struct Owned {
  std::int64_t sid;
  int item;
  int level;
  int evolutions;
  int successes;
  const game::_stArtifactData* data;
};

Owned OwnedArtifact(Context& ctx, std::int64_t sid) {
  Player& p = ctx.P();
  // Ownership is checked before the row is read, so a sid of another account or of another
  // equipment type is refused here.
  if (!p.Owns(sid, kArtifact)) Refuse("You do not own that treasure.");
  const Json::Value row = p.EquipmentRow(sid);
  const int table_row = game::FindArtifactRow(row[2].asInt());
  if (table_row < 0) Refuse("Unknown treasure.");
  // Elements 2 to 5 of the row are the item, level, evolution count and success count, in the
  // order of the fields above.
  return {sid, row[2].asInt(), row[3].asInt(), row[4].asInt(), row[5].asInt(), &game::g_artifact_data[table_row]};
}

bool Equipped(Player& p, std::int64_t sid) {
  for (int slot = 0; slot < kArtifactSlots; ++slot) {
    if (p.Slot(kArtifact, slot) == sid) return true;
  }
  return false;
}

// The chosen treasures: distinct, owned and not equipped.
std::vector<Owned> ChosenArtifacts(Context& ctx, const char* action) {
  // Checks the whole list before returning, so its callers delete and pay only when every entry is
  // acceptable. `action` completes the refusal text, as in "cannot be sold."
  const Json::Value& sids = ctx.Array("sids");
  if (sids.empty()) Refuse("Select the treasures first.");
  std::set<std::int64_t> seen;
  std::vector<Owned> chosen;
  for (const auto& sid : sids) {
    // isInt comes first because asInt is meaningful only after it. The set refuses a repeated sid,
    // which would otherwise be paid for twice but deleted once.
    if (!sid.isInt() || !seen.insert(sid.asInt()).second) Refuse("Malformed treasure list.");
    chosen.push_back(OwnedArtifact(ctx, sid.asInt()));
    if (Equipped(ctx.P(), sid.asInt())) Refuse(std::string("Currently equipped treasure cannot be ") + action + ".");
  }
  return chosen;
}

// Looks up the price row by rarity and level, so a treasure of a higher level can have other
// yields and prices.
const game::_stArtifactLevelData& LevelRow(const Owned& a) {
  const auto* row = game::FindArtifactLevel(a.data->rarity, a.level);
  if (row == nullptr) Refuse("That treasure has no price.");
  return *row;
}

// Deletes the treasures and lists their sids in the answer under `key`. Both callers add up the
// payment first, since LevelRow may still refuse.
void Remove(Context& ctx, const std::vector<Owned>& artifacts, const char* key) {
  Json::Value sids(Json::arrayValue);
  for (const Owned& a : artifacts) {
    SQLite::Statement q(ctx.db, "DELETE FROM equipment WHERE sid = ? AND account = ?");
    q.bind(1, a.sid);
    q.bind(2, ctx.P().id());
    q.exec();
    sids.append(Json::Int64(a.sid));
  }
  ctx.answer[key] = sids;
}

void DecomposeArtifacts(Context& ctx) {
  const std::vector<Owned> chosen = ChosenArtifacts(ctx, "extracted");
  std::int64_t powder = 0;
  for (const Owned& a : chosen) {
    const auto& row = LevelRow(a);
    // Item 39999 uses the normal yield, and 40000 and above use the great one.
    powder += a.item >= kGreatArtifactIds ? row.great_decompose_yield : row.decompose_yield;
  }
  Remove(ctx, chosen, "decomposed-sids");
  ctx.P().AddGoods(kMagicPowder, powder);
  // Counts treasures, not requests: extracting three at once passes 3.
  Advance(ctx.P(), kExtractAchievement, static_cast<std::int64_t>(chosen.size()));
}

void SellArtifacts(Context& ctx) {
  const std::vector<Owned> chosen = ChosenArtifacts(ctx, "sold");
  std::int64_t coins = 0;
  for (const Owned& a : chosen) coins += LevelRow(a).sell_price;
  Remove(ctx, chosen, "sold-sids");
  ctx.P().AddGoods(kGold, coins);
}

const game::_stArtifactEvolutionData& EvolutionPrice(int rarity) {
  for (const auto& row : game::g_artifact_evolution_data) {
    if (row.rarity == rarity) return row;
  }
  // A rarity without a row of its own pays the price of the last row.
  return game::g_artifact_evolution_data[game::kArtifactEvolutionCount - 1];
}

// Appends one [material, count] pair to the list under `key`, which the first append creates. The
// caller decides what the count means: the amount left in "updated-artifact-materials", the amount
// sold in "sold-ids".
void MaterialRow(Context& ctx, const char* key, int material, std::int64_t count) {
  Json::Value row(Json::arrayValue);
  row.append(material);
  row.append(Json::Int64(count));
  ctx.answer[key].append(row);
}

// Evolution takes one of each material and the price whatever the outcome; coins succeed by the odds, diamonds
// always. The answer holds the treasure as it now is, changed or not.
void Evolve(Context& ctx) {
  Player& p = ctx.P();
  const Owned a = OwnedArtifact(ctx, ctx.Int("artifact-sid"));
  const bool diamonds = ctx.Bool("is-prime");
  // Needs the evolvable flag, an item that is not already an evolved form, and a form to evolve
  // into.
  if (a.data->evolvable != 1 || a.item >= kFirstEvolvedId || a.data->evolve_id == 0) {
    Refuse("That treasure cannot evolve.");
  }
  if (Equipped(p, a.sid)) Refuse("Currently equipped treasure cannot be upgraded.");
  for (int material : a.data->material_ids) {
    // Entries of 0 or less are empty places for treasures that need fewer materials.
    if (material <= 0) continue;
    MaterialRow(ctx, "updated-artifact-materials", material, ChangeMaterial(ctx, material, -1));
  }
  const auto& price = EvolutionPrice(a.data->rarity);
  if (diamonds) {
    p.Spend(kDiamond, price.diamond_price, "You don't have enough Diamonds.");
  } else {
    p.Spend(kGold, price.coin_price, "You don't have enough Coins.");
  }
  const EvolutionOdds& odds = ctx.rules.Evolution(a.data->rarity);
  // The condition covers both sides of ||, so with diamonds no roll is made. With coins and a
  // success_permille of 300, a roll of 300 succeeds and 301 fails.
  int result = diamonds || ctx.Roll(1, 1000) <= odds.success_permille ? kSucceeded : kFailed;
  // A second roll, made only after a success and only if a great form exists. With odds of 500 and
  // 100 permille, coins reach the great form in about 5 of 100 tries, and diamonds in about 10.
  if (result == kSucceeded && a.data->great_id != 0 && ctx.Roll(1, 1000) <= odds.great_permille) result = kGreatSuccess;
  // A failure keeps the item it had, so the update below then changes just the attempt count.
  const int item = result == kGreatSuccess ? a.data->great_id : result == kSucceeded ? a.data->evolve_id : a.item;
  SQLite::Statement q(ctx.db, "UPDATE equipment SET item = ?, evolution = ?, success = ? WHERE sid = ?");
  q.bind(1, item);
  // Counts attempts, failed ones included, while the next column counts successes: 2 and 1 become
  // 3 and 1 after a failure.
  q.bind(2, a.evolutions + 1);
  q.bind(3, a.successes + (result == kFailed ? 0 : 1));
  q.bind(4, a.sid);
  q.exec();
  if (result != kFailed) Advance(p, kEvolveAchievement, 1);
  ctx.answer["success"] = result;
  // Read again from the player, since `a` still holds the values from before the update.
  ctx.answer["artifact"] = p.EquipmentRow(a.sid);
}

void ExtendInventory(Context& ctx) {
  Player& p = ctx.P();
  const int size = p.row().inventory_size + ctx.rules.Limit("inventory_step");
  // Tested on the new size and before diamonds are spent. With a step of 5 and a maximum of 100,
  // size 95 grows to 100, while 96 is refused without cost.
  if (size > ctx.rules.Limit("inventory_max")) Refuse("The inventory cannot grow any further.");
  p.Spend(kDiamond, ctx.rules.Limit("inventory_price_diamond"), "You don't have enough Diamonds.");
  p.row().inventory_size = size;
  ctx.answer["artifact-inventory-size"] = size;
}

// The second and third equip slots open free at their levels, and for diamonds before.
void OpenSlot(Context& ctx) {
  Player& p = ctx.P();
  const int slot_no = ctx.Int("slot_no");
  if (slot_no != 2 && slot_no != 3) Refuse("Unknown slot.");
  // The request counts slots from 1 and the player's slots count from 0, so slot 2 is index 1.
  // Slot 1 is open from the start and is refused above.
  const int index = slot_no - 1;
  if (p.Slot(kArtifact, index) != kLockedSlot) Refuse("That slot is open already.");
  const std::string key = slot_no == 2 ? "slot2" : "slot3";
  // Rule names are built from the key, for example slot2_level and slot2_price_diamond. A player
  // exactly at the level pays nothing.
  if (p.row().level < ctx.rules.Limit(key + "_level")) {
    p.Spend(kDiamond, ctx.rules.Limit(key + "_price_diamond"), "You don't have enough Diamonds.");
  }
  // 0 marks the slot as open and empty, which also makes a second request fail at the locked
  // check.
  p.SetSlot(kArtifact, index, 0);
  ctx.answer["equipment-slots"] = p.SlotRows();
}

// Answers only the treasures, by touching each one, whereas the login answer touches equipment of
// every type.
void ShowArtifact(Context& ctx) {
  Player& p = ctx.P();
  SQLite::Statement q(ctx.db, "SELECT sid FROM equipment WHERE account = ? AND type = ? ORDER BY sid");
  q.bind(1, p.id());
  q.bind(2, static_cast<int>(kArtifact));
  while (q.executeStep()) p.TouchEquipment(q.getColumn(0).getInt64());
  ctx.answer["equipment-slots"] = p.SlotRows();
  ctx.answer["artifact-inventory-size"] = p.row().inventory_size;
}

// One checked choice, with the rarity row that holds its yield and prices.
struct Pick {
  int material;
  int count;
  const game::_stMaterialRarityData* rarity;
};

// The chosen [material, count] pairs: distinct known materials, each at most what is owned.
std::vector<Pick> ChosenMaterials(Context& ctx, const char* key) {
  const Json::Value& pairs = ctx.Array(key);
  if (pairs.empty()) Refuse("Select the materials first.");
  std::set<int> seen;
  std::vector<Pick> picks;
  for (const auto& pair : pairs) {
    if (!pair.isArray() || pair.size() != 2 || !pair[0].isInt()) Refuse("Malformed material list.");
    const int material = pair[0].asInt();
    const int count = ctx.Count(pair[1]);
    const int row = game::FindMaterialRow(material);
    if (row < 0) Refuse("Unknown material.");
    // A count of 0 and a material listed twice are both refused, so each material is changed once
    // at most in a request.
    if (count == 0 || !seen.insert(material).second) Refuse("Malformed material list.");
    const auto* rarity = game::FindMaterialRarity(game::g_material_data[row].rarity);
    if (rarity == nullptr) Refuse("That material has no price.");
    picks.push_back({material, count, rarity});
  }
  return picks;
}

// Extraction yields the rarity's amount once for each chosen material, as the confirmation shows it.
void DecomposeMaterials(Context& ctx) {
  std::int64_t powder = 0;
  // The whole list is checked before the loop starts, so a malformed pair later in it cannot leave
  // earlier materials already taken.
  for (const Pick& pick : ChosenMaterials(ctx, "decompose-artifact-materials")) {
    MaterialRow(ctx, "updated-artifact-materials", pick.material, ChangeMaterial(ctx, pick.material, -pick.count));
    // Choosing 5 of a material that yields 10 and 2 of one that yields 30 gives 10 + 30 = 40
    // powder.
    powder += pick.rarity->decompose_yield;
  }
  ctx.P().AddGoods(kMagicPowder, powder);
}

void SellMaterials(Context& ctx) {
  std::int64_t coins = 0;
  for (const Pick& pick : ChosenMaterials(ctx, "ids")) {
    ChangeMaterial(ctx, pick.material, -pick.count);
    // Holds the number sold, so the result of ChangeMaterial is not used here, unlike in
    // extraction.
    MaterialRow(ctx, "sold-ids", pick.material, pick.count);
    coins += pick.rarity->sell_price;
  }
  ctx.P().AddGoods(kGold, coins);
}

// Crafts one piece of the requested material. Its rarity sets the powder cost, which is spent
// before the material is added.
void CreateMaterial(Context& ctx) {
  Player& p = ctx.P();
  const int material = ctx.Int("compose-material");
  const int row = game::FindMaterialRow(material);
  if (row < 0) Refuse("Unknown material.");
  const auto* rarity = game::FindMaterialRarity(game::g_material_data[row].rarity);
  if (rarity == nullptr) Refuse("That material cannot be crafted.");
  p.Spend(kMagicPowder, rarity->craft_cost, "You don't have enough Magic Powder.");
  Json::Value made(Json::arrayValue);
  made.append(material);
  // The answered count is what ChangeMaterial returns, not the single piece made.
  made.append(Json::Int64(ChangeMaterial(ctx, material, 1)));
  ctx.answer["artifact-material"] = made;
  // Passes the stored progress plus one, while extraction and evolution pass just the amount of
  // the current request.
  Advance(p, kCraftAchievement, AchievementProgress(p, kCraftAchievement) + 1);
}

}  // namespace

void AddArtifactCommands(CommandTable& table) {
  table["decompose-artifact"] = {DecomposeArtifacts};
  table["sell-artifacts"] = {SellArtifacts};
  table["artifact-evolution"] = {Evolve};
  table["extend-artifact-inven"] = {ExtendInventory};
  table["open-equipment-slot"] = {OpenSlot};
  table["show-artifact"] = {ShowArtifact};
  table["decompose-material"] = {DecomposeMaterials};
  table["sell-materials"] = {SellMaterials};
  table["create-material"] = {CreateMaterial};
}

}  // namespace server
