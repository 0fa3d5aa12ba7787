/*
 * Shows what the next level of a hero, pet or weapon brings, requests it from the server, and
 * afterwards shows what was gained. ShopLevelUpPop reads level and price once in init; Confirm
 * sends the request, and a good answer leaves its outcome in the shared managers before the popup
 * removes itself. ShopLevelUpCompletePopup expects the player model to hold the new level already
 * and compares it with the one below. For a hero that reached level 2 or 3 it lays a further panel
 * over the result. While a step of the dragon gift lesson runs, each popup accepts only the button
 * which that step waits for.
 */
#include "game/shop/level_up_popups.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/platform/message_box.h"
#include "engine/render/draw_node.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "game/model/game_manager.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/shop/shop_common.h"
#include "game/shop/shop_not_enough_popup.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kDimAlpha = 0.7f;
constexpr float kHeroTimeScale = 0.7f;
// The lesson steps at which the confirm button of the first popup and the Ok of the second are
// accepted.
constexpr int kHeroGiftConfirmStep = 9;
constexpr int kHeroGiftOkStep = 10;
constexpr int kEvolutionSound = 22;
constexpr int kCompleteLoop = 233, kCompleteBurst = 234;
constexpr int kEvolutionBurst = 241, kEvolutionLoop = 242, kPanelSparkle = 243;
constexpr const char* kArmorSkeleton = "spine_card/armor.json";
constexpr const char* kArmorAtlas = "spine_card/armor.atlas";
// Used for pets and weapons alike. The gauges rely on it being 10: they compute the percentage as
// level * 10, so another maximum needs another formula there.
constexpr int kPetMax = 10;
constexpr float kEvolutionLineY = 520;

UserManager& User() { return *UserManager::GetInstance(); }

// A name that the layout lacks is passed over, so the shared layouts may differ in their children.
void Show(engine::Node* tree, const char* name, bool visible) {
  if (auto* node = engine::LayoutChild<engine::Node>(tree, name)) node->setVisible(visible);
}

void Gauge(engine::Node* tree, const char* name, float percent) {
  if (auto* bar = engine::LayoutChild<engine::LoadingBar>(tree, name)) bar->setPercent(percent);
}

void Label(engine::Node* tree, const char* name, const std::string& text) { AddTextStudio(tree, name, text.c_str()); }

std::string LevelText(int level, int max) { return fmt::format("LV.{}/{}", level, max); }

// The item's figure: the hero in its used costume, the pet, or the armour in the weapon's skin.
engine::Node* Figure(EquipmentType type, int index) {
  // Stays null when the skeleton cannot be created; callers must check before placing the figure.
  engine::SkeletonAnimation* figure = nullptr;
  UserManager& user = User();
  switch (type) {
    case EQUIP_HESPIN:
      // The files depend on the costume stored for the hero, so a costume change has to come
      // before the figure is built.
      figure = engine::SkeletonAnimation::create(user.GetHespinCostumeFile(index, false),
                                                 user.GetHespinAtlasFile(index, false));
      if (figure) figure->setTimeScale(kHeroTimeScale);
      break;
    case EQUIP_PET:
      figure = engine::SkeletonAnimation::create(g_pet_data[index].skeleton, g_pet_data[index].atlas);
      break;
    case EQUIP_WEAPON:
      figure = engine::SkeletonAnimation::create(kArmorSkeleton, kArmorAtlas);
      // All weapons share one armour skeleton; only the skin tells them apart.
      if (figure) figure->setSkin(std::string(g_weapon_data[index].skin));
      break;
  }
  if (figure) figure->setAnimation(0, "idle", true);
  return figure;
}

engine::Vec2 FigureAt(EquipmentType type) {
  return type == EQUIP_WEAPON ? engine::Vec2{640, 430} : engine::Vec2{640, 380};
}

// The upper bound for an index of the given kind. Both init methods check against it before they
// read a game table.
int CountOf(EquipmentType type) {
  switch (type) {
    case EQUIP_HESPIN: return kHespinCount;
    case EQUIP_PET: return kPetCount;
    default: return kWeaponCount;
  }
}

// Takes the level as an argument instead of reading the player's, so the same call serves the
// current level, the next and the previous one.
std::string Ability(EquipmentType type, int index, int level) {
  UserManager& user = User();
  if (type == EQUIP_HESPIN) {
    const _stHespinData& h = g_hespin_data[index];
    return user.GetAbilityDescription(h.ability_id, h.ability_min, h.ability_max, level, 0);
  }
  if (type == EQUIP_PET) {
    const _stPetData& p = g_pet_data[index];
    return user.GetAbilityDescription(p.ability_id, p.ability_min, p.ability_max, level, 2);
  }
  const _stWeaponData& w = g_weapon_data[index];
  return user.GetAbilityDescription(w.ability_id, w.ability_min, w.ability_max, level, 3);
}

int NameText(EquipmentType type, int index) {
  switch (type) {
    case EQUIP_HESPIN: return g_hespin_data[index].name_text;
    case EQUIP_PET: return g_pet_data[index].name_text;
    default: return g_weapon_data[index].name_text;
  }
}

}  // namespace

bool ShopLevelUpPop::init(const EquipmentType& type, const int& index) {
  // Refuses a bad index before anything is built, because the name, ability and figure lookups
  // below index the tables without a check.
  if (index < 0 || index >= CountOf(type)) return false;
  if (!BasePopupLayer::init()) return false;
  type_ = type;
  index_ = index;
  UserManager& user = User();
  // A go-to-shop request left from before this popup opened is not meant for it.
  user.shop_close_popups_ = false;
  level_ = user.GetEquipmentLevel(type, index);
  // The price of the step from level_ to level_ + 1. It is kept for the life of the popup. A
  // negative one is reported but the popup still opens; ButtonTouch then refuses the ordinary
  // purchase.
  price_ = user.GetEquipmentLevelUpPrice(type, index, level_);
  if (price_ < 0) engine::MessageBox("ShopLevelUpPop error", "");
  addChild(CreateDimBackground(kDimAlpha), 0, kDimTag);
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree, 0, "Base_hespin_popup_08");
  ChangeLanguageLabel_hespin_popup_08(tree);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType touch) { ButtonTouch(sender, touch); };
  AddButtonStudio(tree, "bt_01", kConfirm, handler);
  AddButtonStudio(tree, "bt_02", kCancel, handler);
  AddTextStudio(tree, "bt_01/lb_02", price_);
  // Both panels are hidden first and one is shown again: base_01 for heroes, which also have
  // health and attack, base_02 for pets and weapons.
  Show(tree, "base_01", false);
  Show(tree, "base_02", false);
  const int next = level_ + 1;
  if (type == EQUIP_HESPIN) {
    engine::Node* base = engine::LayoutChild<engine::Node>(tree, "base_01");
    if (base) base->setVisible(true);
    Label(base, "lb_01", GetString(NameText(type, index)));
    Label(base, "lb_06", fmt::format("{}", user.GetHespinHp(index, level_)));
    Label(base, "lb_07", fmt::format("{}", user.GetHespinAttack(index, level_)));
    Label(base, "lb_08", Ability(type, index, level_));
    Label(base, "lb_13", fmt::format("{}", user.GetHespinHp(index, next)));
    Label(base, "lb_14", fmt::format("{}", user.GetHespinAttack(index, next)));
    Label(base, "lb_15", Ability(type, index, next));
    Label(base, "lb_02", LevelText(level_, kHespinMaxLevel));
    // Integer division before the cast drops the fraction: with a maximum of 3, level 2 gives 200
    // / 3 = 66 percent.
    Gauge(base, "level_gage_01", static_cast<float>(level_ * 100 / kHespinMaxLevel));
    Label(base, "lb_09", LevelText(next, kHespinMaxLevel));
    Gauge(base, "level_gage_02", static_cast<float>(next * 100 / kHespinMaxLevel));
  } else {
    engine::Node* base = engine::LayoutChild<engine::Node>(tree, "base_02");
    if (base) base->setVisible(true);
    Label(base, "lb_01", GetString(NameText(type, index)));
    Label(base, "lb_02", LevelText(level_, kPetMax));
    Gauge(base, "level_gage_01", static_cast<float>(level_ * 10));
    Label(base, "lb_08", Ability(type, index, level_));
    Label(base, "lb_09", LevelText(next, kPetMax));
    // Level 4 shows 40 percent on the first gauge and 50 on this one.
    Gauge(base, "level_gage_02", static_cast<float>(next * 10));
    Label(base, "lb_15", Ability(type, index, next));
  }
  if (engine::Node* figure = Figure(type, index)) {
    figure->setPosition(FigureAt(type));
    addChild(figure, 1);
  }
  // Without this, update would not run and a request to close the shop's popups would go
  // unnoticed.
  scheduleUpdate();
  return true;
}

void ShopLevelUpPop::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  // While a request is on its way neither button reacts, so a second tap cannot send a second
  // level-up.
  if (type != engine::TouchEventType::kEnded || sending_) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  UserManager& user = User();
  if (user.GetTutoState() == TUTO_DRAGON_GIFT && user.tuto_step_ != 0) {
    // The lesson ignores cancel, taps at another step, and taps before the step's delay has run
    // out.
    if (button->getTag() != kConfirm || user.tuto_step_ != kHeroGiftConfirmStep || user.tuto_step_delay_ > 0) return;
    // The step is only noted as owed here; HttpRequestCallback settles it with the server's
    // answer. It must be noted before Confirm sends. The gold check below is not made on this
    // path.
    tuto_step_owed_.Owe();
    return Confirm();
  }
  switch (button->getTag()) {
    case kCancel: SoundManager::GetInstance()->PlayEffect(shop_sound::kClose); return removeFromParent();
    case kConfirm:
      // The sign is tested first because a price of -1 would pass the gold test for any purse.
      // With 300 gold, a price of 500 leads to the not-enough popup, and so does a negative price.
      if (price_ >= 0 && user.gold_ >= price_) return Confirm();
      return ShowShopPopup(ShopNotEnoughPopup::create(NOT_ENOUGH_COIN), shop_sound::kSmallPopup);
    default: return;
  }
}

void ShopLevelUpPop::Confirm() {
  SoundManager::GetInstance()->PlayEffect(shop_sound::kTap);
  UserManager& user = User();
  InProgress(true);
  // Set before sending, so that an answer clears the flag after it was set and not the other way
  // round.
  sending_ = true;
  // Adding the type to GOODS_HESPIN works only while the goods types of heroes, pets and weapons
  // follow each other in the order of EquipmentType. The item and its kind are stored in the user
  // manager before the request is sent, since SendRequest is not given them.
  user.levelup_sid_ = user.GetEquipmentSid(static_cast<int>(GOODS_HESPIN) + static_cast<int>(type_), index_);
  user.SetEquipmentLevelUpType(static_cast<int>(GOODS_HESPIN) + static_cast<int>(type_));
  // The popup can go away during the wait, as update removes it on request, hence the callback
  // bound through WhileAlive.
  Network().SendRequest(REQ_EQUIPMENT_LEVELUP, "", WhileAlive(this, &ShopLevelUpPop::HttpRequestCallback));
}

void ShopLevelUpPop::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  engine::Log("ShopLevelUpPop answer");
  // The wait ends for either outcome, before the result is looked at; otherwise a refusal would
  // leave the popup locked.
  InProgress(false);
  sending_ = false;
  UserManager& user = User();
  const bool ok = Network().HttpRequestCallback(client, response).ok();
  // Told about failure too, so that the lesson step does not count as done when the level-up was
  // refused.
  tuto_step_owed_.Answered(ok);
  // After a refusal the popup stays open with its buttons working again, and the player may retry
  // or cancel.
  if (!ok) return;
  user.CheckBuyAbleEquipment();
  // This state and the animation lock live in the managers, not in the popup, so the level-up
  // sequence can go on after the popup has removed itself.
  user.equip_levelup_state_ = 2;
  SoundManager::GetInstance()->PlayEffect(shop_sound::kClose);
  GameManager::GetInstance()->shop_anim_lock_ = true;
  removeFromParent();
}

void ShopLevelUpPop::update(float /*dt*/) {
  UserManager& user = User();
  if (!user.shop_close_popups_) return;
  // The flag is cleared as it is obeyed, so that one request does not also close a popup opened
  // later.
  user.shop_close_popups_ = false;
  removeFromParent();
}

// Closing is refused until the answer has arrived, so that its outcome still finds the popup.
void ShopLevelUpPop::close() {
  if (sending_) return;
  BasePopupLayer::close();
}

bool ShopLevelUpCompletePopup::init(const EquipmentType& type, const int& index) {
  if (index < 0 || index >= CountOf(type)) return false;
  if (!BasePopupLayer::init()) return false;
  type_ = type;
  index_ = index;
  UserManager& user = User();
  // Already the new level: below, level_ - 1 stands for the values before and level_ for those
  // after.
  level_ = user.GetEquipmentLevel(type, index);
  addChild(CreateDimBackground(kDimAlpha), 0, kDimTag);
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree, 0, "Base_hespin_popup_10");
  ChangeLanguageLabel_hespin_popup_10(tree);
  AddEffect(this, kCompleteLoop, 640, 360, 0, true, 1, 0);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType touch) { ButtonTouch(sender, touch); };
  AddButtonStudio(tree, "bt_01", kOk, handler);
  AddTextStudio(tree, "bt_01/lb", GetString(text::kOk));
  Show(tree, "base_01", false);
  Show(tree, "base_02", false);
  if (type != EQUIP_HESPIN) {
    engine::Node* base = engine::LayoutChild<engine::Node>(tree, "base_02");
    if (base) base->setVisible(true);
    Label(base, "lb_01", GetString(NameText(type, index)));
    Label(base, "lb_02", LevelText(level_, kPetMax));
    Gauge(base, "level_gage_01", static_cast<float>(level_ * 10));
    Label(base, "lb_08", Ability(type, index, level_ - 1));
    Label(base, "lb_11", Ability(type, index, level_));
  } else {
    engine::Node* base = engine::LayoutChild<engine::Node>(tree, "base_01");
    if (base) base->setVisible(true);
    Label(base, "lb_01", GetString(NameText(type, index)));
    Label(base, "lb_02", LevelText(level_, kHespinMaxLevel));
    Gauge(base, "level_gage_01", static_cast<float>(level_ * 100 / kHespinMaxLevel));
    Label(base, "lb_06", fmt::format("{}", user.GetHespinHp(index, level_ - 1)));
    Label(base, "lb_07", fmt::format("{}", user.GetHespinAttack(index, level_ - 1)));
    Label(base, "lb_08", Ability(type, index, level_ - 1));
    Label(base, "lb_09", fmt::format("{}", user.GetHespinHp(index, level_)));
    Label(base, "lb_10", fmt::format("{}", user.GetHespinAttack(index, level_)));
    Label(base, "lb_11", Ability(type, index, level_));
    if (level_ == 2 || level_ == 3) {
      evolved_ = true;
      // Level 2 brings costume 1 and level 3 costume 2. This has to precede the Figure calls
      // below, which load the files of the stored costume.
      user.SetHespinCostume(index, level_ - 1, true);
      user.SetHespinCostume(index, level_ - 1, false);
    }
  }
  if (engine::Node* figure = Figure(type, index)) {
    figure->setPosition(FigureAt(type));
    addChild(figure, 1);
  }
  if (type == EQUIP_HESPIN) {
    // Both panels are built hidden for every hero, evolved or not, and stay null for pets and
    // weapons. They are added at 3 and 4, above the figure at 1.
    evolution_ = engine::LayoutReader::load(kEvolutionLayout);
    evolution_->setVisible(false);
    addChild(evolution_, 3);
    // The result beneath waits in the shade while the evolution is told.
    evolution_->addChild(CreateDimBackground(kDimAlpha), -1);
    ChangeLanguageLabel_hespin_result_reward(evolution_);
    AddTextStudio(evolution_, "lb_01", GetString(text::kCongratulations));
    // Above the reward burst that plays in the middle of the panel.
    if (auto* line = engine::LayoutChild<engine::Node>(evolution_, "lb_02")) {
      line->setVisible(true);
      line->setPositionY(kEvolutionLineY);
    }
    // The sentence is needed for level 2 only, since onEnterTransitionDidFinish shows this panel
    // at no other level.
    AddTextStudio(evolution_, "lb_02",
                  level_ == 2 ? FormatText(GetString(text::kDragonHasEvolvedToEvolution), level_).c_str() : "");
    AddButtonStudio(evolution_, "bt_03", kEvolutionOk, handler);
    AddTextStudio(evolution_, "bt_03/lb", GetString(text::kOk));

    max_level_ = engine::Node::create();
    max_level_->setVisible(false);
    addChild(max_level_, 4);
    // Full strength instead of kDimAlpha, so the result beneath is covered, not just shaded.
    max_level_->addChild(CreateDimBackground(1.0f));
    engine::Node* panel = engine::LayoutReader::load(kMaxLevelLayout);
    max_level_->addChild(panel, 1, "panel");
    ChangeLanguageLabel_hespin_popup_13(panel);
    // Emptied for now; the text of the bonus ability is written when the panel is shown.
    AddTextStudio(panel, "lb_01", "");
    AddTextStudio(panel, "lb_02", GetString(text::kYouGotMaxLvPassive));
    AddButtonStudio(panel, "bt_01", kMaxLevelOk, handler);
    if (engine::Node* figure = Figure(type, index)) {
      figure->setPosition(338, 298);
      panel->addChild(figure, 2);
    }
  }
  AddEffect(this, kCompleteBurst, 640, 360, 0, false, 1, 0);
  return true;
}

void ShopLevelUpCompletePopup::onEnterTransitionDidFinish() {
  BasePopupLayer::onEnterTransitionDidFinish();
  // The panel waits until the popup has entered, so its effects start in view. panel_shown_ keeps
  // it from opening again should the popup enter a second time.
  if (!evolved_ || panel_shown_) return;
  panel_shown_ = true;
  if (level_ == 3) {
    max_level_->setVisible(true);
    engine::Node* panel = max_level_->getChildByName("panel");
    const _stHespinData& hero = g_hespin_data[index_];
    // The bonus has a single value, passed as both minimum and maximum.
    AddTextStudio(
        panel, "lb_01",
        User().GetAbilityDescription(hero.bonus_ability_id, hero.bonus_value, hero.bonus_value, 3, 0).c_str());
    engine::LayoutReader::playTimeline(panel, "ani_popup_02", true);
    AddEffect(max_level_, kPanelSparkle, 640, 360, 3, false, 1, 0);
  } else if (level_ == 2) {
    evolution_->setVisible(true);
    AddEffect(evolution_, kEvolutionBurst, 640, 360, 0, false, 1, 0);
    AddEffect(evolution_, kEvolutionLoop, 640, 360, 0, true, 1, 0);
    // A second figure, because the one of the result lies beneath this panel's shade.
    if (engine::Node* figure = Figure(EQUIP_HESPIN, index_)) {
      figure->setPosition(640, 293);
      evolution_->addChild(figure, 1);
    }
    AddEffect(evolution_, kPanelSparkle, 640, 360, 2, false, 1, 0);
    SoundManager::GetInstance()->PlayEffect(kEvolutionSound);
  }
}

void ShopLevelUpCompletePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  UserManager& user = User();
  const int tag = button->getTag();
  if (user.GetTutoState() == TUTO_DRAGON_GIFT && user.tuto_step_ != 0) {
    if (tag != kOk || user.tuto_step_ != kHeroGiftOkStep || user.tuto_step_delay_ > 0) return;
    // Done at once, as nothing is requested from the server here.
    user.tuto_step_done_ = true;
  }
  engine::Log("eq_type={} ShopLevelUpCompletePopup tag={}", static_cast<int>(type_), tag);
  SoundManager& sounds = *SoundManager::GetInstance();
  switch (tag) {
    case kOk: {
      // The Ok beneath an open panel does nothing until that panel has been dismissed. The null
      // checks cover pets and weapons, which have no panels.
      const bool panel = (evolution_ && evolution_->isVisible()) || (max_level_ && max_level_->isVisible());
      if (type_ == EQUIP_HESPIN && panel) return;
      sounds.PlayEffect(shop_sound::kTap);
      return removeFromParent();
    }
    // The panel's own button only hides it and uncovers the result; the popup goes with the next
    // Ok.
    case kEvolutionOk: sounds.PlayEffect(shop_sound::kTap); return evolution_->setVisible(false);
    case kMaxLevelOk: sounds.PlayEffect(shop_sound::kTap); return max_level_->setVisible(false);
    default: return;
  }
}

}  // namespace game
