/*
 * Runs purchases from the discount shop and shows their result. The buy popups find the record by
 * shop id, take a price either from the cell's offer or from the record, and leave the waiting and
 * sending to the base class, which calls PrepareSend, Purchased and Refused back. An accepted
 * purchase is turned into a reward by SaleReward and handed to the complete popup, which reads the
 * reward's id by the same rule. The cell number and the sale flags are shared through the game
 * manager and the player model.
 */
#include "game/shop/sale_shop_popups.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_ids.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/shop/shop_common.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kDimAlpha = 0.7f;
constexpr engine::Vec2 kCentre{640, 360};
constexpr engine::Vec2 kIconAt{65, 65};
constexpr engine::Vec2 kIconHeroAt{65, 0};
constexpr float kIconScale = 0.7f;
constexpr float kIconHeroScale = 0.6f;
constexpr float kHeroTimeScale = 0.7f;
constexpr float kFlashSeconds = 1.0f;
constexpr int kTutoPlayTaken = 2;
constexpr int kOk = 0;
// The discount shop's own wording of its results, and its grade letters.
constexpr const char* kHeroBoughtText = "%s등급 드래곤을 구매 하였습니다.";
constexpr const char* kItemBoughtText = "구입을 완료하였습니다.";
// Indexed by rarity, so it needs at least kGradeCount entries, lowest rarity first.
constexpr const char* kSaleGradeLetters[] = {"C", "B", "A", "S", "ss"};
constexpr const char* kCellUnlockPicture = "res/item_10.png";

void Show(engine::Node* tree, const char* name, bool visible) {
  if (auto* node = engine::LayoutChild<engine::Node>(tree, name)) node->setVisible(visible);
}

// The pointer leads into the manager's own list. Fetch it again after the list may have changed
// instead of keeping it; the popup stores the cell number for that reason.
const st_SaleShopSlotInfo* OfferAt(int cell) {
  const auto& list = GameManager::GetInstance()->sale_slot_list_;
  if (cell < 0 || cell >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(cell)].second;
}

// Covers five consecutive goods types, GOODS_OPEN_SLOT to GOODS_OPEN_SLOT + 4.
bool IsCellUnlock(int goods) { return goods >= GOODS_OPEN_SLOT && goods <= GOODS_OPEN_SLOT + 4; }

}  // namespace

// The meaning of the id depends on the type: a row of the hero table for GOODS_HESPIN, otherwise
// the shop id. SaleShopBuyCompletePopup relies on this to choose the table it looks in.
_stRewardData SaleReward(const _stShopData& record) {
  const int hero_row = ShopHeroRow(record);
  if (hero_row >= 0) return {GOODS_HESPIN, 1, hero_row, 0};
  return {record.reward_type, 1, record.id, 0};
}

const st_SaleShopSlotInfo* SaleShopBuyPopup::Offer() const { return OfferAt(cell_); }

bool SaleShopBuyPopup::init(const int& kind, const int& shop_id, const int& cell) {
  const _stShopData* record = ShopRecord(shop_id);
  const st_SaleShopSlotInfo* offer = OfferAt(cell);
  // The record, the offer and the hero are checked before InitPurchase, so a bad cell or id fails
  // before anything is built or written to the manager.
  if (!record || !offer) return false;
  const int hero_row = ShopHeroRow(*record);
  if (kind == BUY_KIND_DRAGON && hero_row < 0) return false;
  if (!InitPurchase(kind, *record)) return false;
  cell_ = cell;
  GameManager::GetInstance()->sale_buy_slot_ = cell;
  // The cell's own currency, whatever an earlier purchase left in the model.
  price_in_diamonds_ = offer->price_type2 == PRICE_DIAMOND;
  if (IsHero()) {
    ShowHero(hero_row);
    AddTextStudio(tree_, "lb_03", GetString(g_hespin_data[hero_row].name_text));
  } else {
    ShowItemPicture(*record);
    AddTextStudio(tree_, "lb_03", ShopItemName(*record).c_str());
  }
  // Type and amount both come from the offer, not from the record, whose price is the undiscounted
  // one used by SaleShopSlotBuyPopup.
  ShowPrice(offer->price_type2, offer->price2);
  return true;
}

// Sells at the record's own price. No offer is looked up, so the cell need not be in the sale
// list; it is only stored for the purchase.
bool SaleShopSlotBuyPopup::init(const int& kind, const int& shop_id, const int& cell) {
  const _stShopData* record = ShopRecord(shop_id);
  if (!record || !InitPurchase(kind, *record)) return false;
  cell_ = cell;
  discounted_ = false;
  price_in_diamonds_ = record->price_type == PRICE_DIAMOND;
  GameManager::GetInstance()->sale_buy_slot_ = cell;
  ShowItemPicture(*record);
  AddTextStudio(tree_, "lb_03", ShopItemName(*record).c_str());
  ShowPrice(record->price_type, record->price);
  return true;
}

// Called by the base on every send, so a second try after a refusal sets the sale flag again,
// which the base clears once an answer has been read.
void SaleShopBuyPopup::PrepareSend() {
  UserManager& user = *UserManager::GetInstance();
  user.shop_is_sale_ = discounted_;
  user.shop_is_price_diamond_ = price_in_diamonds_;
}

// Takes the sale flag back, so that it does not carry over to a purchase made elsewhere.
void SaleShopBuyPopup::OnCancel() { UserManager::GetInstance()->shop_is_sale_ = false; }

void SaleShopBuyPopup::Refused(const ExchangeResult& result) {
  // The server said the sale is over or the item is bought already: its notice is up, this offer is gone.
  if (result.errcode != kErrSaleClosed && result.errcode != kErrAlreadyBought) return;
  SoundManager::GetInstance()->PlayEffect(shop_sound::kClose);
  removeFromParent();
}

// Shows the result, then resets the purchase fields of the player model. The flash is for
// endless-shop and gem-shop items and is left out when the request was the tutorial reward, even
// if the record belongs to one of those shops.
void SaleShopBuyPopup::Purchased(int request) {
  UserManager& user = *UserManager::GetInstance();
  if (request == REQ_TUTORIAL_REWARD) {
    user.SetTutoPlayState(kTutoPlayTaken);
  } else if (record_->shop_type == SHOP_TYPE_ENDLESS || record_->shop_type == SHOP_TYPE_GEM) {
    PlaySceneEffect(effect::kBuy, kFlashSeconds);
  }
  if (IsHero()) user.equip_bought_ = true;
  SoundManager::GetInstance()->PlayEffect(shop_sound::kClose);
  // The reward is built from the record, not from the server's answer, so the popup shows a count
  // of 1.
  ShowShopPopup(SaleShopBuyCompletePopup::create(SaleReward(*record_), cell_), 0);
  user.shop_reward_ready_ = false;
  // -1 marks that no purchase is pending. The removal comes last because the popup may not outlive
  // it.
  user.shop_buy_kind_ = -1;
  user.shop_buy_id = -1;
  removeFromParent();
}

bool SaleShopBuyCompletePopup::init(const _stRewardData& reward, const int& /*cell*/) {
  if (!BasePopupLayer::init()) return false;
  engine::Log("ShopBuyCompletePopup type={} id={} count={}", reward.type, reward.id, reward.data);
  addChild(CreateDimBackground(kDimAlpha), 0, kDimTag);
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_);
  ChangeLanguageLabel_hespin_popup_09(tree_);
  AddButtonStudio(tree_, "bt_01", kOk,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  // Hidden first because only the hero branch shows a badge again, the one for its rarity.
  for (const char* badge : kGradeBadges) Show(tree_, badge, false);
  AddTextStudio(tree_, "lb_03", "");
  AddTextStudio(tree_, "lb_01", GetString(text::kPurchaseComplete));
  auto* frame = engine::LayoutChild<engine::Node>(tree_, "icon_a1");
  if (reward.type == GOODS_HESPIN) {
    // A hero row outside the table still gives a working popup, with the title text and the Ok
    // button but no picture or name. Failing here would leave an accepted purchase without a
    // result.
    if (reward.id < 0 || reward.id >= kHespinCount) return true;
    const _stHespinData& hero = g_hespin_data[reward.id];
    // A rarity outside the grades falls back to 0, which keeps the badge and letter lookups below
    // in range.
    const int rarity = hero.rarity >= 0 && hero.rarity < kGradeCount ? hero.rarity : 0;
    // A negative id means that this rarity has no backdrop.
    if (const int backdrop = RarityEffect(rarity, true); backdrop >= 0) {
      AddEffect(this, backdrop, kCentre.x, kCentre.y, 0, true, 1, 0);
    }
    if (frame) {
      frame->setVisible(true);
      auto* skeleton = engine::SkeletonAnimation::create(hero.skeleton_files[0], hero.atlas_files[0], 1.0f);
      skeleton->setScale(kIconHeroScale);
      skeleton->setTimeScale(kHeroTimeScale);
      skeleton->setPosition(kIconHeroAt);
      frame->addChild(skeleton);
      skeleton->setAnimation(0, "idle", true);
    }
    AddTextStudio(tree_, "lb_03", GetString(hero.name_text));
    Show(tree_, "lb_03", true);
    Show(tree_, "lb_05", false);
    Show(tree_, GradeBadge(rarity), true);
    // The letter replaces the %s: rarity 3 gives "S", rarity 0 gives "C".
    AddTextStudio(tree_, "lb_04", FormatText(kHeroBoughtText, kSaleGradeLetters[rarity]).c_str());
    Show(tree_, "lb_04", true);
    AddEffect(this, effect::kResultClose, kCentre.x, kCentre.y, 0, false, 1, 0);
    return true;
  }
  const int row = FindGoodsRow(reward.type);
  // Goods without a table row skip the texts and picture; the popup then has its title, its button
  // and the effect below.
  if (row >= 0) {
    AddTextStudio(tree_, "lb_03", GetString(g_goods_data[row].name_text));
    Show(tree_, "lb_03", true);
    Show(tree_, "lb_05", false);
    Show(tree_, "lb_01", true);
    const _stShopData* record = FindShop(reward.id);
    // Cell unlocks share one fixed picture, whatever their record holds. Other goods use the
    // record's icon, and without a record the frame stays empty.
    const char* picture = IsCellUnlock(reward.type) ? kCellUnlockPicture : nullptr;
    engine::Sprite* icon = nullptr;
    if (picture) {
      icon = engine::Sprite::createWithSpriteFrameName(picture);
    } else if (record) {
      icon = engine::Sprite::createWithSpriteFrameName(record->icon);
    }
    if (frame) {
      frame->setVisible(true);
      if (icon) {
        icon->setScale(kIconScale);
        icon->setPosition(kIconAt);
        frame->addChild(icon);
      }
    }
    AddTextStudio(tree_, "lb_04", kItemBoughtText);
    Show(tree_, "lb_04", true);
    Show(tree_, "21", true);
    Show(tree_, "lb_06", true);
    AddTextStudio(tree_, "lb_06", fmt::format("{} ", reward.data).c_str());
  }
  AddEffect(this, effect::kBuy, kCentre.x, kCentre.y, 0, false, 1, 0);
  return true;
}

void SaleShopBuyCompletePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  UserManager& user = *UserManager::GetInstance();
  const int state = user.GetTutoState();
  // Marks the tutorial step as done on any finished touch, ahead of the sender test, so the
  // tutorial can go on even if that test fails.
  if ((state == TUTO_FAIRY_GIFT || state == TUTO_ARMOR_GIFT || state == TUTO_DRAGON_GIFT) && user.tuto_step_ != 0) {
    user.tuto_step_done_ = true;
  }
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || button->getTag() != kOk) return;
  SoundManager::GetInstance()->PlayEffect(shop_sound::kTap);
  // The shop is redrawn only while it is the current menu; this popup can also be closed with
  // another one in front.
  if (user.menu_index_ == MENU_SALE_SHOP) RefreshSaleShop();
  removeFromParent();
}

}  // namespace game
