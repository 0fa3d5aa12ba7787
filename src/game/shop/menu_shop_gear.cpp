/*
 * Runs both the pet shop and the weapon shop as one class: the EquipmentShopData given at creation
 * decides which, and IsWeaponShop picks tables, texts and positions. Items are won in a lottery,
 * so an item not owned appears as an unknown figure with its details hidden. Focus draws the panel
 * for focused_, RedrawMarks the equipped marks; the weapon shop adds a power comparison and a row
 * of heroes who prefer the weapon. Touches reach OnButton as tags, where a running lesson can hold
 * them back.
 */
#include "game/shop/menu_shop_gear.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "game/model/game_manager.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/shop/lottery_popup.h"
#include "game/shop/shop_common.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kTutorialItem = 1;
constexpr int kEnglish = 1;
// The lessons' steps that these menus answer: the lottery, then equipping the gift.
constexpr int kPetLotteryStep = 4, kPetEquipStep = 7;
constexpr int kArmorLotteryStep = 3, kArmorEquipStep = 6;
// The hero whose condition, once met, retires the notice of each shop.
constexpr int kPetNoticeHero = 12, kWeaponNoticeHero = 7;
constexpr engine::Vec2 kPetPreviewAt{405, 357};
constexpr engine::Vec2 kWeaponPreviewAt{403, 407};
constexpr engine::Vec2 kUnknownPreviewAt{413, 357};
constexpr engine::Vec2 kUnknownOffset{0, 20};
constexpr engine::Vec2 kWeaponUnknownOffset{0, 22};
constexpr float kHeadRowX = 374, kHeadRowY = 541, kHeadStep = 68, kHeadBadgeY = 538;
constexpr float kHeadScale = 0.75f;
constexpr const char* kGradeIcons[] = {"icon_class_c", "icon_class_b", "icon_class_a", "icon_class_s"};

UserManager& User() { return *UserManager::GetInstance(); }

}  // namespace

// Builds either shop from its data. The caller receives the only reference, and a menu whose init
// fails is deleted here and returned as null.
MenuShopGear* MenuShopGear::Build(const EquipmentShopData& data) {
  auto* menu = new MenuShopGear(data);
  if (!menu->init("")) {
    delete menu;
    return nullptr;
  }
  return menu;
}

MenuShopGear* MenuShopGear::CreatePetShop() { return Build(kPetShopData); }
MenuShopGear* MenuShopGear::CreateWeaponShop() { return Build(kWeaponShopData); }

int MenuShopGear::Lottery() const { return IsWeaponShop() ? LOTTERY_ARMOR : LOTTERY_FAIRY; }

bool MenuShopGear::init(const char* title) {
  // BuildCard writes into this vector by item index, so it must be at full size before the base
  // class builds the cards.
  unknown_.assign(static_cast<size_t>(data_.count), nullptr);
  if (!EquipmentShop::init(title)) return false;
  if (auto* gauge = engine::LayoutChild<engine::LoadingBar>(info_, "level_01/level_gage")) gauge->setPercent(50);
  // In the weapon shop Focus goes on to ShowPreferredHeroes, which clears this holder, so it has
  // to exist before the Focus call below.
  prefer_holder_ = engine::Node::create();
  addChild(prefer_holder_, 2);
  tutorial_target_ = EquippedSlot();
  Focus(EquippedSlot(), true);
  AddEffectLayout(IsWeaponShop() ? "weapon" : "fairy", engine::LayoutChild<engine::Node>(base_, "bt_02"));
  Relabel();
  return true;
}

void MenuShopGear::BindButtons() {
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(base_, "bt_01", kCatalog, handler);
  AddButtonStudio(base_, "bt_02", kLottery, handler);
  AddButtonStudio(info_, "bt_01", kNone, handler);
  AddButtonStudio(info_, "bt_02", kEquip, handler);
  AddButtonStudio(info_, "level_01/bt", kLevelUp, handler);
}

void MenuShopGear::Relabel() {
  const bool english = GameManager::GetInstance()->language_flag_ == kEnglish;
  AddTextStudio(base_, "title_02", GetString(IsWeaponShop() ? text::kArmor : text::kFairy));
  AddTextStudio(info_, "lb_06", GetString(text::kEffect));
  AddTextStudio(info_, "bt_02/lb", GetString(text::kEquip));
  AddTextStudio(info_, "equiped/lb", GetString(text::kEquipped));
  AddTextStudio(info_, "level_01/bt/lb", GetString(text::kLevelUp));
  AddTextStudio(base_, "bt_01/lb", GetString(text::kIllustration));
  AddTextStudio(base_, "bt_02/lb", GetString(IsWeaponShop() ? text::kArmorGacha : text::kFairyGacha));
  // Only the weapon shop has the preferred heroes and the power comparison, so only it fills their
  // labels; the pet shop uses level_02 to tell how a pet is obtained.
  if (IsWeaponShop()) {
    AddTextStudio(info_, "level_02/lb", "");
    AddTextStudio(base_, "lb_12", GetString(text::kFavoriteDragon));
    AddTextStudio(base_, "lb_13", GetString(text::kFavoriteDragon));
    AddTextStudio(info_, "lb_09", GetString(text::kCurrentATK));
    if (engine::Text* when = AddTextStudio(info_, "base03/lb_01", GetString(text::kWhenEquipped))) {
      when->setScaleX(english ? 0.9f : 1.0f);
    }
  } else {
    AddTextStudio(info_, "level_02/lb", GetString(text::kYouCanGetItThrough));
  }
  if (english) {
    Show(base_, "notice_01/ko", false);
    Show(base_, "notice_01/en", true);
  }
}

// Creates the figure for an item with its animation looping. The unknown figure is the same in
// both shops and does not depend on the index. Weapons share one skeleton and differ by skin,
// while each pet names its own skeleton and atlas. The result is null when the skeleton cannot be
// created.
engine::Node* MenuShopGear::Figure(int index, bool owned, const char* animation) const {
  engine::SkeletonAnimation* figure = nullptr;
  if (!owned) {
    figure = engine::SkeletonAnimation::create(kUnknownSkeleton, kPetAtlas);
  } else if (IsWeaponShop()) {
    figure = engine::SkeletonAnimation::create(kArmorSkeleton, kArmorAtlas);
    if (figure) figure->setSkin(std::string(g_weapon_data[index].skin));
  } else {
    figure = engine::SkeletonAnimation::create(g_pet_data[index].skeleton, g_pet_data[index].atlas);
  }
  if (figure) figure->setAnimation(0, animation, true);
  return figure;
}

void MenuShopGear::BuildCard(int i, engine::Node* frame) {
  if (engine::Node* card = Figure(i, true, IsWeaponShop() ? "list" : "idle")) {
    card->setPosition(frame->getPosition() + data_.card_offset);
    card->setScale(0.6f);
    list_->addChild(card, 1, i);
  }
  // An unknown figure is built for owned items too, but hidden, so LateUpdate can switch it either
  // way without building anything. It lies at depth 3, above the real card at depth 1.
  if (engine::Node* unknown = Figure(i, false, "idle")) {
    unknown->setPosition(frame->getPosition() + (IsWeaponShop() ? kWeaponUnknownOffset : kUnknownOffset));
    unknown->setScale(0.6f);
    unknown->setVisible(!Owned(i));
    list_->addChild(unknown, 3);
    unknown_[static_cast<size_t>(i)] = unknown;
  }
}

void MenuShopGear::onEnterTransitionDidFinish() {
  EquipmentShop::onEnterTransitionDidFinish();
  effect_holder_->removeAllChildren();
  UserManager& user = User();
  // The notice disappears for good once the hero tied to this shop can be bought.
  if (user.IsBuyAbleHespin(IsWeaponShop() ? kWeaponNoticeHero : kPetNoticeHero)) Show(base_, "notice_01", false);
  const int first_step = 2;
  // From step 3 of this shop's gift lesson the focus goes to item 1, which also becomes the target
  // that OnButton demands for the equip step.
  if (user.GetTutoState() == data_.gift_tutorial && user.tuto_step_ > first_step) {
    tutorial_target_ = kTutorialItem;
    Focus(kTutorialItem, false);
  } else {
    Focus(EquippedSlot(), false);
  }
  // Comes after Focus because the text on the equip button depends on which item is focused.
  RedrawMarks();
  Relabel();
}

// Draws the panel for one item; an index out of range is ignored. focused_ is set at the start
// because ShowPreferredHeroes and UpdateInfo at the end read it. An item not owned counts as level
// 0, with a placeholder for its ability and no grade icon.
void MenuShopGear::Focus(int index, bool immediately) {
  if (index < 0 || index >= data_.count) return;
  UserManager& user = User();
  focused_ = index;
  auto* gauge = engine::LayoutChild<engine::LoadingBar>(info_, "level_01/level_gage");
  if (gauge) gauge->setPercent(0);
  ScaleCards(index);
  const bool owned = Owned(index);
  const int level = owned ? Level(index) : 0;
  auto* equip = engine::LayoutChild<engine::Widget>(info_, "bt_02");
  Show(info_, "level_01/bt", owned && level < data_.max_level);
  if (equip) {
    equip->setVisible(owned);
    equip->setBright(true);
    // OnButton hands the focused item to SendEquip without asking about ownership, so touches are
    // switched off here for an item that is not owned.
    equip->setTouchEnabled(owned);
  }
  Show(info_, "level_02", !owned);
  // Each level fills ten percent of the gauge: level 7 shows 70. An item not owned keeps the 0 set
  // above.
  if (gauge && owned) gauge->setPercent(static_cast<float>(level * 10));
  ScrollTo(index, immediately);
  engine::Node* preview = Figure(index, owned, "idle");
  SetPreview(preview, owned ? (IsWeaponShop() ? kWeaponPreviewAt : kPetPreviewAt)
                            : (IsWeaponShop() ? kUnknownPreviewAt : kPetPreviewAt));
  for (const char* icon : kGradeIcons) Show(info_, icon, false);
  if (owned) {
    const int name = IsWeaponShop() ? g_weapon_data[index].name_text : g_pet_data[index].name_text;
    const int desc = IsWeaponShop() ? g_weapon_data[index].desc_text : g_pet_data[index].desc_text;
    const int rarity = IsWeaponShop() ? g_weapon_data[index].rarity : g_pet_data[index].rarity;
    const std::string ability =
        IsWeaponShop() ? user.GetAbilityDescription(g_weapon_data[index].ability_id, g_weapon_data[index].ability_min,
                                                    g_weapon_data[index].ability_max, level, 3)
                       : user.GetAbilityDescription(g_pet_data[index].ability_id, g_pet_data[index].ability_min,
                                                    g_pet_data[index].ability_max, level, 2);
    AddTextStudio(info_, "lb_01", GetString(name));
    AddTextStudio(info_, "level_01/level", fmt::format("LV.{}/{}", level, data_.max_level).c_str());
    AddTextStudio(info_, "lb_08", GetString(desc));
    AddTextStudio(info_, "lb_07", ability.c_str());
    // The clamp keeps the index within the four icons: a rarity of 5 shows the last one, a
    // negative rarity the first.
    Show(info_, kGradeIcons[std::clamp(rarity, 0, 3)], true);
  } else {
    AddTextStudio(info_, "lb_01", "");
    AddTextStudio(info_, "level_01/level", fmt::format("LV.0/{}", data_.max_level).c_str());
    AddTextStudio(info_, "lb_08", GetString(IsWeaponShop() ? text::kNotEnoughItGetIt709 : text::kNotEnoughItGetIt));
    AddTextStudio(info_, "lb_07", "???");
  }
  ShowArrows(index);
  if (IsWeaponShop()) {
    ShowPreferredHeroes();
    UpdateInfo();
  }
}

// Rebuilds the row of hero heads for the focused weapon. The old row is removed before the
// ownership check, so a weapon not owned leaves the row empty.
void MenuShopGear::ShowPreferredHeroes() {
  prefer_holder_->removeAllChildren();
  if (!Owned(focused_)) return;
  RefreshPreferDragon();
  const int n = static_cast<int>(preferred_.size());
  // Centres the row on kHeadRowX. Three heads start at 374 - 68 = 306 and stand at 306, 374 and
  // 442; two stand at 340 and 408. The 68 here must match kHeadStep.
  const float first = kHeadRowX - static_cast<float>((n * 68 - 68) / 2);
  for (int k = 0; k < n; ++k) {
    const int hero = preferred_[static_cast<size_t>(k)];
    const float x = first + kHeadStep * static_cast<float>(k);
    if (hero == User().equip_hespin_) {
      engine::Node* badge = engine::LayoutReader::load(kEquipBadgeLayout);
      ChangeLanguageLabel_hespin_shop_equip(badge);
      // The card badge layout is reused for the equipped hero's head: its usual marks are hidden
      // and the parts made for this row are shown instead.
      for (const char* hidden : {"equip", "lb", "explore", "lb_01"}) Show(badge, hidden, false);
      Show(badge, "3_01", true);
      Show(badge, "3_02", true);
      AddTextStudio(badge, "3_lb", GetString(text::kEquipped));
      badge->setPosition(x, kHeadBadgeY);
      prefer_holder_->addChild(badge);
    }
    if (auto* head = engine::SkeletonAnimation::create(kHeadSkeleton, kHeadAtlas)) {
      head->setSkin(std::string(g_hespin_data[hero].head_skins[0]));
      head->setAnimation(0, "icon", true);
      head->setPosition(x, kHeadRowY);
      head->setScale(kHeadScale);
      prefer_holder_->addChild(head);
    }
  }
}

// Collects, in index order, the heroes whose weapon_groups contain the focused weapon's group. The
// list is emptied first, so an early return leaves no heroes from an earlier focus.
void MenuShopGear::RefreshPreferDragon() {
  preferred_.clear();
  if (!IsWeaponShop() || focused_ < 0 || focused_ >= kWeaponCount) return;
  const int group = g_weapon_data[focused_].group;
  for (int hero = 0; hero < kHespinCount; ++hero) {
    for (int preferred : g_hespin_data[hero].weapon_groups) {
      if (preferred == group) preferred_.push_back(hero);
    }
  }
}

// Compares the equipped hero's present power with the power given for the focused weapon. For the
// weapon already equipped there is nothing to compare, so that part of the panel stays hidden.
void MenuShopGear::UpdateInfo() {
  if (!IsWeaponShop()) return;
  UserManager& user = User();
  const int current = user.GetEquipHespinPower();
  AddTextStudio(info_, "lb_10", fmt::format("{}", current).c_str());
  Show(info_, "base03", false);
  if (focused_ == user.equip_weapon_) return;
  Show(info_, "base03", true);
  const int power = user.GetFocusHespinWeaponMaxPower(user.equip_hespin_, focused_);
  engine::Text* same_or_less = AddTextStudio(info_, "base03/lb_02", fmt::format("{}", power).c_str());
  engine::Text* more = AddTextStudio(info_, "base03/lb_03", fmt::format("{}", power).c_str());
  if (!same_or_less || !more) return;
  // Both texts hold the same number and only one is visible. With a present power of 120, a weapon
  // giving 150 uses the text for a gain, 120 shows in white and 90 in red.
  if (current < power) {
    same_or_less->setVisible(false);
    more->setVisible(true);
  } else {
    same_or_less->setVisible(true);
    same_or_less->setTextColor(current == power ? engine::Color4B{255, 255, 255, 255}
                                                : engine::Color4B{255, 0, 0, 255});
    more->setVisible(false);
  }
  // For a weapon not owned the numbers are blanked after the comparison, so the panel stays but
  // reveals no power.
  if (!Owned(focused_)) {
    same_or_less->setString("");
    more->setString("");
  }
}

void MenuShopGear::RedrawMarks() {
  const int equipped = EquippedSlot();
  for (int i = 0; i < data_.count; ++i) {
    if (engine::Node* badge = Badge(i)) badge->setVisible(i == equipped);
  }
  if (Owned(focused_)) {
    AddTextStudio(info_, "bt_02/lb", GetString(focused_ == equipped ? text::kEquipped : text::kEquip));
  }
  if (IsWeaponShop()) UpdateInfo();
}

// An accepted and a refused request are treated alike: the marks are drawn again from the slot
// that is equipped at that moment.
void MenuShopGear::Equipped(bool /*accepted*/) {
  RedrawMarks();
  if (IsWeaponShop()) ShowPreferredHeroes();
}

void MenuShopGear::OnButton(int tag) {
  UserManager& user = User();
  // During this shop's gift lesson, at any step but 0, only the awaited button passes, and only
  // once the delay is over. Equipping also requires the lesson's target to be focused. Card taps
  // are swallowed too, so they cannot move the focus off that target.
  if (user.GetTutoState() == data_.gift_tutorial && user.tuto_step_ != 0) {
    const int lottery_step = IsWeaponShop() ? kArmorLotteryStep : kPetLotteryStep;
    const int equip_step = IsWeaponShop() ? kArmorEquipStep : kPetEquipStep;
    const bool awaited = (tag == kLottery && user.tuto_step_ == lottery_step) ||
                         (tag == kEquip && user.tuto_step_ == equip_step && focused_ == tutorial_target_);
    if (!awaited || user.tuto_step_delay_ > 0) {
      engine::Log("MenuShopWeapon Tocun 2");
      return;
    }
    // Equipping asks the server: its step is done with the answer.
    if (tag == kEquip) {
      tuto_step_owed_.Owe();
    } else {
      user.tuto_step_done_ = true;
    }
  }
  switch (tag) {
    case kLottery: engine::Log("pick pet"); return OpenLottery(Lottery());
    case kEquip: SoundManager::GetInstance()->PlayEffect(shop_sound::kTap); return SendEquip(focused_);
    case kLevelUp:
      // Stops at the last level: with a max_level of 10, level 9 may still open the popup and
      // level 10 may not.
      if (Level(focused_) > data_.max_level - 1 || !Owned(focused_)) return;
      return OpenLevelUp();
    case kCatalog: engine::Log("pet catalogue"); return OpenCatalog();
    default: break;
  }
  if (tag >= kCardTagBase && tag < kCardTagBase + data_.count) {
    SoundManager::GetInstance()->PlayEffect(shop_sound::kTap);
    Focus(tag - kCardTagBase, false);
  }
}

// Hands over the first waiting reward, or returns false when there is none. The reward is copied
// out before the list is cleared. The focus stays on the same item and is only redrawn, since the
// reward may have changed its ownership.
bool MenuShopGear::TakeReward(_stRewardData* reward) {
  UserManager& user = User();
  if (user.reward_list_.empty()) return false;
  *reward = user.reward_list_.front();
  user.ClearRewardData();
  Focus(focused_, true);
  return true;
}

void MenuShopGear::LateUpdate() {
  for (int i = 0; i < data_.count; ++i) {
    if (engine::Node* unknown = Element(unknown_, i)) unknown->setVisible(!Owned(i));
  }
  GameManager& game = *GameManager::GetInstance();
  // Only the weapon shop answers the catalogue's request for a lottery: the catalogue opens the pet lottery itself.
  if (IsWeaponShop() && game.shop_open_lottery_) {
    // Cleared before the lottery opens, so one request opens it once and not again on the next
    // update.
    game.shop_open_lottery_ = false;
    OpenLottery(LOTTERY_ARMOR);
  }
}

}  // namespace game
