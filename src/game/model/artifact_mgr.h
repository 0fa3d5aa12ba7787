// The artifacts (treasures) and materials that the player owns, the three artifact equip slots, the selections of
// the artifact and material screens with their decompose and sell totals, the evolution target, magic powder, the
// inventory capacity, and weak handles on the artifact screens that are open, through which answers reach them.
#pragma once

#include <map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"
#include "game/model/singleton.h"
#include "game/model/tables/equipment.h"

namespace game {

// One owned artifact.
struct Artifacts {
  int sid = 0;     // the server's id
  int id = 0;      // artifact id
  int row = 0;     // table row
  int level = 0;   // 0..9
  int rarity = 0;  // 0..3
  int evolution_cnt = 0;
  int success_cnt = 0;
  int count = 0;
  bool holding_effect = false;
  bool equipped = false;
  bool locked = false;
  bool evolvable = false;
};

// One owned material.
struct ArtifactMaterial {
  int id = 0;
  int count = 0;
  int row = 0;
  int rarity = 0;
};

struct FailGift {
  int id = 0;
  int count = 0;
};

inline constexpr int kArtifactSlots = 3;
// Artifact ids from this one up are the great-success forms.
inline constexpr int kGreatArtifactFirstId = 40000;
// Artifact ids below this one can still evolve.
inline constexpr int kEvolvedArtifactFirstId = 30000;
inline constexpr int kSlotEmpty = 0;
inline constexpr int kSlotLocked = -1;

class ArtifactMgr final : public ISingleton<ArtifactMgr> {
 public:
  // The artifact slot screen (a popup layer of the UI kit; callers cast it back).
  void setArtifactSlot(engine::Node* screen) { artifact_slot.reset(screen); }
  engine::Node* getArtifactSlot() const { return artifact_slot.get(); }

  // A copy of a table row; a zeroed record (logged) outside the table.
  _stArtifactData getArtifactGameData(int row) const;
  _stMaterialData getMaterialGameData(int row) const;
  // The table row or rarity of an id; 0 (logged) for an unknown id.
  int FindArtifactIndex(int id) const;
  int FindArtifactRarity(int id) const;
  int FindMaterialIndex(int id) const;
  int FindMaterialRarity(int id) const;
  // A sprite of the row's icon; null for a row outside the table.
  engine::Sprite* getArtifactIcon(int row);
  engine::Sprite* getMaterialIcon(int row);
  // Loads the icon sheets (artifacts and materials) on first use, so that the holdings work without the package.
  void LoadIconSheets();

  // The owned artifact with that server id, or null (logged).
  Artifacts* getArtifactInfo(int sid);
  const Artifacts* getArtifactInfo(int sid) const;
  int GetArtifactId(int sid) const;     // -1 when not owned
  int GetArtifactIndex(int sid) const;  // 0 when not owned
  int GetArtifactLevel(int sid) const;  // 0 when not owned
  int GetMaterialIndex(int id) const;   // 0 when not owned
  // Adds an owned artifact of table id `id`, or replaces the record with its server id.
  void PutArtifact(int sid, int id, int level, int evolution_cnt, int success_cnt);
  // Adds an owned material, or overwrites its count.
  void PutMaterial(int id, int count);

  int GetArtifactLevelUpPriceGold(int sid) const;
  int GetArtifactLevelUpPriceDia(int sid) const;

  static bool CheckEvolutionAbleArtifact(int id) { return id < kEvolvedArtifactFirstId; }
  bool CheckEquipedArtifact(int sid) const;
  bool HaveEquipedArtifactBySelecter() const;

  void UpdateDecomposePrice();
  void UpdateMaterialDecomposePrice();
  int GetDecomposeCnt() const { return decompose_cnt_; }
  int GetSellPrice() const { return sell_price_; }

  void ResetEvolTargetIds();
  void ResetEvolMaterialCnt();
  void UpdateEvolMaterialCnt();

  // Screens hold these as weak handles: a screen that closes drops out by itself.
  engine::Weak<engine::Node> evolution_select_popup_;
  int decompose_cnt_ = 0;
  int sell_price_ = 0;
  int evol_target_id_ = 0;  // server id of the artifact being evolved
  int evol_result_id_ = 0;  // what it turns into
  int evol_material_ids_[3] = {};
  int evol_material_cnt_[3] = {};
  int evolved_id_ = 0;  // the artifact id that the last evolution answer reported
  std::map<int, FailGift> fail_gifts_;
  std::map<int, Artifacts> owned_artifacts_;                         // by server id
  std::map<int, ArtifactMaterial> owned_materials_;                  // by material id
  std::map<int, int> slot_pick_;                                     // slot -> server id: the equip chooser's choice
  std::map<int, int> m_pSelectArttifactSlotId;                       // slot 0..2 -> server id, 0 empty, -1 locked
  std::map<int, engine::Weak<engine::Node>> picked_cells_;           // by server id
  std::map<int, bool> artifact_pick_flags_;                          // by server id
  std::map<int, engine::Weak<engine::Node>> picked_material_cells_;  // by material id
  std::map<int, bool> material_pick_flags_;
  std::map<int, ArtifactMaterial> picked_materials_;
  bool slot_refresh_pending_ = false;
  bool equip_mode_ = false;  // the chooser was opened from an equip slot
  bool box_select_open_ = false;
  bool multi_select_ = false;
  bool is_prime_ = false;  // pay with diamonds
  engine::Weak<engine::Node> enforce_popup_;
  int slot_target_ = -1;  // equip slot of the pending equip or removal
  int success_ = 0;       // 1: the last level-up or evolution succeeded
  int magic_powder_ = 0;  // goods 3
  int inventory_size_ = 0;
  bool popup_guard_ = false;
  engine::Weak<engine::Node> artifact_slot;
  engine::Weak<engine::Node> current_popup_;
  engine::Weak<engine::Node> gacha_popup_;

 private:
  friend class ISingleton<ArtifactMgr>;
  ArtifactMgr();

  std::map<int, int> artifact_rows_;  // artifact id -> table row
  std::map<int, int> material_rows_;  // material id -> table row
  bool icon_sheets_loaded_ = false;
};

}  // namespace game
