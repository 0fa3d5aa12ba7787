/*
 * Runs the preparation screen for the stage or endless run held in the game manager's cur_stage_.
 * init builds the tree once, refresh fills it for the current stage and hero, and a 0.1 second
 * tick keeps labels, item choices and timers current. Starting and sweeping are both asynchronous:
 * a touch passes the tutorial gate and local checks, a request goes out, and its callback finishes
 * the work. Flags and countdowns span those gaps and block further input, so a path that ends
 * early has to clear what it set.
 */
#include "game/stages/menu_ready.h"

#include <algorithm>

#include "engine/app/director.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/transition.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_scene.h"
#include "game/lobby/unable_popup.h"
#include "game/model/game_manager.h"
#include "game/model/heart_manager.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/text_keys.h"
#include "game/model/text_format.h"
#include "game/net/network_manager.h"
#include "game/net/sdk_wrapper.h"
#include "game/play/game_loading_layer.h"
#include "game/stages/hero_card.h"
#include "game/stages/ready_not_enough_popup.h"
#include "game/stages/stage_gates.h"
#include "game/stages/stage_rules.h"
#include "game/stages/sweep_result_popup.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kStageKindTexts[4] = {text::kFullRace, text::kRun, text::kRemove625, text::kLimit};
constexpr const char* kGradeNames[] = {"class_c", "class_b", "class_a", "class_s", "class_ss"};
constexpr const char* kHeroGradeIcons[] = {"icon_class_c", "icon_class_b", "icon_class_a", "icon_class_s",
                                           "icon_class_ss"};
// The three sweep times run one after the other: 1.0 s of effect before the request is sent, then,
// once the answer is in, 0.2 s until the clear effect and 0.8 s more until the result popup shows.
constexpr float kSweepWait = 1.0f;
constexpr float kSweepRevealDelay = 0.2f;
constexpr float kSweepEffectTime = 0.8f;
constexpr float kStartFade = 1.5f;
// Compared with the errcode of the ad limit answer, which then cancels the start.
constexpr int kAdLimitInvalidType = 901;
// An index into item_box_, so 3 is the box named ready_item_04.
constexpr int kGogglesBox = 3;

void Play(int sound) { SoundManager::GetInstance()->PlayEffect(static_cast<unsigned>(sound)); }

// Accepts null, as Child does, so a layout that lacks a node simply skips that update.
void SetVisible(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

void PushMenu(int id, int shop_type = 0, int tab = 0) {
  if (MenuScene* scene = MenuScene::Current()) scene->PushMenu(id, shop_type, tab);
}

engine::Node* Child(engine::Node* tree, const char* path) { return tree ? tree->findByPath(path) : nullptr; }

}  // namespace

// The caller receives the menu together with the reference that new created, and must release it.
// On a failed init that reference is dropped here.
MenuReady* MenuReady::createForMenuMap(const GameReadyMode& mode) {
  auto* menu = new MenuReady();
  if (!menu->init(mode)) {
    menu->release();
    return nullptr;
  }
  return menu;
}

bool MenuReady::init(const GameReadyMode& mode) {
  if (!BaseMenuLayer::init(mode.mode == 0 ? "title/ready_title_01.png" : "title/team_title_01.png")) return false;
  auto& game = *GameManager::GetInstance();
  auto& user = *UserManager::GetInstance();
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_);
  info_ = engine::LayoutChild(tree_, "info");
  campaign_ = engine::LayoutChild(tree_, "campain");
  stage_title_ = engine::LayoutChild<engine::Text>(tree_, "campain/title_03");
  // Flag value 1 is the one for which refresh shows the English notice; its chapter titles get a
  // smaller, narrower font.
  if (stage_title_ && game.language_flag_ == 1) {
    stage_title_->setFontSize(26);
    stage_title_->setScaleX(0.9f);
  }
  hero_line_ = engine::LayoutChild<engine::Text>(tree_, "lb_01");

  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  // Tags follow the button numbers: bottom_bt_01 gets kHespinShop and bottom_bt_04 gets
  // kHespinShop + 3. ButtonTouch relies on this order.
  for (int k = 0; k < 4; ++k)
    AddButtonStudio(tree_, FormatText("bottom_bt_%02d", k + 1).c_str(), kHespinShop + k, handler);
  sale_shop_bt_ = AddButtonStudio(tree_, "saleshop", kSaleShop, handler);
  start_bt_ = AddButtonStudio(info_, "bt_01", kStart, handler);
  // Both start buttons share the tag kStart, so they act alike. ShowStartButtons decides which one
  // is seen: this one stands beside the sweep button.
  start_pair_bt_ = AddButtonStudio(info_, "bt_02", kStart, handler);
  sweep_bt_ = AddButtonStudio(info_, "bt_03", kSweep, handler);
  SetVisible(start_pair_bt_, false);
  SetVisible(sweep_bt_, false);
  BindItemBoxes();
  user.ResetStartItems();

  bonus_panel_ = engine::LayoutReader::load(kBonusLayout);
  bonus_panel_->setVisible(false);
  addChild(bonus_panel_, 1);
  built_ = false;
  BuildTuningPanel();

  // Copies the stamina drain and boss power of each endless course from the first table row with
  // that chapter number. Courses count from 1 and the arrays from 0, so course 1 fills slot 0; a
  // course without a row leaves its slot as it was.
  for (int course = 1; course <= kEndlessCourses; ++course) {
    for (const _stEndlessStageData& row : g_endless_stage_data) {
      if (row.chapter != course) continue;
      game.course_stamina_[course - 1] = row.stamina_drain;
      game.course_boss_power_[course - 1] = row.boss_value_a;
      engine::Log("[{}] reduce stamina={} boss power={}", course - 1, row.stamina_drain, row.boss_value_a);
      break;
    }
  }
  engine::LayoutReader::playTimeline(tree_, "ani_ready_01", true);
  sweep_delay_ = 0;
  // A player who has not finished the first chapter finds the goggles chosen after each start of the game.
  if (!user.stage_mission_[0][17][0] && item_box_[kGogglesBox]) item_box_[kGogglesBox]->setSelected(true);
  return true;
}

void MenuReady::BindItemBoxes() {
  auto& user = *UserManager::GetInstance();
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  // Box k carries the tag kFirstItem + k - 1, from which ButtonTouch recovers the array index:
  // ready_item_03 gets kFirstItem + 2 and sits in item_box_[2].
  for (int k = 1; k <= kItemBoxes; ++k) {
    engine::CheckBox* box =
        AddCheckBoxStudio(info_, FormatText("ready_item_0%d", k).c_str(), kFirstItem + k - 1, handler);
    item_box_[k - 1] = box;
    if (!box) continue;
    // Only the first kItemKinds boxes stand for items. The rest are placeholders: disabled, with
    // an empty count, and without entries in item_mark_ and item_count_.
    if (k <= kItemKinds) {
      box->setSelected(false);
      item_mark_[k - 1] = box->getChildByName(FormatText("r_check_0%d", k));
      item_count_[k - 1] = AddTextStudio(box, FormatText("r_num_0%d", k).c_str(), user.start_item_cnt_[k - 1]);
    } else {
      box->setEnabled(false);
      AddTextStudio(box, FormatText("r_num_0%d", k).c_str(), "");
    }
  }
}

// Paths are relative to the root of the tree, with a slash for each level down. Texts that depend
// on the stage or hero are not set here but in refresh and Update.
void MenuReady::ChangeLanguageLabel_hespin_ready() {
  struct Label {
    const char* path;
    int text;
  };
  constexpr Label kLabels[] = {
      {"title_02", text::kReady},
      {"stat_01/lb_01", text::kHP},
      {"stat_01/lb_02", text::kATK},
      {"info/bt_01/lb_01", text::kStart},
      {"info/bt_01/lb_02", text::kStart},
      {"info/bt_02/lb_01", text::kStart},
      {"info/bt_02/lb_02", text::kStart},
      {"info/bt_03/lb_01", text::kAutoClear},
      {"campain/lb_02", text::kRecommended},
      {"endless/title_03", text::kEndlessMode},
      {"saleshop/lb_01", text::kDiscountShop},
      {"saleshop/lb_03", text::kPurchaseNow},
  };
  for (const Label& label : kLabels) AddTextStudio(tree_, label.path, GetString(label.text));
  constexpr int kBottomTexts[4] = {text::kDragon, text::kFairy, text::kArmor, text::kTreasure};
  for (int k = 0; k < 4; ++k) {
    for (const char* child : {"lb", "01"})
      AddTextStudio(tree_, FormatText("bottom_bt_%02d/%s", k + 1, child).c_str(), GetString(kBottomTexts[k]));
  }
  if (GameManager::GetInstance()->language_flag_ == 1)
    if (engine::Node* label = Child(tree_, "campain/lb_02")) label->setScaleX(0.9f);
}

void MenuReady::onEnterTransitionDidFinish() {
  BaseMenuLayer::onEnterTransitionDidFinish();
  // Clears effects left from an earlier visit, since the same menu can be entered again.
  GetEffectHolder()->removeAllChildren();
  ChangeLanguageLabel_hespin_ready();
  // Update gets the real elapsed time, so the sweep countdowns stay right even when a tick comes
  // late.
  schedule([this](float dt) { Update(dt); }, 0.1f, "ready_update");
}

// Returns a reference to the three mission flags of the current stage, from the master table in
// master mode. Chapter and stage count from 1, so chapter 2 stage 5 reads [1][4]. Numbers outside
// the tables give kNone, which is static so that the reference outlives the call, and the stage
// then counts as having nothing cleared.
const bool (&MenuReady::StageMissions() const)[3] {
  static const bool kNone[3] = {};
  const auto& user = *UserManager::GetInstance();
  const _stStageData& stage = GameManager::GetInstance()->cur_stage_;
  const int c = stage.chapter - 1;
  const int g = stage.stage - 1;
  if (c < 0 || c >= kChapterSlots || g < 0 || g >= kStageSlots) return kNone;
  return user.master_mode_ ? user.stage_mission_master_[c][g] : user.stage_mission_[c][g];
}

int MenuReady::ClearedMissionCount() const { return ClearedMissions(StageMissions()); }
bool MenuReady::StageMissionsCleared() const { return ClearedMissionCount() == 3; }

// Brings the whole screen in line with the current stage, mode and hero. It can run any number of
// times: the hero card is rebuilt, and the other nodes are only rewritten, shown or hidden. It
// also resets start_pending_, so a menu that is shown again accepts a new start.
void MenuReady::refresh() {
  auto& game = *GameManager::GetInstance();
  auto& user = *UserManager::GetInstance();
  const bool stage_mode = game.game_mode_ == GAME_MODE_STAGE;
  const _stStageData& stage = game.cur_stage_;
  start_pending_ = false;
  AddTextStudio(tree_, "title_02", GetString(text::kReady));
  // The answer decides whether the sale button shows; the rest of refresh does not wait for it.
  Network().SendRequest(REQ_SHOW_LOBBY, "", WhileAlive(this, &MenuReady::HttpRequest_SaleShopCheck_Callback));

  // The old card has to leave the tree before the reference is dropped, or it would stay on screen
  // under the new one.
  if (built_ && card_) card_->removeFromParent();
  card_.reset();
  if (stage_title_) {
    stage_title_->setString(stage_mode
                                ? FormatText(GetString(text::kChapter), stage.chapter, GetString(stage.name_text))
                                : std::string(GetString(stage.name_text)));
  }
  FillHero();

  const int grade = user.master_mode_ ? stage.master_recommend_grade : stage.recommend_grade;
  // Grades 4 and 5 share the last badge, so grade 5 shows class_ss. A grade outside 0 to 5 leaves
  // the badges as they are.
  if (grade >= 0 && grade <= 5) {
    const int shown = std::min(grade, 4);
    for (int i = 0; i < 5; ++i) {
      SetVisible(Child(campaign_, kGradeNames[i]), i == shown);
      SetVisible(Child(tree_, FormatText("notice/%s", kGradeNames[i]).c_str()), i == shown);
    }
  }
  const bool english = game.language_flag_ == 1;
  SetVisible(Child(tree_, "notice/en"), english);
  SetVisible(Child(tree_, "notice/ko"), !english);
  if (stage_mode) {
    const int level = user.master_mode_ ? stage.master_recommend_level : stage.recommend_level;
    AddTextStudio(campaign_, "lb_04", FormatText(GetString(text::kLvOrHigher), level).c_str());
    SetVisible(Child(campaign_, "lb_02"), true);
  } else {
    AddTextStudio(campaign_, "lb_04", "");
    SetVisible(Child(campaign_, "lb_02"), false);
    // Undoes the notice badges set above, because an endless run has no recommended grade to show.
    for (const char* name : kGradeNames) SetVisible(Child(tree_, FormatText("notice/%s", name).c_str()), false);
  }

  AddTextStudio(info_, "bt_03/lb_04", user.ticket_sweep);
  const _stHespinData& hero = g_hespin_data[std::clamp(user.equip_hespin_, 0, kHespinCount - 1)];
  const int hero_level = user.GetEquipmentLevel(EQUIP_HESPIN, user.equip_hespin_);
  const std::string skill =
      "[" + std::string(GetString(text::kSkiil)) + "]" +
      user.GetAbilityDescription(hero.ability_id, hero.ability_min, hero.ability_max, hero_level, 0);
  AddTextStudio(tree_, "stat_01/lb_06", skill.c_str());
  // The warning appears in stage mode only, while the hero falls short in grade or level.
  SetVisible(Child(tree_, "notice"), stage_mode && GradeAndLevelCheck() != 2);
  for (int i = 0; i < 5; ++i) SetVisible(Child(tree_, kHeroGradeIcons[i]), i == std::min(hero.rarity, 4));

  for (int k = 0; k < kItemKinds; ++k) {
    // A count of zero is shown as an empty label, not as 0.
    if (item_count_[k]) item_count_[k]->setString(user.start_item_cnt_[k] ? itostrcomma(user.start_item_cnt_[k]) : "");
  }
  AddTextStudio(info_, "lb_01", "");
  AddTextStudio(info_, "lb_02", "");
  // The description starts on the first ticked item, or on item 0 when none is ticked. With items
  // 1 and 3 ticked, item 1 is described.
  game.ready_item_info_ = 0;
  for (int k = 0; k < kItemKinds; ++k) {
    if (item_box_[k] && item_box_[k]->isSelected()) {
      game.ready_item_info_ = k;
      break;
    }
  }

  // A nonzero hidden_kind means that the stage has an entry condition. The panel only displays it;
  // StartTouched checks it.
  if (stage.hidden_kind != 0) {
    bonus_panel_->setVisible(true);
    AddTextStudio(bonus_panel_, "bonus_lb_1", user.GetHiddenCondition(stage.hidden_kind, stage.hidden_value).c_str());
  } else {
    bonus_panel_->setVisible(false);
    if (start_bt_) {
      start_bt_->setEnabled(true);
      start_bt_->setBright(true);
    }
  }
  SetVisible(Child(info_, "bt_01/lb_01"), true);
  SetVisible(Child(info_, "bt_01/lb_02"), false);

  // The item boxes stay locked until the tutorial has reached TUTO_SHOP_HELP.
  for (int k = 0; k < kItemKinds; ++k)
    if (item_box_[k]) item_box_[k]->setEnabled(user.tuto_state_ >= TUTO_SHOP_HELP);
  built_ = true;
  UpdateInfo();
  ShowTuningRows(!stage_mode);
  ShowStartButtons();

  SetVisible(campaign_, stage_mode);
  SetVisible(Child(tree_, "endless"), !stage_mode);
  if (!stage_mode) {
    const std::string best = FormatText("%s : %dm", GetString(text::kMyBestDistance), user.endless_season_.meter);
    AddTextStudio(tree_, "endless/lb_02", best.c_str());
  }
  // Stars light up from the left by number, whichever missions were cleared: with two done,
  // star_01 and star_02 show. An endless run has none.
  const int stars = stage_mode ? ClearedMissionCount() : 0;
  for (int k = 0; k < 3; ++k) SetVisible(Child(campaign_, FormatText("star_0%d", k + 1).c_str()), k < stars);
  // The range check guards the lookup in kStageKindTexts, which has four entries.
  if (stage.stage_type >= 0 && stage.stage_type <= 3) {
    for (int t = 0; t < 4; ++t)
      SetVisible(Child(campaign_, FormatText("type_0%d", t + 1).c_str()), t == stage.stage_type);
    AddTextStudio(campaign_, "lb_05", GetString(kStageKindTexts[stage.stage_type]));
  }
}

// Only creates and attaches; refresh removes the previous card first.
void MenuReady::FillHero() {
  auto& user = *UserManager::GetInstance();
  const int hero = std::clamp(user.equip_hespin_, 0, kHespinCount - 1);
  card_ = engine::RefPtr<engine::Node>(MakeHeroCard(hero));
  if (card_) {
    card_->setPosition(241, 227);
    addChild(card_.get(), 2);
    if (engine::Node* pet = MakePetFigure(user.equip_pet_)) {
      pet->setPosition(50, 200);
      // The pet hangs on the card, so it moves with the card and disappears when refresh removes
      // it.
      card_->addChild(pet, 2);
    }
  }
  if (hero_line_) {
    hero_line_->setString(
        FormatText("[LV.%d] %s", user.GetEquipmentLevel(EQUIP_HESPIN, hero), GetString(g_hespin_data[hero].name_text)));
  }
}

void MenuReady::ShowStartButtons() {
  const bool stage_mode = GameManager::GetInstance()->game_mode_ == GAME_MODE_STAGE;
  // With all three missions of a stage cleared, the narrow start button and the sweep button
  // appear side by side; otherwise the single wide start button does. An endless run never offers
  // a sweep.
  const bool pair = stage_mode && StageMissionsCleared();
  SetVisible(start_bt_, !pair);
  SetVisible(Child(info_, "bt_base_01"), !pair);
  SetVisible(start_pair_bt_, pair);
  SetVisible(sweep_bt_, pair);
  SetVisible(Child(info_, "bt_base_02"), pair);
  SetVisible(Child(info_, "bt_base_03"), pair);
  SetVisible(Child(info_, "bt_01/03"), false);
}

void MenuReady::UpdateInfo() {
  auto& user = *UserManager::GetInstance();
  AddTextStudio(tree_, "stat_01/lb_03", FormatText("%d", user.GetEquipHespinMaxHp()).c_str());
  AddTextStudio(tree_, "stat_01/lb_04", FormatText("%d", user.GetEquipHespinPower()).c_str());
}

// Rates the equipped hero against the stage: 0 for too low a grade, 1 for the right grade at too
// low a level, 2 for good enough. With grade 2 and level 30 recommended, a grade 1 hero gives 0, a
// grade 2 hero at level 25 gives 1, and a grade 3 hero gives 2 at whatever level.
int MenuReady::GradeAndLevelCheck() const {
  const auto& user = *UserManager::GetInstance();
  const _stStageData& stage = GameManager::GetInstance()->cur_stage_;
  const int grade = user.master_mode_ ? stage.master_recommend_grade : stage.recommend_grade;
  const int level = user.master_mode_ ? stage.master_recommend_level : stage.recommend_level;
  const int hero = std::clamp(user.equip_hespin_, 0, kHespinCount - 1);
  const int rarity = g_hespin_data[hero].rarity;
  if (rarity < grade) return 0;
  if (rarity == grade && user.GetEquipmentLevel(EQUIP_HESPIN, hero) < level) return 1;
  return 2;
}

int MenuReady::GetStageCoin() {
  const auto& user = *UserManager::GetInstance();
  // The chapter comes from the player's last selection, not from cur_stage_.
  return SweepCoins(user.last_sel_chapter_, user.master_mode_);
}

// True from the touch on the sweep button until its result is revealed. The four conditions take
// over from one another without a gap: the wait before the request, the request itself, the reveal
// countdown, and the popup still hidden.
bool MenuReady::HoldsInput() const { return sweep_delay_ > 0 || sweep_sent_ || result_delay_ > 0 || sweep_popup_; }

SweepResultPop* MenuReady::PendingSweepPopup() const { return sweep_popup_.get(); }

void MenuReady::Update(float dt) {
  auto& user = *UserManager::GetInstance();
  auto& game = *GameManager::GetInstance();
  if (sale_shop_bt_ && sale_shop_bt_->isVisible()) {
    // Seconds left of the sale: an end time of 1000 at clock 940 gives 60, and the value turns
    // negative once the end has passed.
    const long left = static_cast<long>(game.sale_end_time_) - static_cast<long>(engine::WallClockSeconds());
    AddTextStudio(sale_shop_bt_, "lb_04", SaleCountdownText(left).c_str());
  }
  if (game.sweep_done_) {
    // Cleared before the refresh, so that one finished sweep causes one refresh.
    game.sweep_done_ = false;
    refresh();
  }
  for (int k = 0; k < kItemKinds; ++k) {
    const bool chosen = item_box_[k] && item_box_[k]->isSelected();
    // The check boxes are the source of the item choice. It is copied to the user manager on each
    // tick, before the price sum is read further down.
    user.start_item_sel_[k] = chosen;
    SetVisible(item_mark_[k], chosen);
  }
  AddTextStudio(info_, "lb_01", "");
  AddTextStudio(info_, "lb_02", "");
  if (game.ready_item_info_ >= 0 && game.ready_item_info_ < kItemKinds) {
    AddTextStudio(info_, "lb_01", GetString(g_start_item_data[game.ready_item_info_].name_text));
    AddTextStudio(info_, "lb_02", user.GetStartItemDescription(game.ready_item_info_).c_str());
  }
  AddTextStudio(info_, "lb_03", user.GetStartItemPriceSum());
  ApplyNextMenu();
  UpdateTuningLabels();
  UpdateInfo();
  TickSweep(dt);
  TickResult(dt);
}

// Carries out a menu change that was left as a code in the game manager. The tab is the distance
// from NEXT_MENU_SHOP_TAB_0, so NEXT_MENU_SHOP_TAB_2 opens tab 2. The code is cleared before the
// push so that the next tick does not open the shop again; other codes are left alone.
void MenuReady::ApplyNextMenu() {
  auto& game = *GameManager::GetInstance();
  const int code = game.m_NextMenu;
  if (code == NEXT_MENU_SHOP) {
    game.m_NextMenu = NEXT_MENU_NONE;
    PushMenu(MENU_SHOP_MAIN);
  } else if (code >= NEXT_MENU_SHOP_TAB_0 && code <= NEXT_MENU_SHOP_TAB_2) {
    game.m_NextMenu = NEXT_MENU_NONE;
    PushMenu(MENU_SHOP_MAIN, 0, code - NEXT_MENU_SHOP_TAB_0);
  }
}

// Counts down the wait that SweepTouched started and sends the request when it runs out. A delay
// of zero means that no sweep is waiting.
void MenuReady::TickSweep(float dt) {
  if (sweep_delay_ <= 0) return;
  sweep_delay_ -= dt;
  if (sweep_delay_ > 0) return;
  sweep_delay_ = 0;
  auto& user = *UserManager::GetInstance();
  auto& game = *GameManager::GetInstance();
  user.SetBeforeLevelExp();
  game.run_coin_ = GetStageCoin();
  engine::Log("g_UserMgr->ticket_sweep = {} get_coin:{}", user.ticket_sweep, game.run_coin_);
  InProgress(true);
  // Set in the same call that zeroed sweep_delay_, so HoldsInput stays true while the answer is
  // awaited.
  sweep_sent_ = true;
  Network().SendRequest(REQ_USE_SWEEP_TICKET, "", WhileAlive(this, &MenuReady::HttpRequestCallback));
}

// Runs out twice for each sweep. The first time it plays the clear effect and winds itself up
// again with kSweepEffectTime; the second time it reveals the popup. sweep_effect_shown_ tells the
// two apart.
void MenuReady::TickResult(float dt) {
  if (result_delay_ <= 0) return;
  result_delay_ -= dt;
  if (result_delay_ > 0) return;
  result_delay_ = 0;
  if (!sweep_effect_shown_) {
    result_delay_ = kSweepEffectTime;
    Play(sound::kSeUi12);
    AddEffect(GetEffectHolder(), effect::kQuickClear1, 640, 360, 0, false, 1, 0);
    AddEffect(GetEffectHolder(), effect::kQuickClear2, 640, 360, 0, false, 1, 0);
    sweep_effect_shown_ = true;
    return;
  }
  if (SweepResultPop* popup = sweep_popup_.get()) {
    popup->setVisible(true);
    AddEffect(popup, effect::kBuy, 640, 360, 10, false, 1, 0);
  }
  // Lets go of the popup, which ends the input lock in HoldsInput.
  sweep_popup_.reset();
}

void MenuReady::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  const int tag = node->getTag();
  auto& user = *UserManager::GetInstance();
  engine::Log("ButtonTouch tag={} type={} g_UserMgr->tuto_step_ ={}", tag, 2, user.tuto_step_);
  if (sweep_delay_ > 0 || HoldsInput()) return;
  // The tutorial may swallow the touch altogether, or count it as the step it is waiting for.
  const GateVerdict gate = ReadyGate(user.tuto_state_, user.tuto_step_, user.tuto_step_delay_, tag,
                                     GameManager::GetInstance()->cur_stage_.stage);
  if (gate == GateVerdict::kIgnore) return;

  switch (tag) {
    case kStart:
      // A start already under way must not send a second run.
      if (start_pending_) return;
      // The tutorial step is only noted here and settled by the callback, because the start can
      // still fail on the network.
      if (gate == GateVerdict::kStep) tuto_step_owed_.Owe();
      return StartTouched();
    case kSweep: return SweepTouched();
    case kHespinShop:
    case kPetShop:
    case kWeaponShop: {
      Play(sound::kSeUi04);
      // Leaving the parent may drop the last other reference to this menu while its own handler is
      // running; keep holds it until the return.
      engine::RefPtr<MenuReady> keep(this);
      removeFromParentAndCleanup(false);
      // Relies on the shop menu ids following the same order as the button tags: the first button
      // opens MENU_SHOP_DRAGON, the second the id after it.
      return PushMenu(MENU_SHOP_DRAGON + (tag - kHespinShop));
    }
    case kTreasure:
      // Slot [0][7] is chapter 1 stage 8: the button does nothing until that stage's first mission
      // is cleared.
      if (!user.stage_mission_[0][7][0]) return;
      Play(sound::kSeUi04);
      if (GetLobbyScreens().artifact_slot)
        if (BasePopupLayer* popup = GetLobbyScreens().artifact_slot()) MenuScene::AddPopupLayer(popup, 0);
      return;
    case kSaleShop:
      return Network().SendRequest(REQ_SALE_SHOP, "", WhileAlive(this, &MenuReady::HttpRequest_SaleShop_Callback));
    default: break;
  }
  if (tag >= kFirstItem && tag < kFirstItem + kItemBoxes) {
    engine::Log("ready item {}", tag - kFirstItem);
    Play(sound::kSeUi01);
    if (tag - kFirstItem < kItemKinds) {
      // Touching an item box also selects that item for the description, whether the touch ticked
      // or unticked it.
      GameManager::GetInstance()->ready_item_info_ = tag - kFirstItem;
    } else {
      AddTextStudio(info_, "lb_01", "");
      AddTextStudio(info_, "lb_02", "");
    }
  }
}

// Checks the entry condition and the price of the chosen items, then asks the server about the ad
// limit. The run itself starts in that request's callback, not here.
void MenuReady::StartTouched() {
  auto& user = *UserManager::GetInstance();
  auto& game = *GameManager::GetInstance();
  const _stStageData& stage = game.cur_stage_;
  user.SetBeforeLevelExp();
  if (stage.hidden_kind != 0 && !user.IsHiddenEnterAble(stage.hidden_kind, stage.hidden_value)) {
    const std::string condition = user.GetHiddenCondition(stage.hidden_kind, stage.hidden_value);
    MenuScene::AddPopupLayerBlackBg(UnablePopup::create(condition.c_str(), 2), sound::kSeUi02);
    return;
  }
  // Having exactly the price is enough: a sum of 500 with 500 gold goes on.
  if (user.GetStartItemPriceSum() > user.gold_) {
    MenuScene::AddPopupLayer(ReadyNotEnoughPopup::create(kNotEnoughCoins), sound::kSeUi02);
    return;
  }
  const bool stage_mode = game.game_mode_ == GAME_MODE_STAGE;
  const std::string label = FormatText("Stage%d-%d", stage.chapter, stage.stage);
  VellixSDK2::VellixSDKWrapper::getInstance()->gaSetEvent(stage_mode ? "StagePlay" : "EndlessPlay", "Start",
                                                          label.c_str(), false, 0);
  user.adwatch_type_ = kAdwatch_IngameRebirth;
  // Locks the start button until the callback reports a failure or refresh runs. After a
  // successful start it stays set, as the scene is being replaced.
  start_pending_ = true;
  Network().SendRequest(REQ_IS_ADWATCH_LIMIT, "",
                        WhileAlive(this, &MenuReady::HttpRequest_ADRrwardCheck_Reveve_Callback, WhenGone::kDrop));
}

void MenuReady::SweepTouched() {
  auto& user = *UserManager::GetInstance();
  if (user.ticket_sweep <= 0) {
    MenuScene::AddPopupLayerBlackBg(UnablePopup::create(GetString(text::kNotEnoughAutoClearTickets), 0),
                                    sound::kSeUi02);
    return;
  }
  if (!StageMissionsCleared()) {
    MenuScene::AddPopupLayerBlackBg(UnablePopup::create(GetString(text::kYouMustClearAllThe), 0), sound::kSeUi02);
    return;
  }
  // Checked last, because it takes the entry tickets that a failed request later gives back. A
  // check that can refuse the sweep belongs above it, or the tickets would be lost.
  if (!HeartMananger::GetInstance()->ConfirmHeart(GameManager::GetInstance()->cur_stage_.entry_cost)) {
    MenuScene::AddPopupLayer(ReadyNotEnoughPopup::create(kNotEnoughEntryTickets), sound::kSeUi02);
    return;
  }
  // Starts the countdown that TickSweep follows; from here on HoldsInput blocks the buttons.
  sweep_delay_ = kSweepWait;
  AddEffect(GetEffectHolder(), effect::kSweepBack, 640, 360, 0, false, 1, 0);
  AddEffect(GetEffectHolder(), effect::kSweepFlash, 640, 360, 0, false, 1, 0);
}

void MenuReady::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  // Cleared before anything can return, so that a failed sweep does not leave the menu locked.
  sweep_sent_ = false;
  auto& net = Network();
  const ExchangeResult result = net.HttpRequestCallback(client, response);
  if (net.error_flag_) {
    AddMsgBox(this, net.error_msg_.c_str(), MSGBOX_RELOAD);
    // The error is reset once shown, so that the next answer does not report it again.
    net.error_flag_ = false;
    net.error_msg_.clear();
  }
  if (net.req_id != REQ_USE_SWEEP_TICKET) return;
  if (!result.ok()) {
    // No clear to report: the entry tickets taken for it go back, and the menu stays as it was.
    auto& hearts = *HeartMananger::GetInstance();
    hearts.heart_cnt_ += hearts.last_cost_;
    return;
  }
  SweepResultPop* popup = SweepResultPop::create();
  if (!popup) return;
  popup->setVisible(false);
  // Silent: the effect sound that once went with it was the menu music's id.
  MenuScene::AddPopupLayer(popup, kSoundSilent);
  // Kept hidden until TickResult reveals it. The held popup also keeps input blocked in the
  // meantime.
  sweep_popup_.reset(popup);
  sweep_effect_shown_ = false;
  result_delay_ = kSweepRevealDelay;
}

void MenuReady::HttpRequest_SaleShopCheck_Callback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  Network().HttpRequestCallback(client, response);
  // Read only after the network manager has handled the answer.
  SetVisible(sale_shop_bt_, UserManager::GetInstance()->sale_shop_open_);
}

void MenuReady::HttpRequest_SaleShop_Callback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  Network().HttpRequestCallback(client, response);
  PushMenu(MENU_SALE_SHOP);
}

// Second half of a start. A transport failure or a rejected reward type cancels it and frees the
// button; otherwise the ad flags are set and the run begins. An empty or unreadable answer is only
// logged and does not stop the start.
void MenuReady::HttpRequest_ADRrwardCheck_Reveve_Callback(engine::HttpClient* /*client*/,
                                                          engine::HttpResponse* response) {
  Answer answer = NetworkManager::ReadAnswer(response);
  switch (answer.result.status) {
    case ExchangeResult::kTransportFailed:
      start_pending_ = false;
      // The step noted in ButtonTouch is not granted, as no run began.
      tuto_step_owed_.Answered(false);
      AddMsgBox(this, FormatText("Network error code : %ld", answer.result.http_code).c_str(), MSGBOX_CLOSE);
      return;
    case ExchangeResult::kEmpty: engine::Log("server response error : response is empty!!"); break;
    case ExchangeResult::kUnparsable:
    case ExchangeResult::kNotObject: engine::Log("parse error:{}", "is-adwatch-limit"); break;
    default: break;
  }
  if (answer.result.errcode == kAdLimitInvalidType) {
    start_pending_ = false;
    tuto_step_owed_.Answered(false);
    addChild(UnablePopup::create("ERR_ADWATCH_INVALID_REWARD_TYPE", 0), 100);
    return;
  }
  auto& user = *UserManager::GetInstance();
  const auto& doc = answer.document;
  auto flag = [&](const char* key) {
    // A missing key, a value that is not a boolean or a document that is not an object counts as
    // false. The order of the tests matters: reading a member that does not exist is not allowed
    // in RapidJSON.
    return doc.IsObject() && doc.HasMember(key) && doc[key].IsBool() && doc[key].GetBool();
  };
  // Available unless the answer names a reason against it; either the daily limit or the cooldown
  // is enough to switch it off.
  user.revive_ad_available_ = true;
  if (flag("is-daily-limit")) {
    engine::Log("[is-daily-limit]");
    user.revive_ad_available_ = false;
  }
  if (flag("is-cooltime")) {
    engine::Log("[is-cooltime]");
    user.revive_ad_available_ = false;
  }
  Play(sound::kSeUi07);
  InProgress(false);
  tuto_step_owed_.Answered(true);
  // The game state is reset before the loading layer is created, as in the start from the level
  // warning.
  GameManager::GetInstance()->InitGame();
  engine::Scene* loading = GameLoadingLayer::create();
  if (!loading) {
    // The scene stays when there is no loading layer, so the button must work again.
    start_pending_ = false;
    return;
  }
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(kStartFade, loading, engine::Color3B::kWhite));
}

}  // namespace game
