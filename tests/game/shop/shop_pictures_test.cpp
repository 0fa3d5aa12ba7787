// The shops drawn for real with the packaged theme and icons: every popup and both menus, with no text outside its
// panel or cut. Set TORVIKAN_TEST_PICTURES to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/lobby/menu_ids.h"
#include "game/model/game_manager.h"
#include "game/model/model_fixture.h"
#include "game/shop/item_info_popups.h"
#include "game/shop/menu_sale_shop.h"
#include "game/shop/menu_shop_main.h"
#include "game/shop/package_complete_popups.h"
#include "game/shop/sale_shop_popups.h"
#include "game/shop/shop_buy_complete_popup.h"
#include "game/shop/shop_buy_popup.h"
#include "game/shop/shop_not_enough_popup.h"
#include "game/ui/get_string.h"
#include "support/render_fixture.h"

namespace game {
namespace {

constexpr engine::Color4B kBackdrop{120, 170, 200, 255};
// A fixed present for the wall clock, so the end times set below leave the same time remaining on
// each run. Sums such as kNow + 90061 still fit the 32-bit int they are cast to.
constexpr int64_t kNow = 1700000000;

class ShopPicturesTest : public test::RenderTest {
 protected:
  ShopPicturesTest() {
    // The search path comes first, since the theme and the sheets are looked up through it.
    engine::FileUtils::getInstance()->addSearchPath(TORVIKAN_PACKAGE_DIR, true);
    engine::LayoutReader::purgeCache();
    engine::LayoutReader::loadTheme();
    for (const char* sheet : {"item_icon_plist.plist", "db_hespin_shop_plist_02.plist", "icon_dragon_plist.plist"}) {
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    SetModelLink(&link_);
    engine::SetWallClockBase(kNow);
    engine::SetContentFaultHandler([this](std::string_view fault) { faults.emplace_back(fault); });
  }
  ~ShopPicturesTest() override {
    // The handler captures this fixture, so it is taken out before the fixture goes. The model
    // link likewise points at a member and is cleared, but only after the singletons are
    // destroyed.
    engine::SetContentFaultHandler(nullptr);
    engine::SetWallClockBase(0);
    DestroySingletons();
    SetModelLink(nullptr);
    engine::LayoutReader::purgeCache();
  }
  // Draws `node` alone on the scene after a second of play, and checks its texts.
  void Look(const std::string& name, engine::Node* node) {
    // Holds the node through the scene changes and until its checks are done.
    engine::RefPtr<engine::Node> held(node);
    ASSERT_TRUE(node) << name;
    scene()->removeAllChildren();
    scene()->addChild(node);
    Seconds(1.0f);
    Frame(name, kBackdrop);
    test::ExpectTextsFit(node, name);
    // Treasure and material icons belong to the treasure screens' sheets, which this suite does not load.
    std::erase_if(faults, [](const std::string& fault) {
      // Matches by prefix: a fault beginning "res/icon_mt_" is dropped, while one naming another
      // missing picture stays and fails the check below.
      return fault.starts_with("res/icon_mt_") || fault.starts_with("res/icon_tr_") ||
             fault.starts_with("artifact_icon_plist");
    });
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(faults.empty()) << name << ": " << faults.front();
    // Emptied so that one picture's faults are not reported again under the next name.
    faults.clear();
  }
  UserManager& user() { return *UserManager::GetInstance(); }

  RecordingLink link_;
  std::vector<std::string> faults;
};

TEST_F(ShopPicturesTest, Popups) {
  Look("shop_buy_item", ShopBuyPopup::create(BUY_KIND_ITEM, 16));
  Look("shop_buy_gem_item", ShopBuyPopup::create(BUY_KIND_ITEM, 66));
  Look("shop_buy_hero", ShopBuyPopup::create(BUY_KIND_DRAGON, 38));
  Look("shop_short_coins", ShopNotEnoughPopup::create(NOT_ENOUGH_COIN));
  Look("shop_result_goods", ShopBuyCompletePopup::create({GOODS_DIAMOND, 88, 0, 0}, 0));
  Look("shop_result_hero", ShopBuyCompletePopup::create({GOODS_HESPIN, 1, 4, 0}, 0));
  Look("shop_result_weapon", ShopBuyCompletePopup::create({GOODS_WEAPON, 1, 3, 0}, 1));
  Look("shop_result_package", ShopBuyCompletePackagePopup::create({{1, 30, 0, 0}, {2, 15000, 0, 0}, {401, 2, 0, 0}}));
  auto* info = ItemInfoPupup::create();
  // The tag is set between create and CreatePopup because the content is built from it in the
  // second call; the package list below follows the same order with its kind.
  info->item_tag_ = 86;
  info->CreatePopup();
  Look("shop_info_item", info);
  auto* list = PackageListPopup::create();
  list->list_kind_ = PACKAGE_LIST_GEM_GACHA;
  list->CreatePopupList();
  Look("shop_info_gacha", list);
}

TEST_F(ShopPicturesTest, Menus) {
  // Ten minutes ahead of the fixed clock, so the hidden shop's time has not run out when its menu
  // is drawn.
  user().hiddenshop_end_time_ = static_cast<int>(kNow + 600);
  for (int type = SHOP_MENU_PLAY; type <= SHOP_MENU_HIDDEN; ++type) {
    engine::RefPtr<MenuShopMain> menu(MenuShopMain::create(SHOP_MENU_PLAY, 0));
    // create hands over a reference of its own and the RefPtr adds one; this release leaves the
    // RefPtr as sole owner, so the menu is freed at the end of each turn.
    menu->release();
    menu->refresh();
    // Each menu is created on the play shop and then switched, so the pictures also cover the
    // change of type.
    menu->ChangeShopType(type, true);
    menu->ChangeTap(type == SHOP_MENU_PLAY ? 2 : 0, true);
    Look(fmt::format("shop_main_{}", type), menu.get());
  }
  engine::RefPtr<MenuShopMain> black_market(MenuShopMain::create(SHOP_MENU_HIDDEN, 1));
  black_market->release();
  black_market->refresh();
  black_market->ChangeShopType(SHOP_MENU_HIDDEN, true);
  black_market->ChangeTap(1, true);
  Look("shop_main_3_black_market", black_market.get());
  GameManager& game = *GameManager::GetInstance();
  const int shops[] = {38, 16, 63, 66, 22, 14, 25};
  for (int i = 0; i < 7; ++i) {
    st_SaleShopSlotInfo& offer = game.sale_slot_map_[i];
    // Shop ids count from 1 and the table from 0, so id 38 takes its name from row 37. The second
    // amount is 60 percent of the first in every slot: at i = 2 they are 120 and 72. The last
    // value is true for slots 0, 1 and 3.
    offer = {i,  shops[i],       GetString(g_shop_data[shops[i] - 1].name_text), 1, 100 + 10 * i, 2, 60 + 6 * i,
             40, i < 2 || i == 3};
    // Set after the assignment above, which replaces the whole slot. Even slots are priced in
    // diamonds, odd ones in gold.
    offer.price_type2 = i % 2 ? PRICE_GOLD : PRICE_DIAMOND;
  }
  // 90061 seconds is 86400 + 3600 + 60 + 1, one each of days, hours, minutes and seconds, so no
  // unit of the time left starts at zero.
  game.sale_end_time_ = static_cast<int>(kNow + 90061);
  // Fewer than the seven offers filled in. The offers, end time and count are all in place before
  // the menu is created and refreshed.
  user().sale_slot_count_ = 4;
  engine::RefPtr<MenuSaleShop> sale(MenuSaleShop::create());
  sale->release();
  sale->refresh();
  Look("shop_sale", sale.get());
  Look("shop_sale_buy", SaleShopBuyPopup::create(BUY_KIND_DRAGON, 38, 0));
  Look("shop_sale_result", SaleShopBuyCompletePopup::create({GOODS_OPEN_SLOT + 1, 1, 89, 0}, 2));
}

}  // namespace
}  // namespace game
