/*
 * Resets the user manager part by part, assigning a default value to each of its base structs, and
 * then empties the treasure and heart managers. Members outside those structs keep their values.
 * Values that must survive inside a wiped struct are copied out first and put back, and the calls
 * that fill a part again run after its assignment.
 */
#include "game/lobby/account_reset.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "game/model/artifact_mgr.h"
#include "game/model/heart_manager.h"
#include "game/model/user_manager.h"

namespace game {

void ResetAccountData() {
  UserManager& user = *UserManager::GetInstance();
  const std::string device_id = user.device_id_;
  const bool login_wait = user.login_wait_;
  const bool intro_playing = user.intro_playing_;
  // The cast limits the assignment to the UserAccount part of the object; the three values saved
  // above would be lost here.
  static_cast<UserAccount&>(user) = UserAccount{};
  user.device_id_ = device_id;
  user.login_wait_ = login_wait;
  user.intro_playing_ = intro_playing;

  static_cast<UserWallet&>(user) = UserWallet{};
  static_cast<UserExploration&>(user) = UserExploration{};
  user.ResetExploreTeamData();
  static_cast<UserRewards&>(user) = UserRewards{};
  static_cast<UserEquipment&>(user) = UserEquipment{};
  static_cast<StageProgress&>(user) = StageProgress{};
  // Runs after the StageProgress reset so that the defaults do not overwrite what is loaded.
  user.LoadLastStage();
  // The tutorial's place comes with the login answer; the pop-up and event tutorials seen are the device's.
  TutorialState tutorial{};
  std::copy(std::begin(user.event_tuto_done_), std::end(user.event_tuto_done_), tutorial.event_tuto_done_);
  std::copy(std::begin(user.pop_tuto_done_), std::end(user.pop_tuto_done_), tutorial.pop_tuto_done_);
  static_cast<TutorialState&>(user) = tutorial;
  static_cast<UserMail&>(user) = UserMail{};
  static_cast<UserRankings&>(user) = UserRankings{};
  static_cast<UserAchievements&>(user) = UserAchievements{};
  user.InitAchievementData();

  ArtifactMgr& artifacts = *ArtifactMgr::GetInstance();
  artifacts.owned_artifacts_.clear();
  artifacts.owned_materials_.clear();
  artifacts.m_pSelectArttifactSlotId.clear();
  artifacts.slot_pick_.clear();
  artifacts.magic_powder_ = 0;
  artifacts.inventory_size_ = 0;

  HeartMananger& hearts = *HeartMananger::GetInstance();
  hearts.heart_cnt_ = 0;
  hearts.last_refill_time_ = 0;
  hearts.remain_sec_ = 0;
}

}  // namespace game
