/*
 * Answers the info button of a shop row with one of two read-only popups. OpenShopInfo looks the
 * button's tag up in two constant tables, creates the matching popup, sets its public fields and
 * only then has it fill itself, because init runs inside create and cannot know the row yet. A
 * contents list is first gathered from a game table into ListRow values and then drawn as one cell
 * per row in a horizontal scroller. Treasure and material cells carry their table row as the
 * button's tag, and their touch handlers pass it on to the catalogue.
 */
#include "game/shop/item_info_popups.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/model/artifact_mgr.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/play_ui/run_screens.h"
#include "game/shop/shop_common.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Compared only in the two ButtonTouch handlers. Cell buttons use table rows as tags but have
// handlers of their own, so a row of the same number could not close the popup.
constexpr int kOkTag = 1001;
constexpr float kCellWidth = 170;
constexpr float kCellHeight = 160;
// Half of kCellWidth, because cells are anchored at their middle: cell 0 is centred at 85 and
// spans 0 to 170, cell 2 is centred at 85 + 340 = 425. Change the two together.
constexpr float kCellX0 = 85;
constexpr float kCellY = 100;
constexpr float kShopIconScale = 0.5f;
// The side of a treasure or material badge.
constexpr float kBadgeSide = 130;
// What the starter package's info button lists.
constexpr int kStarterPackage = 6;
// First argument of OpenCatalogItem; the second is the row within that kind.
constexpr int kCatalogArtifact = 0;
constexpr int kCatalogMaterial = 1;

// Texts are kept as ids and looked up when the popup is filled.
struct ItemInfo {
  int row;  // shop-table row of the info button
  const char* picture;
  int name;
  int summary;
  int details;
};

// Rows must be unique here and must not recur in kListButtons: OpenShopInfo takes the first match
// and searches this table first.
constexpr ItemInfo kItemInfos[] = {
    {0, "res/item_41.png", text::kLargeEggExpansionTicket, text::kIncreaseMaxLimitDecreaseRefill,
     text::kIncreaseMaxEggLimitTo},
    {13, "res/item_17.png", text::kText1000HelpGoggles, text::kAwesomeBargainGet5xThe,
     text::kGet1000HelpGogglesInstantly},
    {86, "res/item_06.png", text::kMonthlyFixed694, text::kGet50DiamondsAnd10, text::kGet11DiamondsAnd3},
    {87, "res/item_41.png", text::kSmallEggExpansionTicket, text::kIncreaseMaxLimitDecreaseRefill692,
     text::kIncreaseMaxEggLimitTo693},
};

struct ListHeader {
  int title;
  int description;
  const char* picture;
};

// Indexed directly by PackageListType, so the order must follow the enum: 0 endless gacha, 1 gem
// gacha, 2 package.
constexpr ListHeader kListHeaders[] = {
    {text::kEndlessShopGacha, text::kUseYourHardEarnedEndless, "res/item_35.png"},
    {text::kGemShopGacha, text::kLetZerovDoTheWork, "res/item_36.png"},
    {text::kStarterPackage, text::kAwesomePackageForRookiesEnjoy, "res/item_38.png"},
};

// The info buttons that open a contents list: shop row, list kind.
struct ListButton {
  int row;
  int kind;
};
constexpr ListButton kListButtons[] = {
    {12, PACKAGE_LIST_PACKAGE}, {62, PACKAGE_LIST_ENDLESS_GACHA}, {72, PACKAGE_LIST_GEM_GACHA}};

// One cell's worth of data, whichever table it came from. Package rows bring their own picture
// name; gacha cells find theirs through the goods type or item_id.
struct ListRow {
  int goods;
  int count;
  int item_id;
  std::string_view icon;  // package rows only
};

// Collects the rows in table order. The package number matters only for PACKAGE_LIST_PACKAGE; an
// unknown package gives an empty list.
std::vector<ListRow> RowsOf(int kind, int package) {
  std::vector<ListRow> rows;
  if (kind == PACKAGE_LIST_PACKAGE) {
    for (const auto& row : g_package_content_data) {
      if (row.package == package) rows.push_back({row.goods_type, row.count, row.item_id, row.icon});
    }
    return rows;
  }
  // Every kind but the endless gacha ends up at the gem table here, so the caller checks the range
  // of the kind beforehand.
  const auto& table = kind == PACKAGE_LIST_ENDLESS_GACHA ? g_endless_gacha_content_data : g_gacha_content_data;
  for (const auto& row : table) {
    // Gacha tables can hold rows that are not meant for this list; only those marked 1 get a cell.
    if (row.shown == 1) rows.push_back({row.goods_type, row.count, row.item_id, {}});
  }
  return rows;
}

// The treasure or material badge of a table row, as the treasure screens draw it; the framed picture when those
// screens are not installed.
engine::Node* BadgeOf(bool material, int row) {
  ArtifactMgr& artifacts = *ArtifactMgr::GetInstance();
  const RunScreens& screens = GetRunScreens();
  if (material && screens.material_icon) return screens.material_icon(row);
  if (!material && screens.artifact_icon) return screens.artifact_icon(row);
  const int rarity = material ? artifacts.getMaterialGameData(row).rarity : artifacts.getArtifactGameData(row).rarity;
  return FramedIcon(material ? artifacts.getMaterialIcon(row) : artifacts.getArtifactIcon(row), rarity);
}

// Copies the spot's position as it is, without converting between parents, so it fits only while
// the layout lies at the parent's origin. A layout without the spot still gets the picture, at the
// position it already had.
void PlaceAt(engine::Node* picture, engine::Node* layout, const char* spot, engine::Node* parent) {
  if (!picture) return;
  if (auto* node = engine::LayoutChild<engine::Node>(layout, spot)) picture->setPosition(node->getPosition());
  parent->addChild(picture);
}

}  // namespace

bool ItemInfoPupup::init() {
  if (!BasePopupLayer::init()) return false;
  layout_ = engine::LayoutReader::load(kLayout);
  addChild(layout_);
  ChangeLanguageLabel_hespin_popup_info_1(layout_);
  return true;
}

// Needs item_tag_ set beforehand. A row that is not in the table leaves the texts of the layout
// untouched, yet the button is bound in either case, so the popup can be closed.
void ItemInfoPupup::CreatePopup() {
  for (const ItemInfo& info : kItemInfos) {
    if (info.row != item_tag_) continue;
    PlaceAt(engine::Sprite::createWithSpriteFrameName(info.picture), layout_, "22", this);
    AddTextStudio(layout_, "lb_02", GetString(info.name));
    AddTextStudio(layout_, "lb_04", GetString(info.summary));
    AddTextStudio(layout_, "lb_03", GetString(info.details));
  }
  AddButtonStudio(layout_, "bt_01", kOkTag,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
}

void ItemInfoPupup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (button && button->getTag() == kOkTag) removeFromParent();
}

bool PackageListPopup::init() {
  if (!BasePopupLayer::init()) return false;
  layout_ = engine::LayoutReader::load(kLayout);
  ChangeLanguageLabel_hespin_popup_info_2(layout_);
  addChild(layout_);
  return true;
}

void PackageListPopup::CreatePopupList() {
  if (auto* hint = engine::LayoutChild<engine::Node>(layout_, "lb_03")) hint->setVisible(false);
  // Bound before the checks below, so that the popup can be closed even when the kind is out of
  // range or the layout has no scroll holder.
  AddButtonStudio(layout_, "bt_01", kOkTag,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  // Guards the index into kListHeaders, which has entries for 0 to 2 only.
  if (list_kind_ < PACKAGE_LIST_ENDLESS_GACHA || list_kind_ > PACKAGE_LIST_PACKAGE) return;
  const ListHeader& header = kListHeaders[list_kind_];
  AddTextStudio(layout_, "lb_02", GetString(header.title));
  AddTextStudio(layout_, "lb_04", GetString(header.description));
  PlaceAt(engine::Sprite::createWithSpriteFrameName(header.picture), layout_, "22", this);
  const std::vector<ListRow> rows = RowsOf(list_kind_, package_no_);

  auto* holder = engine::LayoutChild<engine::Node>(layout_, "scroll");
  if (!holder) return;
  scroll_view_ = engine::ScrollView::create(holder->getContentSize());
  scroll_view_->setAnchorPoint({0, 0});
  scroll_view_->setDirection(engine::ScrollView::Direction::kHorizontal);
  // The width grows with the rows: 5 rows give 5 * 170 = 850.
  scroll_view_->setInnerContainerSize({kCellWidth * static_cast<float>(rows.size()), kCellHeight});
  scroll_view_->setContentOffset(scroll_view_->minContainerOffset());
  // The offset set above covers both axes; x goes back to 0 so that the list opens at its first
  // cell.
  scroll_view_->getInnerContainer()->setPositionX(0);
  holder->addChild(scroll_view_);
  for (size_t k = 0; k < rows.size(); ++k) {
    engine::Node* cell = engine::LayoutReader::load(kCellLayout);
    scroll_view_->addChild(cell);
    cell->setAnchorPoint({0.5f, 0.5f});
    cell->setPosition(kCellX0 + kCellWidth * static_cast<float>(k), kCellY);
    const ListRow& row = rows[k];
    if (list_kind_ == PACKAGE_LIST_PACKAGE) {
      AddPackageCell(cell, row.goods, row.icon);
    } else {
      AddGachaCell(cell, row.goods, row.item_id);
    }
    // A count of 1 or less is printed as the bare number; a larger one, say 500, is put into the
    // "up to" text, as it is a maximum.
    const std::string count =
        row.count <= 1 ? fmt::format("{}", row.count) : FormatText(GetString(text::kUpTo), row.count);
    AddTextStudio(cell, "lb_n", count.c_str());
  }
}

// Treasures and materials get a badge and a button to their detail; any other goods get the shop's
// picture and a name, and no button.
void PackageListPopup::AddGachaCell(engine::Node* cell, int goods, int item_id) {
  ArtifactMgr& artifacts = *ArtifactMgr::GetInstance();
  auto* button = engine::LayoutChild<engine::Widget>(cell, "bt");
  // Hidden first and shown again only once a handler is bound, so no cell offers a button that
  // does nothing.
  if (button) button->setVisible(false);
  if (goods == GOODS_MATERIAL || goods == GOODS_ARTIFACT) {
    const bool material = goods == GOODS_MATERIAL;
    const int row = material ? artifacts.FindMaterialIndex(item_id) : artifacts.FindArtifactIndex(item_id);
    if (auto* spot = engine::LayoutChild<engine::Node>(cell, "item2")) {
      if (engine::Node* icon = BadgeOf(material, row)) {
        // Fits the badge to the width of the spot: a spot 65 wide gives a scale of 65 / 130 = 0.5.
        icon->setScale(spot->getContentSize().width / kBadgeSide);
        icon->setPosition(Middle(spot));
        spot->addChild(icon);
        // The badge has a frame of its own.
        if (auto* slot = engine::LayoutChild<engine::Node>(cell, "item")) slot->setVisible(false);
      }
    }
    auto handler = [this, material](engine::Ref* sender, engine::TouchEventType type) {
      material ? ButtonMaterialTouch(sender, type) : ButtonArtifactTouch(sender, type);
    };
    // The row becomes the button's tag, which is all that the touch handlers below have to find
    // the item by.
    if (AddButtonStudio(cell, "bt", row, handler) && button) button->setVisible(true);
    AddTextStudio(cell, "lb", GetString(material ? text::kMaterial : text::kTreasure));
    return;
  }
  UserManager& user = *UserManager::GetInstance();
  // Goes from goods type to shop row to shop record to borrow the record's icon. Without a record
  // the slot stays empty, but the label below is still written.
  const _stShopData* record = ShopRecord(user.GetShopItemReward_typeById(goods));
  if (auto* spot = engine::LayoutChild<engine::Node>(cell, "item"); spot && record) {
    if (auto* icon = engine::Sprite::createWithSpriteFrameName(record->icon)) {
      icon->setScale(kShopIconScale);
      icon->setPosition(Middle(spot));
      spot->addChild(icon);
    }
  }
  const int goods_row = user.getGoodsInfoId(goods);
  // A negative row means that the goods are not in the table; the label is then cleared instead of
  // keeping the layout's text.
  AddTextStudio(cell, "lb", goods_row >= 0 ? GetString(g_goods_data[goods_row].name_text) : "");
}

// Draws the picture that the package row names, at its own size, while gacha cells scale shop
// icons by kShopIconScale. The goods type serves only for the label.
void PackageListPopup::AddPackageCell(engine::Node* cell, int goods, std::string_view icon_name) {
  if (auto* button = engine::LayoutChild<engine::Node>(cell, "bt")) button->setVisible(false);
  if (auto* spot = engine::LayoutChild<engine::Node>(cell, "item")) {
    // A package may hold a treasure, whose picture is on the treasure sheets.
    ArtifactMgr::GetInstance()->LoadIconSheets();
    if (auto* icon = engine::Sprite::createWithSpriteFrameName(icon_name)) {
      icon->setPosition(Middle(spot));
      spot->addChild(icon);
    }
  }
  const int goods_row = UserManager::GetInstance()->getGoodsInfoId(goods);
  AddTextStudio(cell, "lb", goods_row >= 0 ? GetString(g_goods_data[goods_row].name_text) : "");
}

void PackageListPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (button && button->getTag() == kOkTag) removeFromParent();
}

// The tag is a material row, set in AddGachaCell. The list popup is not removed here.
void PackageListPopup::ButtonMaterialTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  if (const auto* button = dynamic_cast<engine::Node*>(sender)) {
    ShowShopPopup(OpenCatalogItem(kCatalogMaterial, button->getTag()), shop_sound::kPopup);
  }
}

void PackageListPopup::ButtonArtifactTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  if (const auto* button = dynamic_cast<engine::Node*>(sender)) {
    ShowShopPopup(OpenCatalogItem(kCatalogArtifact, button->getTag()), shop_sound::kPopup);
  }
}

// For tag 62 the first loop finds nothing and the second opens the endless gacha list. False means
// that no popup was opened, either because the row is unknown or because its creation failed.
bool OpenShopInfo(int tag) {
  for (const ItemInfo& info : kItemInfos) {
    if (info.row != tag) continue;
    ItemInfoPupup* popup = ItemInfoPupup::create();
    if (!popup) return false;
    // The fields must be set before the fill call, which reads them once; changing them later does
    // not redraw the popup.
    popup->item_tag_ = tag;
    popup->CreatePopup();
    ShowShopPopup(popup, shop_sound::kPopup);
    return true;
  }
  for (const ListButton& list : kListButtons) {
    if (list.row != tag) continue;
    PackageListPopup* popup = PackageListPopup::create();
    if (!popup) return false;
    popup->list_kind_ = list.kind;
    if (list.kind == PACKAGE_LIST_PACKAGE) popup->package_no_ = kStarterPackage;
    popup->CreatePopupList();
    ShowShopPopup(popup, shop_sound::kPopup);
    return true;
  }
  return false;
}

void InfoButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  // Any positive value of the lock swallows the touch.
  if (UserManager::GetInstance()->shop_touch_lock_ > 0) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  engine::Log(" tag={}", button->getTag());
  OpenShopInfo(button->getTag());
}

}  // namespace game
