// Resets for development builds; no screen of the game offers them.
#include <fmt/format.h>

#include "game/model/game_manager.h"
#include "game/model/user_manager.h"
#include "game/model/user_manager_store.h"

namespace game {
namespace {

// Stores every slot of one kind as owned when it is slot 0, else locked, at level 1.
template <size_t N>
void ResetSlots(EquipSlot (&slots)[N], const char* name) {
  // N comes from the array itself, so the loop covers the whole array without a separate count.
  for (size_t index = 0; index < N; ++index) {
    slots[index] = EquipSlot{index == 0 ? EQUIP_STATE_OWNED : EQUIP_STATE_LOCKED, 1, 0};
    // For "pet" and index 0 the keys are "unlock_pet_0" and "pet_level_0".
    Store().setIntegerForKey(fmt::format("unlock_{}_{}", name, index), slots[index].state);
    Store().setIntegerForKey(fmt::format("{}_level_{}", name, index), 1);
  }
}

}  // namespace

// Both options are stored as off, not removed from the store.
void UserManager::ResetUserDefault() {
  Store().setBoolForKey("option_music", false);
  Store().setBoolForKey("option_sound", false);
}

void UserManager::ResetGameData() {
  // Members and stored values are reset together; otherwise the running game and the next load
  // would disagree.
  diamond_ = 0;
  star_ = 0;
  gold_ = 0;
  Store().setIntegerForKey("user_diamond", 0);
  Store().setIntegerForKey("user_star", 0);
  Store().setIntegerForKey("user_gold", 0);
  // Slot 0 is equipped for each kind because ResetSlots leaves that slot owned and locks the rest.
  equip_hespin_ = equip_pet_ = equip_weapon_ = 0;
  Store().setIntegerForKey("equip_hespin", 0);
  Store().setIntegerForKey("equip_pet", 0);
  Store().setIntegerForKey("equip_weapon", 0);
  ResetSlots(hespin_slots_, "hespin");
  ResetSlots(pet_slots_, "pet");
  ResetSlots(weapon_slots_, "weapon");
  SetTutoPlayState(0);
}

void UserManager::ResetStageStates() {
  for (int chapter = 0; chapter < kChapterSlots; ++chapter) {
    // The comparison becomes 1 for the first stage of the first chapter and 0 for the others.
    for (int stage = 0; stage < kStageSlots; ++stage) SetStageState(chapter, stage, chapter == 0 && stage == 0, 0);
  }
}

void UserManager::AllStageOpen() {
  // Opens the first two chapters; later ones keep their state.
  for (int chapter = 0; chapter < 2; ++chapter) {
    for (int stage = 0; stage < kStageSlots; ++stage) SetStageState(chapter, stage, 1, 0);
  }
}

void UserManager::ResetStageMissionCleared() {
  // SetStageMissionCleared runs with master mode off for the whole loop, and the player's mode
  // comes back at the end. An early return between the two would leave the mode switched off.
  const bool master = master_mode_;
  master_mode_ = false;
  for (int chapter = 0; chapter < kChapterSlots; ++chapter) {
    for (int stage = 0; stage < kStageSlots; ++stage) {
      for (int k = 0; k < kMissionsPerStage; ++k) SetStageMissionCleared(chapter, stage, k, false);
    }
  }
  master_mode_ = master;
}

void UserManager::ResetStageMissionCleared2() {
  const bool master = master_mode_;
  master_mode_ = false;
  for (int chapter = 0; chapter < kChapterSlots; ++chapter) {
    for (int stage = 0; stage < kStageSlots; ++stage) {
      // Marks the first mission of a stage as cleared and the others as not, where
      // ResetStageMissionCleared clears none.
      for (int k = 0; k < kMissionsPerStage; ++k) SetStageMissionCleared(chapter, stage, k, k == 0);
    }
  }
  master_mode_ = master;
}

}  // namespace game
