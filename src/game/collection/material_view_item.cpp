/*
 * Builds one cell of the material grid and handles its taps. A tap first fills the info panel of
 * the open popup, then changes the selection maps in the holdings, keyed by material id, and last
 * has the price recomputed from them. Whether the tap adds to the selection or replaces it depends
 * on the holdings' multi-select flag.
 */
#include "game/collection/material_view_item.h"

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget.h"
#include "game/collection/artifact_popup_base.h"
#include "game/collection/collection_ui.h"
#include "game/collection/material_icon.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Gives null for a cell that is gone as well as for one of another type, so callers need one
// check.
MaterialViewItem* CellOf(const engine::Weak<engine::Node>& cell) { return dynamic_cast<MaterialViewItem*>(cell.get()); }

// Extraction and sale pay one unit's worth of each selected material, so one unit is what the selection hands in.
ArtifactMaterial HandedIn(const ArtifactMaterial& owned) {
  // An owned stack of 37 is handed in as a count of 1, with its other fields kept.
  ArtifactMaterial unit = owned;
  unit.count = 1;
  return unit;
}

}  // namespace

bool MaterialViewItem::init(const ArtifactMaterial& record) {
  if (!RScrollViewItem::init()) return false;
  tree_ = engine::LayoutReader::load(kLayout);
  // The cell takes taps through onTouchEndedItem(), so the layout's own button must not take them
  // first.
  if (auto* button = dynamic_cast<engine::Widget*>(tree_->getChildByName("bt_01"))) button->setTouchEnabled(false);
  tree_->setAnchorPoint({0, 0});
  tree_->setPosition(0, 0);
  addChild(tree_);
  // One count, in digit groups, on the cell's corner.
  if (engine::Text* count = AddTextStudio(tree_, "lb_01", itostrcomma(record.count).c_str())) {
    count->setVisible(record.count != 0);
  }
  select_mark_ = tree_->getChildByName("icon_select");
  if (select_mark_) select_mark_->setVisible(false);
  FitCell(this, tree_);
  // Stored before the early return below, so an empty place also knows its id of 0 and ignores
  // taps.
  record_ = record;
  if (record.id == 0) {
    ShowMaterialGrade(tree_, -1);
    return true;
  }
  if (engine::Node* img = tree_->getChildByName("img")) {
    img->removeChildByTag(kIconTag);
    if (engine::Sprite* icon = Holdings().getMaterialIcon(record.row)) {
      icon->setPosition(img->getContentSize().width / 2, img->getContentSize().height / 2);
      img->addChild(icon, 0, kIconTag);
    }
  }
  ShowMaterialGrade(tree_, record.rarity);
  return true;
}

// The mark's visibility is the cell's only record of being selected; there is no separate flag to
// keep in step.
bool MaterialViewItem::IsSelected() const { return select_mark_ && select_mark_->isVisible(); }
void MaterialViewItem::SetSelectCell(bool on) {
  if (select_mark_) select_mark_->setVisible(on);
}

void MaterialViewItem::onTouchEndedItem(const engine::Vec2& /*point*/) {
  if (record_.id == 0) return;
  ArtifactMgr& holdings = Holdings();
  if (ArtifactPopupBase* popup = CurrentArtifactPopup()) {
    const _stMaterialData data = holdings.getMaterialGameData(record_.row);
    popup->SetMaterialName(GetString(data.name_text));
    popup->SetArtifactGetMethodExplain(GetString(data.desc_text));
    popup->SetInfoOfGainingArtifactLabelIndex(0, GetString(data.desc_text));
    popup->SetMaterialIcon(record_.id, nullptr);
    popup->SetGrade(record_.rarity);
  }
  // Each tap toggles this material and leaves the others alone: tapping ids 5, 8 and 5 again
  // leaves only 8. All three maps change together.
  if (holdings.multi_select_) {
    if (IsSelected()) {
      SetSelectCell(false);
      holdings.picked_material_cells_.erase(record_.id);
      holdings.material_pick_flags_.erase(record_.id);
      holdings.picked_materials_.erase(record_.id);
    } else {
      SetSelectCell(true);
      if (holdings.material_pick_flags_.count(record_.id) == 0) {
        holdings.picked_material_cells_[record_.id].reset(this);
        holdings.picked_materials_[record_.id] = HandedIn(record_);
      }
      holdings.material_pick_flags_[record_.id] = true;
    }
  } else {
    SetSelectCell(!IsSelected());
    // The marks of earlier picks are hidden before the maps are cleared, as the cells cannot be
    // reached through them afterwards.
    for (const auto& [id, cell] : holdings.picked_material_cells_) {
      if (MaterialViewItem* other = CellOf(cell); other && other != this) other->SetSelectCell(false);
    }
    holdings.picked_material_cells_.clear();
    holdings.picked_materials_.clear();
    holdings.picked_material_cells_[record_.id].reset(this);
    holdings.picked_materials_[record_.id] = HandedIn(record_);
  }
  holdings.UpdateMaterialDecomposePrice();
  engine::Log("onTouchEndedItem");
}

}  // namespace game
