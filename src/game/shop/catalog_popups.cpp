/*
 * Builds the collection book and the hero card from ready layouts and fills them from UserManager
 * and the static data tables. In the book one touch handler serves every button, and the node's
 * tag says what was touched: small numbers are the fixed buttons, while 100, 200 and 300 start the
 * hero, pet and weapon entries. A hero entry opens ShopInfoPopup; a pet or weapon entry fills the
 * detail panel. The panel's lottery button leaves a menu code in GameManager's m_NextMenu; the
 * scheduled Update finds it, closes the book and swaps the menu below.
 */
#include "game/shop/catalog_popups.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_scene.h"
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

constexpr float kDimAlpha = 0.7f;
constexpr const char* kLists[3] = {"scrollview_dragon", "scrollview_fairy", "scrollview_weapon"};
constexpr int kEntries[3] = {ShopCatalogPopup::kHeroEntries, ShopCatalogPopup::kPetEntries,
                             ShopCatalogPopup::kWeaponEntries};
constexpr int kTags[3] = {ShopCatalogPopup::kHeroTag, ShopCatalogPopup::kPetTag, ShopCatalogPopup::kWeaponTag};
// Inner-container heights, one per list, at which the scroll mark reaches the upper end of its
// range; the other end is at 0.
constexpr float kScrollLimits[3] = {-472, -132, -132};
constexpr float kScrollMarkY = 148, kScrollMarkRange = 370;
// Hero forms beyond the first light from these levels, which heroes never reach.
constexpr int kSecondFormLevel = 4, kThirdFormLevel = 7;
constexpr const char* kGrades[] = {"class_c", "class_b", "class_a", "class_s", "class_ss"};
constexpr engine::Color3B kOwned{255, 255, 255};
constexpr engine::Color3B kMissing{100, 100, 100};
constexpr int kEnglish = 1;

UserManager& User() { return *UserManager::GetInstance(); }

void Show(engine::Node* tree, const char* name, bool visible) {
  if (auto* node = engine::LayoutChild<engine::Node>(tree, name)) node->setVisible(visible);
}

// The icon that init adds is a child of the entry, so the direct children are coloured as well;
// deeper nodes are not visited.
void Tint(engine::Node* entry, engine::Color3B colour) {
  if (!entry) return;
  entry->setColor(colour);
  for (const auto& child : entry->getChildren()) child->setColor(colour);
}

// The entry's icon: a hero's form, a pet or a weapon.
std::string IconOf(int list, int k) {
  switch (list) {
    case 0: return fmt::format("res/d_icon_{:02d}.png", k + 1);
    case 1: return fmt::format("res/f_icon_{:02d}.png", k + 1);
    default: return fmt::format("res/w_icon_{:02d}.png", k + 1);
  }
}

}  // namespace

bool ShopCatalogPopup::init(const int& tab) {
  // Refused before anything is built, because the tab later indexes lists_, kEntries and
  // kScrollLimits.
  if (tab < 0 || tab > 2) return false;
  if (!BasePopupLayer::init()) return false;
  base_ = engine::LayoutReader::load(kLayout);
  addChild(base_, 0, "Base");
  AddTextStudio(base_, "title_lb", GetString(text::kIllustration));
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(base_, "close", kClose, handler);
  const int tab_texts[3] = {text::kDragon, text::kFairy, text::kArmor};
  for (int t = 0; t < 3; ++t) {
    const std::string name = fmt::format("tab_{:02d}", t + 1);
    AddButtonStudio(base_, name.c_str(), kTab1 + t, handler);
    AddTextStudio(base_, (name + "/lb").c_str(), GetString(tab_texts[t]));
    AddTextStudio(base_, (name + "/select_lb").c_str(), GetString(tab_texts[t]));
    lists_[t] = engine::LayoutChild<engine::ScrollView>(base_, kLists[t]);
    for (int k = 0; k < kEntries[t]; ++k) {
      // The tag holds both list and position. With 72, 33 and 32 entries the tags run 100..171,
      // 200..232 and 300..331, so the ranges stay apart; a list of more than 100 entries would run
      // into the next one.
      engine::Widget* entry =
          lists_[t] ? AddButtonStudio(lists_[t], fmt::format("bt_{:02d}", k + 1).c_str(), kTags[t] + k, handler)
                    : nullptr;
      if (!entry) continue;
      if (auto* icon = engine::Sprite::createWithSpriteFrameName(IconOf(t, k))) {
        icon->setPosition(Middle(entry));
        icon->setScale(0.8f);
        entry->addChild(icon);
      }
    }
  }
  AddTextStudio(base_, "lb", "");
  scroll_mark_ = engine::LayoutChild<engine::Node>(base_, "scroll_02");

  detail_ = engine::LayoutReader::load(kDetailLayout);
  detail_->setVisible(false);
  addChild(detail_, 1);
  ChangeLanguageLabel_hespin_popup_11(detail_);
  AddButtonStudio(detail_, "close", kDetailClose, handler);
  AddButtonStudio(detail_, "bt_01", kLottery, handler);

  first_showing_ = true;
  ChangeTab(tab);
  schedule([this](float dt) { Update(dt); }, 0.1f, "catalog_update");
  return true;
}

void ShopCatalogPopup::ChangeLanguageLabel_hespin_dfa_book(engine::Node* tree) {
  AddTextStudio(tree, "title_lb", "");
  for (const char* tab : {"tab_01/lb", "tab_02/lb", "tab_03/lb"}) AddTextStudio(tree, tab, "");
}

// Turns a tag back into its node: 215 gives list 215 / 100 - 1 = 1 and the name bt_16. Tags below
// 100 give a negative list and so null, as does a list that the layout lacks.
engine::Widget* ShopCatalogPopup::Entry(int tag) const {
  const int list = tag / 100 - 1;
  if (list < 0 || list > 2 || !lists_[list]) return nullptr;
  return engine::LayoutChild<engine::Widget>(lists_[list], fmt::format("bt_{:02d}", tag - kTags[list] + 1).c_str());
}

std::string ShopCatalogPopup::GetCountText() const {
  auto* label = engine::LayoutChild<engine::Text>(base_, "lb");
  return label ? label->getString() : "";
}

// Also run once by init, so the opening book plays the tap sound too. Ownership is read afresh on
// each call, and entries are recoloured only here, so an item gained while the book is open shows
// after the next tab change.
void ShopCatalogPopup::ChangeTab(int tab) {
  if (tab < 0 || tab > 2) return;
  tab_ = tab;
  SoundManager::GetInstance()->PlayEffect(shop_sound::kTap);
  for (int t = 0; t < 3; ++t) {
    if (lists_[t]) lists_[t]->setVisible(t == tab);
    const std::string name = fmt::format("tab_{:02d}", t + 1);
    Show(base_, (name + "/select").c_str(), t == tab);
    Show(base_, (name + "/select_lb").c_str(), t == tab);
  }
  UserManager& user = User();
  int count = 0;
  if (tab == 0) {
    for (int hero = 0; hero < kHespinCount; ++hero) {
      const bool owned = user.GetEquipmentState(EQUIP_HESPIN, hero) == EQUIP_STATE_OWNED;
      const int level = user.GetEquipmentLevel(EQUIP_HESPIN, hero);
      // The first form needs only ownership, the later ones a level as well: an owned hero of
      // level 3 lights one of its three entries and adds 1 to the count.
      const bool lit[3] = {owned, owned && level >= kSecondFormLevel, owned && level >= kThirdFormLevel};
      for (int form = 0; form < 3; ++form) {
        // Three entries in a row belong to one hero: hero 2, form 1 has tag 100 + 6 + 1 = 107, the
        // node bt_08.
        Tint(Entry(kHeroTag + 3 * hero + form), lit[form] ? kOwned : kMissing);
        count += lit[form];
      }
    }
  } else {
    const int type = tab == 1 ? EQUIP_PET : EQUIP_WEAPON;
    for (int k = 0; k < kEntries[tab]; ++k) {
      const bool owned = user.GetEquipmentState(type, k) == EQUIP_STATE_OWNED;
      Tint(Entry(kTags[tab] + k), owned ? kOwned : kMissing);
      count += owned;
    }
  }
  AddTextStudio(base_, "lb", fmt::format("{} / {} ", count, kEntries[tab]).c_str());
}

// Fills the detail panel for a pet or weapon tag. The tag minus the list's base is the table row,
// so 205 reads g_pet_data[5]. Heroes have their own popup, and ButtonTouch does not send their
// tags here.
void ShopCatalogPopup::SetSelectInfo(int tag) {
  detail_->setVisible(true);
  if (!first_showing_) {
    // The preview is a new node for each entry, so the old skeleton has to go or it would stay
    // beside the new one. The texts are merely overwritten.
    if (engine::Node* old = detail_->getChildByTag(kPreviewTag)) old->removeFromParent();
  }
  first_showing_ = false;
  UserManager& user = User();
  engine::SkeletonAnimation* preview = nullptr;
  int rarity = 0;
  if (tag >= kPetTag && tag < kPetTag + kPetEntries) {
    const _stPetData& pet = g_pet_data[tag - kPetTag];
    AddTextStudio(detail_, "bt_01/lb", GetString(text::kFairyGacha));
    AddTextStudio(detail_, "lb_01", GetString(pet.name_text));
    AddTextStudio(detail_, "lb_04", GetString(pet.desc_text));
    // The fourth argument is 1 where ShopInfoPopup passes the hero's level, so the player's own
    // level of the pet plays no part.
    AddTextStudio(detail_, "lb_03",
                  user.GetAbilityDescription(pet.ability_id, pet.ability_min, pet.ability_max, 1, 2).c_str());
    preview = engine::SkeletonAnimation::create(pet.skeleton, pet.atlas);
    if (preview) preview->setPosition(640, 410);
    rarity = pet.rarity;
  } else if (tag >= kWeaponTag && tag < kWeaponTag + kWeaponEntries) {
    const _stWeaponData& weapon = g_weapon_data[tag - kWeaponTag];
    AddTextStudio(detail_, "bt_01/lb", GetString(text::kArmorGacha));
    AddTextStudio(detail_, "lb_01", GetString(weapon.name_text));
    AddTextStudio(detail_, "lb_04", GetString(weapon.desc_text));
    AddTextStudio(detail_, "lb_03",
                  user.GetAbilityDescription(weapon.ability_id, weapon.ability_min, weapon.ability_max, 1, 3).c_str());
    preview = engine::SkeletonAnimation::create("spine_card/armor.json", "spine_card/armor.atlas");
    if (preview) {
      // The weapons share one skeleton, and the skin picks the one to show.
      preview->setSkin(std::string(weapon.skin));
      preview->setPosition(640, 460);
    }
    rarity = weapon.rarity;
  } else {
    return;
  }
  if (preview) {
    preview->setAnimation(0, "idle", true);
    detail_->addChild(preview, 0, kPreviewTag);
  }
  // Rarity indexes kGrades: 2 shows class_a and hides class_c, class_b and class_s.
  for (int r = 0; r < 4; ++r) Show(detail_, kGrades[r], r == rarity);
}

void ShopCatalogPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  SoundManager& sounds = *SoundManager::GetInstance();
  GameManager& game = *GameManager::GetInstance();
  if (tag == kClose) {
    sounds.PlayEffect(shop_sound::kClose);
    return close();
  }
  if (tag >= kTab1 && tag <= kTab3) return ChangeTab(tag - kTab1);
  if (tag == kDetailClose) {
    sounds.PlayEffect(shop_sound::kClose);
    return detail_->setVisible(false);
  }
  if (tag == kLottery) {
    sounds.PlayEffect(shop_sound::kTap);
    detail_->setVisible(false);
    if (tab_ == 1) {
      // The pet lottery opens here at once; the pet shop comes under it on the next update.
      game.m_NextMenu = NEXT_MENU_SHOP_PET;
      ShowShopPopupDimmed(LotteryPopup::create(LOTTERY_FAIRY), shop_sound::kPopup);
    } else if (tab_ == 2) {
      // The weapon shop opens its lottery itself once it stands.
      game.m_NextMenu = NEXT_MENU_SHOP_WEAPON;
      game.shop_open_lottery_ = true;
    }
    return;
  }
  if (tag >= kHeroTag && tag < kPetTag) {
    // Division drops the form: tags 106, 107 and 108 all open hero 2.
    return ShowShopPopup(ShopInfoPopup::create((tag - kHeroTag) / 3), shop_sound::kPopup);
  }
  if (tag >= kPetTag) {
    engine::Log("tag={}", tag - 100);
    sounds.PlayEffect(shop_sound::kTap);
    SetSelectInfo(tag);
  }
}

void ShopCatalogPopup::Update(float /*dt*/) {
  if (engine::ScrollView* list = lists_[tab_]; list && scroll_mark_) {
    const float limit = kScrollLimits[tab_];
    const float y = list->getInnerContainer()->getPositionY();
    // Runs from 0 at y = 0 to 1 at the limit and is held there beyond either end. For heroes y =
    // -236 gives 236 / 472 = 0.5 and puts the mark at 148 + 185 = 333.
    const float ratio = y < limit ? 1.0f : (y > 0 ? 0.0f : std::fabs(y) / std::fabs(limit));
    scroll_mark_->setPositionY(kScrollMarkY + kScrollMarkRange * ratio);
  }
  GameManager& game = *GameManager::GetInstance();
  const int next = game.m_NextMenu;
  if (next != NEXT_MENU_SHOP_PET && next != NEXT_MENU_SHOP_WEAPON) return;
  SoundManager::GetInstance()->PlayEffect(shop_sound::kClose);
  // Cleared before the shop is pushed, so the request is served once; `next` keeps the value for
  // PushMenu.
  game.m_NextMenu = NEXT_MENU_NONE;
  // close() may drop the last reference while this scheduled call is still running, so a local one
  // holds the popup until the return.
  engine::RefPtr<ShopCatalogPopup> self(this);
  close();
  if (MenuScene* scene = MenuScene::Current()) {
    scene->PopMenu();
    scene->PushMenu(next, 0, 0);
  }
}

bool ShopInfoPopup::init(const int& hero) {
  if (hero < 0 || hero >= kHespinCount) return false;
  if (!BasePopupLayer::init()) return false;
  addChild(CreateDimBackground(kDimAlpha), 0, kDimTag);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  engine::Node* blank = engine::LayoutReader::load(kBlankLayout);
  addChild(blank);
  // This button and the card's close button both carry tag 0, the only tag ButtonTouch accepts, so
  // touching either closes the card.
  AddButtonStudio(blank, "blank_bt", 0, handler);
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree, 1, "Base_hespin_card_info");
  AddTextStudio(tree, "info/lb_03", GetString(text::kHP));
  AddTextStudio(tree, "info/lb_05", GetString(text::kATK));
  AddTextStudio(tree, "info/lb_07", GetString(text::kSkiil));
  AddButtonStudio(tree, "close", 0, handler);
  for (int i = 1; i <= kHespinCount; ++i) Show(tree, fmt::format("card_{}", i).c_str(), i == hero + 1);
  const _stHespinData& data = g_hespin_data[hero];
  // Keeps a table value outside 0..4 within kGrades, so that one grade is always picked.
  const int rarity = std::clamp(data.rarity, 0, 4);
  for (int r = 0; r < 5; ++r) {
    Show(tree, kGrades[r], r == rarity);
    Show(tree, fmt::format("info/{}", kGrades[r]).c_str(), r == rarity);
  }
  UserManager& user = User();
  const int level = user.GetEquipmentLevel(EQUIP_HESPIN, hero);
  AddTextStudio(tree, "info/lb_01", GetString(data.name_text));
  AddTextStudio(tree, "info/lb_02", fmt::format("LV.{}/{}", level, kHespinMaxLevel).c_str());
  AddTextStudio(tree, "info/lb_04", fmt::format("{}", user.GetFocusHespinMaxHp(hero)).c_str());
  // Power is asked for with the weapon equipped now, so the same hero can show another number
  // after a change of weapon.
  AddTextStudio(tree, "info/lb_06",
                fmt::format("{}", user.GetFocusHespinWeaponMaxPower(hero, user.equip_weapon_)).c_str());
  AddTextStudio(tree, "info/lb_08",
                user.GetAbilityDescription(data.ability_id, data.ability_min, data.ability_max, level, 0).c_str());
  if (engine::Text* card_text = AddTextStudio(tree, "info/lb_09", GetString(data.desc2_text))) {
    if (GameManager::GetInstance()->language_flag_ == kEnglish) card_text->setFontSize(20);
  }
  AddTextStudio(tree, "info/lb_10", GetString(text::kFavoriteArmor));
  AddTextStudio(tree, "info/lb_11", PreferredGroupsText(hero).c_str());
  return true;
}

void ShopInfoPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || button->getTag() != 0) return;
  SoundManager::GetInstance()->PlayEffect(shop_sound::kClose);
  close();
}

}  // namespace game
