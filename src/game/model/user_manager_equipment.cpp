// The player's hespins, pets and weapons: slot states and levels, unlock conditions, level-up prices and the combat
// values derived from levels. The server sets states and levels; the unlock check only promotes locked slots.
#include <algorithm>
#include <iterator>

#include "engine/base/log.h"
#include "game/model/artifact_mgr.h"
#include "game/model/game_manager.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"

namespace game {
namespace {

// First unlock conditions of a hespin record.
enum UnlockCondition {
  // The numbers are those in condition_type and condition2_type of the hespin table, and 0 to 14
  // also index kConditionTexts, so they can't be reordered. As condition2_type, 0 means that there
  // is no second condition.
  kUnlockBasic = 0,
  kUnlockStars = 1,
  kUnlockArtifacts = 2,
  kUnlockTopArtifacts = 3,
  kUnlockMaxArtifacts = 4,
  kUnlockMaxPets = 5,
  kUnlockMaxHespins = 6,
  kUnlockChapter = 7,
  // Tested as a second condition, in CheckBuyAbleHespins; as a first condition it is never met by
  // IsBuyAbleHespin.
  kUnlockHiddenStages = 8,
  kUnlockFriends = 9,
  kUnlockEndlessMeter = 10,
  kUnlockLevel = 11,
  kUnlockStage11 = 12,
  kUnlockMaxWeapons = 13,
  kUnlockPromotion = 14,
  kUnlockUnknown = 15,
  kUnlockStage = 16,
  kUnlockAchievement = 17,
};

// Text ids of the conditions 0..14, by condition.
constexpr int kConditionTexts[] = {244, 245, 246, 247, 248, 249, 250, 252, 253, 254, 255, 256, 257, 251, 258};
constexpr int kAchievementText = 60;

// The stages that condition 16 names by its value: {value, chapter, stage}.
struct StageCondition {
  // Chapter and stage count from 1, as the player reads them; the check subtracts 1 from both for
  // the array.
  int value;
  int chapter;
  int stage;
};
// Serves both the check and the card's text, so an entry added here reaches both. Value 7 stands
// for chapter 4, stage 5.
constexpr StageCondition kStageConditions[] = {{3, 2, 4}, {5, 3, 7}, {7, 4, 5}, {12, 5, 11}};

// The three hespins whose endless condition reads the server's endless distance, with the metres that unlock them;
// the others read the progress of the endless-distance achievement.
struct MeterCondition {
  int hespin;
  int metres;
};
// Keyed by hespin index. Hespin 13 needs 3500 metres here, whatever condition value its record
// holds.
constexpr MeterCondition kMeterConditions[] = {{5, 1300}, {13, 3500}, {15, 4500}};
constexpr int kEndlessDistanceAchievement = 14;

constexpr int kTopArtifactRarity = 3;
constexpr int kTopHespinRarity = 4;
constexpr int kTutoStepOfGift = 3;

// Level-up price of a hespin by rarity: (level - 1) x step + base.
struct HespinPrice {
  // Rarity 2 at level 2 costs 1 x 18000 + 12000 = 30000.
  int step;
  int base;
};
// Indexed by rarity, 0 to 5; a rarity past the end makes the price lookup report a fault.
constexpr HespinPrice kHespinPrices[] = {{12000, 8000},  {15000, 10000}, {18000, 12000},
                                         {21000, 14000}, {24000, 16000}, {15000, 10000}};
// Pets: 150 x level + offset (rarity 3: 200 x level + 1000). Weapons: 100 x level + offset.
constexpr int kPetPriceOffsets[] = {-50, 250, 650};
// Rarity 3 at level 5 costs 100 x 5 + 900 = 1400.
constexpr int kWeaponPriceOffsets[] = {0, 200, 600, 900};
// The part of a weapon's bonus that remains when its group is not among the hespin's groups.
constexpr float kOtherGroupShare = 0.3f;
constexpr int kStartItemPercent = 10;

// Looks at the level alone, so a slot counts whether it is owned or not.
template <class Slots>
int CountAtLeastLevel(const Slots& slots, int level) {
  return static_cast<int>(std::count_if(std::begin(slots), std::end(slots),
                                        [level](const EquipSlot& slot) { return slot.level >= level; }));
}

// Reads the tables without a range check; call it after Slot has accepted the index.
int Rarity(int type, int index) {
  switch (type) {
    case EQUIP_HESPIN: return g_hespin_data[index].rarity;
    case EQUIP_PET: return g_pet_data[index].rarity;
    case EQUIP_WEAPON: return g_weapon_data[index].rarity;
    default: return -1;
  }
}

// A hespin's HP or attack: base, base + 4 x growth, base + 9 x growth at levels 1, 2, 3; 0 at other levels.
int LevelValue(int base, int growth, int level) {
  // With base 100 and growth 10 the values are 100, 140 and 190. Level 0, which GetEquipmentLevel
  // gives for an index outside the table, yields 0.
  switch (level) {
    case 1: return base;
    case 2: return base + 4 * growth;
    case 3: return base + 9 * growth;
    default: return 0;
  }
}

}  // namespace

// The single range check for slots: an index outside its table is logged and gives null, an
// unknown type gives null without a log. Callers must test the result.
const EquipSlot* UserManager::Slot(int type, int index) const {
  switch (type) {
    case EQUIP_HESPIN:
      if (index >= 0 && index < kHespinCount) return &hespin_slots_[index];
      break;
    case EQUIP_PET:
      if (index >= 0 && index < kPetCount) return &pet_slots_[index];
      break;
    case EQUIP_WEAPON:
      if (index >= 0 && index < kWeaponCount) return &weapon_slots_[index];
      break;
    default: return nullptr;
  }
  engine::Log("equipment error : type={} index={} is outside the table", type, index);
  return nullptr;
}

EquipSlot* UserManager::Slot(int type, int index) {
  // Casting const away is allowed because this overload runs on a non-const object. It spares a
  // second copy of the range checks.
  return const_cast<EquipSlot*>(static_cast<const UserManager*>(this)->Slot(type, index));
}

// Leaves the level alone, as SetEquipmentLevel leaves the state, so the server's two messages may
// come in either order. An index outside the table changes nothing.
void UserManager::SetEquipmentState(int type, int index, int sid, int state) {
  if (EquipSlot* slot = Slot(type, index)) {
    slot->state = state;
    slot->sid = sid;
  }
}

void UserManager::SetEquipmentLevel(int type, int index, int sid, int level) {
  if (EquipSlot* slot = Slot(type, index)) {
    slot->level = level;
    slot->sid = sid;
  }
}

int UserManager::GetEquipmentState(int type, int index) const {
  const EquipSlot* slot = Slot(type, index);
  return slot ? slot->state : 0;
}

int UserManager::GetEquipmentLevel(int type, int index) const {
  const EquipSlot* slot = Slot(type, index);
  return slot ? slot->level : 0;
}

int UserManager::GetEquipmentSid(int goodsType, int index) const {
  // Turns a goods type into an equipment type by subtraction, which needs both sets of constants
  // to run in the same order without gaps, with the hespin type at 0.
  const EquipSlot* slot = Slot(goodsType - GOODS_HESPIN, index);
  return slot ? slot->sid : -1;
}

// The reverse of GetEquipmentSid. If several slots hold the same sid, the lowest index wins; -1
// means that none does.
int UserManager::GetEquipmentId(int goodsType, int sid) const {
  const auto first = [sid](const auto& slots) {
    const auto* found =
        std::find_if(std::begin(slots), std::end(slots), [sid](const EquipSlot& slot) { return slot.sid == sid; });
    return found == std::end(slots) ? -1 : static_cast<int>(found - std::begin(slots));
  };
  switch (goodsType) {
    case GOODS_HESPIN: return first(hespin_slots_);
    case GOODS_PET: return first(pet_slots_);
    case GOODS_WEAPON: return first(weapon_slots_);
    default: return -1;
  }
}

int UserManager::GetEquipmentLevelUpPrice(int kind, int index, int level) const {
  // A slot that doesn't exist costs 0, while a rarity without a price gives -1. A caller must tell
  // both from a real price.
  if (!Slot(kind, index)) return 0;
  const int rarity = Rarity(kind, index);
  const auto fault = [] {
    engine::Log("GetDragonLevelUpProce error");
    return -1;
  };
  switch (kind) {
    case EQUIP_HESPIN:
      if (rarity < 0 || rarity >= static_cast<int>(std::size(kHespinPrices))) return fault();
      return (level - 1) * kHespinPrices[rarity].step + kHespinPrices[rarity].base;
    case EQUIP_PET:
      // Comes before the range check because the offset table ends at rarity 2. Level 2 costs 200
      // x 2 + 1000 = 1400.
      if (rarity == 3) return 200 * level + 1000;
      if (rarity < 0 || rarity >= static_cast<int>(std::size(kPetPriceOffsets))) return fault();
      // Rarity 0 at level 1 costs 150 - 50 = 100; rarity 1 at level 4 costs 600 + 250 = 850.
      return 150 * level + kPetPriceOffsets[rarity];
    case EQUIP_WEAPON:
      if (rarity < 0 || rarity >= static_cast<int>(std::size(kWeaponPriceOffsets))) return fault();
      return 100 * level + kWeaponPriceOffsets[rarity];
    default: return 0;
  }
}

bool UserManager::IsEndlessMeterReached(int index, int value) const {
  for (const auto& condition : kMeterConditions) {
    // For the three listed hespins the table's metres decide and `value` is ignored.
    if (condition.hespin == index) return endless_snapshot_meter_ >= condition.metres;
  }
  return GetAchievementData(kEndlessDistanceAchievement) >= value;
}

// Tests the first condition, plus hidden stages for top-rarity hespins under the artifact
// condition. It reads state and changes none, so it can be asked at any time.
bool UserManager::IsBuyAbleHespin(int index) const {
  if (index < 0 || index >= kHespinCount) {
    engine::Log("IsBuyAbleHespin error index={}", index);
    return false;
  }
  const auto& hespin = g_hespin_data[index];
  const int value = hespin.condition_value;
  // A reference to the manager's own map, so the counts below reflect the artifacts held at this
  // moment.
  const auto& artifacts = ArtifactMgr::GetInstance()->owned_artifacts_;
  switch (hespin.condition_type) {
    case kUnlockStars: return star_ >= value;
    case kUnlockArtifacts: return static_cast<int>(artifacts.size()) >= value;
    case kUnlockTopArtifacts: {
      const auto top = std::count_if(artifacts.begin(), artifacts.end(),
                                     [](const auto& entry) { return entry.second.rarity == kTopArtifactRarity; });
      if (top < value) return false;
      // A hespin of rarity 4 also needs its count of cleared hidden stages; for other rarities the
      // artifacts are enough.
      return hespin.rarity != kTopHespinRarity || HiddenStageClearedCnt() >= hespin.condition2_value;
    }
    case kUnlockMaxPets: return CountAtLeastLevel(pet_slots_, kPetMaxLevel) >= value;
    case kUnlockMaxHespins: return CountAtLeastLevel(hespin_slots_, kHespinMaxLevel) >= value;
    // "Clear Chapter n" names the chapter from 1.
    case kUnlockChapter: return value >= 1 && IsMasterModeAble(value - 1);
    case kUnlockEndlessMeter: return IsEndlessMeterReached(index, value);
    case kUnlockLevel: return level_ >= value;
    case kUnlockStage11:
      // Either the first mission of chapter 1, stage 11 is cleared, or the gift tutorial has got
      // to step 3, which lets the tutorial hand over the hespin before that.
      return stage_mission_[0][10][0] || (tuto_state_ == TUTO_DRAGON_GIFT && tuto_step_ >= kTutoStepOfGift);
    // Weapons are measured against the pets' top level.
    case kUnlockMaxWeapons: return CountAtLeastLevel(weapon_slots_, kPetMaxLevel) >= value;
    case kUnlockStage:
      for (const auto& stage : kStageConditions) {
        // Value 12 means chapter 5, stage 11 and reads stage_mission_[4][10][0].
        if (stage.value == value) return stage_mission_[stage.chapter - 1][stage.stage - 1][0];
      }
      return false;
    // A completion counts in any state, whether or not its reward has been received.
    case kUnlockAchievement: return GetCompleteAchieveState(value) != -1;
    default: return false;  // granted, checked elsewhere, or never met here
  }
}

void UserManager::CheckBuyAbleHespins() {
  for (int index = 0; index < kHespinCount; ++index) {
    EquipSlot& slot = hespin_slots_[index];
    // Skipping other states keeps owned hespins from falling back to buyable.
    if (slot.state != EQUIP_STATE_LOCKED) continue;
    const auto& hespin = g_hespin_data[index];
    bool promote = false;
    // Without a second condition the first decides alone; with hidden stages both must hold. Any
    // other second condition leaves the slot locked, and its state then has to come from
    // elsewhere.
    if (hespin.condition2_type == 0) {
      promote = IsBuyAbleHespin(index);
    } else if (hespin.condition2_type == kUnlockHiddenStages) {
      promote = IsBuyAbleHespin(index) && HiddenStageClearedCnt() >= hespin.condition2_value;
    }
    if (promote) slot.state = EQUIP_STATE_BUYABLE;
  }
}

void UserManager::CheckBuyAblePetsAndWeapons() {
  const auto promote = [this](EquipSlot& slot, const auto& record) {
    // Stars, coins and diamonds must all suffice at the same moment. Nothing is spent here, and a
    // later drop in currency does not lock the slot again.
    if (slot.state == EQUIP_STATE_LOCKED && star_ >= record.need_stars && gold_ >= record.need_coins &&
        diamond_ >= record.need_diamonds) {
      slot.state = EQUIP_STATE_BUYABLE;
    }
  };
  for (int index = 0; index < kPetCount; ++index) promote(pet_slots_[index], g_pet_data[index]);
  for (int index = 0; index < kWeaponCount; ++index) promote(weapon_slots_[index], g_weapon_data[index]);
}

void UserManager::CheckBuyAbleEquipment() {
  CheckBuyAbleHespins();
  CheckBuyAblePetsAndWeapons();
}

// Finds the lowest locked hespin whose condition is now met, without changing its state. Ask
// before CheckBuyAbleEquipment, because a promoted slot is no longer locked and would not be
// reported.
int UserManager::CheckRelieveDragonLock() const {
  for (int index = 0; index < kHespinCount; ++index) {
    if (hespin_slots_[index].state == EQUIP_STATE_LOCKED && IsBuyAbleHespin(index)) return index;
  }
  return -1;
}

bool UserManager::CheckDragonBuyBeforeRarity(int index) const {
  if (index < 0 || index >= kHespinCount) return false;
  // Rarity 3 looks for an owned hespin of rarity 2. Rarity 0 has none below it and looks for its
  // own.
  const int wanted = std::max(g_hespin_data[index].rarity - 1, 0);
  for (int owned = 0; owned < kHespinCount; ++owned) {
    if (hespin_slots_[owned].state == EQUIP_STATE_OWNED && g_hespin_data[owned].rarity == wanted) return true;
  }
  return false;
}

// An unknown type, stage value or achievement id gives an empty text.
std::string UserManager::GetDragonBuyAbleDes1(int type, int value) const {
  if (type >= 0 && type < static_cast<int>(std::size(kConditionTexts))) {
    return FormatText(TextOf(kConditionTexts[type]), value);
  }
  switch (type) {
    case kUnlockUnknown: return "???";
    case kUnlockStage:
      for (const auto& stage : kStageConditions) {
        // Value 5 fills in chapter 3 and stage 7.
        if (stage.value == value) return FormatText(TextOf(260), stage.chapter, stage.stage);
      }
      return {};
    case kUnlockAchievement: {
      const auto* achievement = FindAchieve(value);
      if (!achievement) return {};
      // The closing quote stands apart from the name, as the card has always shown it.
      return fmt::format("{} '{} '", TextOf(kAchievementText), TextOf(achievement->name_text));
    }
    default: return {};
  }
}

std::string UserManager::GetDragonBuyAbleDesFull(int index) const {
  if (index < 0 || index >= kHespinCount) return {};
  const auto& hespin = g_hespin_data[index];
  std::string text = GetDragonBuyAbleDes1(hespin.condition_type, hespin.condition_value);
  if (hespin.condition2_type == 0) return text;
  // Both conditions go through the same text lookup and are joined by a plus sign.
  return fmt::format("{} + {}", text, GetDragonBuyAbleDes1(hespin.condition2_type, hespin.condition2_value));
}

int UserManager::GetHespinHp(int index, int level) const {
  if (index < 0 || index >= kHespinCount) return 0;
  return LevelValue(g_hespin_data[index].hp_base, g_hespin_data[index].hp_growth, level);
}

int UserManager::GetHespinAttack(int index, int level) const {
  if (index < 0 || index >= kHespinCount) return 0;
  return LevelValue(g_hespin_data[index].attack_base, g_hespin_data[index].attack_growth, level);
}

int UserManager::GetFocusHespinMaxHp(int index) const {
  int hp = GetHespinHp(index, GetEquipmentLevel(EQUIP_HESPIN, index));
  const float bonus = GameManager::GetInstance()->ability_cache_[kCacheHespinHp];
  // The bonus is a percentage: 200 HP with a bonus of 15 become 230. The cast drops any fraction.
  if (bonus > 0) hp = static_cast<int>(static_cast<float>(hp) + static_cast<float>(hp) * bonus / 100);
  // Taken from the HP already raised by the bonus: 230 gains 23 and ends at 253. The order of
  // these two steps therefore matters.
  if (start_item_sel_[START_ITEM_HEAL_POTION]) hp += hp * kStartItemPercent / 100;
  return hp;
}

// Unlike the HP, each bonus is worked out from the plain attack and then added. Attack 100 with a
// bonus of 20 gives 120; a weapon value of 15 from another group adds 15 x 0.3 = 4.5; the power
// scroll adds 10. The sum of 134.5 is cut to 134 at the end.
int UserManager::GetFocusHespinWeaponMaxPower(int hespin, int weapon) const {
  const int attack = GetHespinAttack(hespin, GetEquipmentLevel(EQUIP_HESPIN, hespin));
  const float bonus = GameManager::GetInstance()->ability_cache_[kCacheHespinAttack];
  float power = static_cast<float>(attack);
  if (bonus > 0) power += static_cast<float>(attack) * bonus / 100;
  // An index outside the weapon table adds no weapon share, and the other bonuses still apply.
  if (const EquipSlot* slot = Slot(EQUIP_WEAPON, weapon)) {
    const auto& record = g_weapon_data[weapon];
    // Kind 3 makes GetAbilityData run from the minimum at level 1 to the maximum at level 10.
    // Ability id 0 gives 0, so such a weapon adds nothing.
    const float share =
        GetAbilityData(record.ability_id, record.ability_min, record.ability_max, slot->level, 3) * attack / 100;
    if (share > 0) power += IsEquipedWPGroup(weapon, hespin) ? share : share * kOtherGroupShare;
  }
  // Integer division drops the fraction before the sum: attack 105 adds 10, not 10.5.
  if (start_item_sel_[START_ITEM_POWER_SCROLL]) power += static_cast<float>(attack * kStartItemPercent / 100);
  return static_cast<int>(power);
}

bool UserManager::IsEquipedWPGroup(int weapon, int hespin) const {
  // Both indices are checked before the tables are read; a bad one counts as no match.
  if (weapon < 0 || weapon >= kWeaponCount || hespin < 0 || hespin >= kHespinCount) return false;
  const int group = g_weapon_data[weapon].group;
  const auto& groups = g_hespin_data[hespin].weapon_groups;
  return std::find(std::begin(groups), std::end(groups), group) != std::end(groups);
}

}  // namespace game
