/*
 * Drives both inventories from one class, with a Kind record choosing layout, captions, buttons,
 * grid and confirmations. Cells write the selection into the shared holdings, a timer copies
 * counts and yield from there to the labels, and Confirm opens a confirmation over it. When that
 * is answered, refresh() first shows the result, then drops the selection and rebuilds the grid.
 * The selection and the multi-select flag live in the holdings, not here, so they are cleared on
 * entry and on leaving.
 */
#include "game/collection/inventory_popup.h"

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/collection/artifact_view_item.h"
#include "game/collection/collection_ui.h"
#include "game/collection/material_view_item.h"
#include "game/collection/slot_popups.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kGradeBadgeCount = 4;

constexpr LabelEntry kArtifactBoxLabels[] = {
    {"title_lb", text::kTreasure126},
    {"lb_06", text::kMyTreasure},
    {"lb_1", text::kMagicPowder},
    {"lb_03", text::kWhereToGet},
    {"lb_04", text::kEffect},
    {"bt_01/lb", text::kExtractMany},
    {"bt_02/lb_02", text::kExtract},
    {"bt_03/lb", text::kSell},
    {"bt_04/lb", text::kInventoryExpansion},
    {"base9/lb_03", text::kSelectTreasureToExtract},
    {"base9/bt_01/lb", text::kCancel},
    {"base9/bt_02/lb_02", text::kExtract},
};
// Unlike the material table below, this one binds the layout's close button itself; init() calls
// SetClose() only for materials.
constexpr InventoryPopup::Button kArtifactButtons[] = {
    {"bt_01", InventoryPopup::kMultiSelect},
    {"bt_02", InventoryPopup::kExtract},
    {"bt_03", InventoryPopup::kSell},
    {"bt_04", InventoryPopup::kExpand},
    {"base9/bt_01", InventoryPopup::kCancelMulti},
    {"base9/bt_02", InventoryPopup::kExtractMany},
    {"close", InventoryPopup::kCloseRefresh},
};
constexpr LabelEntry kMaterialBoxLabels[] = {
    {"title_lb", text::kMaterial137},
    {"lb_1", text::kMagicPowder},
    {"lb_00", text::kMyMaterial},
    {"lb_03", text::kWhereToGet},
    {"lb_04", text::kReadyToEvolve},
    {"base9/lb_01", kEmptyLabel},
    {"base9/lb_02", text::kExtractTheMagicPowderFrom},
    {"base9/lb_03", text::kSelectMaterialToExtract},
    {"base9/bt_01/lb", text::kCancel},
    {"base9/bt_02/lb_02", text::kExtract},
    {"bt_01/lb", text::kExtractMany},
    {"bt_02/lb_02", text::kExtract},
    {"bt_03/lb", text::kSell},
};
constexpr InventoryPopup::Button kMaterialButtons[] = {
    {"bt_01", InventoryPopup::kMultiSelect},
    {"bt_02", InventoryPopup::kExtract},
    {"bt_03", InventoryPopup::kSell},
    {"base9/bt_01", InventoryPopup::kCancelMulti},
    {"base9/bt_02", InventoryPopup::kExtractMany},
};

// The popups keep a reference to their Kind, and the Kind holds spans over the arrays above, so
// all of these must have static lifetime.
const InventoryPopup::Kind kTreasureKind{
    "ui/artifact/artifact_box.csb", "Base_artifact_box",  kArtifactBoxLabels, kArtifactButtons, true,
    CONFIRM_DECOMPOSE_ARTIFACT,     CONFIRM_SELL_ARTIFACT};
const InventoryPopup::Kind kMaterialKind{
    "ui/artifact/artifact_mt_box.csb", "Base_artifact_mt_box", kMaterialBoxLabels, kMaterialButtons, false,
    CONFIRM_DECOMPOSE_MATERIAL,        CONFIRM_SELL_MATERIAL};

// Accepts null, so a layout that lacks a part, or a button that was not found, is simply passed
// over.
void Show(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

// Creates in two phases: a popup whose init() fails is deleted at once and the caller gets null,
// otherwise it goes to the autorelease pool and lives on once a parent keeps it.
template <class Popup>
Popup* Made(Popup* popup) {
  if (!popup->init()) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

}  // namespace

ArtifactInventory::ArtifactInventory() : InventoryPopup(kTreasureKind) {}
MaterialInventory::MaterialInventory() : InventoryPopup(kMaterialKind) {}
ArtifactInventory* ArtifactInventory::create() { return Made(new ArtifactInventory()); }
MaterialInventory* MaterialInventory::create() { return Made(new MaterialInventory()); }

bool InventoryPopup::init() {
  tree_ = engine::LayoutReader::load(kind_.layout);
  addChild(tree_, 0, kind_.tree_name);
  SetArtifactPopup(tree_);
  if (!ArtifactPopupBase::init()) return false;
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  for (const Button& button : kind_.buttons) {
    engine::Widget* widget = AddButtonStudio(tree_, button.path, button.action, handler);
    // Relies on the order of Action: the values up to kExpand are the ordinary buttons that hide
    // during multi-selection, those after it belong to the panel or close the popup. A new action
    // must be placed on the right side of kExpand.
    if (button.action <= kExpand) base_buttons_.push_back(widget);
  }
  if (!kind_.artifacts) SetClose(tree_);
  if (kind_.artifacts) {
    BindArtifactLevel(AddTextStudio(tree_, "lb_01", ""));
    BindArtifactName(AddTextStudio(tree_, "lb_02", ""));
    BindArtifactInfo(AddTextStudio(tree_, "lb_05", ""));
  } else {
    BindMaterialName(AddTextStudio(tree_, "lb_02", ""));
    kinds_ = AddTextStudio(tree_, "lb", "");
    SetInfoView(tree_);
  }
  // The same yield is shown on two buttons, the single Extract and the one in the multi-selection
  // panel; Update() writes both.
  yields_[0] = AddTextStudio(tree_, "bt_02/lb_01", "0");
  yields_[1] = AddTextStudio(tree_, "base9/bt_02/lb_01", "0");
  powder_ = AddTextStudio(tree_, "lb_2", "0");
  SetInfoOfGainingArtifactLabel(tree_);
  SetIconBase(tree_->getChildByName("icon_base"));
  SetScrollBar1(tree_->getChildByName("scroll_01"));
  SerScrollBar2(tree_->getChildByName("scroll_02"));
  if (kind_.artifacts) SetCountLabel(AddTextStudio(tree_, "lb"));
  bar_ = tree_->getChildByName("base8");
  panel_ = tree_->getChildByName("base9");
  if (panel_) MultipleSelectBase(panel_);
  SetGradeUi(tree_, kGradeBadgeCount);
  // The holdings outlive any popup, so picks left there are dropped before refresh() builds the
  // grid and the price is worked out.
  ClearSelection();
  countdown_ = 0;
  refresh();
  // Besides hiding the panel, this resets the holdings' multi-select flag, so the first tap on a
  // cell is a single selection.
  MultipleSelectButton(false);
  UpdatePrice();
  schedule([this](float dt) { Update(dt); }, kTickSeconds, "inventory_update");
  return true;
}

void InventoryPopup::onEnterTransitionDidFinish() {
  ArtifactPopupBase::onEnterTransitionDidFinish();
  GetEffectHolder()->removeAllChildren();
  FillLayoutLabels(tree_, kind_.labels);
}

// Each kind has three maps keyed by the item: the cells, the flags and what is handed in. They
// describe one selection and must be emptied together.
void InventoryPopup::ClearSelection() {
  ArtifactMgr& holdings = Holdings();
  if (kind_.artifacts) {
    holdings.picked_cells_.clear();
    holdings.artifact_pick_flags_.clear();
    holdings.slot_pick_.clear();
  } else {
    holdings.picked_material_cells_.clear();
    holdings.material_pick_flags_.clear();
    holdings.picked_materials_.clear();
  }
}

void InventoryPopup::close() {
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  Forget(holdings.current_popup_, this);
  // The screen beneath counts what was drawn, extracted, sold or bought here.
  if (BasePopupLayer* opener = opener_.get()) opener->refresh();
  ArtifactPopupBase::close();
}

// However the popup goes, its selection goes with it: nothing of it may be sent later.
void InventoryPopup::onExit() {
  ClearSelection();
  ArtifactPopupBase::onExit();
}

// Counts the flags, not the cells. A single tap on a material fills only the cell and hand-in
// maps, so this stays 0 there until multi-selection is on; use the cell map to ask whether
// something is picked.
int InventoryPopup::SelectedCount() const {
  const ArtifactMgr& holdings = Holdings();
  return static_cast<int>(kind_.artifacts ? holdings.artifact_pick_flags_.size()
                                          : holdings.material_pick_flags_.size());
}

void InventoryPopup::UpdatePrice() const {
  if (kind_.artifacts) return Holdings().UpdateDecomposePrice();
  Holdings().UpdateMaterialDecomposePrice();
}

void InventoryPopup::BaseButton(bool on) {
  for (engine::Widget* button : base_buttons_) Show(button, on);
}

void InventoryPopup::MultipleSelectButton(bool on) {
  Show(bar_, on);
  Show(panel_, on);
  if (panel_) {
    Show(panel_->getChildByName("bt_01"), on);
    Show(panel_->getChildByName("bt_02"), on);
  }
  // Cells read this flag on each tap to decide between adding to the selection and replacing it,
  // so it must change together with the visible panel.
  Holdings().multi_select_ = on;
}

// Takes the marks off first and clears the maps afterwards, since the maps are the way to the
// marked cells. A cell that no longer exists fails the cast and is skipped.
void InventoryPopup::SelectReset() {
  ArtifactMgr& holdings = Holdings();
  if (kind_.artifacts) {
    for (const auto& [sid, cell] : holdings.picked_cells_) {
      if (auto* item = dynamic_cast<ArtifactViewItem*>(cell.get())) item->SetSelectCell(false);
    }
  } else {
    for (const auto& [id, cell] : holdings.picked_material_cells_) {
      if (auto* item = dynamic_cast<MaterialViewItem*>(cell.get())) item->SetSelectCell(false);
    }
  }
  ClearSelection();
  SetArtifactLevel("");
  SetArtifactName("");
  SetMaterialName("");
  SetArtifactGetMethodExplain("");
  SetGrade(-1);
  SetArtifactInfo("");
  if (kind_.artifacts) {
    SetArtifactIcon(-1, nullptr);
  } else {
    SetMaterialIcon(-1, nullptr);
  }
  SetInfoOfGainingArtifactLabelIndex(0, "");
  // With the selection now empty, this brings the stored yield and price in line, so no figure
  // from the last selection remains.
  UpdatePrice();
}

void InventoryPopup::ShowPendingResult() {
  UserManager& user = Player();
  // An ordinary refresh ends here; the flags are raised only by an answered extraction or sale.
  if (!user.artifact_extracted_ && !user.artifact_sold_) return;
  if (user.artifact_extracted_) {
    AddEffect(GetEffectHolder(), effect::kBuy, kEffectX, kEffectY, 0, false, 1, 0);
    // Keeps the effect on screen for this long; Update() counts it down and then empties the
    // effect holder.
    countdown_ = kExtractSeconds;
  }
  if (DecomposeSellCompletePopup* result = DecomposeSellCompletePopup::create()) addChild(result, kPopupOnPopupZ);
  // Lowered only after the result popup is made, because its init() reads them to choose between
  // powder and coins. Lowering them also keeps the next refresh from showing the same result
  // again.
  user.artifact_extracted_ = false;
  user.artifact_sold_ = false;
}

void InventoryPopup::refresh() {
  // Must come before SelectReset(): the result popup takes its amount from the holdings' current
  // yield or price, which SelectReset() recomputes for an empty selection.
  ShowPendingResult();
  const ArtifactMgr& holdings = Holdings();
  SelectReset();
  if (kind_.artifacts) {
    SetCountLabel(static_cast<int>(holdings.owned_artifacts_.size()), holdings.inventory_size_);
    ArtifactUpdateList();
  } else {
    MaterialUpdateList();
    if (kinds_) kinds_->setString(fmt::format("{}", holdings.owned_materials_.size()));
  }
  // Before the popup has come in, the popup base starts the bar itself; a second animated scroll would add up.
  if (isRunning()) StartUpdateScrollBar();
}

// Polls the holdings instead of being told of changes, so a tap on a cell needs no link to these
// labels. The countdown part runs out once: at zero or below it is set to 0, the effects are
// removed, and later ticks return early.
void InventoryPopup::Update(float dt) {
  MultiSelectCountLabel(SelectedCount());
  const std::string yield = fmt::format("{}", Holdings().GetDecomposeCnt());
  for (engine::Text* label : yields_) {
    if (label) label->setString(yield);
  }
  if (powder_) powder_->setString(fmt::format("{}", Holdings().magic_powder_));
  if (countdown_ <= 0) return;
  countdown_ -= dt;
  if (countdown_ > 0) return;
  countdown_ = 0;
  GetEffectHolder()->removeAllChildren();
}

void InventoryPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  // The tag was set to the button's Action in init(), so one handler serves the whole layout.
  const int tag = dynamic_cast<engine::Node*>(sender)->getTag();
  engine::Log("ButtonTouch tag={} type={}", tag, static_cast<int>(type));
  switch (static_cast<Action>(tag)) {
    case kMultiSelect:
      // A pick made by a single tap is dropped on entering, so the multi-selection starts from
      // nothing; leaving it drops the picks in the same way.
      SelectReset();
      BaseButton(false);
      return MultipleSelectButton(true);
    case kCancelMulti:
      SelectReset();
      BaseButton(true);
      return MultipleSelectButton(false);
    case kExtract:
    case kExtractMany: return Confirm(true);
    case kSell: return Confirm(false);
    case kExpand: {
      // The index of 0 has no effect for this goods type; it matters only when a slot is bought.
      BuySlotPopup* popup = BuySlotPopup::create(GOODS_INVENTORY_UP, 0);
      if (!popup) return;
      popup->opener_ = this;
      return ShowOnScene(popup, kSoundPopupOpen);
    }
    case kCloseRefresh: return PopUpRefreshClose();
  }
}

// Checks the selection before asking the player. Treasures are refused with a message when none is
// picked or when one of them is equipped; an empty material selection is only logged. The cell
// maps are tested because single and multiple selection both fill them.
void InventoryPopup::Confirm(bool extract) {
  ArtifactMgr& holdings = Holdings();
  if (kind_.artifacts) {
    if (holdings.picked_cells_.empty()) {
      return ShowRefusal(extract ? text::kSelectTreasureToExtract : text::kSelectATreasureYouWant);
    }
    if (holdings.HaveEquipedArtifactBySelecter()) {
      return ShowRefusal(extract ? text::kCurrentlyEquippedTreasureCannotBe512
                                 : text::kCurrentlyEquippedTreasureCannotBe513);
    }
  } else if (holdings.picked_material_cells_.empty()) {
    return engine::Log("empty select");
  }
  // The confirmation reads the yield or price while it is being created, so the figures must be
  // current before that.
  UpdatePrice();
  ArtifactConfirmPopup* popup = ArtifactConfirmPopup::create(extract ? kind_.extract_confirm : kind_.sell_confirm, 0);
  if (!popup) return;
  // Set before the popup is shown, so that its answer can refresh this inventory.
  popup->opener_ = this;
  ShowOnScene(popup, kSoundPopupOpen);
}

}  // namespace game
