/*
 * Supplies the hero-specific half of EquipmentShop: cards with lock overlays, the detail panel,
 * buying, equipping, levelling and costumes. A touch reaches OnButton as a tag, which leads to a
 * popup, a request or a new focus. Two passes draw the screen and share focused_: Focus rebuilds
 * the panel and preview, then RedrawMarks settles the costume boxes, badges and costume lock, so
 * it has to run second. Equipment states and the equipped hero are read from UserManager on each
 * pass, so a change there shows up only after a redraw.
 */
#include "game/shop/menu_shop_dragon.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/tables/effects.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/shop/catalog_popups.h"
#include "game/shop/shop_buy_popup.h"
#include "game/shop/shop_common.h"
#include "game/shop/shop_not_enough_popup.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kNoEffect = -1;
constexpr int kTutorialHero = 1;
// A hero whose first condition is of this type cannot be unlocked with diamonds: Focus then hides
// the unlock button and leaves only the condition text.
constexpr int kStage1_11Condition = 12;
// The one kind of second condition that Focus can test; it compares the number of cleared hidden
// stages with condition2_value.
constexpr int kHiddenStagesCondition = 8;
constexpr float kPreviewTimeScale = 0.75f;
constexpr int kSmallFontLanguage = 1;
// The lesson's steps that this menu answers: buy, level up, choose the second costume.
constexpr int kTutoBuyStep = 4;
constexpr int kTutoLevelUpStep = 8;
constexpr int kTutoCostumeStep = 11;
constexpr int kTutoFocusFromStep = 3;
// Each costume has two boxes in the same place of the panel: the first is shown while the hero's
// level does not open the costume, the second once it does.
constexpr const char* kCostumeBoxes[3][2] = {
    {"skin_1_a", "skin_1_b"}, {"skin_2_a", "skin_2_b"}, {"skin_3_a", "skin_3_b"}};
constexpr const char* kGradeIcons[] = {"icon_class_c", "icon_class_b", "icon_class_a", "icon_class_s", "icon_class_ss"};

UserManager& User() { return *UserManager::GetInstance(); }

void PlaySound(int id) { SoundManager::GetInstance()->PlayEffect(id); }

// The hero's aura over a skeleton, when it has one.
void AddAura(engine::Node* skeleton, const _stHespinData& hero) {
  // Only the first effect id is used. kNoEffect skips the table lookup, and an id without a table
  // entry or a null skeleton leaves the hero without an aura. The glow is added as a child, so it
  // moves, scales and goes away with its skeleton.
  const int aura = hero.effect_ids[0];
  const _stSpineEffectData* effect = aura == kNoEffect ? nullptr : FindSpineEffect(aura);
  if (!skeleton || !effect) return;
  if (auto* glow = engine::SkeletonAnimation::create(hero.effect_skeleton, hero.effect_atlas)) {
    glow->setAnimation(0, std::string(effect->ani), true);
    skeleton->addChild(glow, 1);
  }
}

}  // namespace

// Joins the names of the hero's weapon groups with " / ". Entries outside 1 to 8 count as empty
// slots and are skipped, and a hero index out of range gives an empty text.
std::string PreferredGroupsText(int hero) {
  if (hero < 0 || hero >= kHespinCount) return "";
  std::string text;
  for (int group : g_hespin_data[hero].weapon_groups) {
    if (group < 1 || group > 8) continue;
    if (!text.empty()) text += " / ";
    // Group names sit two text ids apart, starting at group 1: group 1 reads kWeaponGroupFirst
    // itself, group 3 reads kWeaponGroupFirst + 4.
    text += GetString(text::kWeaponGroupFirst + 2 * (group - 1));
  }
  return text;
}

MenuShopDragon* MenuShopDragon::create() {
  auto* menu = new MenuShopDragon();
  if (!menu->init("")) {
    delete menu;
    return nullptr;
  }
  return menu;
}

bool MenuShopDragon::init(const char* title) {
  // BuildCard stores each lock by hero index, so the vector needs its full size before the base
  // class builds the cards.
  locks_.assign(kHespinCount, nullptr);
  if (!EquipmentShop::init(title)) return false;
  FocusDragon(User().equip_hespin_, true);
  costume_lock_ = engine::LayoutReader::load(kCostumeLockLayout);
  addChild(costume_lock_, 1);
  AddTextStudio(costume_lock_, "lock/lb_02", GetString(text::kLvMaxReach));
  AddTextStudio(costume_lock_, "lock/lb_03", GetString(text::kYouGotMaxLvPassive));
  for (const char* name : {"lock/lb_01", "lock/lb_02", "lock/lb_03"}) Show(costume_lock_, name, false);
  tutorial_target_ = User().equip_hespin_;
  // RedrawMarks dereferences costume_lock_, so this call has to stay below the loading of that
  // layout.
  UpdateLockCostumeInfo();
  Relabel();
  return true;
}

void MenuShopDragon::BindButtons() {
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(base_, "bt_01", kCatalog, handler);
  AddButtonStudio(info_, "bt_01", kCard, handler);
  AddButtonStudio(info_, "bt_02", kEquip, handler);
  // Both price buttons carry the same tag. Focus shows bt_03 for a locked hero and bt_04 for a
  // buyable one, and Buy picks the currency from the hero's state, not from the button.
  AddButtonStudio(info_, "bt_03", kBuy, handler);
  AddButtonStudio(info_, "bt_04", kBuy, handler);
  AddButtonStudio(info_, "level_01/bt", kLevelUp, handler);
  for (int k = 0; k < 3; ++k) {
    for (const char* box : kCostumeBoxes[k]) {
      // The two boxes of a costume share one tag, so a locked costume can be tapped too;
      // ChooseCostume then previews it without putting it on.
      AddCheckBoxStudio(info_, fmt::format("level_01/{}", box).c_str(), kCostume0 + k, handler);
    }
  }
}

void MenuShopDragon::Relabel() {
  AddTextStudio(base_, "title_02", GetString(text::kDragon));
  AddTextStudio(base_, "bt_01/lb", GetString(text::kIllustration));
  AddTextStudio(info_, "bt_01/lb", GetString(text::kSeeCard));
  AddTextStudio(info_, "bt_03/lb_01", GetString(text::kBuyNow));
  AddTextStudio(info_, "bt_04/lb_01", GetString(text::kBuyNow));
  AddTextStudio(info_, "equiped/lb", GetString(text::kEquipped));
  AddTextStudio(info_, "lb_02", GetString(text::kHP));
  AddTextStudio(info_, "lb_03", GetString(text::kATK));
  AddTextStudio(info_, "lb_06", GetString(text::kSkiil));
  AddTextStudio(info_, "level_01/bt/lb", GetString(text::kLevelUp));
  AddTextStudio(info_, "level_02/lb", "");
  AddTextStudio(info_, "level_02/lb_02", GetString(text::kPurchaseWithCoinIfCondition));
  AddTextStudio(info_, "level_03/lb_01", GetString(text::kLvMaxPassiveSkill));
}

void MenuShopDragon::BuildCard(int i, engine::Node* frame) {
  const _stHespinData& hero = g_hespin_data[i];
  if (auto* card = engine::SkeletonAnimation::create(hero.skeleton_files[0], hero.atlas_files[0])) {
    card->setAnimation(0, "idle", true);
    card->setPosition(frame->getPosition() + data_.card_offset);
    card->setScale(0.6f);
    AddAura(card, hero);
    // The hero index is the child's tag. The lock goes in at depth 3, above the card at depth 1,
    // and LateUpdate later switches its visibility.
    list_->addChild(card, 1, i);
  }
  engine::Node* lock = engine::LayoutReader::load(kLockLayout);
  lock->setPosition(frame->getPosition() + data_.badge_offset);
  lock->setVisible(!Owned(i));
  list_->addChild(lock, 3);
  locks_[static_cast<size_t>(i)] = lock;
  if (Exploring(i)) {
    engine::Log("id [{}] : explore dragon", i);
    if (engine::Node* badge = Badge(i)) Show(badge, "explore", true);
  }
}

int MenuShopDragon::EquippedIndex() const { return User().equip_hespin_; }

bool MenuShopDragon::Exploring(int index) {
  for (const _stExploreTeamData& team : User().explore_teams_) {
    for (int member : team.member) {
      if (member == index) return true;
    }
  }
  return false;
}

// Scans the shop table for the first hero record with this sub_id. Hero numbers start at 1 while
// indices start at 0, so the hero at index 4 is looked up as 5.
int MenuShopDragon::GetTouchIdByShopId(int hero_number) {
  for (int row = 0; row < kShopCount; ++row) {
    if (g_shop_data[row].tab_type == SHOP_TAP_DRAGON && g_shop_data[row].sub_id == hero_number) {
      return g_shop_data[row].id;
    }
  }
  return 0;
}

void MenuShopDragon::onEnterTransitionDidFinish() {
  EquipmentShop::onEnterTransitionDidFinish();
  effect_holder_->removeAllChildren();
  // The exploring marks are cleared first; the UpdateLockCostumeInfo call below puts them back for
  // heroes that are in a team.
  for (engine::Node* badge : badges_) {
    Show(badge, "explore", false);
    Show(badge, "lb_01", false);
  }
  UserManager& user = User();
  int focus = user.equip_hespin_;
  // From step 3 of the gift lesson the menu opens on hero 1 instead of the equipped one, because
  // the following steps are about that hero.
  if (user.GetTutoState() == TUTO_DRAGON_GIFT && user.tuto_step_ >= kTutoFocusFromStep) {
    user.CheckBuyAbleEquipment();
    tutorial_target_ = focus = kTutorialHero;
  }
  FocusDragon(focus, false);
  UpdateLockCostumeInfo();
  Relabel();
  // The progress state set here is ended by HttpRequestCallback, before it passes the answer on to
  // the network manager.
  InProgress(true);
  Network().SendRequest(REQ_SHOW_EXPLORE, "", WhileAlive(this, &MenuShopDragon::HttpRequestCallback));
}

void MenuShopDragon::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  Network().HttpRequestCallback(client, response);
}

// Draws the panel for one hero; an index out of range changes nothing. It first hides the controls
// that depend on the hero's state, then the switch shows those that apply, so a new
// state-dependent control must be added to the hiding list as well.
void MenuShopDragon::Focus(int index, bool immediately) {
  if (index < 0 || index >= kHespinCount) return;
  UserManager& user = User();
  focused_ = index;
  const int level = Level(index);
  ScaleCards(index);
  for (const char* name :
       {"bt_02", "bt_03", "bt_04", "bt_03/lb_02", "bt_04/lb_02", "level_01", "level_02", "level_03"}) {
    Show(info_, name, false);
  }
  auto* level_up = engine::LayoutChild<engine::Widget>(info_, "level_01/bt");
  if (level_up) {
    level_up->setTouchEnabled(false);
    level_up->setBright(true);
  }
  // Heroes whose conditions are met become unlockable.
  for (int i = 0; i < kHespinCount; ++i) {
    const _stHespinData& hero = g_hespin_data[i];
    if (user.GetEquipmentState(EQUIP_HESPIN, i) != EQUIP_STATE_LOCKED || !user.IsBuyAbleHespin(i)) continue;
    // A second condition of type 0 means there is none. Any type other than hidden stages keeps
    // the hero locked here. With condition2_value 5, four cleared stages fail and five pass. This
    // loop runs before the switch below, so a hero that qualifies now is already drawn as buyable
    // in the same pass.
    const bool second = hero.condition2_type == 0 || (hero.condition2_type == kHiddenStagesCondition &&
                                                      user.HiddenStageClearedCnt() >= hero.condition2_value);
    if (second) user.SetEquipmentState(EQUIP_HESPIN, i, user.GetEquipmentSid(GOODS_HESPIN, i), EQUIP_STATE_BUYABLE);
  }
  const _stHespinData& hero = g_hespin_data[index];
  std::string condition = user.GetDragonBuyAbleDes1(hero.condition_type, hero.condition_value);
  if (hero.condition2_type != 0) {
    condition =
        fmt::format("{} + {}", condition, user.GetDragonBuyAbleDes1(hero.condition2_type, hero.condition2_value));
  }
  AddTextStudio(info_, "level_02/lb", condition.c_str());
  const bool small = GameManager::GetInstance()->language_flag_ == kSmallFontLanguage;
  if (engine::Text* bonus =
          AddTextStudio(info_, "level_03/lb_02",
                        user.GetAbilityDescription(hero.bonus_ability_id, 1.0f, hero.bonus_value, 3, 0).c_str())) {
    if (small) bonus->setFontSize(18);
  }
  switch (user.GetEquipmentState(EQUIP_HESPIN, index)) {
    case EQUIP_STATE_LOCKED: {
      const bool diamonds = hero.condition_type != kStage1_11Condition;
      Show(info_, "bt_03", diamonds);
      Show(info_, "bt_03/lb_02", diamonds);
      if (auto* unlock = engine::LayoutChild<engine::Widget>(info_, "bt_03")) unlock->setEnabled(diamonds);
      AddTextStudio(info_, "bt_03/lb_02", user.GetDragonUnlockDiamond(index));
      Show(info_, "level_02", true);
      Show(info_, "level_02/lb_02", true);
      break;
    }
    case EQUIP_STATE_BUYABLE:
      Show(info_, "bt_04", true);
      Show(info_, "bt_04/lb_02", true);
      if (auto* buy = engine::LayoutChild<engine::Widget>(info_, "bt_04")) buy->setEnabled(true);
      AddTextStudio(info_, "bt_04/lb_02", user.GetDragonPriceGold(index));
      break;
    // Owned heroes land here. Below the top level the level-up button accepts touches again; at
    // the top level it gives way to the passive skill text.
    default:
      Show(info_, "bt_02", true);
      AddTextStudio(info_, "bt_02/lb", GetString(index == user.equip_hespin_ ? text::kEquipped : text::kEquip));
      Show(info_, "level_01", true);
      if (level < kHespinMaxLevel) {
        Show(info_, "level_01/bt", true);
        if (level_up) level_up->setTouchEnabled(true);
      } else {
        Show(info_, "level_03", true);
        Show(info_, "level_01/bt", false);
      }
      break;
  }
  ScrollTo(index, immediately);
  // The flag true selects the costume being looked at, which may be one that the hero's level does
  // not open yet. The flag false, used in ChooseCostume, stands for the costume really worn.
  const int viewed = user.GetHespinCostume(index, true);
  for (int k = 0; k < 3; ++k) Show(info_, fmt::format("level_01/{}", kCostumeBoxes[k][1]).c_str(), k == viewed);

  // The old preview is found by the name given to the new one below, so both strings must stay
  // equal or previews would pile up.
  if (engine::Node* old = base_->getChildByName("FCDragon")) old->removeFromParent();
  if (auto* preview = engine::SkeletonAnimation::create(user.GetHespinCostumeFile(index, true),
                                                        user.GetHespinAtlasFile(index, true))) {
    preview->setAnimation(0, "idle", true);
    preview->setTimeScale(kPreviewTimeScale);
    AddAura(preview, hero);
    SetPreview(preview, kPreviewAt);
    preview->setName("FCDragon");
  }
  AddTextStudio(info_, "level_01/level", fmt::format("LV.{}/{}", level, kHespinMaxLevel).c_str());
  AddTextStudio(info_, "lb_01", GetString(hero.name_text));
  AddTextStudio(info_, "lb_04", fmt::format("{}", user.GetHespinHp(index, level)).c_str());
  AddTextStudio(info_, "lb_05", fmt::format("{}", user.GetHespinAttack(index, level)).c_str());
  AddTextStudio(info_, "lb_08", GetString(hero.desc_text));
  if (engine::Text* skill = AddTextStudio(
          info_, "lb_07",
          user.GetAbilityDescription(hero.ability_id, hero.ability_min, hero.ability_max, level, 0).c_str())) {
    if (small) skill->setFontSize(16);
  }
  AddTextStudio(info_, "lb_09", PreferredGroupsText(index).c_str());
  // A rarity above the last grade shows the last icon; a negative one matches no icon.
  for (int r = 0; r < kGradeCount; ++r) Show(info_, kGradeIcons[r], r == std::min(hero.rarity, kGradeCount - 1));
  ShowArrows(index);
}

// Redraws what depends on the equipped hero, exploring teams and costume level, for the hero in
// focused_. Later blocks override earlier ones, so their order matters: boxes by level, then the
// viewed costume, then the reset for a hero that is not owned.
void MenuShopDragon::RedrawMarks() {
  UserManager& user = User();
  costume_lock_->setVisible(true);
  for (const char* name : {"lock/lb_01", "lock/lb_02", "lock/lb_03"}) Show(costume_lock_, name, false);
  for (int i = 0; i < kHespinCount; ++i) {
    engine::Node* badge = Badge(i);
    if (!badge) continue;
    const bool exploring = Exploring(i);
    Show(badge, "explore", exploring);
    Show(badge, "lb_01", exploring);
    badge->setVisible(exploring || i == user.equip_hespin_);
  }
  if (Owned(focused_)) {
    AddTextStudio(info_, "bt_02/lb", GetString(focused_ == user.equip_hespin_ ? text::kEquipped : text::kEquip));
  }
  const int level = Level(focused_);
  for (int k = 0; k < 3; ++k) {
    // Costume k opens at level k + 1: at level 2 the boxes 0 and 1 are open and box 2 is locked.
    const bool offered = level >= k + 1;
    Show(info_, fmt::format("level_01/{}", kCostumeBoxes[k][0]).c_str(), !offered);
    Show(info_, fmt::format("level_01/{}", kCostumeBoxes[k][1]).c_str(), offered);
  }
  const int viewed = user.GetHespinCostume(focused_, true);
  // True when the viewed costume is still closed. Viewing costume 2 at level 2 gives 2 < 3, so the
  // lock asks for the top level; viewing costume 1 at level 1 gives 1 < 2 and names level 2.
  // Costume 0 never brings up the lock.
  if (viewed >= 1 && viewed <= 2 && level < viewed + 1) {
    if (viewed == 1) {
      Show(costume_lock_, "lock/lb_01", true);
      AddTextStudio(costume_lock_, "lock/lb_01", FormatText(GetString(text::kLVUnlocked), 2).c_str());
    } else {
      Show(costume_lock_, "lock/lb_02", true);
      Show(costume_lock_, "lock/lb_03", true);
      Show(info_, "level_01/skin_3_a", true);
      Show(info_, "level_01/skin_3_b", false);
    }
  } else {
    costume_lock_->setVisible(false);
    if (viewed >= 0 && viewed <= 2) {
      Show(info_, fmt::format("level_01/{}", kCostumeBoxes[viewed][1]).c_str(), true);
      Show(info_, fmt::format("level_01/{}", kCostumeBoxes[viewed][0]).c_str(), false);
    }
  }
  // Has to come last: the branch above opens the box of the viewed costume without asking about
  // ownership, and this closes all three again.
  if (!Owned(focused_)) {
    for (int k = 0; k < 3; ++k) {
      Show(info_, fmt::format("level_01/{}", kCostumeBoxes[k][0]).c_str(), true);
      Show(info_, fmt::format("level_01/{}", kCostumeBoxes[k][1]).c_str(), false);
    }
  }
}

void MenuShopDragon::OnButton(int tag) {
  UserManager& user = User();
  // While the gift lesson is at a step other than 0, only the button that the step waits for gets
  // through, and not before its delay has run out. Taps on cards are dropped as well, so the focus
  // stays where the lesson put it.
  if (user.GetTutoState() == TUTO_DRAGON_GIFT && user.tuto_step_ != 0) {
    const bool awaited = (tag == kBuy && user.tuto_step_ == kTutoBuyStep) ||
                         (tag == kLevelUp && user.tuto_step_ == kTutoLevelUpStep) ||
                         (tag == kCostume0 + 1 && user.tuto_step_ == kTutoCostumeStep);
    if (!awaited || user.tuto_step_delay_ > 0) return;
    user.tuto_step_done_ = true;
  }
  switch (tag) {
    case kCard: return ShowShopPopup(ShopInfoPopup::create(focused_), shop_sound::kPopup);
    case kEquip: PlaySound(shop_sound::kTap); return EquipDragon(focused_);
    case kBuy: return Buy();
    case kLevelUp:
      if (Exploring(focused_)) return ShowShopRefusal(GetString(text::kExploring493));
      // The top level is 3, so levels 0 to 2 may open the popup.
      if (Level(focused_) > 2) return;
      return OpenLevelUp();
    case kCatalog: return OpenCatalog();
    default: break;
  }
  if (tag >= kCostume0 && tag <= kCostume2) return ChooseCostume(tag - kCostume0);
  if (tag >= kCardTagBase && tag < kCardTagBase + kHespinCount) {
    FocusDragon(tag - kCardTagBase, false);
    PlaySound(shop_sound::kTap);
    UpdateLockCostumeInfo();
  }
}

// The hero's state picks the currency: diamonds unlock a locked hero, coins buy a buyable one, and
// other states do nothing. Having exactly the price is enough. The currency flag is written on
// both paths before the popup is created, so no value from an earlier purchase remains.
void MenuShopDragon::Buy() {
  UserManager& user = User();
  const int index = focused_;
  const int shop_id = GetTouchIdByShopId(index + 1);
  auto open = [&](bool diamonds) {
    user.shop_is_price_diamond_ = diamonds;
    ShowShopPopup(ShopBuyPopup::create(BUY_KIND_DRAGON, shop_id), shop_sound::kPopup);
  };
  auto short_of = [](int kind) { ShowShopPopup(ShopNotEnoughPopup::create(kind), shop_sound::kSmallPopup); };
  switch (user.GetEquipmentState(EQUIP_HESPIN, index)) {
    case EQUIP_STATE_LOCKED:
      if (user.diamond_ >= user.GetDragonUnlockDiamond(index)) return open(true);
      return short_of(NOT_ENOUGH_DIAMOND);
    case EQUIP_STATE_BUYABLE:
      // The lesson's purchase comes before the checks on earlier heroes and on coins, so neither
      // can block that step.
      if (user.tuto_step_ == kTutoBuyStep && user.GetTutoState() == TUTO_DRAGON_GIFT) return open(false);
      if (!user.CheckDragonBuyBeforeRarity(index)) return ShowShopRefusal(GetString(text::kYouMustBuyThePrevious));
      if (user.gold_ >= user.GetDragonPriceGold(index)) return open(false);
      return short_of(NOT_ENOUGH_COIN);
    default: return;
  }
}

void MenuShopDragon::ChooseCostume(int costume) {
  engine::Log("costume btn = {}", costume);
  for (int k = 0; k < 3; ++k) {
    if (k == costume) continue;
    for (const char* box : kCostumeBoxes[k]) {
      if (auto* check = engine::LayoutChild<engine::CheckBox>(info_, fmt::format("level_01/{}", box).c_str())) {
        check->setSelected(false);
      }
    }
  }
  PlaySound(shop_sound::kTap);
  UserManager& user = User();
  // The viewed costume is always recorded, the worn one only if the level opens it. Costume 2 at
  // level 2 is previewed under the lock while the hero keeps its former costume.
  user.SetHespinCostume(focused_, costume, true);
  if (Level(focused_) >= costume + 1) user.SetHespinCostume(focused_, costume, false);
  FocusDragon(focused_, false);
  UpdateLockCostumeInfo();
}

// Reached from the equip button and, through AfterReward, right after a purchase, so the checks on
// exploring and ownership sit here and not with the callers.
void MenuShopDragon::EquipDragon(int index) {
  if (Exploring(index)) {
    engine::Log("id [{}] : explore dragon", index);
    return;
  }
  if (!Owned(index)) return;
  SendEquip(index);
}

void MenuShopDragon::Equipped(bool accepted) {
  if (!accepted) FocusDragon(focused_, true);
  UpdateLockCostumeInfo();
}

// Finds the bought hero from shop_buy_id. It returns false while the record is missing, sells no
// hero, or the hero is not owned yet. Setting focused_ is what makes AfterReward equip the new
// hero.
bool MenuShopDragon::TakeReward(_stRewardData* reward) {
  const _stShopData* record = ShopRecord(User().shop_buy_id);
  const int row = record ? ShopHeroRow(*record) : -1;
  if (row < 0 || !Owned(row)) return false;
  *reward = _stRewardData{GOODS_HESPIN, 1, row, 0};
  focused_ = row;
  return true;
}

// Lock overlays follow ownership by being checked on each update, so the purchase code need not
// touch them.
void MenuShopDragon::LateUpdate() {
  for (int i = 0; i < kHespinCount; ++i) {
    if (engine::Node* lock = locks_[static_cast<size_t>(i)]) lock->setVisible(!Owned(i));
  }
}

}  // namespace game
