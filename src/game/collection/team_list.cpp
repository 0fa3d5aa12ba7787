/*
 * Fills the rows of saved artifact teams and opens the popup that lists them. A row's delete
 * button erases its team from the shared ArtifactTeams() map and then has the current popup
 * rebuild its list. Rows reach that popup through CurrentArtifactPopup(), and both uses allow for
 * null.
 */
#include "game/collection/team_list.h"

#include "engine/ui/layout_reader.h"
#include "game/collection/collection_ui.h"
#include "game/ui/ui_helpers.h"

namespace game {

std::multimap<int, CombinationListData>& ArtifactTeams() {
  static std::multimap<int, CombinationListData> teams;
  return teams;
}

bool CombinationListViewItem::init(const CombinationListData& team) {
  if (!RScrollViewItem::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "bt_01", kSelect, handler);
  AddButtonStudio(tree, "bt_02", kDelete, handler);
  team_ = team;
  setContentSize(tree->getContentSize());
  setItemContentSize(tree->getContentSize());
  addChild(tree);
  return true;
}

void CombinationListViewItem::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  auto* popup = CurrentArtifactPopup();
  // A finger lifted at the end of a scroll is not a tap, so it must neither select nor delete.
  if (popup && popup->GetActiveList() && popup->GetActiveList()->isDragging()) return;
  switch (static_cast<Button>(dynamic_cast<engine::Node*>(sender)->getTag())) {
    case kSelect: return selectCombination(team_.team_id);
    case kDelete: return deleteCombination(team_.team_id);
  }
}

void CombinationListViewItem::deleteCombination(int team_id) {
  // Erasing by key removes every entry with this id, as a multimap may hold several; an absent id
  // changes nothing.
  ArtifactTeams().erase(team_id);
  if (auto* popup = CurrentArtifactPopup()) popup->CombinationList();
}

bool ArtifactCombination::init() {
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  SetArtifactPopup(tree);
  if (!ArtifactPopupBase::init()) return false;
  AddButtonStudio(tree, "bt_01", 0, [](engine::Ref*, engine::TouchEventType) {});
  SetClose(tree);
  SetCountLabel(AddTextStudio(tree, "lb_01"));
  CombinationList();
  return true;
}

void ArtifactCombination::close() {
  ArtifactMgr& holdings = Holdings();
  // The shared holdings are put right before the base class closes the popup, while this object is
  // still certain to exist.
  holdings.multi_select_ = false;
  Forget(holdings.current_popup_, this);
  ArtifactPopupBase::close();
}

}  // namespace game
