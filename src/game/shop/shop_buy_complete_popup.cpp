/*
 * Builds the result popup of a reward and handles its Ok. init loads the layout into `tree_`,
 * hides the grade badges, writes a title for the mode and hands over to one Show method chosen by
 * reward type, with ShowGoods as the fallback. Those methods look up the reward's table row, place
 * its picture or skeleton in front of the layout, fill the labels and add effects. ButtonTouch
 * marks a waiting tutorial step as done, asks for a new offer when the discount shop is the
 * current menu, and closes the popup.
 */
#include "game/shop/shop_buy_complete_popup.h"

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_ids.h"
#include "game/model/artifact_mgr.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/shop/shop_common.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kDimAlpha = 0.7f;
constexpr engine::Vec2 kCentre{640, 360};
constexpr engine::Vec2 kHeroAt{640, 380};
constexpr engine::Vec2 kPetAt{640, 345};
constexpr engine::Vec2 kWeaponAt{640, 395};
constexpr engine::Vec2 kIconAt{640, 410};
constexpr engine::Vec2 kGoodsIconAt{640, 450};
// Heroes play at 70% speed, so one second of animation takes about 1.4 seconds.
constexpr float kHeroTimeScale = 0.7f;
constexpr const char* kArmourSkeleton = "spine_card/armor.json";
constexpr const char* kArmourAtlas = "spine_card/armor.atlas";

// A name that the layout lacks is skipped, so callers can switch labels and badges without looking
// for them first.
void Show(engine::Node* tree, const char* name, bool visible) {
  if (auto* node = engine::LayoutChild<engine::Node>(tree, name)) node->setVisible(visible);
}

}  // namespace

bool ShopBuyCompletePopup::init(const _stRewardData& reward, int mode) {
  if (!BasePopupLayer::init()) return false;
  engine::Log("ShopBuyCompletePopup type={} id={} count={}", reward.type, reward.id, reward.data);
  addChild(CreateDimBackground(kDimAlpha), 0, kDimTag);
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_);
  AddButtonStudio(tree_, "bt_01", kOk,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  // No badge is on at the start, because goods have no grade; a Show method then turns on at most
  // one.
  for (const char* badge : kGradeBadges) Show(tree_, badge, false);
  AddTextStudio(tree_, "lb_03", "");
  // ShowArtifact and ShowMaterial replace this title with their own, whatever the mode.
  AddTextStudio(tree_, "lb_01", GetString(mode == kGranted ? text::kCompleted542 : text::kPurchaseComplete));
  // Only ShowGoods takes the mode; the other methods word their message the same for a purchase
  // and a grant.
  switch (reward.type) {
    case GOODS_HESPIN: ShowHero(reward); break;
    case GOODS_PET: ShowPet(reward); break;
    case GOODS_WEAPON: ShowWeapon(reward); break;
    case GOODS_ARTIFACT: ShowArtifact(reward); break;
    case GOODS_MATERIAL: ShowMaterial(reward); break;
    default: ShowGoods(reward, mode); break;
  }
  ChangeLanguageLabel_hespin_popup_09(tree_);
  // Must come after the Show methods: two of them write "lb_01" through `tree_`, and RaiseTitle
  // moves that label out of `tree_`. It also adds the title after the pictures, which have the
  // same z of 1.
  RaiseTitle(this, tree_, "lb_01", 1);
  return true;
}

// A negative id means no effect, so callers pass the result of RarityEffect straight in: rarity 0
// gives -1 and nothing plays.
void ShopBuyCompletePopup::Effect(int id, bool loop) {
  if (id >= 0) AddEffect(this, id, kCentre.x, kCentre.y, 0, loop, 1, 0);
}

// `skin` may be null, which leaves the skeleton with its default skin. The skeleton file must have
// an "idle" animation.
void ShopBuyCompletePopup::AddSkeleton(std::string_view json, std::string_view atlas, engine::Vec2 at,
                                       const char* skin) {
  auto* skeleton = engine::SkeletonAnimation::create(json, atlas, 1.0f);
  if (skin) skeleton->setSkin(skin);
  skeleton->setPosition(at);
  addChild(skeleton, 1);
  skeleton->setAnimation(0, "idle", true);
}

// Puts the name in "lb_05" and hides "lb_03", the reverse of ShowHero and ShowGoods. `message`
// must be a text whose format takes the grade letter as its one argument. For rarity 3 the badge
// is "class_s" and the letter "S".
void ShopBuyCompletePopup::ShowNamed(int name_text, int rarity, int message) {
  AddTextStudio(tree_, "lb_05", GetString(name_text));
  Show(tree_, "lb_05", true);
  Show(tree_, "lb_03", false);
  Show(tree_, GradeBadge(rarity), true);
  AddTextStudio(tree_, "lb_04", FormatText(GetString(message), GradeLetter(rarity)).c_str());
  Show(tree_, "lb_04", true);
}

void ShopBuyCompletePopup::ShowHero(const _stRewardData& reward) {
  // A hero's id is its row, so 0 is the first hero, while pet and weapon ids start at 1. An id
  // outside the table still plays the buy effect, and the popup opens without a picture.
  if (reward.id < 0 || reward.id >= kHespinCount) return Effect(effect::kBuy, false);
  const _stHespinData& hero = g_hespin_data[reward.id];
  // The true caps the rarity at 3: a hero of rarity 4 gets the backdrop of rarity 3, where a
  // weapon of rarity 4 gets none.
  Effect(RarityEffect(hero.rarity, true), true);
  auto* skeleton = engine::SkeletonAnimation::create(hero.skeleton_files[0], hero.atlas_files[0], 1.0f);
  skeleton->setPosition(kHeroAt);
  skeleton->setTimeScale(kHeroTimeScale);
  addChild(skeleton, 1);
  skeleton->setAnimation(0, "idle", true);
  AddTextStudio(tree_, "lb_03", GetString(hero.name_text));
  Show(tree_, "lb_03", true);
  Show(tree_, "lb_05", false);
  Show(tree_, GradeBadge(hero.rarity), true);
  // This format takes two arguments, the grade letter and the word for the kind, so the message is
  // built here and not in ShowNamed, which passes one.
  AddTextStudio(tree_, "lb_04",
                FormatText(GetString(text::kYouGotGrade), GradeLetter(hero.rarity), GetString(text::kDragon)).c_str());
  Show(tree_, "lb_04", true);
  Effect(effect::kResultClose, false);
}

void ShopBuyCompletePopup::ShowPet(const _stRewardData& reward) {
  // Id 1 is row 0. Id 0 becomes -1 and is stopped by the range check before the table is read.
  const int row = reward.id - 1;
  if (row < 0 || row >= kPetCount) return;
  const _stPetData& pet = g_pet_data[row];
  Effect(effect::kPetResult, false);
  Effect(RarityEffect(pet.rarity, false), true);
  auto* skeleton = engine::SkeletonAnimation::create(pet.skeleton, pet.atlas, 1.0f);
  skeleton->setPosition(kPetAt);
  addChild(skeleton, 1);
  // The hatching first where the fairy has one.
  if (skeleton->findAnimation("lottery")) {
    skeleton->setAnimation(0, "lottery", false);
    // Queued on the same track, so the loop starts when "lottery" ends; a second setAnimation
    // would cut the hatching off.
    skeleton->addAnimation(0, "idle", true);
  } else {
    skeleton->setAnimation(0, "idle", true);
  }
  ShowNamed(pet.name_text, pet.rarity, text::kYouHavePurchasedGradeFairy);
}

void ShopBuyCompletePopup::ShowWeapon(const _stRewardData& reward) {
  const int row = reward.id - 1;
  if (row < 0 || row >= kWeaponCount) return Effect(effect::kBuy, false);
  const _stWeaponData& weapon = g_weapon_data[row];
  Effect(RarityEffect(weapon.rarity, false), true);
  // The temporary string lives until AddSkeleton returns, so the pointer stays valid while the
  // skin is set.
  AddSkeleton(kArmourSkeleton, kArmourAtlas, kWeaponAt, std::string(weapon.skin).c_str());
  ShowNamed(weapon.name_text, weapon.rarity, text::kYouHavePurchasedGradeArmor);
  Effect(effect::kResultClose, false);
}

void ShopBuyCompletePopup::ShowArtifact(const _stRewardData& reward) {
  ArtifactMgr& artifacts = *ArtifactMgr::GetInstance();
  // A treasure's id is not its row. The manager finds the row, and both the record and the icon
  // are then asked for by row.
  const int row = artifacts.FindArtifactIndex(reward.id);
  const _stArtifactData record = artifacts.getArtifactGameData(row);
  AddTextStudio(tree_, "lb_01", GetString(text::kGachaComplete));
  Effect(RarityEffect(record.rarity, false), true);
  // Without an icon the name, badge and message still show.
  if (engine::Sprite* icon = artifacts.getArtifactIcon(row)) {
    icon->setPosition(kIconAt);
    addChild(icon, 1);
  }
  ShowNamed(record.name_text, record.rarity, text::kYouHavePurchasedGradeTreasure);
  Effect(effect::kResultClose, false);
}

void ShopBuyCompletePopup::ShowMaterial(const _stRewardData& reward) {
  ArtifactMgr& artifacts = *ArtifactMgr::GetInstance();
  const int row = artifacts.FindMaterialIndex(reward.id);
  const _stMaterialData record = artifacts.getMaterialGameData(row);
  AddTextStudio(tree_, "lb_01", GetString(text::kProductionComplete));
  // Rarities 4 to 6 give -1 here, so such a material has no backdrop, though ShowNamed still gives
  // it a badge: rarity 6 shows as "SS".
  Effect(RarityEffect(record.rarity, false), true);
  if (engine::Sprite* icon = artifacts.getMaterialIcon(row)) {
    icon->setPosition(kIconAt);
    addChild(icon, 1);
  }
  ShowNamed(record.name_text, record.rarity, text::kYouHavePurchasedGradeMaterial);
  Effect(effect::kResultClose, false);
}

void ShopBuyCompletePopup::ShowGoods(const _stRewardData& reward, int mode) {
  UserManager& user = *UserManager::GetInstance();
  // Goods are found by type alone, and `reward.data` is the count shown. When no row matches, the
  // labels stay as init left them and just the buy effect plays.
  const int row = FindGoodsRow(reward.type);
  if (row >= 0) {
    Show(tree_, "icon_a1", true);
    AddTextStudio(tree_, "lb_03", GetString(g_goods_data[row].name_text));
    Show(tree_, "lb_03", true);
    Show(tree_, "lb_05", false);
    Show(tree_, "lb_01", true);
    if (engine::Sprite* icon = user.getGoodsIcon(row)) {
      icon->setPosition(kGoodsIconAt);
      addChild(icon, 1);
    }
    AddTextStudio(tree_, "lb_04", GetString(mode == kGranted ? text::kRewardHasBeenIssued : text::kPurchaseIsComplete));
    Show(tree_, "lb_04", true);
    // "21" is the name of a layout child, not an index.
    Show(tree_, "21", true);
    Show(tree_, "lb_06", true);
    AddTextStudio(tree_, "lb_06", fmt::format("{} ", reward.data).c_str());
  }
  Effect(effect::kBuy, false);
}

void ShopBuyCompletePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  // The handler receives the other touch phases too; acting on the end alone makes one tap count
  // once.
  if (type != engine::TouchEventType::kEnded) return;
  UserManager& user = *UserManager::GetInstance();
  switch (user.GetTutoState()) {
    case TUTO_FAIRY_GIFT:
    case TUTO_ARMOR_GIFT:
    case TUTO_DRAGON_GIFT:
    case TUTO_TREASURE:
      // A lesson's step awaits this Ok only while the lesson runs.
      if (user.tuto_step_ != 0) user.tuto_step_done_ = true;
      break;
    default: break;
  }
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || button->getTag() != kOk) return;
  SoundManager::GetInstance()->PlayEffect(shop_sound::kTap);
  if (user.menu_index_ == MENU_SALE_SHOP) RefreshSaleShop();
  // Last, because leaving the parent may release the popup.
  removeFromParent();
}

}  // namespace game
