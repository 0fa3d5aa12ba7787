// The in-memory model of the player: currencies and tickets, account and identity, the rewards of the last answer,
// equipment, stage progress, tutorial state and options, mail, friends, rankings, achievements, exploration and the
// hand-over flags between screens. The game server owns the progress: the answer parser writes what it receives
// here and every screen reads it. The state lies in small records, each reset by assigning a fresh one; the methods
// lie in one file for each concern (user_manager_*.cpp).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"
#include "game/model/goods.h"
#include "game/model/singleton.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "game/model/user_records.h"

namespace game {

enum TutoState {
  TUTO_STAGE_1 = 0,
  TUTO_STAGE_2 = 1,
  TUTO_STAGE_3 = 2,
  TUTO_STAGE_4 = 3,
  TUTO_STAGE_5 = 4,
  TUTO_SHOP_HELP = 5,
  TUTO_FAIRY_GIFT = 6,
  TUTO_ARMOR_GIFT = 7,
  TUTO_DRAGON_GIFT = 8,
  TUTO_DONE = 9,
  TUTO_ENDLESS_MODE = 10,
  TUTO_NIGHT_MODE = 11,
  TUTO_TREASURE = 13,
  TUTO_EXPLORE = 14,
};

// The lessons that lead the player through the game step by step: while one of them runs a step, the back key and
// the result's advertisements wait.
constexpr bool IsGuidedTutorial(int state) {
  switch (state) {
    case TUTO_STAGE_1:
    case TUTO_STAGE_2:
    case TUTO_STAGE_3:
    case TUTO_STAGE_4:
    case TUTO_STAGE_5:
    case TUTO_FAIRY_GIFT:
    case TUTO_ARMOR_GIFT:
    case TUTO_DRAGON_GIFT:
    case TUTO_ENDLESS_MODE:
    case TUTO_NIGHT_MODE:
    case TUTO_TREASURE: return true;
    default: return false;
  }
}

enum StartItemKind {
  START_ITEM_HEAL_POTION = 0,     // goods 302
  START_ITEM_POWER_SCROLL = 1,    // goods 300
  START_ITEM_PROTECT_SCROLL = 2,  // goods 301
  START_ITEM_HELP_GOGGLES = 3,    // goods 303
};
inline constexpr int kStartItemKinds = 4;

// Kind of a rewarded advertisement.
enum AdwatchType {
  kAdwatch_KeyStage = 0,
  kAdwatch_ShopGold = 1,
  kAdwatch_RandomBox = 2,
  kAdwatch_IngameRebirth = 3,
  kAdwatch_GameResultBonus = 4,
  kAdwatch_Interstitial = 5,
};

enum ShopBuyKind { BUY_KIND_DRAGON = 0, BUY_KIND_ITEM = 3 };

// The grids have room for 15 chapters of 23 stages.
inline constexpr int kChapterSlots = 15;
inline constexpr int kStageSlots = 23;
inline constexpr int kMissionsPerStage = 3;
inline constexpr int kEventTutoCount = 10;  // event tutorial types 10..19
inline constexpr int kFirstEventTuto = 10;
inline constexpr int kPopTutoTypes = 39;  // pop tutorial types 0..38
inline constexpr int kExploreTeams = 3;
inline constexpr int kExploreAreas = 5;
inline constexpr int kHespinMaxLevel = 3;
inline constexpr int kPetMaxLevel = 10;

// Currencies, tickets and counts.
struct UserWallet {
  int gold_ = 0;           // goods 2
  int diamond_ = 0;        // goods 1
  int endless_point_ = 0;  // goods 4
  int gem_ = 0;            // goods 5
  int star_ = 0;
  int endless_ticket_ = 0;                  // goods 101
  int ticket_sweep = 0;                     // goods 3004
  int ticket_artifact[kTicketGrades] = {};  // goods 400..403
  int ticket_pet[kTicketGrades] = {};       // goods 420..423
  int ticket_weapon[kTicketGrades] = {};    // goods 450..453
  int chaos_piece_ = 0;                     // goods 7
  int monthly_pass_ = 0;                    // the two values of goods 4001
  int monthly_pass_end_ = 0;                // epoch seconds
  int stage_max_up_buy_cnt[2] = {};         // large and small heart-cap expansions bought
  int attendance_day_ = 0;
};

// Who the player is, and the text fields of the profile and code-entry popups.
struct UserAccount {
  int level_ = 1;
  int level_before_ = 1;  // before the last run or sweep
  int exp_ = 0;           // cumulative
  int exp_before_ = 0;
  std::string device_id_ = "device_id : test";
  int user_id_ = -1;  // the game server's id; negative: no login
  std::string nickname_ = "testuser";
  std::string fb_name_ = "face:testuser";
  int profile_img_no_ = 0;
  bool profile_icon_dirty_ = false;  // the top bar redraws the profile picture and clears it
  std::string new_nickname_;
  std::string event_code_key_;
  std::string event_code_;
  std::string coupon_code_;
  std::string card_coupon_parts_[4];
  bool login_wait_ = false;
  bool logout_pending_ = false;
  int slot_check_pending_ = 1;  // non-zero: the next lobby refresh checks the artifact slots to open
  bool intro_playing_ = false;
};

struct UserExploration {
  int explore_level_ = 0;  // 1..9 once the server says
  int explore_skillful_[kExploreAreas] = {};
  int remain_chaos_shop_sec_ = 0;
  _stExploreTeamData explore_teams_[kExploreTeams];
  int explore_team_idx_ = -1;
  bool explore_is_prime_ = false;
  bool chaos_is_diamond_ = false;
};

struct UserRewards {
  std::vector<_stRewardData> reward_list_;             // rewards of the last answer
  std::vector<_stRewardData> attendance_reward_list_;  // rewards of source 4: the attendance calendar's
};

// The shops' and other screens' hand-over flags.
struct UserHandOver {
  std::map<int, engine::RefPtr<engine::Node>> menu_map_;   // MenuIndex -> prebuilt menu layer
  int menu_index_ = 4;                                     // the menu shown now
  std::map<int, engine::RefPtr<engine::Node>> popup_map_;  // cached popups; 10000 the achievement popup
  int shop_buy_id = -1;                                    // purchase in progress
  int shop_buy_kind_ = -1;                                 // ShopBuyKind, -1 idle
  bool shop_is_price_diamond_ = false;
  bool shop_is_sale_ = false;
  bool shop_reward_ready_ = false;
  bool shop_close_popups_ = false;
  float shop_touch_lock_ = 0;  // seconds during which shop menus ignore touches
  bool sale_shop_open_ = false;
  int sale_slot_count_ = 0;
  int hiddenshop_end_time_ = 0;        // epoch seconds
  bool gacha_result_pending_ = false;  // the next reward answer opens the treasure-gacha result
  int equip_levelup_state_ = 0;        // 2 answer arrived, 1 its effect runs, 0 idle
  bool equip_bought_ = false;
  int adwatch_type_ = kAdwatch_KeyStage;
  bool revive_ad_available_ = false;
  bool ad_revive_owed_ = false;
  bool reward_step_done_ = false;
  bool star_reward_pending_ = false;
  bool run_in_play_ = false;         // set by the play layer, cleared by the result
  bool achieve_new_flag_ = false;    // a completed achievement awaits its popup
  bool achieve_badge_flag_ = false;  // the lobby and stage map show a "new" mark
  bool artifact_extracted_ = false;
  bool artifact_sold_ = false;
};

struct UserEquipment {
  EquipSlot hespin_slots_[kHespinCount];
  EquipSlot pet_slots_[kPetCount];
  EquipSlot weapon_slots_[kWeaponCount];
  int equip_hespin_ = 0;  // table rows of the equipped items
  int equip_pet_ = 0;
  int equip_weapon_ = 0;
  int levelup_sid_ = 0;
  int evolution_sid_ = 0;
  int compose_material_id_ = 0;
  int equip_levelup_type_ = 0;  // 200 + EquipmentType, 203 an artifact
};

// Grids by (chapter - 1, stage - 1), once for day mode and once for night (master) mode.
struct StageProgress {
  int stage_open_[kChapterSlots][kStageSlots] = {};  // 0 locked, 1 open, 2 cleared
  int stage_open_master_[kChapterSlots][kStageSlots] = {};
  bool stage_mission_[kChapterSlots][kStageSlots][kMissionsPerStage] = {};
  bool stage_mission_master_[kChapterSlots][kStageSlots][kMissionsPerStage] = {};
  bool new_master_stage_[kChapterSlots][kStageSlots] = {};
  bool new_chapter_opened_[kChapterSlots] = {};
  bool chapter_open_pending_ = false;  // a chapter-open effect is due on the stage map
  bool chapter_all_cleared_[kChapterSlots] = {};
  bool master_mode_ = false;  // night mode chosen on the stage map
  int last_sel_chapter_ = 0;  // 0-based
  int last_sel_btn_ = 100;
  int last_scroll_x_ = 0;
  int my_stage_rank_ = -1;
  int start_item_cnt_[kStartItemKinds] = {};
  bool start_item_sel_[kStartItemKinds] = {};  // chosen for the next run
};

struct TutorialState {
  int tuto_state_ = TUTO_STAGE_1;
  int tuto_step_ = 0;
  bool tuto_step_done_ = false;
  bool tuto_pause_ = false;
  bool tuto_hold_ = false;
  bool tuto_early_release_ = false;
  int tuto_value_ = 0;
  bool tuto_retry_ = false;
  bool tuto_due_ = false;
  float tuto_step_delay_ = 0;  // seconds before a step accepts its touch
  float tuto_text_delay_ = 0;
  bool tuto_show_next_ = false;  // the guide says its next line again
  bool event_tuto_done_[kEventTutoCount] = {};
  int last_event_tuto_ = -1;
  bool pop_tuto_done_[kPopTutoTypes] = {};
  int last_pop_tuto_ = -1;
};

struct UserOptions {
  bool option_music_ = true;
  bool option_sound_ = true;
  bool option_push_ = true;
  bool first_start_ = true;
  bool jump_guide_ = true;
};

struct UserMail {
  std::map<int, _stMailData> mail_maps_[3];  // by tab; the key is the mail's position in the answer
  int mail_tab_ = 0;
  int m_iSelectIndex = -1;
  int open_mail_id_ = 0;
  int mail_count_ = 0;
  int mail_last_ctime_ = -1;
};

struct UserSocial {
  std::vector<_FriendData> friend_list_;
  std::vector<std::string> social_friend_ids_;  // up to 10 Facebook friends
  int friend_gift_cnt_ = 0;
  int friend_send_idx_ = 0;  // the friend whose gift is being sent
};

struct UserRankings {
  _stStageRank stage_ranks_[3];
  std::map<int, _EndlessRank> endless_ranks_;  // by rank
  _EndlessRank endless_best_;
  _EndlessRank endless_season_;
  int m_EndlessSeasonRecord = 0;
  int endless_end_time_ = 0;
  int endless_break_hours_ = 0;
  int endless_total_rankers_ = 0;
  int endless_snapshot_meter_ = 0;
  int endless_rank_user_ = 0;
  std::map<int, _stMailData> endless_reward_mails_;
  std::map<int, _stMailData> endless_group_reward_mails_;
};

struct UserAchievements {
  std::vector<_AchievementData> achieve_progress_list_;  // one per type: type and progress
  std::vector<_AchievementData> achieve_view_list_;      // one per type, as the popup shows it
  int achieve_view_cnt_ = 0;
  std::vector<_AchievementData> achieve_complete_list_;       // one per completed id
  std::vector<_AchievementData> achieve_view_complete_list_;  // completed and received
  int achieve_complete_cnt_last = -1;
  int achieve_reward_target_ = -1;
};

class UserManager final : public ISingleton<UserManager>,
                          public UserWallet,
                          public UserAccount,
                          public UserExploration,
                          public UserRewards,
                          public UserHandOver,
                          public UserEquipment,
                          public StageProgress,
                          public TutorialState,
                          public UserOptions,
                          public UserMail,
                          public UserSocial,
                          public UserRankings,
                          public UserAchievements {
 public:
  // --- core ---
  // The goods row of `type`, or -1 (logged).
  int getGoodsInfoId(int type) const;
  // A sprite of goods row `row`'s icon; null for row 0 or below, or a row outside the table.
  engine::Sprite* getGoodsIcon(int row) const;
  void PushRewardData(int type, int data, int id, int from);
  void ClearRewardData() { reward_list_.clear(); }
  std::optional<_stRewardData> GetRewardData(int from) const;
  void RemoveRewardData(int from);
  void AddGold(int n);
  void AddDiamond(int n);
  void AddStar(int n);
  void SetBeforeLevelExp();
  int GetUserLevelUpRewardCnt(int level, int goodsType) const;
  void SetVellixDeviceID(std::string_view id);
  const std::string& GetVellixDeviceID() const { return device_id_; }
  bool IsSocialConnected(int accountType) const;
  void PlayModeBgm() const;
  std::string GetExploreLevelDescription(int level) const;
  void ResetExploreTeamData();

  // --- equipment ---
  void SetEquipmentState(int type, int index, int sid, int state);
  void SetEquipmentLevel(int type, int index, int sid, int level);
  int GetEquipmentState(int type, int index) const;
  int GetEquipmentLevel(int type, int index) const;
  int GetEquipmentSid(int goodsType, int index) const;
  int GetEquipmentId(int goodsType, int sid) const;
  void SetEquipmentLevelUpType(int goodsType) { equip_levelup_type_ = goodsType; }
  int GetEquipmentLevelUpType() const { return equip_levelup_type_; }
  int GetEquipmentLevelUpPrice(int kind, int index, int level) const;
  bool IsBuyAbleHespin(int index) const;
  void CheckBuyAbleEquipment();
  int CheckRelieveDragonLock() const;
  bool CheckDragonBuyBeforeRarity(int index) const;
  std::string GetDragonBuyAbleDes1(int type, int value) const;
  std::string GetDragonBuyAbleDesFull(int index) const;
  int GetHespinHp(int index, int level) const;
  int GetHespinAttack(int index, int level) const;
  int GetFocusHespinMaxHp(int index) const;
  int GetEquipHespinMaxHp() const { return GetFocusHespinMaxHp(equip_hespin_); }
  int GetFocusHespinWeaponMaxPower(int hespin, int weapon) const;
  int GetEquipHespinPower() const { return GetFocusHespinWeaponMaxPower(equip_hespin_, equip_weapon_); }
  bool IsEquipedWPGroup(int weapon, int hespin) const;

  // --- shop records ---
  int GetDragonUnlockDiamond(int index) const;
  int GetDragonPriceGold(int index) const;
  _stShopData getShopData(int id) const;
  int GetShopItemFirstId(int tab) const;
  int GetShopItemFirstIndex(int tab) const;
  int GetShopItemShopTypeById(int shopType) const;
  int GetShopItemReward_typeById(int goodsType) const;

  // --- costumes (0..3) ---
  int GetHespinCostume(int index, bool view) const;
  void SetHespinCostume(int index, int costume, bool view);
  void InitHespinCostume();
  void EqualizeHespinCostume();
  std::string GetHespinCostumeFile(int index, int costume) const;
  std::string GetHespinAtlasFile(int index, int costume) const;
  std::string GetHespinCostumeFile(int index, bool view) const;
  std::string GetHespinAtlasFile(int index, bool view) const;
  std::string GetHespinHeadSkinFile(int index) const;

  // --- stage progress ---
  void SetStageStateId(int id, int state, int master);
  void SetStageState(int chapter0, int stage0, int state, int master);
  void SetStageMissionClearedId(int id, int k, bool cleared, int master);
  void SetStageMissionCleared(int chapter0, int stage0, int k, bool cleared);
  int GetStageMissionClearedStateId(int id, int master) const;
  void SetNewChapterOpened(int chapter0, bool opened);
  void ResetnewChapterOpened();
  void SyncNewChapterOpened();
  void SetChapterStageAllCleared(int chapter0, bool cleared);
  bool GetChapterStageAllCleared(int chapter0) const;
  void ResetChapterStageAllCleared();
  void SyncChapterAllCleared();
  bool IsMasterModeAble(int chapter0) const;
  bool IsChapterMissionAllCleared(int chapter0) const;
  int HiddenStageClearedCnt() const;
  bool IsHiddenEnterAble(int kind, int value) const;
  std::string GetHiddenCondition(int kind, int value) const;
  void LoadLastStage();
  void SaveLastStage() const;
  void InitLastStage();

  // --- start items ---
  void ResetStartItems();
  int GetStartItemPriceSum() const;
  std::string GetStartItemDescription(int kind) const;
  void SetStartItemsCnt(int kind, int count);
  void AddStartItemsCnt(int kind, int delta);
  void ReduceStartItemsCnt();
  void ResetStartItemsCnt();

  // --- tutorial and options ---
  int GetTutoState() const { return tuto_state_; }
  void SetTutoState(int state);
  void NextTutoState() { SetTutoState(tuto_state_ + 1); }
  // Runs after the common answer handling of the model's own requests.
  void HttpRequestCallback();
  void EventTutoDone(int type);
  void PopTutoDone(int type);
  bool GetEventTutoState(int type) const;
  void ResetEventTuto();
  void ResetPopTuto();
  int GetTutoPlayState() const;
  void SetTutoPlayState(int state);
  void LoadSoundOption();
  bool ToggleOptionMusic();
  bool ToggleOptionSound();
  bool ToggleOptionPush();
  bool GetOptionMusic() const { return option_music_; }
  bool GetOptionSound() const { return option_sound_; }
  bool GetOptionPush() const { return option_push_; }
  bool GetFirstStart();
  void SetFirstStart(bool first);
  void SetJumpGuide(bool on);
  void LoadUserDefault(int step);
  int GetFriendSendGiftTimeTerm() const;
  void SetFriendSendGiftTimeTerm(int seconds);

  // --- development resets (no screen offers them) ---
  void ResetUserDefault();
  void ResetGameData();
  void ResetStageStates();
  void AllStageOpen();
  void ResetStageMissionCleared();
  void ResetStageMissionCleared2();

  // --- mail, friends, rankings ---
  // The mail map of the current tab: tabs 2 and 3 the second and third, any other the first.
  std::map<int, _stMailData>& GetMailMap();
  static void InitMail(_stMailData* mail) { *mail = _stMailData{}; }
  void PushFriendData(_FriendData data);
  void UpdateFriendSendTime(std::string_view id, int time);
  std::string GetSendFriendFbId(int position) const;
  void MakeFriendDummyData();
  void InitFbSocialFriends();
  // The social ids that the login request sends as "fb-friends".
  const std::vector<std::string>& GetFbFriensIDs() const { return social_friend_ids_; }
  static void InitEndelssRankData(_EndlessRank* rank) { *rank = _EndlessRank{}; }

  // --- achievements ---
  // Progress and completions replace the record of their type and id, so a second login changes nothing.
  void PushAchievementData(int type, int count);
  int GetAchievementData(int type) const;
  void PushAchievementComplete(int id, int state);
  void RemoveCompleteAchievement(int id);
  int GetCompleteAchieveState(int id) const;
  void InitAchievementData();
  void UpdatAchievementViewLists();
  const _AchievementData* FindAchievementView(int type) const;

  // --- ability values and texts (kind 0 hespin, 1 artifact, 2 pet, 3 weapon) ---
  float GetAbilityData(int id, float min, float max, int level, int kind) const;
  std::string GetAbilityDescription(int id, float min, float max, int level, int kind) const;
  std::string GetAbilityDescriptionLine1(int id, float min, float max, int level, int kind) const;
  std::string GetAbilityDescriptionLine2(int id, float min, float max, int level, int kind) const;
  std::string GetAbilityDescriptionAddPer(int id, float min, float max, int level, int kind) const;

  // The slot of an equipment kind, or null (logged) for an unknown kind or an index outside the table.
  EquipSlot* Slot(int type, int index);
  const EquipSlot* Slot(int type, int index) const;

 private:
  friend class ISingleton<UserManager>;
  UserManager();

  void CheckBuyAbleHespins();
  void CheckBuyAblePetsAndWeapons();
  bool IsEndlessMeterReached(int index, int value) const;
};

}  // namespace game
