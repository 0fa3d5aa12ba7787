// Look-ups of the shop records: the hespin unlock rows and the first row of a tab, shop type or reward.
#include <iterator>

#include "engine/base/log.h"
#include "game/model/tables/meta.h"
#include "game/model/user_manager.h"

namespace game {
namespace {

constexpr int kHespinTab = SHOP_TAP_DRAGON;

// The row of the first shop record for which `match` holds, or -1.
template <class Match>
int FirstShopRow(Match match) {
  for (int row = 0; row < kShopCount; ++row) {
    if (match(g_shop_data[row])) return row;
  }
  return -1;
}

// The unlock record of hespin `index`: tab 9 with sub id index + 1; the first record (logged) when none.
const _stShopData& HespinShopRecord(int index) {
  const int row = FirstShopRow(
      [index](const _stShopData& shop) { return shop.tab_type == kHespinTab && shop.sub_id == index + 1; });
  if (row >= 0) return g_shop_data[row];
  engine::Log("hespin shop record error index={}", index);
  return g_shop_data[0];
}

}  // namespace

int UserManager::GetDragonUnlockDiamond(int index) const { return HespinShopRecord(index).unlock_diamonds; }

int UserManager::GetDragonPriceGold(int index) const { return HespinShopRecord(index).price; }

_stShopData UserManager::getShopData(int id) const {
  const auto* shop = FindShop(id);
  if (shop) return *shop;
  engine::Log("getShopData error id={}", id);
  return g_shop_data[0];
}

int UserManager::GetShopItemFirstId(int tab) const {
  const int row = FirstShopRow([tab](const _stShopData& shop) { return shop.tab_type == tab; });
  if (row >= 0) return g_shop_data[row].id;
  engine::Log("GetShopItemFirstId error : doesn't exist tap type ({})", tab);
  return -1;
}

int UserManager::GetShopItemFirstIndex(int tab) const {
  const int row = FirstShopRow([tab](const _stShopData& shop) { return shop.tab_type == tab; });
  if (row < 0) engine::Log("GetShopItemFirstIndex error : doesn't exist tap type ({})", tab);
  return row;
}

int UserManager::GetShopItemShopTypeById(int shopType) const {
  const int row = FirstShopRow([shopType](const _stShopData& shop) { return shop.shop_type == shopType; });
  if (row >= 0) return g_shop_data[row].id;
  engine::Log("GetShopItemFirstId error : doesn't exist tap type ({})", shopType);
  return -1;
}

int UserManager::GetShopItemReward_typeById(int goodsType) const {
  const int row = FirstShopRow([goodsType](const _stShopData& shop) { return shop.reward_type == goodsType; });
  if (row >= 0) return g_shop_data[row].id;
  engine::Log("GetShopItemFirstId error : doesn't exist tap type ({})", goodsType);
  return 1;
}

}  // namespace game
