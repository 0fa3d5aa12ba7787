/*
 * Answers lookups in the artifact and material tables and in the player's holdings, and totals
 * what the selected items give when decomposed. The constructor indexes both tables by id; storing
 * a holding uses those indexes to keep its row and rarity in the record, so later queries by
 * server id need no table search. Artifact and material totals share the same two fields, so
 * whichever was computed last is what the getters return. Icons depend on sheets that are loaded
 * at the first valid icon request.
 */
#include "game/model/artifact_mgr.h"

#include "engine/base/log.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/sprite/texture_cache.h"

namespace game {
namespace {

constexpr const char* kIconSheets[] = {"artifact_icon_plist_01.plist", "artifact_icon_plist_02.plist",
                                       "artifact_icon_plist_03.plist"};
constexpr const char* kIconImages[] = {"artifact_icon_plist_01.png", "artifact_icon_plist_02.png",
                                       "artifact_icon_plist_03.png"};
// Rarities above this one have no price rows.
constexpr int kTopRarity = 6;

}  // namespace

ArtifactMgr::ArtifactMgr() {
  // emplace keeps the first row if an id occurs twice.
  for (int row = 0; row < kArtifactCount; ++row) artifact_rows_.emplace(g_artifact_data[row].id, row);
  for (int row = 0; row < kMaterialCount; ++row) material_rows_.emplace(g_material_data[row].id, row);
}

void ArtifactMgr::LoadIconSheets() {
  if (icon_sheets_loaded_) return;
  // Set before loading, so the sheets are requested once per manager, whatever the outcome of the
  // load.
  icon_sheets_loaded_ = true;
  for (const char* sheet : kIconSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  for (const char* image : kIconImages) engine::TextureCache::getInstance()->addImage(image);
}

_stArtifactData ArtifactMgr::getArtifactGameData(int row) const {
  if (row < 0 || row >= kArtifactCount) {
    engine::Log("index error 0 > index :{}", row);
    return {};
  }
  return g_artifact_data[row];
}

_stMaterialData ArtifactMgr::getMaterialGameData(int row) const {
  if (row < 0 || row >= kMaterialCount) {
    engine::Log("getMaterialGameData error index :{}", row);
    return {};
  }
  return g_material_data[row];
}

// Row 0 is also a real row, so the result alone does not tell an unknown id from the first entry.
int ArtifactMgr::FindArtifactIndex(int id) const {
  const auto found = artifact_rows_.find(id);
  if (found != artifact_rows_.end()) return found->second;
  engine::Log("FindArtifactIndex error id={}", id);
  return 0;
}

int ArtifactMgr::FindArtifactRarity(int id) const {
  const auto found = artifact_rows_.find(id);
  if (found != artifact_rows_.end()) return g_artifact_data[found->second].rarity;
  engine::Log("FindArtifactRarity error id={}", id);
  return 0;
}

int ArtifactMgr::FindMaterialIndex(int id) const {
  const auto found = material_rows_.find(id);
  if (found != material_rows_.end()) return found->second;
  engine::Log("FindMaterialIndex error id={}", id);
  return 0;
}

int ArtifactMgr::FindMaterialRarity(int id) const {
  const auto found = material_rows_.find(id);
  if (found != material_rows_.end()) return g_material_data[found->second].rarity;
  engine::Log("FindMaterialRarity error id={}", id);
  return 0;
}

engine::Sprite* ArtifactMgr::getArtifactIcon(int row) {
  // Checked before the sheets are loaded, so a bad row costs no loading and never indexes the
  // table.
  if (row < 0 || row >= kArtifactCount) return nullptr;
  // The sprite is created by frame name, so the sheets have to be in the frame cache first.
  LoadIconSheets();
  return engine::Sprite::createWithSpriteFrameName(g_artifact_data[row].icon);
}

engine::Sprite* ArtifactMgr::getMaterialIcon(int row) {
  if (row < 0 || row >= kMaterialCount) return nullptr;
  LoadIconSheets();
  return engine::Sprite::createWithSpriteFrameName(g_material_data[row].icon);
}

Artifacts* ArtifactMgr::getArtifactInfo(int sid) {
  // Reuses the const lookup; casting the const away is valid because this overload runs on a
  // non-const manager.
  return const_cast<Artifacts*>(static_cast<const ArtifactMgr*>(this)->getArtifactInfo(sid));
}

const Artifacts* ArtifactMgr::getArtifactInfo(int sid) const {
  const auto found = owned_artifacts_.find(sid);
  // The pointer leads into the map: it survives insertion of other artifacts, but not the erasure
  // of this one. Putting the same server id again changes the record behind it.
  if (found != owned_artifacts_.end()) return &found->second;
  engine::Log("getArtifactInfo error sid={}", sid);
  return nullptr;
}

int ArtifactMgr::GetArtifactId(int sid) const {
  const auto found = owned_artifacts_.find(sid);
  if (found != owned_artifacts_.end()) return found->second.id;
  engine::Log("it don't find _Sid");
  return -1;
}

int ArtifactMgr::GetArtifactIndex(int sid) const {
  const auto found = owned_artifacts_.find(sid);
  if (found != owned_artifacts_.end()) return found->second.row;
  engine::Log("GetArtifactIndex error _Sid={}", sid);
  return 0;
}

int ArtifactMgr::GetArtifactLevel(int sid) const {
  const auto found = owned_artifacts_.find(sid);
  // A missing artifact is not logged here, unlike in the neighbouring lookups.
  return found != owned_artifacts_.end() ? found->second.level : 0;
}

int ArtifactMgr::GetMaterialIndex(int id) const {
  const auto found = owned_materials_.find(id);
  if (found != owned_materials_.end()) return found->second.row;
  engine::Log("GetMaterialIndex error _Sid={}", id);
  return 0;
}

void ArtifactMgr::PutArtifact(int sid, int id, int level, int evolution_cnt, int success_cnt) {
  Artifacts artifact;
  artifact.sid = sid;
  artifact.id = id;
  // Row and rarity come from the table, not from the caller; an unknown id gets 0 for both.
  artifact.row = FindArtifactIndex(id);
  artifact.rarity = FindArtifactRarity(id);
  artifact.level = level;
  artifact.evolution_cnt = evolution_cnt;
  artifact.success_cnt = success_cnt;
  // The whole record is replaced, so fields not passed in, such as locked, equipped and evolvable,
  // return to their defaults.
  owned_artifacts_[sid] = artifact;
}

void ArtifactMgr::PutMaterial(int id, int count) {
  // The values follow the field order of ArtifactMaterial: id, count, row, rarity. Reordering that
  // struct would silently mix them up, as all four are ints.
  owned_materials_[id] = ArtifactMaterial{id, count, FindMaterialIndex(id), FindMaterialRarity(id)};
}

int ArtifactMgr::GetArtifactLevelUpPriceGold(int sid) const {
  const auto found = owned_artifacts_.find(sid);
  if (found == owned_artifacts_.end()) return 0;
  // Prices are looked up by rarity and current level. A result of 0 can mean that the artifact is
  // not owned or that no price row exists, not just a price of zero.
  const auto* prices = FindArtifactLevel(found->second.rarity, found->second.level);
  return prices ? prices->coin_price : 0;
}

int ArtifactMgr::GetArtifactLevelUpPriceDia(int sid) const {
  const auto found = owned_artifacts_.find(sid);
  if (found == owned_artifacts_.end()) return 0;
  const auto* prices = FindArtifactLevel(found->second.rarity, found->second.level);
  return prices ? prices->diamond_price : 0;
}

bool ArtifactMgr::CheckEquipedArtifact(int sid) const {
  // Slot values are compared as they stand, so pass a real server id: 0 would match an empty slot
  // and -1 a locked one.
  for (const auto& [slot, slot_sid] : m_pSelectArttifactSlotId) {
    if (slot_sid == sid) return true;
  }
  return false;
}

bool ArtifactMgr::HaveEquipedArtifactBySelecter() const {
  // Only the keys count; a picked artifact is tested even if its cell on the screen is already
  // gone.
  for (const auto& [sid, cell] : picked_cells_) {
    if (CheckEquipedArtifact(sid)) return true;
  }
  return false;
}

void ArtifactMgr::UpdateDecomposePrice() {
  // The totals are rebuilt from zero, so this has to run again after each change of the selection
  // before the getters are read.
  decompose_cnt_ = 0;
  sell_price_ = 0;
  for (const auto& [sid, cell] : picked_cells_) {
    if (sid == 0) continue;
    const auto owned = owned_artifacts_.find(sid);
    // A picked id that is no longer owned adds nothing.
    if (owned == owned_artifacts_.end()) continue;
    const Artifacts& artifact = owned->second;
    if (artifact.rarity > kTopRarity) {
      engine::Log("UpdateDecomposePrice error id:{} rarity:{}", artifact.id, artifact.rarity);
      continue;
    }
    // Rarity and level together choose the row, and the scan goes on after a match, so the table
    // needs one row per pair to count an artifact once.
    for (const auto& row : g_artifact_level_data) {
      if (row.rarity != artifact.rarity || row.level != artifact.level) continue;
      // Id 39999 takes the ordinary yield and id 40000 the great one; the sell price is the same
      // column for both.
      decompose_cnt_ += artifact.id >= kGreatArtifactFirstId ? row.great_decompose_yield : row.decompose_yield;
      sell_price_ += row.sell_price;
    }
  }
}

void ArtifactMgr::UpdateMaterialDecomposePrice() {
  decompose_cnt_ = 0;
  sell_price_ = 0;
  for (const auto& [id, cell] : picked_material_cells_) {
    // Rarity comes from the table, without checking ownership. An unknown id is logged and then
    // priced as rarity 0.
    const int rarity = FindMaterialRarity(id);
    if (rarity > kTopRarity) {
      engine::Log("UpdateMaterialDecomposePrice error id:{} rarity:{}", id, rarity);
      continue;
    }
    // Once for each selected material, whatever its count.
    for (const auto& row : g_material_rarity_data) {
      if (row.rarity != rarity) continue;
      decompose_cnt_ += row.decompose_yield;
      sell_price_ += row.sell_price;
    }
  }
}

// Clears the ids only; the counts stay until they are reset or updated separately.
void ArtifactMgr::ResetEvolTargetIds() {
  evol_result_id_ = 0;
  evol_target_id_ = 0;
  for (int& id : evol_material_ids_) id = 0;
}

void ArtifactMgr::ResetEvolMaterialCnt() {
  for (int& count : evol_material_cnt_) count = 0;
}

void ArtifactMgr::UpdateEvolMaterialCnt() {
  for (int k = 0; k < 3; ++k) {
    // Entry k of the counts belongs to entry k of the ids, so set the ids first and run this again
    // when they or the holdings change. A material that is not held counts 0.
    const auto owned = owned_materials_.find(evol_material_ids_[k]);
    evol_material_cnt_[k] = owned != owned_materials_.end() ? owned->second.count : 0;
  }
}

}  // namespace game
