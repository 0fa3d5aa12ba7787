/*
 * Builds the result popup of a sweep and animates its experience gauge. init loads the layout and
 * fills it from the state held by the game, user and artifact managers, then creates the gauge
 * from the user's values before and after the sweep. Once the popup has entered, a timer calls
 * Update, which advances the gauge, redraws it and, at the end of a count that gained levels,
 * opens the level-up popup. Touches arrive through one handler that tells the buttons apart by
 * tag.
 */
#include "game/stages/sweep_result_popup.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_scene.h"
#include "game/model/artifact_mgr.h"
#include "game/model/game_manager.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/text_keys.h"
#include "game/model/text_format.h"
#include "game/net/sdk_wrapper.h"
#include "game/stages/hero_card.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kTopSkeleton = "spine_effect/event_result_top.json";
constexpr const char* kTopAtlas = "spine_effect/effect_1.atlas";
// In seconds. The gauge moves a twentieth of a level per tick, so a full level takes about two
// seconds to fill.
constexpr float kTick = 0.1f;
// Indexed by stage_type, so the order has to follow its values 0 to 3.
constexpr int kStageKindTexts[4] = {text::kFullRace, text::kRun, text::kRemove625, text::kLimit};
// Where each origin of a reward is shown: the box that a sweep clears (3) and the stage's coins (1).
constexpr int kRewardFromBox = 3;
constexpr int kRewardFromStage = 1;

// Each of the four bottom buttons carries its text twice, under "lb" and "01", so both rows have
// to change together.
constexpr LabelEntry kResultLabels[] = {
    {"lb_1", text::kAutoClearReward},
    {"lb_2", text::kAutoClearComplete},
    {"base_01/lb_01", text::kCurrentMatch},
    {"base_01/lb_02", text::kFairy},
    {"lb_03", text::kArmor},
    {"lb_04", text::kTreasure},
    {"base_02/lb_00", text::kRank},
    {"base_02/lb_01", text::kScore},
    {"base_02/lb_03", text::kDistance},
    {"base_02/lb_05", text::kTime},
    {"base_02/lb_07", text::kCombo},
    {"base_02/lb_09", text::kDamagedCount},
    {"base_02/lb_11", text::kGotemAll},
    {"base_02/lb_13", text::kPerfect645},
    {"base_02/lb_15", text::kNice},
    {"base_02/lb_17", text::kCoin646},
    {"base_02/lb_19", text::kGem},
    {"bt_03/lb", text::kOk},
    {"bottom_bt_01/lb", text::kDragon},
    {"bottom_bt_01/01", text::kDragon},
    {"bottom_bt_02/lb", text::kFairy},
    {"bottom_bt_02/01", text::kFairy},
    {"bottom_bt_03/lb", text::kArmor},
    {"bottom_bt_03/01", text::kArmor},
    {"bottom_bt_04/lb", text::kTreasure},
    {"bottom_bt_04/01", text::kTreasure},
    {"saleshop/lb_01", text::kDiscountShop},
    {"saleshop/lb_03", text::kPurchaseNow},
};

// The icon becomes a child of the frame, so its position is in the frame's own coordinates and
// half the content size is the centre. Either pointer may be null, which lets callers pass the
// result of a lookup unchecked.
void PlaceCentred(engine::Node* frame, engine::Node* icon, float scale) {
  if (!frame || !icon) return;
  icon->setScale(scale);
  icon->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
  frame->addChild(icon, 2);
}

}  // namespace

SweepResultPop::~SweepResultPop() { engine::Log("~SweepResultPop()"); }

void SweepResultPop::ChangeLanguageLabel_hespin_result_2() { FillLayoutLabels(tree_, kResultLabels); }

bool SweepResultPop::init() {
  if (!BasePopupLayer::init()) return false;
  addChild(CreateDimBackground(0.5f), -1);
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_, 0, kBaseName);
  // Runs before the Fill methods, because some of them replace texts that the label table sets.
  ChangeLanguageLabel_hespin_result_2();
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree_, "bt_03", kOk, handler);
  // The loop number serves as both name suffix and tag, so bottom_bt_01 to bottom_bt_04 have to
  // stay in the order kDragon to kTreasure of Button.
  for (int k = 1; k <= 4; ++k) AddButtonStudio(tree_, FormatText("bottom_bt_0%d", k).c_str(), k, handler);
  FillStage();

  auto* top = engine::SkeletonAnimation::create(kTopSkeleton, kTopAtlas);
  top->setPosition(640, 360);
  addChild(top, 1);
  top_spine_ = top;
  engine::Node* stamp = engine::LayoutReader::load(kStampLayout);
  addChild(stamp, 1);
  // The stamp layout holds both outcomes. This popup shows the success label and hides the other.
  if (engine::Text* clear = AddTextStudio(stamp, "clear_lb", GetString(text::kSuccess605))) clear->setVisible(true);
  if (engine::Text* fail = AddTextStudio(stamp, "fail_lb", GetString(text::kFail606))) fail->setVisible(false);

  FillEquipment();
  FillRewards();

  auto& user = *UserManager::GetInstance();
  level_text_ = engine::LayoutChild<engine::Text>(tree_, "top_base_05/lb_01");
  exp_text_ = engine::LayoutChild<engine::Text>(tree_, "top_base_05/lb_03");
  exp_gauge_ = engine::LayoutChild<engine::LoadingBar>(tree_, "top_base_05/level_gage");
  // Replaces the placeholder gauge from the header. The "before" values must still be the old ones
  // here; Update overwrites them later.
  gauge_ = ExpGauge(user.level_before_, user.exp_before_, user.level_, user.exp_);
  // Draws the starting level and percentage, so the labels are right before the first tick.
  ShowGauge();
  return true;
}

void SweepResultPop::FillStage() {
  const _stStageData& stage = GameManager::GetInstance()->cur_stage_;
  // Guards the index into kStageKindTexts; for a type outside 0 to 3 the label stays as the layout
  // has it.
  if (stage.stage_type >= 0 && stage.stage_type < 4)
    AddTextStudio(tree_, "lb_05", GetString(kStageKindTexts[stage.stage_type]));
  AddTextStudio(tree_, "result_lb_title", GetString(stage.name_text));
}

void SweepResultPop::FillEquipment() {
  auto& user = *UserManager::GetInstance();
  if (engine::Node* card = MakeHeroCard(user.equip_hespin_)) {
    card->setPosition(40, 180);
    tree_->addChild(card, 1);
  }
  engine::Node* base = tree_->getChildByName("base_01");
  if (!base) return;
  if (engine::Sprite* pet = GetPetIcon(user.equip_pet_)) PlaceCentred(base->getChildByName("05"), pet, 0.5f);

  auto& artifacts = *ArtifactMgr::GetInstance();
  engine::Node* slots[3] = {base->getChildByName("06"), base->getChildByName("07"), base->getChildByName("08")};
  // Counts filled frames, not slots, so empty slots leave no gap: ids 0, 12, 15 fill the first two
  // frames.
  int next = 0;
  for (const auto& [slot, sid] : artifacts.m_pSelectArttifactSlotId) {
    if (sid == 0 || sid == -1 || next >= 3) continue;
    // The frame is taken before the lookup, so a treasure that is not found leaves its frame empty
    // and the next one moves on.
    engine::Node* frame_base = slots[next++];
    const Artifacts* owned = artifacts.getArtifactInfo(sid);
    if (!owned || !frame_base) continue;
    // Rarity 0 to 3 selects the child icon_class_1 to icon_class_4; a higher value has no frame
    // and is only logged.
    if (owned->rarity > 3) {
      engine::Log("out of artifact rarity : index {}", owned->rarity);
      continue;
    }
    engine::Node* frame = frame_base->getChildByName(FormatText("icon_class_%d", owned->rarity + 1));
    if (!frame) continue;
    frame->setVisible(true);
    PlaceCentred(frame, artifacts.getArtifactIcon(owned->row), 0.5f);
  }
  // Clears the text the label table gave base_01/lb_02, which is why the labels have to be set
  // first.
  AddTextStudio(base, "lb_02", "");
}

void SweepResultPop::FillRewards() {
  auto& user = *UserManager::GetInstance();
  auto& artifacts = *ArtifactMgr::GetInstance();
  // The origin picks the box and the type picks the table for name and icon. A reward from any
  // other origin is skipped.
  for (const _stRewardData& reward : user.reward_list_) {
    const char* box_name = reward.from == kRewardFromBox     ? "icon_a1"
                           : reward.from == kRewardFromStage ? "icon_a2"
                                                             : nullptr;
    engine::Node* box = box_name ? tree_->getChildByName(box_name) : nullptr;
    if (!box) continue;
    std::string name;
    engine::Sprite* icon = nullptr;
    if (reward.type == GOODS_MATERIAL) {
      const int row = artifacts.FindMaterialIndex(reward.id);
      name = GetString(g_material_data[row].name_text);
      icon = artifacts.getMaterialIcon(row);
    } else if (reward.type == GOODS_ARTIFACT) {
      const int row = artifacts.FindArtifactIndex(reward.id);
      name = GetString(g_artifact_data[row].name_text);
      icon = artifacts.getArtifactIcon(row);
    } else {
      // Goods are looked up by type, not by id. A negative row means there is no table entry to
      // take a name from.
      const int row = user.getGoodsInfoId(reward.type);
      if (row >= 0) name = GetString(g_goods_data[row].name_text);
      icon = user.getGoodsIcon(row);
    }
    AddTextStudio(box, "lb", name.c_str());
    AddTextStudio(box, "lb_n", reward.data);
    PlaceCentred(box, icon, 1.0f);
  }
}

// The only place that writes the gauge's widgets; one missing from the layout is skipped.
void SweepResultPop::ShowGauge() {
  if (level_text_) level_text_->setString(FormatText("%d", gauge_.level()));
  if (exp_text_) exp_text_->setString(FormatText("%d%%", gauge_.percent()));
  if (exp_gauge_) exp_gauge_->setPercent(static_cast<float>(gauge_.percent()));
}

void SweepResultPop::onEnterTransitionDidFinish() {
  BasePopupLayer::onEnterTransitionDidFinish();
  if (auto* top = dynamic_cast<engine::SkeletonAnimation*>(top_spine_)) {
    top->setAnimation(0, "idle_clear", true);
    top->setBlendMode(engine::BlendMode::kAdditive);
  }
  AddEffect(this, effect::kResultClose, 640, 360, 5, false, 1, 0);
  // The popup may enter more than once; the flag keeps the timer from being scheduled again.
  if (!ticking_) {
    ticking_ = true;
    schedule([this](float dt) { Update(dt); }, kTick, "sweep_gauge");
  }
}

void SweepResultPop::Update(float /*dt*/) {
  auto& user = *UserManager::GetInstance();
  // True on a single tick at most, so the code below the return runs once. The timer goes on
  // afterwards and redraws the same values.
  const bool level_up = gauge_.Tick();
  ShowGauge();
  if (!level_up) return;
  // One popup for the sweep, from the level before it to the level after, however many were gained.
  const int before = user.level_before_;
  // Moves the starting point up to the reached values, so a gauge built later from the same user
  // does not repeat these levels.
  user.level_before_ = gauge_.level();
  user.exp_before_ = gauge_.exp();
  // The hook may be unset and may return null; the popup is then left out, but the event below is
  // still sent.
  if (GetLobbyScreens().level_up)
    if (BasePopupLayer* popup = GetLobbyScreens().level_up(before, user.level_))
      MenuScene::AddPopupLayer(popup, sound::kSeUi12);
  VellixSDK2::VellixSDKWrapper::getInstance()->gaSetEvent("Level", "LevelUp", FormatText("Lv%d", user.level_).c_str(),
                                                          false, 0);
}

void SweepResultPop::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  const int tag = node->getTag();
  engine::Log("SweepResultPop::ButtonTouch tag:{}", tag);
  auto* sounds = SoundManager::GetInstance();
  switch (tag) {
    case kOk:
      sounds->PlayEffect(sound::kSeUi03);
      // Set before the popup is removed, and only by this button.
      GameManager::GetInstance()->sweep_done_ = true;
      removeFromParent();
      return;
    case kDragon:
    case kFairy:
    case kArmor: {
      sounds->PlayEffect(sound::kSeUi04);
      // Relies on the dragon, fairy and armour shop menus having consecutive ids: kArmor gives
      // MENU_SHOP_DRAGON + 2. The value is worked out before the popup is removed, and none of its
      // members are read after that.
      const int menu = MENU_SHOP_DRAGON + (tag - kDragon);
      removeFromParent();
      if (MenuScene* scene = MenuScene::Current()) scene->PushMenu(menu, 0, 0);
      return;
    }
    case kTreasure:
      sounds->PlayEffect(sound::kSeUi04);
      // Unlike the shop buttons, this one leaves the result open and adds the treasure popup
      // through the menu scene.
      if (GetLobbyScreens().artifact_slot)
        if (BasePopupLayer* popup = GetLobbyScreens().artifact_slot()) MenuScene::AddPopupLayer(popup, 0);
      return;
    default: return;
  }
}

}  // namespace game
