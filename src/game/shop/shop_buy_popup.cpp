/*
 * Fills in the hero and shop-item side of a purchase on top of PurchasePopup. init resolves the
 * shop record and shows picture, name and price; the overrides set the UserManager flags that the
 * shop menus share, and Purchased closes the popup.
 */
#include "game/shop/shop_buy_popup.h"

#include "game/model/tables/effect_keys.h"
#include "game/model/tables/equipment.h"
#include "game/model/user_manager.h"
#include "game/net/activity_wrapper.h"
#include "game/shop/shop_common.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// The purchase flash outlives the popup by this long.
constexpr float kFlashSeconds = 1.0f;
constexpr int kTutoPlayTaken = 2;

}  // namespace

// Both look-ups are checked before anything is built, so `hero_row` is a valid table index in the
// hero branch. A hero record with sub id 3 gives row 2.
bool ShopBuyPopup::init(const int& kind, const int& shop_id) {
  const _stShopData* record = ShopRecord(shop_id);
  if (!record) return false;
  const int hero_row = kind == BUY_KIND_DRAGON ? ShopHeroRow(*record) : -1;
  if (kind == BUY_KIND_DRAGON && hero_row < 0) return false;
  if (!InitPurchase(kind, *record)) return false;
  UserManager& user = *UserManager::GetInstance();
  if (IsHero()) {
    ShowHero(hero_row);
    AddTextStudio(tree_, "lb_03", GetString(g_hespin_data[hero_row].name_text));
    // A hero's price comes from UserManager by row, not from the shop record, in the currency that
    // the opener chose beforehand.
    if (user.shop_is_price_diamond_) {
      ShowPrice(PRICE_DIAMOND, user.GetDragonUnlockDiamond(hero_row));
    } else {
      ShowPrice(PRICE_GOLD, user.GetDragonPriceGold(hero_row));
    }
    return true;
  }
  ShowItemPicture(*record);
  AddTextStudio(tree_, "lb_03", ShopItemName(*record).c_str());
  ShowPrice(record->price_type, record->price);
  return true;
}

// Clears the shared sale flag, so that a value left from elsewhere does not carry into this
// purchase.
void ShopBuyPopup::PrepareSend() { UserManager::GetInstance()->shop_is_sale_ = false; }

void ShopBuyPopup::Purchased(int request) {
  UserManager& user = *UserManager::GetInstance();
  if (request == REQ_TUTORIAL_REWARD) {
    user.SetTutoPlayState(kTutoPlayTaken);
    // The callback is cleared before the event goes out, so an earlier listener is not called for
    // it.
    NativeWrapper::ZelvanWrapper::getInstance()->setCallBack(nullptr);
    NativeWrapper::ZelvanWrapper::getInstance()->sendEvent("REVIEW", "SHOW");
  } else if (record_->shop_type == SHOP_TYPE_ENDLESS || record_->shop_type == SHOP_TYPE_GEM) {
    PlaySceneEffect(effect::kBuy, kFlashSeconds);
  }
  if (IsHero()) user.equip_bought_ = true;
  user.shop_reward_ready_ = true;
  user.CheckBuyAbleEquipment();
  SoundManager::GetInstance()->PlayEffect(shop_sound::kClose);
  removeFromParent();
}

}  // namespace game
