/*
 * Builds the main shop screen and routes its taps. Setup sorts the rows of g_shop_data into six
 * lists, builds a scroll view and cells for each, then starts two timers. A tap goes through one
 * handler that switches shop or tab, or takes the button's tag as a shop id and opens a purchase
 * popup. The outcome comes back through flags on UserManager, which the fast timer polls to show
 * the reward and clear the purchase. Setup writes few of the texts, so refresh must run to fill
 * the translated labels and to open the hidden shop.
 */
#include "game/shop/menu_shop_main.h"

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/play_ui/run_screens.h"
#include "game/shop/item_info_popups.h"
#include "game/shop/package_complete_popups.h"
#include "game/shop/shop_buy_complete_popup.h"
#include "game/shop/shop_buy_popup.h"
#include "game/shop/shop_common.h"
#include "game/shop/shop_not_enough_popup.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Both timers run on named schedules. The 0.1 s one polls the UserManager flags, so a reward or
// notice can wait that long before it appears; the 1 s one drives only the hidden shop's
// countdown.
constexpr const char* kUpdateKey = "shop_update";
constexpr const char* kHiddenTimerKey = "shop_hidden_timer";
constexpr float kUpdateSeconds = 0.1f;
constexpr float kHiddenTimerSeconds = 1.0f;
// The lists: the view, the step from cell to cell, the content height, the first cell's place.
constexpr engine::Size kListView{1030, 426};
// Cell k stands at x = 132 + 264 * k, so the third cell (k = 2) is at 660. The first place is half
// a step, so with a content width of 264 per row the last cell keeps the same margin on the right
// as the first has on the left.
constexpr float kCellStep = 264;
constexpr float kListHeight = 339;
constexpr engine::Vec2 kFirstCell{132, 169};
constexpr float kButtonDrop = 216;
// Arrows show while the list reaches this far past either edge.
constexpr float kArrowLeftReach = -200;
// Compared with the container's right end in view coordinates. The view is 1030 wide, so the right
// arrow needs 370 or more of hidden content: six cells (1584 wide) at x = 0 show it, and scrolled
// to x = -264 (right end at 1320) they do not.
constexpr float kArrowRightReach = 1400;
// The scroll presets that other screens leave: list and container x, by preset.
struct ScrollPreset {
  int list;
  float x;
};
// Matched by index to GameManager's shop_scroll_preset_ flags, so the order here is part of that
// contract. Presets 0 and 3 share the diamond list and 1 and 2 the ticket list; when both flags of
// a pair are set, the later one wins.
constexpr ScrollPreset kScrollPresets[4] = {
    {SHOP_LIST_DIAMOND, -480}, {SHOP_LIST_TICKET, -500}, {SHOP_LIST_TICKET, -1850}, {SHOP_LIST_DIAMOND, 30}};
// Rows that carry an info button, by the list they stand in.
constexpr int kPlayInfoRows[] = {0, 12, 13, 86, 87};
// Like the rows above, these are positions in g_shop_data and not shop ids. Inserting or moving a
// table row shifts them, and the info button then lands on another item.
constexpr int kEndlessInfoRow = 62;
constexpr int kGemInfoRow = 72;
constexpr int kLastShopIdTag = 998;
// The package whose purchase shows every reward.
constexpr int kPackageShopId = 13;
constexpr const char* kHiddenShopName = "히든 상점";
constexpr const char* kHiddenTabNames[] = {"벼룩시장", "암시장"};
constexpr const char* kTypeButtons[] = {"shop_tab_01", "shop_tab_02", "shop_tab_03", "shop_tab_04"};
// Indexed by the SHOP_MENU_ value, as is kTypeButtons; the two arrays must stay in the same order,
// because ChangeShopType uses one index for both the button and its panel.
constexpr const char* kPanels[] = {"shop_play", "shop_endless", "shop_gem", "shop_hidden"};
// Has to contain each name that PriceIcon can return: SetShopBtnLabel hides these and then shows
// one, so an icon left out here would stay as the layout has it.
constexpr const char* kPriceIcons[] = {"cash", "gold", "endless", "gem"};
constexpr int kPlayTabs = 3;
constexpr int kHiddenTabs = 2;

// Both forms accept a missing node and do nothing, so a layout that lacks an optional part does
// not stop the menu from working.
void Show(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

void Show(engine::Node* tree, const char* name, bool visible) {
  if (auto* node = engine::LayoutChild<engine::Node>(tree, name)) node->setVisible(visible);
}

const char* PriceIcon(int price_type) {
  switch (price_type) {
    case PRICE_DIAMOND: return "cash";
    case PRICE_GOLD: return "gold";
    case PRICE_ENDLESS_POINT: return "endless";
    case PRICE_GEM: return "gem";
    default: return nullptr;
  }
}

// Gives the list a table row belongs to, or -1 for a shop or tab this menu does not display; the
// sorter drops those rows. Three tab types share the ticket list.
int ListOfRecord(const _stShopData& record) {
  switch (record.shop_type) {
    case SHOP_TYPE_PLAY:
      switch (record.tab_type) {
        case SHOP_TAP_TICKET:
        case SHOP_TAP_ENDLESS_KEY:
        case SHOP_TAP_ENDLESS_KEY + 1: return SHOP_LIST_TICKET;
        case SHOP_TAP_COIN: return SHOP_LIST_COIN;
        case SHOP_TAP_DIAMOND: return SHOP_LIST_DIAMOND;
        default: return -1;
      }
    case SHOP_TYPE_ENDLESS: return SHOP_LIST_ENDLESS;
    case SHOP_TYPE_GEM: return SHOP_LIST_GEM;
    case SHOP_TYPE_FLEA_MARKET: return SHOP_LIST_FLEA_MARKET;
    case SHOP_TYPE_BLACK_MARKET: return SHOP_LIST_BLACK_MARKET;
    default: return -1;
  }
}

// Finds a cell by the name BuildPlayCell gave it, where k is the place in the list and not the
// table row. Cells of the hidden shop get no such name and cannot be found this way.
engine::Node* PlayCell(engine::ScrollView* view, int k) {
  return view ? view->getChildByName(fmt::format("list{}", k)) : nullptr;
}

}  // namespace

// Returns null when setup fails, after deleting the half-built menu. There is no autorelease here,
// so the reference from new passes to the caller.
MenuShopMain* MenuShopMain::create(int shop_type, int tab) {
  auto* menu = new MenuShopMain();
  if (!menu->init(shop_type, tab)) {
    delete menu;
    return nullptr;
  }
  return menu;
}

bool MenuShopMain::init(const char* /*title*/) { return init(SHOP_MENU_PLAY, 0); }

// Collects table rows in three passes so that the small heart-limit items lead the ticket list and
// the monthly passes lead the diamond list, whatever their own shop and tab types say. Within each
// pass the table order is kept. Rows that are not listed are left out.
ShopRows MenuShopMain::SortShopItemIndexList() {
  ShopRows rows;
  for (int row = 0; row < kShopCount; ++row) {
    if (g_shop_data[row].listed && g_shop_data[row].reward_type == GOODS_HEART_MAX_UP_SMALL) {
      rows[SHOP_LIST_TICKET].push_back(row);
    }
  }
  for (int row = 0; row < kShopCount; ++row) {
    if (g_shop_data[row].listed && g_shop_data[row].reward_type == GOODS_MONTHLY_PASS) {
      rows[SHOP_LIST_DIAMOND].push_back(row);
    }
  }
  for (int row = 0; row < kShopCount; ++row) {
    const _stShopData& record = g_shop_data[row];
    // These two kinds were placed by the earlier passes; without this skip they could appear
    // twice.
    if (!record.listed || record.reward_type == GOODS_HEART_MAX_UP_SMALL || record.reward_type == GOODS_MONTHLY_PASS) {
      continue;
    }
    if (const int list = ListOfRecord(record); list >= 0) rows[static_cast<size_t>(list)].push_back(row);
  }
  return rows;
}

// Hooks a button to ButtonTouch and remembers its highlight and its two captions, so switching
// only toggles visibility. When the button is missing, the Selectable is left unchanged.
void MenuShopMain::BindSelectable(engine::Node* tree, const char* name, int tag, Selectable& into) {
  auto* button = AddButtonStudio(
      tree, name, tag, [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  if (!button) return;
  into.select = engine::LayoutChild<engine::Node>(button, "select");
  into.lb = engine::LayoutChild<engine::Node>(button, "lb");
  into.select_lb = engine::LayoutChild<engine::Node>(button, "select_lb");
}

// Builds everything once. The order matters: the panels are looked up before lists are hung in
// them, the rows are sorted before BuildList sizes a view by their count, and the views exist
// before the first ChangeTap shows or hides them.
bool MenuShopMain::init(int shop_type, int tab) {
  if (!BaseMenuLayer::init("")) return false;
  base_ = engine::LayoutReader::load(kLayout);
  addChild(base_, 0, "BaseUI");
  for (int i = 0; i < 4; ++i) {
    BindSelectable(base_, kTypeButtons[i], kShopType0 + i, type_buttons_[i]);
    panels_[i] = engine::LayoutChild<engine::Node>(base_, kPanels[i]);
  }
  AddTextStudio(base_, "shop_tab_04/lb", kHiddenShopName);
  AddTextStudio(base_, "shop_tab_04/select_lb", kHiddenShopName);
  AddButtonStudio(base_, "free_coin/bt_01", kFreeCoins,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  Show(base_, "free_coin", true);

  for (int i = 0; i < kPlayTabs; ++i) {
    BindSelectable(panels_[SHOP_MENU_PLAY], fmt::format("tab_{:02d}", i + 1).c_str(), kPlayTab0 + i, play_tabs_[i]);
    Show(play_tabs_[i].select, true);
  }
  // Each list holds row indexes into g_shop_data. The cells and the label methods walk the same
  // lists, so position k means the same item in both; changing item_rows_ later would break that
  // match.
  item_rows_ = SortShopItemIndexList();
  for (int list : {SHOP_LIST_TICKET, SHOP_LIST_COIN, SHOP_LIST_DIAMOND}) {
    engine::ScrollView* view = BuildList(panels_[SHOP_MENU_PLAY], list, true);
    const auto& rows = item_rows_[static_cast<size_t>(list)];
    for (size_t k = 0; k < rows.size(); ++k) BuildPlayCell(view, list, static_cast<int>(k), rows[k]);
  }
  for (auto [menu, list] : {std::pair{SHOP_MENU_ENDLESS, SHOP_LIST_ENDLESS}, std::pair{SHOP_MENU_GEM, SHOP_LIST_GEM}}) {
    engine::ScrollView* view = BuildList(panels_[menu], list, false);
    const auto& rows = item_rows_[static_cast<size_t>(list)];
    for (size_t k = 0; k < rows.size(); ++k) BuildPlayCell(view, list, static_cast<int>(k), rows[k]);
  }
  endless_balance_ = engine::LayoutChild<engine::Text>(panels_[SHOP_MENU_ENDLESS], "lb_02");
  gem_balance_ = engine::LayoutChild<engine::Text>(panels_[SHOP_MENU_GEM], "lb_02");

  hidden_open_ = engine::LayoutChild<engine::Node>(base_, "hidden_open");
  // Starts closed. This node's visibility is also what IsHiddenOpen reads, so the hidden shop
  // refuses entry until refresh has compared the clock with its end time.
  Show(hidden_open_, false);
  AddTextStudio(base_, "hidden_open/lb_01", "0");
  for (int i = 0; i < kHiddenTabs; ++i) {
    const std::string name = fmt::format("tab_{:02d}", i + 1);
    BindSelectable(panels_[SHOP_MENU_HIDDEN], name.c_str(), kHiddenTab0 + i, hidden_tabs_[i]);
    AddTextStudio(panels_[SHOP_MENU_HIDDEN], (name + "/lb").c_str(), kHiddenTabNames[i]);
    AddTextStudio(panels_[SHOP_MENU_HIDDEN], (name + "/select_lb").c_str(), kHiddenTabNames[i]);
  }
  for (int list : {SHOP_LIST_FLEA_MARKET, SHOP_LIST_BLACK_MARKET}) {
    engine::ScrollView* view = BuildList(panels_[SHOP_MENU_HIDDEN], list, false);
    const auto& rows = item_rows_[static_cast<size_t>(list)];
    for (size_t k = 0; k < rows.size(); ++k) BuildHiddenCell(view, static_cast<int>(k), rows[k]);
  }

  engine::Node* arrows = engine::LayoutReader::load(kArrowLayout);
  addChild(arrows, 1);
  Show(arrows, "arrow_01", false);
  Show(arrows, "arrow_02", false);
  arrow_left_ = engine::LayoutChild<engine::Node>(arrows, "arrow_03");
  arrow_right_ = engine::LayoutChild<engine::Node>(arrows, "arrow_04");
  engine::LayoutReader::playTimeline(arrows, "ani_arrow_01", true);

  ChangeShopType(shop_type, true);
  // Silent, so it sets the play tabs and the hidden tabs together, whichever shop is open. Tab 2
  // exists only among the play tabs, and the hidden ones ignore it.
  ChangeTap(tab, true);
  // Once, here: the menu keeps its schedules while it is off the scene, and runs them whenever it is on one.
  schedule([this](float dt) { Update(dt); }, kUpdateSeconds, kUpdateKey);
  schedule([this](float dt) { HiddenTimerUpdate(dt); }, kHiddenTimerSeconds, kHiddenTimerKey);
  // The lock is shared through UserManager and could still be counting down from elsewhere;
  // clearing it lets this menu take taps at once.
  UserManager::GetInstance()->shop_touch_lock_ = 0;
  ChangeTap(1, false);
  return true;
}

// Makes a horizontal view wide enough for the list's rows and stores it under the list's index.
// The content size has to be set before the offset, which is worked out from it. Lists that do not
// start at the right are then put back to x = 0.
engine::ScrollView* MenuShopMain::BuildList(engine::Node* panel, int list, bool start_at_right) {
  const auto& rows = item_rows_[static_cast<size_t>(list)];
  auto* view = engine::ScrollView::create(kListView);
  view->setAnchorPoint({0, 0});
  view->setDirection(engine::ScrollView::Direction::kHorizontal);
  view->setInnerContainerSize({kCellStep * static_cast<float>(rows.size()), kListHeight});
  view->setContentOffset(view->minContainerOffset());
  if (!start_at_right) view->getInnerContainer()->setPositionX(0);
  if (auto* holder = panel ? engine::LayoutChild<engine::Node>(panel, "scroll") : nullptr) holder->addChild(view);
  list_views_[static_cast<size_t>(list)] = view;
  return view;
}

// Fills one cell for the play, endless or gem shop. Item names are not written here: the
// ChangelanguageLabel_ methods add them later, so a language change needs no rebuild.
void MenuShopMain::BuildPlayCell(engine::ScrollView* view, int list, int k, int row) {
  const _stShopData& record = g_shop_data[row];
  engine::Node* cell = engine::LayoutReader::load(kCellLayout);
  view->addChild(cell, 0, fmt::format("list{}", k));
  auto* panel = engine::LayoutChild<engine::Node>(cell, "list_01");
  if (!panel) return;
  panel->setVisible(true);
  panel->setPosition(kFirstCell.x + kCellStep * static_cast<float>(k), kFirstCell.y);
  const bool pack = record.reward_type == GOODS_DIAMOND || record.reward_type == GOODS_GOLD;
  // Relies on the ticket, coin and diamond lists having the lowest list numbers. Only packs of
  // diamonds or gold in those lists get their bonus badge set up.
  if (list <= SHOP_LIST_DIAMOND && pack) {
    if (auto* badge = engine::LayoutChild<engine::Node>(cell, "sale_01")) {
      const engine::Size size = panel->getContentSize();
      badge->setVisible(record.bonus_percent != 0);
      // The badge is a child of the cell and not of the panel, so its place is computed from the
      // panel's: half the panel's width to the left and half its height down.
      badge->setPosition(panel->getPosition().x - size.width / 2, panel->getPosition().y - size.height / 2);
      AddTextStudio(badge, "03/lb_01", fmt::format("{}", record.bonus_percent).c_str());
    }
  }
  BindBuyButton(cell, panel, record);
  if (auto* holder = engine::LayoutChild<engine::Node>(panel, "06")) {
    if (auto* icon = engine::Sprite::createWithSpriteFrameName(record.icon)) {
      icon->setPosition(Middle(holder));
      holder->addChild(icon);
    }
  }
  AddTextStudio(panel, "info/lb", GetString(text::kDetail));
  Show(panel, "info", false);
  if (list <= SHOP_LIST_DIAMOND) {
    for (int info_row : kPlayInfoRows) {
      if (info_row == row) ShowInfoButton(panel, row);
    }
  } else if ((list == SHOP_LIST_ENDLESS && row == kEndlessInfoRow) || (list == SHOP_LIST_GEM && row == kGemInfoRow)) {
    ShowInfoButton(panel, row);
  }
}

// The tag is the table row, while buy buttons carry a shop id. The two have separate touch
// handlers, so equal numbers do not clash.
void MenuShopMain::ShowInfoButton(engine::Node* panel, int row) {
  Show(panel, "info", true);
  AddButtonStudio(panel, "info", row, InfoButtonTouch);
}

// Unlike the other cells, these take both texts straight from the table and get them here once;
// refresh does not rewrite them.
void MenuShopMain::BuildHiddenCell(engine::ScrollView* view, int k, int row) {
  const _stShopData& record = g_shop_data[row];
  engine::Node* cell = engine::LayoutReader::load(kCellLayout);
  view->addChild(cell);
  auto* panel = engine::LayoutChild<engine::Node>(cell, "list_02");
  if (!panel) return;
  panel->setVisible(true);
  panel->setPosition(kFirstCell.x + kCellStep * static_cast<float>(k), kFirstCell.y);
  AddTextStudio(panel, "lb_01", std::string(record.name).c_str());
  AddTextStudio(panel, "lb_02", std::string(record.bonus_name).c_str());
  BindBuyButton(cell, panel, record);
  if (auto* icon = engine::Sprite::createWithSpriteFrameName(record.icon)) {
    icon->setPosition(Middle(panel));
    panel->addChild(icon);
  }
}

// Needs the panel already in position, since the button is a sibling placed below it: 216 under y
// = 169 gives y = -47. The tag is the shop id that ButtonTouch later passes to BuyItem. Menu tags
// are matched first there, so an id equal to one of them would work that menu button instead of
// buying.
void MenuShopMain::BindBuyButton(engine::Node* cell, engine::Node* panel, const _stShopData& record) {
  auto* button = AddButtonStudio(
      cell, "bt", record.id, [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  if (!button) return;
  button->setVisible(true);
  button->setPosition(panel->getPosition().x, panel->getPosition().y - kButtonDrop);
  SetShopBtnLabel(button, record);
}

// Turns off the four currency icons before showing the one that fits. A price type without an icon
// shows the number alone.
void MenuShopMain::SetShopBtnLabel(engine::Widget* button, const _stShopData& record) {
  if (auto* price = AddTextStudio(button, "lb_02", itostrcomma(record.price).c_str())) price->setVisible(true);
  for (const char* icon : kPriceIcons) Show(button, icon, false);
  if (const char* icon = PriceIcon(record.price_type)) Show(button, icon, true);
}

// The visibility of the countdown node is the only record of whether the hidden shop is open;
// hiding it for any other reason would also close the shop.
bool MenuShopMain::IsHiddenOpen() const { return hidden_open_ && hidden_open_->isVisible(); }

// Rewrites the translated labels and sets the hidden shop's state from the clock. This is where
// the countdown node can be shown again: the timer only hides it. The timer step runs first so
// that the text is current when the node appears.
void MenuShopMain::refresh() {
  ChangeLanguageLabel_hespin_shop();
  ChangelanguageLabel_ShopMain();
  ChangelanguageLabel_ShopEndless();
  ChangelanguageLabel_ShopGem();
  HiddenTimerUpdate(0);
  Show(hidden_open_, engine::WallClockSeconds() < UserManager::GetInstance()->hiddenshop_end_time_);
}

void MenuShopMain::ChangeLanguageLabel_hespin_shop() {
  // The selected and unselected captions are separate nodes, so both need the text; otherwise it
  // would change when the button is tapped.
  auto both = [this](const char* button, int text) {
    AddTextStudio(base_, fmt::format("{}/lb", button).c_str(), GetString(text));
    AddTextStudio(base_, fmt::format("{}/select_lb", button).c_str(), GetString(text));
  };
  both("shop_play/tab_01", text::kEntryTicket);
  both("shop_play/tab_02", text::kCoin646);
  both("shop_play/tab_03", text::kDiamond);
  AddTextStudio(base_, "shop_endless/lb_01", GetString(text::kEndlessPoint));
  AddTextStudio(base_, "shop_endless/lb_03", GetString(text::kYouCanGetItBy));
  AddTextStudio(base_, "shop_gem/lb_01", GetString(text::kGem));
  AddTextStudio(base_, "shop_gem/lb_03", GetString(text::kYouCanGetItBy369));
  both("shop_tab_01", text::kPlayShop);
  both("shop_tab_02", text::kEndlessShop);
  both("shop_tab_03", text::kGemShop);
  AddTextStudio(base_, "free_coin/lb_01", fmt::format("100 {}", GetString(text::kCoin)).c_str());
  AddTextStudio(base_, "free_coin/lb_02", GetString(text::kFree));
  AddTextStudio(base_, "free_coin/lb_03", GetString(text::kFree));
}

void MenuShopMain::ChangelanguageLabel_ShopMain() {
  for (int list : {SHOP_LIST_TICKET, SHOP_LIST_COIN, SHOP_LIST_DIAMOND}) {
    const auto& rows = item_rows_[static_cast<size_t>(list)];
    for (size_t k = 0; k < rows.size(); ++k) {
      engine::Node* cell = PlayCell(list_views_[static_cast<size_t>(list)], static_cast<int>(k));
      if (!cell) continue;
      const _stShopData& record = g_shop_data[rows[k]];
      const bool diamonds = record.reward_type == GOODS_DIAMOND;
      // Anything but diamonds and gold has a complete name of its own. Those two put their count
      // into a shared phrase instead, with the total including the bonus on the badge and the
      // plain count on the panel.
      if (!diamonds && record.reward_type != GOODS_GOLD) {
        AddTextStudio(cell, "list_01/lb", GetString(record.name_text));
        continue;
      }
      const char* amount = GetString(diamonds ? text::kDiamonds : text::kCoin654);
      if (record.bonus_percent > 0) {
        AddTextStudio(cell, "sale_01/lb", FormatText(amount, record.count_with_bonus).c_str());
      }
      AddTextStudio(cell, "list_01/lb", FormatText(amount, record.count).c_str());
      AddTextStudio(cell, "sale_01/03/lb_01", fmt::format("{}", record.bonus_percent).c_str());
      AddTextStudio(cell, "sale_01/03/lb_03", GetString(text::kBonus));
    }
  }
}

void MenuShopMain::ChangelanguageLabel_ShopEndless() {
  const auto& rows = item_rows_[SHOP_LIST_ENDLESS];
  for (size_t k = 0; k < rows.size(); ++k) {
    engine::Node* cell = PlayCell(list_views_[SHOP_LIST_ENDLESS], static_cast<int>(k));
    if (!cell) continue;
    const _stShopData& record = g_shop_data[rows[k]];
    if (rows[k] == kEndlessInfoRow) AddTextStudio(cell, "list_01/info/lb", GetString(text::kDetail));
    const std::string name = record.reward_type == GOODS_MAGIC_POWDER
                                 ? FormatText(GetString(text::kMagicPowder655), record.count_with_bonus)
                                 : std::string(GetString(record.name_text));
    AddTextStudio(cell, "list_01/lb", name.c_str());
  }
}

void MenuShopMain::ChangelanguageLabel_ShopGem() {
  const auto& rows = item_rows_[SHOP_LIST_GEM];
  for (size_t k = 0; k < rows.size(); ++k) {
    engine::Node* cell = PlayCell(list_views_[SHOP_LIST_GEM], static_cast<int>(k));
    if (!cell) continue;
    const _stShopData& record = g_shop_data[rows[k]];
    if (rows[k] == kGemInfoRow) AddTextStudio(cell, "list_01/info/lb", GetString(text::kDetail));
    const bool counted = record.reward_type == GOODS_GOLD || record.reward_type == GOODS_SWEEP_TICKET;
    const char* name = GetString(record.name_text);
    // The formatted string is a temporary that lasts until this call ends. Keeping its pointer in
    // a variable for a later call would leave it dangling.
    AddTextStudio(cell, "list_01/lb", counted ? FormatText(name, record.count_with_bonus).c_str() : name);
  }
}

// Shows one panel and highlights its button. A type out of range, or the hidden shop while closed,
// returns before shop_type_ changes, so the current shop stays on screen. When not silent, the tap
// sound plays even if the change is refused.
void MenuShopMain::ChangeShopType(int type, int silent) {
  if (!silent) SoundManager::GetInstance()->PlayEffect(shop_sound::kTap);
  if (type < SHOP_MENU_PLAY || type > SHOP_MENU_HIDDEN) return;
  if (type == SHOP_MENU_HIDDEN && !IsHiddenOpen()) return ShowShopRefusal(GetString(text::kPreparing));
  shop_type_ = type;
  for (int i = 0; i < 4; ++i) {
    const bool on = i == type;
    Show(panels_[i], on);
    Show(type_buttons_[i].select, on);
    Show(type_buttons_[i].select_lb, on);
    Show(type_buttons_[i].lb, true);
  }
}

// Applies each scroll position that was asked for and clears its flag, so it works once and the
// player's own scrolling is kept afterwards.
void MenuShopMain::ApplyScrollPresets() {
  bool* presets = GameManager::GetInstance()->shop_scroll_preset_;
  for (int i = 0; i < 4; ++i) {
    if (!presets[i]) continue;
    presets[i] = false;
    if (engine::ScrollView* view = list_views_[static_cast<size_t>(kScrollPresets[i].list)]) {
      view->getInnerContainer()->setPositionX(kScrollPresets[i].x);
    }
  }
}

// Selects a tab by showing its list and swapping its captions. A tap affects only the shop that is
// open, which lets the play and hidden tabs share the numbers 0 and 1; a silent call sets both
// groups.
void MenuShopMain::ChangeTap(int tab, int silent) {
  ApplyScrollPresets();
  if (!silent) SoundManager::GetInstance()->PlayEffect(shop_sound::kTap);
  // A tab that a shop does not have leaves that shop's tab as it was.
  if ((silent || shop_type_ == SHOP_MENU_PLAY) && tab >= 0 && tab < kPlayTabs) {
    play_tab_ = tab;
    for (int i = 0; i < kPlayTabs; ++i) {
      const bool on = i == tab;
      Show(play_tabs_[i].select_lb, on);
      Show(play_tabs_[i].select, on);
      // Adds the tab number to the first list's number, so the ticket, coin and diamond lists must
      // stay consecutive and in tab order. The flea and black market lists below follow the same
      // rule.
      Show(list_views_[SHOP_LIST_TICKET + i], on);
      Show(play_tabs_[i].lb, !on);
    }
  }
  if ((silent || shop_type_ == SHOP_MENU_HIDDEN) && tab >= 0 && tab < kHiddenTabs) {
    hidden_tab_ = tab;
    for (int i = 0; i < kHiddenTabs; ++i) {
      const bool on = i == tab;
      Show(hidden_tabs_[i].select_lb, on);
      Show(hidden_tabs_[i].select, on);
      Show(list_views_[SHOP_LIST_FLEA_MARKET + i], on);
      Show(hidden_tabs_[i].lb, !on);
    }
  }
}

// Acts only when a touch ends and the lock has run out. Tags that match no menu button are treated
// as shop ids from 1 to 998; others are ignored.
void MenuShopMain::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  UserManager& user = *UserManager::GetInstance();
  if (user.shop_touch_lock_ > 0) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  engine::Log(" tag={}", tag);
  switch (tag) {
    // The play shop opens on its second tab, coins. The other shops keep the tab they had.
    case kShopType0: ChangeShopType(SHOP_MENU_PLAY, false); return ChangeTap(1, false);
    case kShopType0 + 1:
    case kShopType0 + 2:
    case kShopType3: return ChangeShopType(tag - kShopType0, false);
    case kPlayTab0:
    case kHiddenTab0: return ChangeTap(0, false);
    case kPlayTab1:
    case kHiddenTab1: return ChangeTap(1, false);
    case kPlayTab2: return ChangeTap(2, false);
    case kFreeCoins:
      user.adwatch_type_ = kAdwatch_ShopGold;
      Network().SendRequest(REQ_IS_ADWATCH_LIMIT, "",
                            WhileAlive(this, &MenuShopMain::HttpRequest_ADRrwardCheck_Callback, WhenGone::kDrop));
      return;
    default:
      if (tag >= 1 && tag <= kLastShopIdTag) BuyItem(tag);
      return;
  }
}

// Checks the price and opens either the not-enough popup or the purchase popup; nothing is charged
// here. The id is stored before the checks, so it stays set after a refusal, until another item is
// tapped or a reward is handled.
void MenuShopMain::BuyItem(int shop_id) {
  const _stShopData* record = ShopRecord(shop_id);
  if (!record) return;
  UserManager& user = *UserManager::GetInstance();
  user.shop_buy_id = shop_id;
  user.shop_is_price_diamond_ = false;
  engine::Log("--------------g_UserMgr->shop_buy_id={}", shop_id);
  const int balance = Balance(record->price_type);
  // A negative balance skips the check, so that price type goes on to the purchase popup. A
  // balance equal to the price is enough: at a price of 300, 300 passes and 299 does not.
  if (balance >= 0 && record->price > balance) {
    ShowShopPopup(ShopNotEnoughPopup::create(NotEnoughKindOf(record->price_type)), shop_sound::kSmallPopup);
    return;
  }
  if (record->shop_type == SHOP_TYPE_FLEA_MARKET && !IsHiddenOpen()) {
    // The menu may have been open when the time ran out, with the items still on screen, so the
    // state is tested again at the tap.
    return ShowShopRefusal(GetString(text::kPreparing));
  }
  ShowShopPopup(ShopBuyPopup::create(BUY_KIND_ITEM, shop_id), shop_sound::kPopup);
}

// Picks the popup by the id of the item bought, so it must run before Update resets that id. With
// an empty reward list, an item other than the package shows nothing.
void MenuShopMain::ShowReward() {
  UserManager& user = *UserManager::GetInstance();
  if (user.shop_buy_id == kPackageShopId) {
    ShowShopPopup(ShopBuyCompletePackagePopup::create(user.reward_list_), shop_sound::kPopup);
  } else if (!user.reward_list_.empty()) {
    // Only the first reward is shown.
    const _stRewardData first = user.reward_list_.front();
    // The reward above is a copy and not a reference, because the list it came from is cleared
    // before the popup is made.
    user.ClearRewardData();
    ShowShopPopup(ShopBuyCompletePopup::create(first, ShopBuyCompletePopup::kPurchase), shop_sound::kPopup);
  }
}

// Polls the flags that other screens raise on UserManager, then does the regular upkeep. A waiting
// reward ends the pass early, so the lock, the arrows and the achievement notice wait for the next
// one.
void MenuShopMain::Update(float dt) {
  UserManager& user = *UserManager::GetInstance();
  if (user.shop_close_popups_) {
    // Keeps the flag up for one full interval so that other code can see it. The first pass only
    // notes it (seen becomes true); the second, about 0.1 s later, clears the flag and resets the
    // note.
    if (close_popups_seen_) user.shop_close_popups_ = false;
    close_popups_seen_ = !close_popups_seen_;
  } else {
    close_popups_seen_ = false;
  }
  if (user.shop_reward_ready_) {
    if (user.shop_buy_id != -1) ShowReward();
    user.shop_reward_ready_ = false;
    user.shop_buy_kind_ = -1;
    // Back to -1, meaning no purchase is pending; a reward flagged without one is then dropped
    // without a popup.
    user.shop_buy_id = -1;
    return;
  }
  // The lock is in seconds and stops at zero. With passes of 0.1 s, a lock of 0.25 goes to 0.15,
  // 0.05 and 0, so taps work again after the third.
  if (user.shop_touch_lock_ > 0) user.shop_touch_lock_ = std::max(0.0f, user.shop_touch_lock_ - dt);
  UpdateArrows();
  if (user.achieve_new_flag_) {
    // Cleared before the popup is made, so one flag gives at most one popup, and none if no maker
    // is registered.
    user.achieve_new_flag_ = false;
    if (const auto& make = GetRunScreens().new_achievement) ShowShopPopup(make(), shop_sound::kPopup);
  }
}

// Hides both arrows, then shows those the open list needs. It also refreshes the endless and gem
// balances, so a spent amount shows on the next pass. The hidden shop returns early and has no
// arrows.
void MenuShopMain::UpdateArrows() {
  Show(arrow_left_, false);
  Show(arrow_right_, false);
  const UserManager& user = *UserManager::GetInstance();
  engine::ScrollView* view = nullptr;
  switch (shop_type_) {
    case SHOP_MENU_PLAY: view = list_views_[SHOP_LIST_TICKET + play_tab_]; break;
    case SHOP_MENU_ENDLESS:
      view = list_views_[SHOP_LIST_ENDLESS];
      if (endless_balance_) endless_balance_->setString(itostrcomma(user.endless_point_));
      break;
    case SHOP_MENU_GEM:
      view = list_views_[SHOP_LIST_GEM];
      if (gem_balance_) gem_balance_->setString(itostrcomma(user.gem_));
      break;
    default: return;
  }
  if (!view) return;
  const engine::Node* container = view->getInnerContainer();
  const float x = container->getPositionX();
  Show(arrow_left_, x < kArrowLeftReach);
  Show(arrow_right_, x + container->getContentSize().width > kArrowRightReach);
}

// Writes the time left as minutes and seconds: 125 s gives 02:05. Hours are not split off, so 3700
// s gives 61:40. At zero or below it hides the node, which also closes the hidden shop to new
// entry.
void MenuShopMain::HiddenTimerUpdate(float /*dt*/) {
  const long left = UserManager::GetInstance()->hiddenshop_end_time_ - static_cast<long>(engine::WallClockSeconds());
  if (left <= 0) return Show(hidden_open_, false);
  AddTextStudio(base_, "hidden_open/lb_01", fmt::format("{:02d}:{:02d}", left / 60, left % 60).c_str());
}

}  // namespace game
