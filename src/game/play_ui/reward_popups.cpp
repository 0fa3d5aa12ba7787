/*
 * Shows the rewards of a finished run in two popups. RewardViewPopup builds its hidden content in
 * init from the first fitting entry of the user's reward_list_, plays the box effects once the
 * scene transition ends, and reveals the content in OpenBox by a timer; MenuOk then hands on the
 * pending star flag and may put up an advertisement. Reward3StarPopup shows a picture and currency
 * chosen by master_mode_, and its amount comes through setGold after creation. Both close by
 * removing themselves from their parent.
 */
#include "game/play_ui/reward_popups.h"

#include <fmt/format.h>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/model/artifact_mgr.h"
#include "game/model/game_manager.h"
#include "game/model/tables/meta.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"
#include "game/play_ui/game_ad_popups.h"
#include "game/play_ui/game_hud.h"
#include "game/play_ui/game_result_layer.h"
#include "game/play_ui/run_screens.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr engine::Vec2 kCentre{640, 360};
constexpr int kEffectBoxFirst = 237;  // 237..239: the box arrives and shakes
constexpr int kEffectRays = 241;
constexpr int kEffectRaysLoop = 242;
constexpr int kEffectOpen = 243;
constexpr int kRewardZ = 1;
constexpr int kOpenZ = 2;
constexpr int kInterstitialChance = 20000;  // of 100000, after a result without a new star
constexpr int kMaterialGoods = 6;

UserManager& User() { return *UserManager::GetInstance(); }

// "%d %s" of an amount and a text.
std::string Amount(int data, int text_id) { return fmt::format("{} {}", data, GetString(text_id)); }

// Materials and artifacts keep separate tables, so the type decides where the id is looked up; a
// type other than kMaterialGoods is taken as an artifact. The row is used as found, so the id must
// be one that the table holds.
std::string ItemName(int type, int id) {
  if (type == kMaterialGoods) {
    const int row = ArtifactMgr::GetInstance()->FindMaterialIndex(id);
    return GetString(ArtifactMgr::GetInstance()->getMaterialGameData(row).name_text);
  }
  const int row = ArtifactMgr::GetInstance()->FindArtifactIndex(id);
  return GetString(ArtifactMgr::GetInstance()->getArtifactGameData(row).name_text);
}

}  // namespace

bool RewardViewPopup::init() {
  if (!BasePopupLayer::init()) return false;
  ok_ready_ = false;
  reward_node_ = engine::LayoutReader::load(kLayout);
  // Filled below but hidden until OpenBox, so that the box animation plays before the reward can
  // be seen.
  reward_node_->setVisible(false);
  addChild(reward_node_, kRewardZ);
  ChangeLanguageLabel_hespin_result_reward(reward_node_);
  AddTextStudio(reward_node_, "lb_01", GetString(text::kCongratulations));
  // lb_03 starts empty, so it stays blank when no entry of the list passes the loop's filter.
  if (auto* amount = AddTextStudio(reward_node_, "lb_03", "")) amount->setVisible(true);

  // Only the first entry that has the stage source and is not endless points is shown, as the
  // break at the end stops the loop. With sources 1, 3, 3 and endless points in the second entry,
  // the third is shown. The list itself is left unchanged.
  for (const _stRewardData& reward : User().reward_list_) {
    if (reward.from != kStageRewardSource || reward.type == GOODS_ENDLESS_POINT) continue;
    engine::Node* icon = nullptr;
    auto& screens = GetRunScreens();
    if (reward.type == kMaterialGoods) {
      const int row = ArtifactMgr::GetInstance()->FindMaterialIndex(reward.id);
      // A hook set in GetRunScreens goes first and ArtifactMgr is the fallback; both take the
      // table row, not the reward id.
      icon = screens.material_icon ? screens.material_icon(row) : ArtifactMgr::GetInstance()->getMaterialIcon(row);
    } else if (reward.type == kGoodsArtifact) {
      const int row = ArtifactMgr::GetInstance()->FindArtifactIndex(reward.id);
      icon = screens.artifact_icon ? screens.artifact_icon(row) : ArtifactMgr::GetInstance()->getArtifactIcon(row);
    } else {
      icon = User().getGoodsIcon(User().getGoodsInfoId(reward.type));
      // The run's own coin and gem pictures stand in where the goods have none.
      if (!icon && reward.type == GOODS_GOLD) icon = engine::Sprite::createWithSpriteFrameName("ingame/coin.png");
      if (!icon && reward.type == GOODS_GEM) icon = engine::Sprite::createWithSpriteFrameName("ingame/gem.png");
      // Applies to these goods icons alone; material and artifact icons keep their size.
      if (icon) icon->setScale(2.0f);
    }
    // A missing icon does not hold back the texts, which are set either way.
    if (icon) {
      icon->setPosition(kCentre);
      reward_node_->addChild(icon);
    }
    if (auto* got = AddTextStudio(reward_node_, "lb_02", GetGoodsString(reward.type, reward.data, reward.id).c_str()))
      got->setVisible(true);
    AddTextStudio(reward_node_, "lb_03", GetGoodsStringName(reward.type, reward.data, reward.id).c_str());
    break;
  }
  AddButtonStudio(reward_node_, "bt_03", 0, [this](engine::Ref*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::kEnded) MenuOk();
  });
  AddTextStudio(reward_node_, "bt_03/lb", GetString(text::kOk));
  return true;
}

void RewardViewPopup::onEnterTransitionDidFinish() {
  BasePopupLayer::onEnterTransitionDidFinish();
  // A layer that enters a scene again gets this call again; the flag keeps a second box and a
  // second timer from starting.
  if (opening_started_) return;
  opening_started_ = true;
  // The three box effects share one parent, so that OpenBox can hide them with a single call.
  box_node_ = engine::Node::create();
  addChild(box_node_);
  for (int effect = kEffectBoxFirst; effect < kEffectBoxFirst + 3; ++effect)
    AddEffect(box_node_, effect, kCentre.x, kCentre.y, 0, false, 1, 0);
  // The content appears after 3 seconds. OpenBox then starts a further timer of 1 second, so
  // ok_ready() turns true about 4 seconds after the transition.
  scheduleOnce([this](float) { OpenBox(); }, kOpenSeconds, "reward_open");
}

void RewardViewPopup::OpenBox() {
  if (box_node_) box_node_->setVisible(false);
  // Depth matters here: both ray effects go in at z 0, behind the reward node at kRewardZ, and the
  // opening effect at kOpenZ, in front of it.
  AddEffect(this, kEffectRays, kCentre.x, kCentre.y, 0, false, 1, 0);
  AddEffect(this, kEffectRaysLoop, kCentre.x, kCentre.y, 0, true, 1, 0);
  reward_node_->setVisible(true);
  AddEffect(this, kEffectOpen, kCentre.x, kCentre.y, kOpenZ, false, 1, 0);
  scheduleOnce([this](float) { ok_ready_ = true; }, kReadySeconds, "reward_ready");
}

// The flags are handed on first, then an advertisement may be added to the scene, and the popup
// removes itself last because the removal may delete it.
void RewardViewPopup::MenuOk() {
  auto& user = User();
  auto& run = *GameManager::GetInstance();
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  user.reward_step_done_ = true;
  // The child tagged kDimTag hangs on the running scene, not on this popup, so removing the popup
  // would not take it away.
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->removeChildByTag(kDimTag);
  // The pending star effect is moved, not copied: one flag goes up as the other goes down, so it
  // is handed on once.
  if (run.star_effect_pending_) {
    user.star_reward_pending_ = true;
    run.star_effect_pending_ = false;
  }
  const auto* result = g_interface ? dynamic_cast<GameHud*>(g_interface) : nullptr;
  // A missing HUD or result layer counts as no new star, so the advertisement stays possible in
  // that case.
  const bool new_star = result && result->result_layer() && result->result_layer()->new_star_count() > 0;
  // The tests run left to right, so the chance is rolled only without a new star and outside the
  // guided tutorial. A roll of 20000 still brings the popup, 20001 does not.
  if (!new_star && !IsGuidedTutorial(user.tuto_state_) && RollChance() <= kInterstitialChance) {
    if (auto* popup = GameAdPopup2::create()) AddPopupOnScene(popup, kSoundPopupOpen);
  }
  removeFromParent();
}

// Word order differs by case: materials and artifacts put the item name before the got text, while
// the default puts the goods name after it. A negative goods row gives an empty name, so the got
// text ends in a blank.
std::string RewardViewPopup::GetGoodsString(const int& type, const int& /*data*/, const int& id) {
  engine::Log("GetGoodsString type={}", type);
  switch (type) {
    case GOODS_DIAMOND: return GetString(text::kYouGotDiamonds);
    case GOODS_GOLD: return GetString(text::kYouGotCoin);
    case GOODS_MAGIC_POWDER: return GetString(text::kYouGotMagicPowder);
    case GOODS_ENDLESS_POINT: return GetString(text::kYouGotEndlessPoint);
    case kMaterialGoods:
    case kGoodsArtifact: return fmt::format("{} {}", ItemName(type, id), GetString(text::kYouGot));
    case GOODS_POWER_SCROLL: return GetString(text::kYouGotScrollOfPower);
    case GOODS_PROTECT_SCROLL: return GetString(text::kYouGotScrollOfProtection);
    case GOODS_HEAL_POTION: return GetString(text::kYouGotHealPotion);
    case GOODS_HELP_GOGGLES: return GetString(text::kYouGotHelpGoggles);
    default: {
      // Any other reward reads as its goods name.
      const int row = User().getGoodsInfoId(type);
      const char* name = row >= 0 ? GetString(g_goods_data[row].name_text) : "";
      return fmt::format("{} {}", GetString(text::kYouGot), name);
    }
  }
}

// Counted goods give amount and name: 50 of GOODS_GOLD reads as 50, a blank, the coin text and one
// more blank. Materials and artifacts give their name alone, without the amount.
std::string RewardViewPopup::GetGoodsStringName(const int& type, const int& data, const int& id) {
  engine::Log("GetGoodsString type={}", type);
  switch (type) {
    case GOODS_DIAMOND: return Amount(data, text::kDiamond);
    case GOODS_GOLD: return Amount(data, text::kCoin646) + " ";
    case GOODS_MAGIC_POWDER: return Amount(data, text::kMagicPowder);
    case GOODS_ENDLESS_POINT: return Amount(data, text::kEndlessPoint);
    case kMaterialGoods:
    case kGoodsArtifact: return ItemName(type, id);
    case GOODS_POWER_SCROLL: return Amount(data, text::kScrollOfPower);
    case GOODS_PROTECT_SCROLL: return Amount(data, text::kScrollOfProtection);
    case GOODS_HEAL_POTION: return Amount(data, text::kStartItemFirst);
    case GOODS_HELP_GOGGLES: return Amount(data, text::kHelpGoggles);
    default: {
      const int row = User().getGoodsInfoId(type);
      // Without a goods row there is no name to show, so the bare number is returned and the table
      // is not read at a negative index.
      return row >= 0 ? Amount(data, g_goods_data[row].name_text) : fmt::format("{}", data);
    }
  }
}

bool Reward3StarPopup::init() {
  if (!BasePopupLayer::init()) return false;
  star_node_root_ = engine::LayoutReader::load(kLayout);
  addChild(star_node_root_);
  ChangeLanguageLabel_hespin_popup_09(star_node_root_);
  AddTextStudio(star_node_root_, "lb_01", GetString(text::kText3StarReward));
  // The shared layout keeps the reward's caption and currency name hidden for the popups that do not fill them.
  for (const char* name : {"icon_a1", "21", "lb_06", "lb_04", "lb_05"})
    if (auto* node = engine::LayoutChild(star_node_root_, name)) node->setVisible(true);
  AddTextStudio(star_node_root_, "lb_04", GetString(text::kYouGotReward));
  // One flag drives both the picture and the currency text, so the two must be changed together:
  // night gives item_02 with kCoin, day gives item_05 with kGem.
  const bool night = User().master_mode_;
  if (auto* holder = engine::LayoutChild(star_node_root_, "icon_a1")) {
    if (auto* icon = engine::Sprite::createWithSpriteFrameName(night ? "res/item_02.png" : "res/item_05.png")) {
      // A child's position is measured from its parent's lower left corner, so half the holder's
      // size puts the icon in the middle.
      icon->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
      holder->addChild(icon);
    }
  }
  AddTextStudio(star_node_root_, "lb_05", GetString(night ? text::kCoin : text::kGem));
  auto* button = AddButtonStudio(star_node_root_, "bt_01", 0, [this](engine::Ref*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::kEnded) return;
    // The target is reset before the removal, since removeFromParent may destroy the popup and
    // this handler with it.
    GameManager::GetInstance()->star_reward_target_ = -1;
    removeFromParent();
  });
  if (button) button->setSwallowTouches(true);
  return true;
}

// init makes lb_06 visible but does not fill it, so whoever creates the popup must call this for
// the amount to appear. It needs star_node_root_, which init loads.
void Reward3StarPopup::setGold(int amount) {
  if (auto* label = AddTextStudio(star_node_root_, "lb_06", fmt::format("{}", amount).c_str())) label->setVisible(true);
}

}  // namespace game
