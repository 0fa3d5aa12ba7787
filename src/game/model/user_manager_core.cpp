// The player model's construction, goods, rewards, currencies, identity, level and exploration.
#include <fmt/format.h>

#include <algorithm>

#include "engine/base/log.h"
#include "game/model/game_manager.h"
#include "game/model/model_link.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/sounds.h"
#include "game/model/user_manager.h"
#include "game/model/user_manager_store.h"
#include "game/ui/sound_manager.h"

namespace game {
namespace {

// Carries the player's basic state: currencies are changed in memory and written to the key-value
// store in the same call, while rewards wait in memory until they are fetched and removed by their
// origin. Attendance rewards go to a list of their own, which GetRewardData and RemoveRewardData
// don't search. The constructor brings the achievement, costume, stage and exploration data to a
// starting state before other code can use the instance.
constexpr unsigned kMenuMusic = 1;
constexpr unsigned kMasterMenuMusic = 7;
// The exploration perks list at most this many levels.
constexpr int kExplorePerksShown = 4;

}  // namespace

// Must not reach UserManager::GetInstance(): the instance does not exist until this returns.
UserManager::UserManager() {
  ResetEventTuto();
  ResetPopTuto();
  InitAchievementData();
  // Reads and writes the key-value store, so the store must be usable before the first instance is
  // built.
  EqualizeHespinCostume();
  LoadLastStage();
  MakeFriendDummyData();
  ResetExploreTeamData();
}

// An unknown type gives a negative row, which getGoodsIcon turns into a null sprite.
int UserManager::getGoodsInfoId(int type) const {
  const int row = FindGoodsRow(type);
  if (row < 0) engine::Log("getGoodsInfoId error type={}", type);
  return row;
}

engine::Sprite* UserManager::getGoodsIcon(int row) const {
  // Row 0 counts as having no icon and is not logged, unlike a row past the end of the table.
  if (row <= 0) return nullptr;
  if (row >= kGoodsCount) {
    engine::Log("getGoodsIcon error row={}", row);
    return nullptr;
  }
  return engine::Sprite::createWithSpriteFrameName(g_goods_data[row].icon);
}

void UserManager::PushRewardData(int type, int data, int id, int from) {
  engine::Log("--PushRewardData type={} data={} id={} from={}", type, data, id, from);
  auto& list = from == kRewardFromAttendance ? attendance_reward_list_ : reward_list_;
  list.push_back({type, data, id, from});
}

// Returns a copy of the oldest reward of that origin, so it stays valid after RemoveRewardData.
// Empty when there is none.
std::optional<_stRewardData> UserManager::GetRewardData(int from) const {
  const auto found = std::find_if(reward_list_.begin(), reward_list_.end(),
                                  [from](const _stRewardData& reward) { return reward.from == from; });
  if (found == reward_list_.end()) return std::nullopt;
  return *found;
}

// Removes one entry, the same one GetRewardData returns, so alternating the two works through the
// rewards in order of arrival.
void UserManager::RemoveRewardData(int from) {
  const auto found = std::find_if(reward_list_.begin(), reward_list_.end(),
                                  [from](const _stRewardData& reward) { return reward.from == from; });
  if (found != reward_list_.end()) reward_list_.erase(found);
}

// A negative n lowers the balance. The new total is stored at once, not the difference.
void UserManager::AddGold(int n) {
  gold_ += n;
  Store().setIntegerForKey("user_gold", gold_);
}

void UserManager::AddDiamond(int n) {
  diamond_ += n;
  Store().setIntegerForKey("user_diamond", diamond_);
}

void UserManager::AddStar(int n) {
  star_ += n;
  Store().setIntegerForKey("user_star", star_);
}

// Call this before level_ and exp_ change, or the earlier values are lost.
void UserManager::SetBeforeLevelExp() {
  level_before_ = level_;
  exp_before_ = exp_;
}

// Several rows may give the same goods at one level: amounts of 100 and 50 add up to 150. No
// matching row gives 0.
int UserManager::GetUserLevelUpRewardCnt(int level, int goodsType) const {
  int sum = 0;
  for (const auto& row : g_level_reward_data) {
    if (row.level == level && row.goods_type == goodsType) sum += row.amount;
  }
  return sum;
}

void UserManager::SetVellixDeviceID(std::string_view id) { device_id_ = std::string(id.substr(0, 511)); }

bool UserManager::IsSocialConnected(int accountType) const { return GetModelLink().IsSocialConnected(accountType); }

void UserManager::PlayModeBgm() const {
  SoundManager::GetInstance()->PlayMusic(master_mode_ ? kMasterMenuMusic : kMenuMusic);
}

std::string UserManager::GetExploreLevelDescription(int level) const {
  // The level comes from the server: rows outside the table are left out.
  const int last = std::min(level, kExploreLevelCount);
  // Starts four rows before the end: level 10 gives rows 6 to 9 if the table reaches that far,
  // level 3 gives rows 0 to 2. A level of 0 or less gives an empty text.
  const int first = level <= kExplorePerksShown ? 0 : level - kExplorePerksShown;
  if (level > kExploreLevelCount) engine::Log("GetExploreLevelDescription error level={}", level);
  std::string text;
  for (int row = first; row < last; ++row) {
    if (!text.empty()) text += '\n';
    text += g_explore_level_data[row].perk;
  }
  return text;
}

void UserManager::ResetExploreTeamData() {
  for (auto& team : explore_teams_) team = _stExploreTeamData{};
}

}  // namespace game
