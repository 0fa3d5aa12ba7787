/*
 * Shows the discounted offers as a scrolling grid with a countdown to the end of the sale, and
 * opens the popups that buy an offer or unlock a covered cell. GameManager's sale_slot_list_ is
 * the source: refresh rebuilds it and the grid, FillCell writes an offer into its cell, and
 * SlotRefresh sets the covers and buttons. A cell's index ties everything together, being its
 * place in the list, its place in cells_ and the tag of its buttons. RefreshSaleShop asks the
 * server for new offers, and the answer's callback updates the cells in place or rebuilds them.
 */
#include "game/shop/menu_sale_shop.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scroll_view.h"
#include "game/lobby/menu_ids.h"
#include "game/model/game_manager.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/shop/item_info_popups.h"
#include "game/shop/sale_shop_popups.h"
#include "game/shop/shop_common.h"
#include "game/shop/shop_not_enough_popup.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kUpdateKey = "sale_countdown";
// The countdown shows whole seconds; ten updates per second keep it from visibly skipping one.
constexpr float kUpdateSeconds = 0.1f;
constexpr const char* kListName = "pScrollView";
constexpr float kLeftMargin = 20;
constexpr float kListWidth = 400;
// The skeleton stands on its feet: this keeps the hero inside the picture box.
constexpr engine::Vec2 kHeroAt{0, -30};
constexpr float kPictureScale = 0.7f;
constexpr float kHeroScale = 0.6f;
constexpr float kHeroTimeScale = 0.7f;
constexpr engine::Vec2 kPictureAnchor{0.45f, 0.3f};
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
// Cells 2 to 5 each have an unlock item of their own: goods 3007 to 3010.
constexpr int kFirstUnlockableCell = 2;
constexpr int kLastUnlockableCell = 5;
constexpr int kFirstCellUnlockGoods = GOODS_OPEN_SLOT + 1;

// Info buttons of the cells: shop id, the shop row that the info handler takes.
struct InfoButton {
  int shop_id;
  int row;
};
// In each pair the row is the shop id less one. The row becomes the info button's tag, which is
// how InfoButtonTouch can tell the items apart.
constexpr InfoButton kInfoButtons[] = {{1, 0}, {13, 12}, {14, 13}, {87, 86}, {88, 87}};

void Show(engine::Node* tree, const char* name, bool visible) {
  if (auto* node = engine::LayoutChild<engine::Node>(tree, name)) node->setVisible(visible);
}

// The icon of a cell's price, row "1" the regular price and row "2" the sale price. Gems and endless points show
// their own icons, so that a cell never shows coins for a price that is charged in another currency.
std::string PriceIcon(int price_type, char row) {
  // Coins are the fallback for a type not tested below. PRICE_GEM with row '2' gives "gem_2".
  const char* currency = "gold_";
  if (price_type == PRICE_DIAMOND) currency = "dia_";
  if (price_type == PRICE_ENDLESS_POINT) currency = "endless_";
  if (price_type == PRICE_GEM) currency = "gem_";
  return std::string(currency) + row;
}

// Gives null for an index outside the list, so a stale button tag does no harm. The pointer leads
// into the list itself: don't keep it across SaleMapToSortVector.
const st_SaleShopSlotInfo* OfferAt(int cell) {
  const auto& list = GameManager::GetInstance()->sale_slot_list_;
  if (cell < 0 || cell >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(cell)].second;
}

// Checks the balance for a price; shows the shortage when it falls short.
bool Affordable(int price_type, int price) {
  // Only coins and diamonds are compared with the balance here; a price in another currency passes
  // without a check. A balance equal to the price is enough.
  if (price_type != PRICE_GOLD && price_type != PRICE_DIAMOND) return true;
  if (price <= Balance(price_type)) return true;
  ShowShopPopup(ShopNotEnoughPopup::create(NotEnoughKindOf(price_type)), shop_sound::kSmallPopup);
  return false;
}

}  // namespace

// Gives null when init fails. Nothing here registers the new menu for release, so the caller takes
// charge of it.
MenuSaleShop* MenuSaleShop::create() {
  auto* menu = new MenuSaleShop();
  if (!menu->init("")) {
    delete menu;
    return nullptr;
  }
  return menu;
}

bool MenuSaleShop::init(const char* title) {
  if (!BaseMenuLayer::init(title)) return false;
  base_ = engine::LayoutReader::load(kLayout);
  addChild(base_, 0, "Base");
  scroll_ = engine::LayoutChild<engine::Node>(base_, "scroll");
  ChangeLanguageLabel_hespin_sale();
  return true;
}

// The first Update runs at once, so the countdown is right from the start and not only after the
// first interval.
void MenuSaleShop::onEnter() {
  BaseMenuLayer::onEnter();
  schedule([this](float dt) { Update(dt); }, kUpdateSeconds, kUpdateKey);
  Update(0);
}

// The cells don't survive leaving the menu. cells_ is emptied before the nodes go, so it never
// holds panels that were removed. Entering again doesn't rebuild them; that takes a call to
// refresh, which the callback of RefreshSaleShop makes when the counts differ.
void MenuSaleShop::onExit() {
  BaseMenuLayer::onExit();
  cells_.clear();
  if (scroll_) scroll_->removeAllChildren();
  unschedule(kUpdateKey);
}

void MenuSaleShop::onEnterTransitionDidFinish() {
  BaseMenuLayer::onEnterTransitionDidFinish();
  ChangeLanguageLabel_hespin_sale();
}

// Runs from init as well, when there are no cells yet; cells built later get their buy label in
// refresh.
void MenuSaleShop::ChangeLanguageLabel_hespin_sale() {
  AddTextStudio(base_, "title/lb", GetString(text::kDiscountShop));
  AddTextStudio(base_, "title/lb_01", GetString(text::kTimeRemaining));
  AddTextStudio(base_, "title/lb_03", GetString(text::kNeverMissDiscountedPackages));
  for (engine::Node* panel : cells_) AddTextStudio(panel, "bt_01/lb", GetString(text::kBuy));
}

// Cell 4 is two after the first unlockable one, so it looks for goods 3009. The first table row
// with that reward wins. A result of -1 means the cell has no unlock item, and callers then rely
// on ShopRecord giving null for it.
int MenuSaleShop::UnlockShopId(int cell) {
  if (cell < kFirstUnlockableCell || cell > kLastUnlockableCell) return -1;
  const int goods = kFirstCellUnlockGoods + cell - kFirstUnlockableCell;
  for (const _stShopData& record : g_shop_data) {
    if (record.reward_type == goods) return record.id;
  }
  return -1;
}

// Splits the time into days, hours, minutes and seconds: 93784 gives 1, 2, 3 and 4. A sale already
// over shows zeros instead of negative numbers.
std::string MenuSaleShop::CountdownText(long seconds) {
  const long s = std::max(seconds, 0L);
  return FormatText(GetString(text::kD), static_cast<int>(s / kSecondsPerDay),
                    static_cast<int>(s % kSecondsPerDay / kSecondsPerHour),
                    static_cast<int>(s % kSecondsPerHour / kSecondsPerMinute), static_cast<int>(s % kSecondsPerMinute));
}

void MenuSaleShop::refresh() {
  cells_.clear();
  if (!scroll_) return;
  scroll_->removeAllChildren();
  GameManager& game = *GameManager::GetInstance();
  // The list has to be rebuilt before it is counted, since the number of cells and FillCell's
  // lookups both depend on it.
  game.SaleMapToSortVector();
  const int n = static_cast<int>(game.sale_slot_list_.size());

  engine::Size cell_size{1, 1};
  {
    // Loaded only to measure a cell, and let go at the end of this block. If the panel is missing,
    // the size stays 1 by 1.
    engine::RefPtr<engine::Node> probe(engine::LayoutReader::load(kCellLayout));
    if (auto* panel = engine::LayoutChild<engine::Node>(probe.get(), "list_01")) cell_size = panel->getContentSize();
  }
  const float w = cell_size.width;
  const float h = cell_size.height;
  // A full last row still adds an empty one.
  const int rows = n / kColumns + 1;
  // With w = 200 the first column stands at -280 and the second at -80.
  const float x0 = kLeftMargin - 1.5f * w;
  const float height = static_cast<float>(rows) * h;
  // Rows are placed from the top down, while y grows upwards. Three rows of height 100 make a
  // height of 300, and the rows stand at 250, 150 and 50.
  const float y0 = height - h / 2;

  auto* list = engine::ScrollView::create(scroll_->getContentSize());
  list->setAnchorPoint({0, 0});
  list->setDirection(engine::ScrollView::Direction::kVertical);
  list->setInnerContainerSize({kListWidth, height});
  // The top of the list; across, the container stays put and the cells' art carries the offset.
  list->setContentOffset({0, list->minContainerOffset().y});
  scroll_->addChild(list, 0, kListName);
  for (int i = 0; i < n; ++i) {
    engine::Node* cell = engine::LayoutReader::load(kCellLayout);
    list->addChild(cell, 0, fmt::format("cell{}", i));
    cell->setPosition(x0 + static_cast<float>(i % kColumns) * w, y0 - static_cast<float>(i / kColumns) * h);
    auto* panel = engine::LayoutChild<engine::Node>(cell, "list_01");
    if (!panel) continue;
    AddTextStudio(panel, "bt_01/lb", GetString(text::kBuy));
    // SlotRefresh matches panels to offers by position, so this order must follow the list.
    cells_.push_back(panel);
    FillCell(panel, i);
  }
  SlotRefresh();
}

// The offer is used without a null check, so i must be a valid index of sale_slot_list_.
void MenuSaleShop::FillCell(engine::Node* panel, int i) {
  const st_SaleShopSlotInfo& offer = *OfferAt(i);
  AddTextStudio(panel, "lb_00", offer.name.c_str());
  AddTextStudio(panel, "lb_01", fmt::format("{}%", offer.discount_percent).c_str());
  AddTextStudio(panel, "lb_03", fmt::format("{}", offer.price1).c_str());
  AddTextStudio(panel, "lb_04", fmt::format("{}", offer.price2).c_str());
  // All eight icons, four currencies in two rows, are hidden first, then one per row is shown. A
  // regular price in coins with a sale price in diamonds leaves gold_1 and dia_2.
  for (const int type : {PRICE_DIAMOND, PRICE_GOLD, PRICE_ENDLESS_POINT, PRICE_GEM}) {
    for (const char row : {'1', '2'}) Show(panel, PriceIcon(type, row).c_str(), false);
  }
  Show(panel, PriceIcon(offer.price_type1, '1').c_str(), true);
  Show(panel, PriceIcon(offer.price_type2, '2').c_str(), true);
  Show(panel, "info", false);

  const _stShopData* record = ShopRecord(offer.shop_id);
  auto* holder = engine::LayoutChild<engine::Node>(panel, "icon");
  if (record && holder) {
    // An item that is a hero stands as an animated skeleton in its first costume; other items show
    // their icon, or nothing if no sprite comes back for it.
    if (const int hero_row = ShopHeroRow(*record); hero_row >= 0) {
      const _stHespinData& hero = g_hespin_data[hero_row];
      auto* skeleton = engine::SkeletonAnimation::create(hero.skeleton_files[0], hero.atlas_files[0], 1.0f);
      skeleton->setPosition(kHeroAt);
      skeleton->setScale(kHeroScale);
      skeleton->setTimeScale(kHeroTimeScale);
      holder->addChild(skeleton);
      skeleton->setAnimation(0, "idle", true);
    } else if (auto* picture = engine::Sprite::createWithSpriteFrameName(record->icon)) {
      picture->setScale(kPictureScale);
      picture->setAnchorPoint(kPictureAnchor);
      holder->addChild(picture);
    }
  }
  for (const InfoButton& info : kInfoButtons) {
    if (info.shop_id != offer.shop_id) continue;
    Show(panel, "info", true);
    AddButtonStudio(panel, "info", info.row, InfoButtonTouch);
  }
}

// Can run again on existing cells, as it sets the cover and the buy button both ways. It also
// writes the unlock price, but names, offer prices and pictures are FillCell's work.
void MenuSaleShop::SlotRefresh() {
  const int unlockable = UserManager::GetInstance()->sale_slot_count_;
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
    engine::Node* panel = cells_[static_cast<size_t>(i)];
    const st_SaleShopSlotInfo* offer = OfferAt(i);
    if (!offer) continue;
    auto* buy = AddButtonStudio(
        panel, "bt_01", i, [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
    if (offer->opened) {
      Show(panel, "lock", false);
      if (buy) buy->setEnabled(true);
      continue;
    }
    Show(panel, "lock", true);
    // Under the cover the offer cannot be bought.
    if (buy) buy->setEnabled(false);
    const _stShopData* unlock = ShopRecord(UnlockShopId(i));
    // sale_slot_count_ is the last cell index that may be unlocked now. With a value of 3, a
    // covered cell 3 shows its unlock price and button, while cell 4 shows the bare cover. Cells
    // outside 2 to 5 have no unlock item and end here too.
    if (!unlock || i > unlockable) {
      Show(panel, "lock/bt", false);
      continue;
    }
    AddTextStudio(panel, "lock/bt/lb_02", fmt::format("{}", unlock->price).c_str());
    Show(panel, "lock/bt", true);
    AddButtonStudio(panel, "lock/bt", i,
                    [this](engine::Ref* sender, engine::TouchEventType type) { OpenSlotButtonTouch(sender, type); });
  }
}

void MenuSaleShop::Update(float /*dt*/) {
  const long left = static_cast<long>(GameManager::GetInstance()->sale_end_time_ - engine::WallClockSeconds());
  AddTextStudio(base_, "limited", CountdownText(left).c_str());
}

void MenuSaleShop::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int cell = button->getTag();
  const st_SaleShopSlotInfo* offer = OfferAt(cell);
  const _stShopData* record = offer ? ShopRecord(offer->shop_id) : nullptr;
  // A record is looked up only when there is an offer, so a non-null record also vouches for the
  // offer pointer. The open state is tested again at the tap, because the list may have changed
  // since the button was set up.
  if (!record || !offer->opened) return;
  // The second price is the sale price, and it is the one checked. The purchase fields below are
  // written only once it is covered, so a shortage leaves the earlier choice untouched.
  if (!Affordable(offer->price_type2, offer->price2)) return;
  UserManager& user = *UserManager::GetInstance();
  user.shop_buy_id = offer->shop_id;
  user.shop_is_sale_ = true;
  const int kind = ShopHeroRow(*record) >= 0 ? BUY_KIND_DRAGON : BUY_KIND_ITEM;
  ShowShopPopup(SaleShopBuyPopup::create(kind, offer->shop_id, cell), shop_sound::kPopup);
}

void MenuSaleShop::OpenSlotButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int cell = button->getTag();
  const _stShopData* unlock = ShopRecord(UnlockShopId(cell));
  if (!unlock) return;
  if (!Affordable(unlock->price_type, unlock->price)) return;
  UserManager::GetInstance()->shop_buy_id = unlock->id;
  // Records which cell the unlock is meant for, as the unlock record itself names only the goods.
  GameManager::GetInstance()->sale_open_slot_ = cell;
  ShowShopPopup(SaleShopSlotBuyPopup::create(BUY_KIND_ITEM, unlock->id, cell), shop_sound::kPopup);
}

void MenuSaleShop::HttpRequestRefreshCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  // On an error the cells stay as they were; the progress state has already been ended above, so
  // the menu isn't left waiting.
  if (!Network().HttpRequestCallback(client, response).ok()) return;
  // The answer's offer says which cells are open now.
  GameManager::GetInstance()->SaleMapToSortVector();
  // A different count means the grid no longer fits the list. This also covers a menu whose cells
  // were dropped in onExit: none against, say, 6 offers leads to a full rebuild.
  if (GameManager::GetInstance()->sale_slot_list_.size() != cells_.size()) return refresh();
  SlotRefresh();
}

// Does nothing, and sends nothing, unless the menu map holds a sale shop. The progress state begun
// here is ended by the callback, whatever the answer.
void RefreshSaleShop() {
  UserManager& user = *UserManager::GetInstance();
  auto found = user.menu_map_.find(MENU_SALE_SHOP);
  auto* menu = found == user.menu_map_.end() ? nullptr : dynamic_cast<MenuSaleShop*>(found->second.get());
  if (!menu) return;
  menu->InProgress(true);
  Network().SendRequest(REQ_SALE_SHOP, "", WhileAlive(menu, &MenuSaleShop::HttpRequestRefreshCallback));
}

}  // namespace game
