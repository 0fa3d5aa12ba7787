/*
 * Turns the end of a run into earned stars, rewards and the result screen. Star3Check comes first:
 * it draws the stars held before, records the missions newly cleared and counts them.
 * OnEndAnswered follows with the answer to the run's end. It opens the reward popup, then either
 * restarts a failed run outside endless mode or calls SetResult and shows the layer. SetResult
 * depends on the counts left by Star3Check, decides on a tutorial and starts the 0.1 s tick.
 * GameManager holds the run's numbers and UserManager the saved progress, and both are changed
 * here.
 */
#include "game/play_ui/game_result_layer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget.h"
#include "game/model/artifact_mgr.h"
#include "game/model/game_manager.h"
#include "game/model/heart_manager.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/net/sdk_wrapper.h"
#include "game/play/game_layer.h"
#include "game/play_ui/game_hud.h"
#include "game/play_ui/reward_popups.h"
#include "game/play_ui/rewarded_ad.h"
#include "game/play_ui/run_screens.h"
#include "game/ui/get_string.h"
#include "game/ui/label_fillers.h"
#include "game/ui/mission_description.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr LabelEntry kResultLabels[] = {
    {"base_01/lb_01", text::kCurrentMatch},
    {"base_01/lb_02", text::kFairy},
    {"base_01/lb_03", text::kArmor},
    {"base_01/lb_04", text::kTreasure},
    {"base_02/lb_00", text::kRank},
    {"bt_01/lb", text::kReady334},
    {"bt_02/lb", text::kAgain},
    {"bt_03/lb", text::kOk},
    {"endless_result/lb_03", text::kYourRankHasMovedUp},
    {"endless_result/lb_10", text::kAcquiredPoints},
    {"bottom_bt_01/lb", text::kDragon},
    {"bottom_bt_02/lb", text::kFairy},
    {"bottom_bt_03/lb", text::kArmor},
    {"bottom_bt_04/lb", text::kTreasure},
    {"saleshop/lb_01", text::kDiscountShop},
    {"saleshop/lb_03", text::kPurchaseNow},
};
// Captions of the run's numbers; the crash count is the damage taken, not a landing grade.
constexpr LabelEntry kStatLabels[] = {
    {"base_02/lb_01", text::kScore},   {"base_02/lb_03", text::kDistance},     {"base_02/lb_05", text::kTime},
    {"base_02/lb_07", text::kCombo},   {"base_02/lb_09", text::kDamagedCount}, {"base_02/lb_11", text::kGotemAll},
    {"base_02/lb_13", text::kPerfect}, {"base_02/lb_15", text::kNice},         {"base_02/lb_17", text::kCoin646},
    {"base_02/lb_19", text::kGem},
};
// Indexed by the stage's type from 0. BuildTexts checks the bound, because there are more type
// pictures than captions.
constexpr int kStageTypeTexts[] = {text::kFullRace, text::kRun, text::kRemove625, text::kLimit};
constexpr int kStageTypePictures = 5;
constexpr const char* kTopSkeleton = "spine_effect/event_result_top.json";
constexpr const char* kTopAtlas = "spine_effect/effect_1.atlas";
constexpr const char* kTipSkeleton = "spine_effect/ingame_tutorial.json";
constexpr const char* kTipAtlas = "spine_effect/effect_1.atlas";
constexpr engine::Vec2 kCentre{640, 360};
constexpr engine::Vec2 kCardAt{40, 205};
constexpr float kStarNodeY = 15;
constexpr float kEquipIconScale = 0.4f;
// The treasures take the layout nodes 06, 07 and 08.
constexpr int kResultArtifactSlots = 3;
// Rarities 0 to 3 map to the badges icon_class_1 to icon_class_4.
constexpr int kArtifactGrades = 4;
// Puts the success and fail marks above the panel and the top animation, which are added at the
// default depth; the tips at 8 stand above the marks.
constexpr int kMarkZ = 1;
constexpr int kTipZ = 8;
constexpr int kBonusChance = 30000;  // of 100000: the bonus button after a clear
constexpr int kPassiveClearCoin = 19;
// Mission texts in English are set smaller and narrowed to 90 percent of their width so that they
// fit their rows.
constexpr int kEnglishMissionFontSize = 18;
// The platform's leaderboard that endless scores are submitted to.
constexpr const char* kEndlessLeaderboard = "endless_leaderboard";
constexpr float kEnglishMissionScaleX = 0.9f;

// Effects of the star check: a mission's check mark and its star, by mission or by star count.
constexpr int kEffectMissionCheckIdle = 204;
// The ids are consecutive from this base; Star3Check adds 0 to 2 to it.
constexpr int kEffectStarIdle = effect::kClearStar1;
constexpr engine::Vec2 kStarAt{640, 260};
// A check of a mission cleared before stands on its row: the rows and the check's picture are the same by day and by
// night, so both modes place it at one height (and the checks of missions cleared in this run, at 345, meet it).
constexpr float kCheckY = 347;

// Stages of chapter 1 whose first mission opens endless mode, night mode and treasures.
constexpr int kGateEndlessStage = 6;
// Each gate is also the upper bound of the one before it: DecideResultTutorial uses stage 7 to end
// the endless introduction and stage 8 to end the night one.
constexpr int kGateNightStage = 7;
constexpr int kGateTreasureStage = 8;
// Indices of the seen flags read through GetEventTutoState.
constexpr int kEventTutoEndless = 10;
constexpr int kEventTutoNight = 11;

GameManager& Run() { return *GameManager::GetInstance(); }
UserManager& User() { return *UserManager::GetInstance(); }

bool Night() { return User().master_mode_; }

// Takes a chapter and a stage counted from 0 and reads the table of the current mode. A place
// outside the table counts as not cleared. The mission index is not checked, so callers must pass
// 0 to 2.
bool MissionFlag(int chapter0, int stage0, int k) {
  if (chapter0 < 0 || chapter0 >= kChapterSlots || stage0 < 0 || stage0 >= kStageSlots) return false;
  return Night() ? User().stage_mission_master_[chapter0][stage0][k] : User().stage_mission_[chapter0][stage0][k];
}

// Takes a stage counted from 1 and looks at the daytime flags even in night mode: GateOpen(6)
// reads chapter 0, stage 5, mission 0. The argument must be a valid stage.
bool GateOpen(int stage) { return User().stage_mission_[0][stage - 1][0]; }

// Gives a reference into the run's current stage, so it must not be kept after that stage is
// replaced. The index has to be 0 to 2.
const _stMission& MissionOf(int i) {
  const _stStageData& stage = Run().cur_stage_;
  return Night() ? stage.master_missions[i] : stage.missions[i];
}

// Searches the table by chapter and stage, as its rows need not follow from the two numbers.
// Callers must handle -1.
int StageRowOf(int chapter, int stage) {
  for (int row = 0; row < kStageCount; ++row)
    if (g_stage_data[row].chapter == chapter && g_stage_data[row].stage == stage) return row;
  return -1;
}

// A path that the layout lacks is ignored, so optional pieces need no check at the call.
void SetShown(engine::Node* tree, const std::string& path, bool on) {
  if (auto* node = engine::LayoutChild(tree, path)) node->setVisible(on);
}

// Works in both directions: passing false gives back the bright face, the touch and the normal
// caption.
void Grey(engine::Node* tree, const char* path, bool grey) {
  auto* button = engine::LayoutChild<engine::Widget>(tree, path);
  if (!button) return;
  button->setBright(!grey);
  button->setTouchEnabled(!grey);
  // A button with a greyed caption of its own swaps to it; the others keep theirs, greyed with the face.
  auto* greyed = button->getChildByName("lb_02");
  if (!greyed) return;
  greyed->setVisible(grey);
  if (auto* lb = button->getChildByName("lb")) lb->setVisible(!grey);
}

// The percent of the level's way that `exp` (cumulative) has come.
int ExpPercent(int level, int exp) {
  // Example: if the level before ends at 100 in total and this level needs 50, an exp of 125 gives
  // (125 - 100) * 100 / 50 = 50. Level 1 has no row before it and starts from 0. Unknown levels
  // and rows with no exp to gain give 0, which also avoids dividing by zero.
  if (level < 1 || level > kUserLevelCount) return 0;
  const _stUserLevelData& row = g_user_level_data[level - 1];
  if (row.exp_next <= 0) return 0;
  const int before = level >= 2 ? g_user_level_data[level - 2].exp_total : 0;
  return std::clamp((exp - before) * 100 / row.exp_next, 0, 100);
}

}  // namespace

bool GameResultLayer::init() {
  if (!BasePopupLayer::init()) return false;
  result_root_ = engine::LayoutReader::load(kLayout);
  addChild(result_root_);
  FillLayoutLabels(result_root_, kResultLabels);
  FillLayoutLabels(result_root_, kStatLabels);
  SetShown(result_root_, "bt_add/en", true);
  SetShown(result_root_, "bt_add/ko", false);
  // Both builders look up children of result_root_, so the layout has to be loaded before them.
  BuildButtons();
  BuildTexts();

  // Each skeleton may fail to load; the pointer is then null, and the later uses check for that.
  top_spn_ = engine::SkeletonAnimation::create(kTopSkeleton, kTopAtlas, 1.0f);
  if (top_spn_) {
    top_spn_->setPosition(kCentre);
    addChild(top_spn_);
  }
  mark_root_ = engine::LayoutReader::load(kMarkLayout);
  addChild(mark_root_, kMarkZ);
  // Both marks start hidden because the outcome is not known yet; Star3Check shows one of them.
  clear_mark_ = AddTextStudio(mark_root_, "clear_lb", GetString(text::kSuccess605));
  fail_mark_ = AddTextStudio(mark_root_, "fail_lb", GetString(text::kFail606));
  if (clear_mark_) clear_mark_->setVisible(false);
  if (fail_mark_) fail_mark_->setVisible(false);
  // The hero's picture comes from a registered factory. Without it the screen works with that
  // place left empty.
  if (auto& card = GetRunScreens().hero_card) {
    if (engine::Node* hero = card(User().equip_hespin_)) {
      hero->setPosition(kCardAt);
      result_root_->addChild(hero);
    }
  }
  BuildEquipment();

  const UserManager& user = User();
  // Shows the level and exp held when the layer is created.
  SetExperience(user.level_, user.exp_);
  User().shop_touch_lock_ = 0;
  // -1 marks a free place; Star3Check fills the array from the front.
  new_missions_ = {-1, -1, -1};

  endless_panel_ = engine::LayoutChild(result_root_, "endless_result");
  // The timeline is attached to the root here so that SetEndlessInfo can later start ani_rankup on
  // it.
  rank_timeline_ = engine::LayoutReader::timeline(kLayout);
  result_root_->runAction(rank_timeline_);
  for (auto** tip : {&tip_spn_, &tip_spn_2_}) {
    *tip = engine::SkeletonAnimation::create(kTipSkeleton, kTipAtlas, 1.0f);
    if (!*tip) continue;
    (*tip)->setPosition(kCentre);
    (*tip)->setVisible(false);
    addChild(*tip, kTipZ);
  }
  // A holder of their own lets Star3Check drop all star effects at once without touching the rest
  // of the layer. It also lifts them: a star placed at y 260 stands at 275 in the layer.
  star_node_ = engine::Node::create();
  star_node_->setPositionY(kStarNodeY);
  addChild(star_node_);
  hidden_shop_notice_ = engine::LayoutChild(result_root_, "hidden_shop");
  if (hidden_shop_notice_) hidden_shop_notice_->setVisible(false);
  elapsed_running_ = false;

  // The progress state is raised before the request goes out. OnEndAnswered lowers it.
  InProgress(true);
  Network().SendRequest(REQ_SHOW_LOBBY, "", WhileAlive(this, &GameResultLayer::HttpRequest_SaleShopCheck_Callback));
  return true;
}

// The buttons share one handler and are told apart by tag, so a new button needs a row here and a
// tag of its own.
void GameResultLayer::BuildButtons() {
  const auto handler = [this](engine::Ref* s, engine::TouchEventType t) { ButtonTouch(s, t); };
  const struct {
    const char* name;
    int tag;
  } buttons[] = {{"bt_01", kReady},
                 {"bt_02", kAgain},
                 {"bt_03", kOk},
                 {"bottom_bt_01", kShopDragon},
                 {"bottom_bt_02", kShopFairy},
                 {"bottom_bt_03", kShopArmor},
                 {"bottom_bt_04", kTreasure},
                 {"saleshop", kSaleShop},
                 {"bt_add", kBonus},
                 {"hidden_shop/bt_01", kHiddenShopGo},
                 {"hidden_shop/bt_02", kHiddenShopClose}};
  for (const auto& button : buttons) AddButtonStudio(result_root_, button.name, button.tag, handler);
  // The Korean text says that the hidden shop has opened and asks whether to go there.
  if (auto* hidden = engine::LayoutChild(result_root_, "hidden_shop")) {
    BasePopupLayer::ChangeLanguageLabel_hespin_popup_04(hidden);
    AddTextStudio(hidden, "lb_01", "히든 상점이 열렸습니다!\n이동 하시겠습니까?");
  }
}

void GameResultLayer::BuildTexts() {
  const _stStageData& stage = Run().cur_stage_;
  AddTextStudio(result_root_, "result_lb_title", GetString(stage.name_text));
  AddTextStudio(result_root_, "lb", GetString(text::kReady334));
  // A type of 3 shows result_type_img_03 and hides the other four.
  for (int picture = 1; picture <= kStageTypePictures; ++picture)
    SetShown(result_root_, fmt::format("result_type_img_{:02d}", picture), picture == stage.stage_type);
  // A type without a caption leaves lb_05 as the layout has it.
  if (stage.stage_type >= 0 && stage.stage_type < static_cast<int>(std::size(kStageTypeTexts)))
    AddTextStudio(result_root_, "lb_05", GetString(kStageTypeTexts[stage.stage_type]));
  for (int k = 0; k < kMissionsPerStage; ++k) {
    const _stMission& mission = MissionOf(k);
    const std::string name = fmt::format("lb_mission_0{}", k + 1);
    // Missions are described by their code and the two values d and e, the same values that
    // CheckMissionClear tests.
    engine::Text* label =
        AddTextStudio(result_root_, name.c_str(), MakeMissionDescription(mission.code, mission.d, mission.e).c_str());
    if (label && Run().language_flag_ == 1) {
      label->setFontSize(kEnglishMissionFontSize);
      label->setScaleX(kEnglishMissionScaleX);
    }
  }
}

void GameResultLayer::BuildEquipment() {
  auto* base = engine::LayoutChild(result_root_, "base_01");
  if (!base) return;
  SetShown(base, "05/lb_02", true);
  // Swaps the layout's sample icon for the real one. The new icon takes the old one's position and
  // name, so a later lookup by name still finds it. If the icon is null, the sample stays in
  // place.
  const auto replace = [&](const char* slot, const char* child, engine::Node* icon) {
    engine::Node* holder = engine::LayoutChild(base, slot);
    if (!holder || !icon) return;
    if (engine::Node* old = holder->getChildByName(child)) {
      icon->setPosition(old->getPosition());
      old->removeFromParent();
    }
    icon->setName(child);
    icon->setScale(kEquipIconScale);
    holder->addChild(icon);
  };
  replace("05", "patIcon", GetPetIcon(User().equip_pet_));
  // Weapons count from 0 and their pictures from 1: weapon 0 uses res/w_icon_01.png.
  replace("04", "armorIcon",
          engine::Sprite::createWithSpriteFrameName(fmt::format("res/w_icon_{:02d}.png", User().equip_weapon_ + 1)));
  // The equipped treasures in slot order, empty and locked slots skipped.
  auto& artifacts = *ArtifactMgr::GetInstance();
  // Counts the places used, not the slots visited. Slots holding 0, 41, -1 and 52 put treasure 41
  // in node 06 and 52 in node 07.
  int shown = 0;
  for (const auto& [slot, sid] : artifacts.m_pSelectArttifactSlotId) {
    if (sid == 0 || sid == -1 || shown >= kResultArtifactSlots) continue;
    // The place is taken before the treasure is looked up, so one that is not found or has a bad
    // rarity leaves its node empty and the next moves on to the following node.
    const std::string node_name = fmt::format("0{}", 6 + shown++);
    const Artifacts* owned = artifacts.getArtifactInfo(sid);
    if (!owned) continue;
    // The rarity becomes part of a node name, so one outside 0 to 3 is logged and skipped.
    if (owned->rarity < 0 || owned->rarity >= kArtifactGrades) {
      engine::Log("out of artifact rarity : index {}", owned->rarity);
      continue;
    }
    // Each place holds one badge per grade: a treasure of rarity 2 in the first place uses
    // 06/icon_class_3. Just that badge is made visible.
    engine::Node* badge = engine::LayoutChild(base, fmt::format("{}/icon_class_{}", node_name, owned->rarity + 1));
    if (!badge) continue;
    if (engine::Node* icon = artifacts.getArtifactIcon(owned->row)) {
      // The position is relative to the badge, so half its size centres the icon.
      icon->setPosition({badge->getContentSize().width / 2, badge->getContentSize().height / 2});
      badge->addChild(icon);
    }
    badge->setVisible(true);
  }
}

// The label and the bar use the same whole percent, so they cannot disagree.
void GameResultLayer::SetExperience(int level, int exp) {
  auto* panel = engine::LayoutChild(result_root_, "top_base_05");
  level_label_ = engine::LayoutChild<engine::Text>(panel, "lb_01");
  exp_label_ = engine::LayoutChild<engine::Text>(panel, "lb_02");
  exp_bar_ = engine::LayoutChild<engine::LoadingBar>(panel, "level_gage");
  const int percent = ExpPercent(level, exp);
  if (level_label_) level_label_->setString(fmt::format("{}", level));
  if (exp_label_) exp_label_->setString(fmt::format("{}%", percent));
  if (exp_bar_) exp_bar_->setPercent(static_cast<float>(percent));
}

// Answers whether the mission is newly cleared by this run: one already recorded in the current
// mode gives false even if the run meets it again. It changes nothing, so it may be asked at any
// time during the run.
bool GameResultLayer::CheckMissionClear(int i) const {
  if (i < 0 || i >= kMissionsPerStage) return false;
  const auto& run = Run();
  const auto& user = User();
  if (MissionFlag(run.cur_stage_.chapter - 1, run.cur_stage_.stage - 1, i)) return false;
  const _stMission& mission = MissionOf(i);
  const int d = mission.d;
  const int e = mission.e;
  // Without a play layer, the missions on stamina, jumps and rage count as not met.
  const GameLayer* layer = g_gamelayer;
  const int hero = user.equip_hespin_;
  const int pet = user.equip_pet_;
  const int weapon = user.equip_weapon_;
  // An index outside its table gives a rarity of -1, which fails a grade mission asking for 0 or
  // more.
  const int hero_rarity = hero >= 0 && hero < kHespinCount ? g_hespin_data[hero].rarity : -1;
  const int pet_rarity = pet >= 0 && pet < kPetCount ? g_pet_data[pet].rarity : -1;
  const int weapon_rarity = weapon >= 0 && weapon < kWeaponCount ? g_weapon_data[weapon].rarity : -1;
  const int pet_level = user.GetEquipmentLevel(EQUIP_PET, pet);
  const int weapon_level = user.GetEquipmentLevel(EQUIP_WEAPON, weapon);
  switch (mission.code) {
    case MISSION_STAGE_CLEAR: return run.bClear;
    case MISSION_PERFECT: return run.perfect_cnt_ >= d;
    // Compares the percent left, bound included: 45 of 150 is 30 and meets a d of 30. The check of
    // the maximum comes first to avoid dividing by zero.
    case MISSION_HP_LEFT:
      return layer && layer->hero_.max_stamina_ > 0 &&
             layer->hero_.stamina_ * 100 / layer->hero_.max_stamina_ >= static_cast<float>(d);
    // With a target of 30 and 24 jumps used, 6 are left, which meets a d of 5.
    case MISSION_JUMPS_LEFT: return layer && layer->boss_state_.stage_target_ - layer->judge_.jump_count_ >= d;
    // The value falls as the boss distance grows: 5000 gives -50 + 99 = 49, which is below a d of
    // 50. Unlike the poison and crash missions, the bound itself does not pass.
    case MISSION_RAGE_BELOW: return layer && layer->boss_state_.boss_distance_ / -100 + 99 < d;
    case MISSION_DISTANCE_WITHIN: return run.run_distance_ <= static_cast<float>(d);
    case MISSION_TIME_WITHIN: return run.run_time_ <= static_cast<float>(d);
    case MISSION_COMBO: return run.best_combo_ >= d;
    // The required count is in e here, where the other counting missions keep theirs in d.
    case MISSION_COMBO_TIMES: return run.combo_times_cnt_ >= e;
    case MISSION_SCORE: return run.run_score_ >= d;
    // A smaller grade is the better one: a grade of 2 meets a d of 3.
    case MISSION_RANK: return d >= run.run_grade_;
    case MISSION_GOTEM: return run.gotem_cnt_ >= d;
    // The "below" missions include their bound.
    case MISSION_POISON_BELOW: return d >= run.poison_cnt_;
    // A d of 0 asks for a run without a hit.
    case MISSION_CRASH_BELOW: return d >= run.hit_cnt_;
    case MISSION_ALL_ENEMIES: return run.all_enemies_killed_;
    case MISSION_HESPIN_LEVEL: return user.GetEquipmentLevel(EQUIP_HESPIN, hero) >= d;
    case MISSION_HESPIN_GRADE: return hero_rarity >= d;
    case MISSION_HESPIN_ID: return hero == d;
    case MISSION_PET_LEVEL: return pet_level >= d;
    case MISSION_PET_GRADE: return pet_rarity >= d;
    case MISSION_PET_ID: return pet == d;
    case MISSION_WEAPON_LEVEL: return weapon_level >= d;
    case MISSION_WEAPON_GRADE: return weapon_rarity >= d;
    case MISSION_WEAPON_ID: return weapon == d;
    // The level is a minimum, but the grade must match exactly, unlike the plain grade missions,
    // where a higher one also passes.
    case MISSION_PET_LEVEL_GRADE: return pet_level >= d && pet_rarity == e;
    case MISSION_WEAPON_LEVEL_GRADE: return weapon_level >= d && weapon_rarity == e;
    // A code not handled above can never be cleared.
    default: return false;
  }
}

// Must run before SetResult, which takes the number of new stars from here.
void GameResultLayer::Star3Check() {
  auto& run = Run();
  auto& user = User();
  const bool night = Night();
  // Night runs are checked in whatever mode they are played; by day only campaign runs are.
  if (run.game_mode_ != GAME_MODE_STAGE && !night) return;
  if (clear_mark_) clear_mark_->setVisible(run.bClear);
  if (fail_mark_) fail_mark_->setVisible(!run.bClear);
  // A reverse run gets its success or fail mark but neither draws nor earns stars.
  if (run.reverse_mode_) return;
  const int chapter0 = run.cur_stage_.chapter - 1;
  const int stage0 = run.cur_stage_.stage - 1;
  // Each attempt counts afresh.
  star_node_->removeAllChildren();
  // The empty row the stars fill, as the stage popup shows it.
  AddEffect(star_node_, effect::kClearStar0, kStarAt.x, kStarAt.y, 0, false, 1, 0);
  old_star_count_ = 0;
  for (int i = 0; i < kMissionsPerStage; ++i) {
    if (!MissionFlag(chapter0, stage0, i)) continue;
    AddEffect(star_node_, kEffectMissionCheckIdle + i, kCentre.x, kCheckY, 0, false, 1, 0);
    // By day a star has the place of its mission; at night the stars fill up in order. With
    // missions 0 and 2 cleared before, day uses offsets 0 and 2, night 0 and 1.
    AddEffect(star_node_, kEffectStarIdle + (night ? old_star_count_ : i), kStarAt.x, kStarAt.y, 0, false, 1, 0);
    old_star_count_ += 1;
  }
  // Reset before the early return, so that a failed run reports no new stars instead of those of
  // the last attempt.
  new_star_count_ = 0;
  new_missions_ = {-1, -1, -1};
  if (!run.bClear) return;
  for (int i = 0; i < kMissionsPerStage; ++i) {
    // Missions recorded earlier are refused here, which keeps a star from being paid twice. The
    // check therefore has to come before SetStageMissionCleared below.
    if (!CheckMissionClear(i)) continue;
    // The first mission cleared at night marks the stage as newly won in night mode. The bounds
    // are checked because this writes to the table directly.
    if (night && i == 0 && chapter0 >= 0 && chapter0 < kChapterSlots && stage0 >= 0 && stage0 < kStageSlots)
      user.new_master_stage_[chapter0][stage0] = true;
    // Packs the new missions at the front: clearing 0 and 2 leaves {0, 2, -1}. At most three are
    // added, so the index stays inside the array.
    new_missions_[static_cast<size_t>(new_star_count_++)] = i;
    user.AddStar(1);
    user.SetStageMissionCleared(chapter0, stage0, i, true);
    // Stands inside the loop, after the flag is set, so it comes true with the mission that
    // completes the set. A stage completed in an earlier run does not get here, as none of its
    // missions is new.
    if (MissionFlag(chapter0, stage0, 0) && MissionFlag(chapter0, stage0, 1) && MissionFlag(chapter0, stage0, 2)) {
      const int row = StageRowOf(run.cur_stage_.chapter, run.cur_stage_.stage);
      // The target is the id of the stage's table row, or -1 if the stage is not in the table.
      run.star_reward_target_ = row >= 0 ? g_stage_data[row].id : -1;
      run.star_effect_pending_ = true;
    }
  }
}

// Runs once the end of the run has been answered and chooses between a restart and the result
// screen.
void GameResultLayer::OnEndAnswered(bool cleared) {
  auto& run = Run();
  auto& user = User();
  InProgress(false);
  user.CheckBuyAbleEquipment();
  // The end time is in wall-clock seconds, and the shop is open while it still lies ahead.
  if (user.hiddenshop_end_time_ > static_cast<int>(engine::WallClockSeconds())) {
    engine::Log("hidden shop open!!");
    SoundManager::GetInstance()->PlayEffect(kSoundSmallPopupOpen);
    if (hidden_shop_notice_) hidden_shop_notice_->setVisible(true);
  }
  // Without a play layer the hero counts as not alive, and only a cleared run reaches the reward
  // step.
  const bool alive = g_gamelayer && g_gamelayer->hero_.die_type_ == DIE_NONE;
  // Stays false while rewards are on show, and also when the run ended in death without a clear.
  user.reward_step_done_ = false;
  if (alive || cleared) {
    if (!user.reward_list_.empty()) {
      // The popup hangs on the display and not on this layer, which becomes visible only further
      // down. Its name lets others find it there.
      if (auto* popup = RewardViewPopup::create(); popup && g_interface) {
        g_interface->addChild(popup, RewardViewPopup::kHudZ, GameHud::kRewardPopupName);
        SoundManager::GetInstance()->PlayEffect(kSoundReward);
      }
    } else {
      // Nothing to show: the reward step is over, and a three-star reward is claimed as the popup would have.
      user.reward_step_done_ = true;
      if (run.star_effect_pending_) {
        user.star_reward_pending_ = true;
        run.star_effect_pending_ = false;
      }
    }
  }
  // Has to come before SetResult, which empties the reward list that the points are read from and
  // overwrites the old rank used for the comparison.
  SetEndlessInfo();
  AddTextStudio(result_root_, "top_base_05/lb_03", fmt::format("EXP +{}", user.exp_ - user.exp_before_).c_str());

  // Endless runs show the result whatever the outcome; the others do so only when cleared and
  // otherwise start over.
  if (run.game_mode_ != GAME_MODE_ENDLESS && !cleared) {
    // Only what the restart shows starts from zero; the run's other counters carry over.
    run.run_score_ = 0;
    run.run_coin_ = 0;
    run.run_distance_ = 0;
    if (g_interface) g_interface->HideGameOver();
    // While an interstitial is up the run is paused instead of restarted, so that it does not play
    // on behind the advertisement.
    if (run.interstitial_up_) return PauseRun();
    if (g_gamelayer) g_gamelayer->AgainGame();
    return;
  }
  cleared_ = cleared;
  SetResult();
  // Shown last, when the texts and buttons are already filled.
  setVisible(true);
}

// Fills the screen from the finished run and sets its timers and flags back, as the same layer may
// show more than one result.
void GameResultLayer::SetResult() {
  auto& run = Run();
  auto& user = User();
  run.in_run_ = false;
  const bool cleared = run.bClear;
  // The roll is made only for a cleared run. A roll of 30000 still shows the button, 30001 does
  // not.
  SetShown(result_root_, "bt_add", cleared && RollChance() <= kBonusChance);
  rank_timer_ = 0;
  rank_shown_ = false;
  stamp_sounded_ = false;
  level_up_pending_ = false;
  run.result_ad_flag_ = false;
  // The reward step was decided by the answer; the list it showed is done with.
  user.ClearRewardData();
  // Hides the mark that Star3Check turned on, so the screen opens without it.
  if (clear_mark_) clear_mark_->setVisible(false);
  if (fail_mark_) fail_mark_->setVisible(false);
  for (const char* name : {"effect_d_01", "effect_d_02", "effect_af_01", "effect_af_02"})
    SetShown(result_root_, name, false);
  // The offer to revive ends with the run; left set, it would carry over into the next one.
  run.revive_allowed_ = false;
  run.revive_offered_ = false;
  run.reviving_ = false;
  run.revive_cnt_ = 0;

  const float bonus = g_gamelayer ? g_gamelayer->PassiveValue(kPassiveClearCoin) : 0;
  engine::Log("coin after : {} chapter={} bonus={:.1f}%", run.run_coin_, run.cur_stage_.chapter, bonus);
  std::string coins = itostrcomma(run.run_coin_);
  // The passive's percent is only written after the coins, with a word meaning skill; nothing is
  // added to the coins here. 12,500 coins with a bonus of 10 read as 12,500 (스킬 10.0%).
  if (bonus > 0) coins = fmt::format("{} (스킬 {:.1f}%)", coins, bonus);
  AddTextStudio(result_root_, "base_02/lb_18", coins.c_str());
  AddTextStudio(result_root_, "base_02/lb_02", itostrcomma(run.run_score_).c_str());
  // Distance and time drop their fractions: 1234.9 counts as 1234.
  AddTextStudio(result_root_, "base_02/lb_04", itostrcomma(static_cast<int>(run.run_distance_)).c_str());
  AddTextStudio(result_root_, "base_02/lb_06", MakeTimeString(static_cast<int>(run.run_time_)).c_str());
  AddTextStudio(result_root_, "base_02/lb_08", itostrcomma(run.best_combo_).c_str());
  AddTextStudio(result_root_, "base_02/lb_10", itostrcomma(run.hit_cnt_).c_str());
  AddTextStudio(result_root_, "base_02/lb_12", itostrcomma(run.gotem_cnt_).c_str());
  AddTextStudio(result_root_, "base_02/lb_14", itostrcomma(run.perfect_cnt_).c_str());
  AddTextStudio(result_root_, "base_02/lb_16", itostrcomma(run.nice_cnt_).c_str());
  AddTextStudio(result_root_, "base_02/lb_20", fmt::format("{}  Gem", run.trans_score_).c_str());
  const bool endless = run.game_mode_ == GAME_MODE_ENDLESS;
  // Endless runs do not show gems, so the caption and the number are hidden together.
  SetShown(result_root_, "base_02/lb_19", !endless);
  SetShown(result_root_, "base_02/lb_20", !endless);
  // The new stars start uncounted, and the animation is wanted only if Star3Check found some.
  shown_star_count_ = 0;
  star_animating_ = new_star_count_ > 0;
  SetGameOverScript(true);

  if (run.game_mode_ == GAME_MODE_STAGE) {
    // The clear animation loops; the fail animation plays once.
    if (top_spn_) top_spn_->setAnimation(0, cleared ? "idle_clear" : "idle_fail", cleared);
    engine::Log(" g_GameMgr->bClear = {} g_UserMgr->GetTutoState()={}", cleared, user.tuto_state_);
    // Must come before the tutorial state is read below, because it can move that state on.
    DecideResultTutorial(cleared);
    // Up to the fifth tutorial stage, Ready, Again and the four lower buttons are greyed, while
    // bt_03 is left as it is. Ready and Again are also given back here once the state is past that
    // point.
    const bool late = user.tuto_state_ > TUTO_STAGE_5;
    for (const char* name : {"bt_01", "bt_02"}) Grey(result_root_, name, !late);
    if (!late)
      for (const char* name : {"bottom_bt_01", "bottom_bt_02", "bottom_bt_03", "bottom_bt_04"})
        Grey(result_root_, name, true);
  }
  if (endless && endless_panel_) {
    // Kept for the next endless result: SetEndlessInfo has already compared this run with the
    // value stored before.
    old_endless_rank_ = user.m_EndlessSeasonRecord;
    endless_panel_->setVisible(true);
    // An endless course has no missions: their box would stand empty over the rank.
    SetShown(result_root_, "mission_base", false);
  }
  if (hidden_shop_notice_) hidden_shop_notice_->setVisible(false);
  // Grows with the stars to be shown: two new stars give 3, a clear without new stars gives 1, and
  // a failed run gives 0.
  user.shop_touch_lock_ = cleared ? static_cast<float>(new_star_count_ + 1) : 0;

  // Chapter 3, stage 7 is reported as Stage3-7. The grade is sent only for a clear; otherwise the
  // value is 0.
  const std::string label = fmt::format("Stage{}-{}", run.cur_stage_.chapter, run.cur_stage_.stage);
  auto* sdk = VellixSDK2::VellixSDKWrapper::getInstance();
  sdk->gaSetEvent(endless ? "EndlessPlay" : "StagePlay", cleared ? "Done" : "Stop", label.c_str(), cleared,
                  cleared ? run.run_grade_ : 0);

  schedule([this](float dt) { Update(dt); }, 0.1f, "result_update");
  elapsed_running_ = true;
  elapsed_ = 0;
  auto* activity = NativeWrapper::ZelvanWrapper::getInstance();
  if (endless) {
    const auto login = sdk->getCurrLoginInfo();
    // The fields are joined by double colons, with -1 for a player who is not logged in:
    // submitScore::-1::5200::830 is a score of 5200 over 830 m.
    const std::string score = fmt::format("submitScore::{}::{}::{}", login ? login->m_nUserIdx : -1, run.run_score_,
                                          static_cast<int>(run.run_distance_));
    // This layer is set as the callback before the event is sent, so that an early reply finds it.
    activity->setCallBack(this);
    activity->sendEvent("STARBOOTH", score.c_str());
    sdk->gpgSubmitScore(kEndlessLeaderboard, run.run_score_);
  }
  // A revive taken against an advertisement is settled here, with the progress state raised before
  // the advertisement is asked for.
  if (user.ad_revive_owed_) {
    InProgress(true);
    ShowRewardedAd(this, kAdwatch_IngameRebirth);
  }
  if (endless) {
    if (auto& make = GetRunScreens().endless_end) {
      if (BasePopupLayer* popup = make()) addChild(popup);
    }
  }
  // Lowered only when no advertisement is owed, or it would undo the state raised above.
  if (!user.ad_revive_owed_) InProgress(false);
}

// Picks at most one tutorial for the result. The branches are ordered: mode introductions come
// before the gifts, so a clear of stage 8 with the night introduction unseen leads to night mode
// and not to the armour gift.
void GameResultLayer::DecideResultTutorial(bool cleared) {
  auto& user = User();
  const int state = user.tuto_state_;
  const int stage = Run().cur_stage_.stage;
  const bool chapter1 = Run().cur_stage_.chapter == 1;
  bool tutorial = false;
  user.tuto_due_ = false;
  result_tuto_ = false;
  if (!cleared) {
    tutorial = state == TUTO_SHOP_HELP;
  } else if (state == TUTO_DONE) {
    // A player who has finished the tutorial gets an introduction only right after its gate: stage
    // 6 cleared and 7 not yet for endless mode, 7 cleared and 8 not yet for night mode. Players
    // further on are left alone.
    if (!user.GetEventTutoState(kEventTutoEndless) && GateOpen(kGateEndlessStage) && !GateOpen(kGateNightStage)) {
      user.SetTutoState(TUTO_ENDLESS_MODE);
      tutorial = true;
    } else if (!user.GetEventTutoState(kEventTutoNight) && GateOpen(kGateNightStage) && !GateOpen(kGateTreasureStage)) {
      tutorial = true;
      user.SetTutoState(TUTO_NIGHT_MODE);
    }
  } else if (!user.GetEventTutoState(kEventTutoEndless) && GateOpen(kGateEndlessStage)) {
    // While the tutorial still runs there is no upper gate, so an introduction that was passed
    // over is still caught up on.
    user.SetTutoState(TUTO_ENDLESS_MODE);
    tutorial = true;
  } else if (!user.GetEventTutoState(kEventTutoNight) && GateOpen(kGateNightStage)) {
    tutorial = true;
    user.SetTutoState(TUTO_NIGHT_MODE);
  } else if (chapter1 && (((state == TUTO_SHOP_HELP || state == TUTO_FAIRY_GIFT) && stage == 5) ||
                          (state == TUTO_ARMOR_GIFT && stage == 8) || (state == TUTO_DRAGON_GIFT && stage == 11))) {
    // Shop help and the fairy gift share the clear of stage 5, so the first is moved on to the
    // second before the overlay is made.
    if (state == TUTO_SHOP_HELP) user.tuto_state_ = TUTO_FAIRY_GIFT;
    tutorial = true;
    user.SetTutoPlayState(1);
  }
  result_tuto_ = tutorial;
  if (tutorial) {
    // Set even if no overlay can be made, so the tutorial stays due.
    user.tuto_due_ = true;
    if (auto& make = GetRunScreens().tutorial_layer) {
      if (engine::Node* overlay = make()) {
        // An overlay from an earlier result is taken down first, so that two never stand on each
        // other.
        RemoveGuide();
        // The display is the preferred host, because the guide must stand above the popups that
        // hang there. This layer is only the fallback.
        engine::Node* host = g_interface ? static_cast<engine::Node*>(g_interface) : this;
        host->addChild(overlay, GameHud::kGuideZ);
        // The overlay usually hangs on another node, so it is remembered here for RemoveGuide.
        guide_.reset(overlay);
      }
    }
  } else if (!cleared) {
    SetGameOverScript(false);
  }
}

// May be called with no guide up. The node is detached before the reference is dropped, since
// nothing else here leads to it.
void GameResultLayer::RemoveGuide() {
  if (engine::Node* guide = guide_.get()) guide->removeFromParent();
  guide_.reset();
}

// Compares the current rank with the one SetResult stored at the last endless result; a smaller
// number is better.
void GameResultLayer::SetEndlessInfo() {
  if (Run().game_mode_ != GAME_MODE_ENDLESS || !endless_panel_) return;
  auto& user = User();
  new_endless_rank_ = user.m_EndlessSeasonRecord;
  AddTextStudio(endless_panel_, "lb_04", FormatText(GetString(text::kTh), new_endless_rank_).c_str());
  AddTextStudio(endless_panel_, "lb_05", FormatText(GetString(text::kPreviousRankThPlace), old_endless_rank_).c_str());
  int points = 0;
  for (const auto& reward : user.reward_list_) {
    // The first matching reward gives the points; with none in the list the screen shows 0.
    if (reward.from == 3 && reward.type == GOODS_ENDLESS_POINT) {
      points = reward.data;
      break;
    }
  }
  AddTextStudio(endless_panel_, "lb_11", fmt::format("{}", points).c_str());
  // Everything that tells a rise from a drop is hidden first, so that nothing stays from the last
  // result and each case below shows just its own parts.
  for (const char* name : {"lb_06", "lb_07", "lb_08", "lb_09", "06", "07", "08", "09"})
    SetShown(endless_panel_, name, false);
  const auto rank_up = [&] {
    for (const char* name : {"06", "08", "09"}) SetShown(endless_panel_, name, true);
    if (rank_timeline_) rank_timeline_->play("ani_rankup", true);
  };
  // With no earlier rank to compare, the result is shown as a rise but without a number. The
  // caption is the one set from the label table in init.
  if (!endless_result_before_ || old_endless_rank_ <= 0) {
    endless_result_before_ = true;
    return rank_up();
  }
  if (new_endless_rank_ == old_endless_rank_) {
    AddTextStudio(endless_panel_, "lb_03", GetString(text::kYourRankHasNotChanged));
    return SetShown(endless_panel_, "06", true);
  }
  if (new_endless_rank_ < old_endless_rank_) {
    AddTextStudio(endless_panel_, "lb_03", GetString(text::kYourRankHasMovedUp));
    SetShown(endless_panel_, "lb_06", true);
    // From rank 120 to 95 reads +25. The subtraction is turned round for a drop, so 95 to 120
    // reads -25.
    AddTextStudio(endless_panel_, "lb_07", fmt::format("+{}", old_endless_rank_ - new_endless_rank_).c_str());
    SetShown(endless_panel_, "lb_07", true);
    return rank_up();
  }
  AddTextStudio(endless_panel_, "lb_03", GetString(text::kYourRankHasDropped));
  SetShown(endless_panel_, "lb_08", true);
  AddTextStudio(endless_panel_, "lb_09", fmt::format("-{}", new_endless_rank_ - old_endless_rank_).c_str());
  SetShown(endless_panel_, "lb_09", true);
  SetShown(endless_panel_, "07", true);
}

// Passing true hides both tips; passing false changes nothing. Either tip may be null if its
// skeleton did not load.
void GameResultLayer::SetGameOverScript(bool hide) {
  // The fail tip is never reached: a failed campaign run restarts before the result is filled.
  if (hide) {
    if (tip_spn_) tip_spn_->setVisible(false);
    if (tip_spn_2_) tip_spn_2_->setVisible(false);
  }
}

}  // namespace game
