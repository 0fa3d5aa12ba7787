// The run's active abilities: merged by add type from the equipped hespin, pet, weapon and artifacts.
#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/base/log.h"
#include "game/model/artifact_mgr.h"
#include "game/model/game_manager.h"

namespace game {
namespace {

// The kind goes unchanged to UserManager::GetAbilityData, next to the level, when an ability's
// value is worked out.
enum EquipKind { kKindHespin = 0, kKindArtifact = 1, kKindPet = 2, kKindWeapon = 3 };

bool IsStageSkipArtifact(int id) {
  for (const auto& family : g_stage_skip_artifact_data) {
    if (std::find(std::begin(family), std::end(family), id) != std::end(family)) return true;
  }
  return false;
}

// A fresh entry for ability `id` with the category and add type of its row; null for an id outside the table.
std::optional<GameAbility> MakeAbility(int id, float value) {
  const auto* row = FindAbility(id);
  if (!row) {
    engine::Log("ability error : no ability {}", id);
    return std::nullopt;
  }
  return GameAbility{id, row->category, row->add_type, value, 0};
}

}  // namespace

// Append abilities get an entry of their own each time, so one id may occur several times. With
// the other add types, a value is merged into whatever entries already hold its id, and a new
// entry is made only when there is none.
void GameManager::pushAbility(GameAbility ability) {
  if (ability.addType == kAddType_None) {
    engine::Log("pushAbility error : kAddType_None");
    return;
  }
  if (ability.addType == kAddType_Append) {
    ability_list_.push_back(ability);
    return;
  }
  const auto* row = FindAbility(ability.id);
  // An id without a table row has no maximum, so the incoming value itself becomes the cap.
  const float maximum = row ? row->maximum : ability.value;
  bool matched = false;
  for (auto& entry : ability_list_) {
    if (entry.id != ability.id) continue;
    matched = true;
    // An add type other than these three leaves the entry's value as it was; only the cap below
    // still applies.
    switch (ability.addType) {
      case kAddType_Add: entry.value += ability.value; break;
      case kAddType_Max: entry.value = std::max(entry.value, ability.value); break;
      case kAddType_Min: entry.value = std::min(entry.value, ability.value); break;
      default: break;
    }
    // The cap is applied after each merge: with a maximum of 50, adding 30 to an entry of 30
    // stores 50, not 60.
    entry.value = std::min(entry.value, maximum);
  }
  if (!matched) ability_list_.push_back(ability);
}

// Returns the first match, so for appended abilities the one pushed earliest wins. A result of 0
// can mean either no entry or an entry worth 0.
float GameManager::getGameAbilityData(int id) const {
  for (const auto& entry : ability_list_) {
    if (entry.id == id) return entry.value;
  }
  return 0;
}

// The level decides where the value falls, through UserManager; an id outside the ability table is
// logged by MakeAbility and adds nothing.
void GameManager::PushEquipmentAbility(int id, float min, float max, int level, int kind) {
  const float value = UserManager::GetInstance()->GetAbilityData(id, min, max, level, kind);
  if (auto ability = MakeAbility(id, value)) pushAbility(*ability);
}

void GameManager::PushArtifactAbilities() {
  auto* artifacts = ArtifactMgr::GetInstance();
  for (const auto& [slot, sid] : artifacts->m_pSelectArttifactSlotId) {
    if (sid == kSlotEmpty || sid == kSlotLocked) continue;
    const Artifacts* owned = artifacts->getArtifactInfo(sid);
    if (!owned) continue;
    // In a stage run such an artifact gives neither of its two abilities; in the other modes it
    // counts like the rest.
    if (game_mode_ == GAME_MODE_STAGE && IsStageSkipArtifact(owned->id)) continue;
    const _stArtifactData row = artifacts->getArtifactGameData(owned->row);
    PushEquipmentAbility(row.ability1_id, row.ability1_min, row.ability1_max, owned->level, kKindArtifact);
    // FindAbility takes 0 as an ordinary row number, so without this test an artifact with no
    // second ability would push row 0.
    if (row.ability2_id != 0) {
      PushEquipmentAbility(row.ability2_id, row.ability2_min, row.ability2_max, owned->level, kKindArtifact);
    }
  }
}

// Rebuilds the list from nothing. Without the clear, each refresh would add the Add abilities on
// top of the last result. Call it again after equipment or levels change, since nothing here
// follows them.
void GameManager::refreshGameAbility() {
  const auto* user = UserManager::GetInstance();
  ability_list_.clear();

  // Equipment without a slot adds nothing, and its data row is read only once the slot is known to
  // exist.
  if (const EquipSlot* slot = user->Slot(EQUIP_HESPIN, user->equip_hespin_)) {
    const auto& hespin = g_hespin_data[user->equip_hespin_];
    PushEquipmentAbility(hespin.ability_id, hespin.ability_min, hespin.ability_max, slot->level, kKindHespin);
    // The top level adds the bonus ability at its fixed value.
    if (slot->level == kHespinMaxLevel) {
      if (auto bonus = MakeAbility(hespin.bonus_ability_id, hespin.bonus_value)) pushAbility(*bonus);
    }
  }
  if (const EquipSlot* slot = user->Slot(EQUIP_PET, user->equip_pet_)) {
    const auto& pet = g_pet_data[user->equip_pet_];
    PushEquipmentAbility(pet.ability_id, pet.ability_min, pet.ability_max, slot->level, kKindPet);
  }
  if (const EquipSlot* slot = user->Slot(EQUIP_WEAPON, user->equip_weapon_)) {
    const auto& weapon = g_weapon_data[user->equip_weapon_];
    PushEquipmentAbility(weapon.ability_id, weapon.ability_min, weapon.ability_max, slot->level, kKindWeapon);
  }
  PushArtifactAbilities();

  // This must stay last: the cache is a copy of the merged values, and a later pushAbility does
  // not reach it until the next refresh.
  for (int k = 0; k < 4; ++k) ability_cache_[k] = getGameAbilityData(kCachedAbilities[k]);
}

}  // namespace game
