/*
 * Shows the whole artifact table as a scrolling grid, and a detail card for one entry. Each table
 * row gets a light cell up front; the cell's layout and icon are made only when it first comes
 * into view, which the scroll callback and a timer check through RevealVisible. Filters never
 * rebuild cells: they move the passing ones together and park the rest. Ownership is read from the
 * shared holdings whenever colours and counts are refreshed, so the same catalogue can be shown
 * again later.
 */
#include "game/collection/artifact_catalog.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/render/draw_node.h"
#include "engine/ui/layout_reader.h"
#include "game/collection/artifact_icon.h"
#include "game/collection/collection_ui.h"
#include "game/collection/material_icon.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kColumns = 9;
constexpr float kPitch = 127;
constexpr float kLeft = 7;
constexpr float kTop = 9413;
constexpr engine::Size kView{1270, 600};
// 708 cells at nine to a row need 79 rows, and 79 times the pitch of 127 is 10033. A change in the
// table's size, the columns or the pitch changes this height.
constexpr engine::Size kContent{1270, 10033};
// Reaches from (42, 109) to (1238, 570), close to the stencil's window, so that cells clipped away
// above or below do not take touches.
constexpr engine::Rect kTouch{{42, 109}, {1196, 461}};
constexpr engine::Vec2 kStencil[] = {{30, 110}, {1270, 110}, {1270, 570}, {30, 570}};
// Where cells that the filter leaves out are parked.
constexpr engine::Vec2 kParked{10000, 10000};
constexpr engine::Color3B kNotOwned{100, 100, 100};
constexpr engine::Color3B kOwned{255, 255, 255};
// The scroll thumb's travel.
constexpr float kThumbLow = 160;
// Added to kThumbLow, so the thumb's highest place is 160 + 354 = 514.
constexpr float kThumbTravel = 354;

// Turns a place in the grid into a position, left to right and then down. Place 0 is at (7, 9413);
// place 10 is column 1 of row 1, so (134, 9286).
engine::Vec2 PlaceOf(int d) {
  return {static_cast<float>(d % kColumns) * kPitch + kLeft, kTop - static_cast<float>(d / kColumns) * kPitch};
}

// Grade S takes rarities 3 to 6 together, so a rarity 6 cell, which has its own badge, passes here
// too. A value that is none of the four grades, kFilterAll among them, lets everything through.
bool Passes(int filter, int rarity) {
  switch (filter) {
    case ArtifactCatalog::kFilterS: return rarity >= 3 && rarity <= 6;
    case ArtifactCatalog::kFilterA: return rarity == 2;
    case ArtifactCatalog::kFilterB: return rarity == 1;
    case ArtifactCatalog::kFilterC: return rarity == 0;
    default: return true;
  }
}

// Names that the layout lacks are skipped, so one list can serve trees with different children.
void ShowNamed(engine::Node* tree, std::initializer_list<const char*> names, bool on) {
  for (const char* name : names) {
    if (engine::Node* child = tree->getChildByName(name)) child->setVisible(on);
  }
}

// `k` counts from 0 while the layout's names count from 1: k = 3 is class_4.
void ShowBadge(engine::Node* tree, int k, bool on) {
  if (engine::Node* badge = tree->getChildByName(fmt::format("class_{}", k + 1))) badge->setVisible(on);
}

constexpr LabelEntry kBookLabels[] = {
    {"title_lb", text::kTreasureIllustration},
    {"tab_01/lb", text::kTreasure},
    {"tab_01/select_lb", text::kTreasure},
    {"tab_02/lb", text::kMaterial},
    {"tab_02/select_lb", text::kMaterial},
    {"Text_1", text::kCollectVariousTreasures},
    {"bt_a_01/lb", text::kAll},
    {"bt_b_01/lb", text::kAll},
};

constexpr LabelEntry kArtifactInfoLabels[] = {
    {"title_lb", text::kINFO}, {"lb_03", text::kWhereToGet}, {"lb_04", text::kEffect}};
constexpr LabelEntry kMaterialInfoLabels[] = {
    {"title_lb", text::kINFO}, {"lb_03", text::kWhereToGet}, {"lb_04", text::kReadyToEvolve}};

}  // namespace

// Makes only an empty shell of the right size. The costly part is left to Build, since the
// catalogue creates a cell for every table row at once.
bool CatalogViewItem::init(int kind, int row) {
  if (!RScrollViewItem::init()) return false;
  kind_ = kind;
  row_ = row;
  // Every cell has the layout's size and tap area; one tree read tells them.
  static const engine::RefPtr<engine::Node> pattern(engine::LayoutReader::load(kLayout));
  // The pattern tree is static: it is read for the first cell and only measured for the later
  // ones. It is never shown itself.
  FitCell(this, pattern.get());
  return true;
}

void CatalogViewItem::Build() {
  // Guards against a second tree, as RevealVisible calls this again for each visible cell on every
  // pass.
  if (built_) return;
  built_ = true;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  tree->setPosition(0, 0);
  addChild(tree);
  engine::Node* base = tree->getChildByName("icon_base");
  if (engine::Sprite* icon = Holdings().getArtifactIcon(row_); icon && base) {
    const engine::Rect box = base->getBoundingBox();
    icon->setPosition(box.getMidX(), box.getMidY());
    // RefreshOwnColor may have tinted the cell long before it was built; the kept tint is applied
    // now.
    icon->setColor(tint_);
    tree->addChild(icon, 1, kIconTag);
    icon_ = icon;
  }
  // A row outside the table is not read and counts as rarity 0.
  const int rarity = row_ >= 0 && row_ < kArtifactCount ? g_artifact_data[row_].rarity : 0;
  // Every grade mark is hidden first, so exactly one icon and badge pair is left showing after the
  // switch.
  ShowNamed(tree,
            {"icon_class_1", "icon_class_2", "icon_class_3", "icon_class_4", "icon_class_5", "class_c", "class_b",
             "class_a", "class_s", "class_ss"},
            false);
  // Rarity 6 alone gets the fifth pair. Rarities 3, 4 and 5 fall to the default and share the
  // fourth, so a rarity 4 cell shows icon_class_4 and class_s.
  switch (rarity) {
    case 0: ShowNamed(tree, {"icon_class_1", "class_c"}, true); break;
    case 1: ShowNamed(tree, {"icon_class_2", "class_b"}, true); break;
    case 2: ShowNamed(tree, {"icon_class_3", "class_a"}, true); break;
    case 6: ShowNamed(tree, {"icon_class_5", "class_ss"}, true); break;
    default: ShowNamed(tree, {"icon_class_4", "class_s"}, true); break;
  }
}

// Remembers the tint even without an icon, so it can be called on cells that are not built yet.
void CatalogViewItem::SetTint(const engine::Color3B& tint) {
  tint_ = tint;
  if (icon_) icon_->setColor(tint);
}

void CatalogViewItem::onTouchEndedItem(const engine::Vec2& /*point*/) {
  engine::Log("CatalogViewItem::onTouchEndedItem item_type={} index={}", kind_, row_);
  ShowOnScene(CatalogItemPop::create(kind_, row_), kSoundPopupOpen);
}

// Finds the catalogue in the player's popup map and refreshes it, or builds and stores a new one.
// An entry of another class is replaced. A failed create is not stored, so the next call tries
// again.
ArtifactCatalog* ArtifactCatalog::Shared() {
  auto& cache = Player().popup_map_;
  const auto found = cache.find(kCatalogPopupKey);
  if (found != cache.end()) {
    if (auto* catalog = dynamic_cast<ArtifactCatalog*>(found->second.get())) {
      catalog->refresh();
      return catalog;
    }
  }
  ArtifactCatalog* catalog = create();
  if (catalog) cache[kCatalogPopupKey] = catalog;
  return catalog;
}

bool ArtifactCatalog::init() {
  if (!ArtifactPopupBase::init()) return false;
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_, 0, kTreeName);
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree_, "close", kClose, handler);
  tabs_[0] = AddButtonStudio(tree_, "tab_01", kTabTreasure, handler);
  tabs_[1] = AddButtonStudio(tree_, "tab_02", kTabMaterial, handler);
  counter_ = AddTextStudio(tree_, "base3/lb", "0/0");
  thumb_ = tree_->getChildByName("scroll_02");
  for (int k = 0; k < 5; ++k) {
    // The tags run from kFilterAll (3) to kFilterC (7) and double as the filter values that
    // ButtonTouch passes to SortArtifactList. The order of the buttons bt_a_01 to bt_a_05 must
    // therefore match that of the constants.
    filters_[k] = AddButtonStudio(tree_, fmt::format("bt_a_0{}", k + 1).c_str(), kFilterAll + k, handler);
  }
  // Has to come before ChangeTab and the timer, which both use the list and the clip made here.
  CreateArtifactList();
  ChangeTab(0);
  schedule([this](float) { UpdateScrollBar(); }, kTickSeconds, "catalog_scroll_bar");
  return true;
}

void ArtifactCatalog::CreateArtifactList() {
  auto* stencil = engine::DrawNode::create();
  stencil->drawPolygon(kStencil, 4, engine::Color4F{1, 1, 1, 1}, 0, engine::Color4F{1, 1, 1, 1});
  clip_ = engine::ClippingNode::create(stencil);
  clip_->setAnchorPoint({0, 0});
  clip_->setPosition(0, 0);
  addChild(clip_);
  list_ = RScrollViewController::create();
  list_->setScrollViewSize(kView);
  list_->setScrollViewContentSize(kContent);
  list_->setScrollDirection(SCROLL_DIRECTION_VERTICAL);
  list_->setScrollViewTouchRect(kTouch);
  list_->setScrollViewControllerDelegate(this);
  // The offset is read before the view joins the clip and put back after, so that the joining
  // leaves the list where it was.
  const engine::Vec2 offset = list_->getScrollViewContainerOffset();
  clip_->addChild(list_->getScrollView());
  list_->setScrollViewContainerOffset(offset);
  for (int i = 0; i < kArtifactCount; ++i) {
    CatalogViewItem* cell = CatalogViewItem::create(CatalogViewItem::kKindArtifact, i);
    if (!cell) continue;
    cell->setPosition(PlaceOf(i));
    cell->setOutOfRangeOnDisplay(false);
    list_->addScrollViewItem(cell);
    // The map is ordered by row, and SortArtifactList relies on this to keep table order when it
    // closes the gaps.
    entries_[i] = Entry{cell, i, g_artifact_data[i].rarity};
  }
  // These are the unfiltered counts, which match the initial filter_ of kFilterAll.
  owned_count_ = static_cast<int>(Holdings().owned_artifacts_.size());
  shown_count_ = kArtifactCount;
  // The list opens on its first row; that is also the lowest the container goes.
  list_->scrollToTop(false);
  // Must be read right after scrollToTop: UpdateScrollBar measures the thumb against this offset.
  bottom_limit_ = list_->getScrollViewContainerOffset().y;
  RevealVisible();
}

void ArtifactCatalog::scrollViewDidMove(const engine::Vec2& /*position*/) { RevealVisible(); }

void ArtifactCatalog::RevealVisible() {
  // Must come first, as the loop below goes by each cell's visibility to decide what to build.
  list_->refreshItemVisible();
  for (auto& [row, entry] : entries_) {
    if (entry.cell && entry.cell->isVisible()) entry.cell->Build();
  }
}

CatalogViewItem* ArtifactCatalog::CellOf(int row) const {
  const auto found = entries_.find(row);
  return found != entries_.end() ? found->second.cell : nullptr;
}

void ArtifactCatalog::onEnterTransitionDidFinish() {
  engine::Log("ArtifactCatalog::onEnterTransitionDidFinish");
  ArtifactPopupBase::onEnterTransitionDidFinish();
  // Holdings may have changed since the catalogue was built or last shown, so the colours are read
  // afresh on each entry.
  RefreshOwnColor();
  ChangeLanguageLabel_artifact_book();
}

// Keeps the filter the player chose last, but SortArtifactList brings the list back to its top.
void ArtifactCatalog::refresh() {
  RefreshOwnColor();
  SortArtifactList(filter_);
}

void ArtifactCatalog::ChangeLanguageLabel_artifact_book() { FillLayoutLabels(tree_, kBookLabels); }

void ArtifactCatalog::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = dynamic_cast<engine::Node*>(sender)->getTag();
  engine::Log("ButtonTouch tag={}", tag);
  if (tag == kClose) {
    SoundManager::GetInstance()->PlayEffect(kSoundClose);
    return removeFromParent();
  }
  if (tag == kTabTreasure) return ChangeTab(0);
  if (tag >= kFilterAll && tag <= kFilterC) return SortArtifactList(tag);
}

void ArtifactCatalog::ChangeTab(int tab) {
  tab_ = tab;
  // A tab shows one caption: the plain one, or on the chosen tab the chosen one in its place.
  for (engine::Node* button : tabs_) {
    if (!button) continue;
    ShowNamed(button, {"select_lb", "select"}, false);
    ShowNamed(button, {"lb"}, true);
  }
  // The loop above put both tabs into the plain state, so only the chosen one needs changing.
  if (tabs_[tab]) {
    ShowNamed(tabs_[tab], {"select_lb", "select"}, true);
    ShowNamed(tabs_[tab], {"lb"}, false);
  }
  counter_->setString(fmt::format("{}/{}", owned_count_, shown_count_));
  clip_->setVisible(true);
  list_->setScrollTouchEvent(true);
  for (engine::Node* filter : filters_) {
    if (filter) filter->setVisible(true);
  }
}

// Packs the passing cells without gaps. If rows 0, 4 and 9 are the first to pass, they take places
// 0, 1 and 2. The list goes to the top first, because a short result would otherwise lie outside
// the view.
void ArtifactCatalog::SortArtifactList(int filter) {
  filter_ = filter;
  list_->scrollToTop(false);
  int place = 0;
  for (auto& [row, entry] : entries_) {
    if (!entry.cell) continue;
    if (Passes(filter, entry.rarity)) {
      // `place` moves on only for a passing cell, so after the loop it is also the number shown.
      entry.cell->setPosition(PlaceOf(place++));
    } else {
      entry.cell->setPosition(kParked);
    }
  }
  shown_count_ = place;
  // Counted by the rarity of the artifacts held, keyed by sid: two copies of the same row count as
  // two.
  owned_count_ = 0;
  for (const auto& [sid, artifact] : Holdings().owned_artifacts_)
    owned_count_ += Passes(filter, artifact.rarity) ? 1 : 0;
  counter_->setString(fmt::format("{}/{}", owned_count_, shown_count_));
  // Cells that were never on screen may have moved into view and need their icons now.
  RevealVisible();
}

// Greys everything before lighting up the owned rows, so an artifact no longer held turns grey
// again. An owned row without a cell is passed over.
void ArtifactCatalog::RefreshOwnColor() {
  for (auto& [row, entry] : entries_) {
    if (entry.cell) entry.cell->SetTint(kNotOwned);
  }
  for (const auto& [sid, artifact] : Holdings().owned_artifacts_) {
    if (CatalogViewItem* cell = CellOf(artifact.row)) cell->SetTint(kOwned);
  }
}

void ArtifactCatalog::UpdateScrollBar() {
  // Cells outside the view are not drawn.
  RevealVisible();
  if (!thumb_) return;
  const float y = list_->getScrollViewContainerOffset().y;
  float e = 0;
  // The offset lies between bottom_limit_, at the first row, and 0 at the far end. With a limit of
  // -1000, an offset of -250 gives 0.25 and puts the thumb at 160 + 88.5 = 248.5. Pulled below the
  // limit the thumb stays at the top, and above 0 it stays at the bottom. The check for a zero
  // limit avoids a division by zero.
  if (y < bottom_limit_) {
    e = 1;
  } else if (y <= 0 && bottom_limit_ != 0) {
    e = std::fabs(y) / std::fabs(bottom_limit_);
  }
  thumb_->setPositionY(kThumbLow + kThumbTravel * e);
}

bool CatalogItemPop::init(int kind, int row) {
  if (!ArtifactPopupBase::init()) return false;
  addChild(CreateDimBackground());
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  // `kind` chooses the table, and the row is checked against that table's own count before
  // anything is read from it.
  if (kind == CatalogViewItem::kKindArtifact && row >= 0 && row < kArtifactCount) {
    engine::Node* tree = engine::LayoutReader::load("ui/artifact/artifact_info_01.csb");
    addChild(tree, 0, "Base_artifact_info_01");
    AddButtonStudio(tree, "close", 0, handler);
    const _stArtifactData& data = g_artifact_data[row];
    // Artifact cards have four badges: rarities 0 to 2 have their own and everything else shares
    // the last. Rarity 6 gives badge 3, the child class_4.
    const int badge = data.rarity >= 0 && data.rarity <= 2 ? data.rarity : 3;
    for (int k = 0; k < 4; ++k) ShowBadge(tree, k, k == badge);
    AddTextStudio(tree, "lb_01", "Lv.1");
    AddTextStudio(tree, "lb_02", GetString(data.name_text));
    SetArtifactIcon(data.id, tree->getChildByName("icon_base"));
    // Levels count from 0, so level 0 here belongs to the "Lv.1" above.
    AddTextStudio(tree, "lb_05", ArtifactEffectLines(data, 0).c_str());
    if (engine::Node* how_to = tree->getChildByName("howto_01")) {
      AddTextStudio(how_to, "lb", GetString(data.get_text));
      how_to->setVisible(true);
    }
    FillLayoutLabels(tree, kArtifactInfoLabels);
  } else if (kind == CatalogViewItem::kKindMaterial && row >= 0 && row < kMaterialCount) {
    engine::Node* tree = engine::LayoutReader::load("ui/artifact/artifact_info_02.csb");
    addChild(tree, 0, "Base_artifact_info_02");
    AddButtonStudio(tree, "close", 0, handler);
    const _stMaterialData& data = g_material_data[row];
    // Material cards have five badges, one more than artifact cards, so rarity 3 has its own and
    // the rest share class_5.
    const int badge = data.rarity >= 0 && data.rarity <= 3 ? data.rarity : 4;
    for (int k = 0; k < 5; ++k) ShowBadge(tree, k, k == badge);
    AddTextStudio(tree, "lb_02", GetString(data.name_text));
    SetMaterialIcon(data.id, tree->getChildByName("icon_base"));
    if (engine::Node* how_to = tree->getChildByName("howto_01")) {
      AddTextStudio(how_to, "lb", GetString(data.desc_text));
      how_to->setVisible(true);
    }
    FillLayoutLabels(tree, kMaterialInfoLabels);
  }
  return true;
}

// The close button is the only one bound to this handler, so the tag is not looked at.
void CatalogItemPop::ButtonTouch(engine::Ref* /*sender*/, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  removeFromParent();
}

}  // namespace game
