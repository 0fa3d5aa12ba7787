/*
 * Builds one grid cell from a copied artifact record and turns taps on it into changes of the
 * shared selection. The selection has two halves that have to agree: the visible mark on a cell,
 * and the artifact manager's maps, keyed by server id, with weak handles to the picked cells. A
 * tap enters through onTouchEndedItem, which tries the evolution selection first, then fills the
 * info panel, then runs the multi or single branch by multi_select_. Weak handles let a list drop
 * its cells while the maps still name them.
 */
#include "game/collection/artifact_view_item.h"

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget.h"
#include "game/collection/artifact_icon.h"
#include "game/collection/artifact_popup_base.h"
#include "game/collection/collection_ui.h"
#include "game/model/game_manager.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"

namespace game {
namespace {

// The language_flag_ value that shows the "en" node; any other value shows "ko".
constexpr int kEnglishLayout = 1;
constexpr int kCountMarks = 5;

void SetVisible(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

// The cell of `sid` in a selection map, if it is still on screen.
ArtifactViewItem* CellOf(const engine::Weak<engine::Node>& cell) { return dynamic_cast<ArtifactViewItem*>(cell.get()); }

}  // namespace

bool ArtifactViewItem::init(const Artifacts& record) {
  if (!RScrollViewItem::init()) return false;
  tree_ = engine::LayoutReader::load(kLayout);
  if (auto* button = dynamic_cast<engine::Widget*>(tree_->getChildByName("bt_01"))) button->setEnabled(false);
  // Anchor and position at the origin make the tree's coordinates equal the cell's, so FitCell can
  // use the icon base's box in the tree as the cell's own measures.
  tree_->setAnchorPoint({0, 0});
  tree_->setPosition(0, 0);
  addChild(tree_);
  select_mark_ = tree_->getChildByName("icon_select");
  equip_mark_ = tree_->getChildByName("icon_equip");
  SetVisible(select_mark_, false);
  SetVisible(equip_mark_, false);
  FitCell(this, tree_);
  record_ = record;
  // Server id 0 is an empty place: grade -1 matches no case, so all grade marks stay hidden. The
  // record is stored before this return, so record() also answers for an empty cell.
  if (record.sid == 0) {
    VisibleGrade(-1);
    Visiblelock(false);
    VisibleCurrentCount(0);
    return true;
  }
  ArtifactMgr& holdings = Holdings();
  VisibleGrade(record.rarity);
  VisiblePassiveEffect(false);
  VisibleCurrentCount(record.count);
  Visiblelock(record.locked);
  engine::Node* img = tree_->getChildByName("img");
  if (engine::Sprite* icon = holdings.getArtifactIcon(record.row); icon && img) {
    img->removeChildByTag(kIconTag);
    icon->setPosition(img->getContentSize().width / 2, img->getContentSize().height / 2);
    img->addChild(icon, 0, kIconTag);
  }
  // The manager's answer replaces whatever the passed record said. It is a snapshot from the
  // moment the cell is built; MultiSelectTap asks the manager again.
  record_.equipped = holdings.CheckEquipedArtifact(record.sid);
  VisibleEquipedEffect(record_.equipped);
  record_.evolvable = ArtifactMgr::CheckEvolutionAbleArtifact(record.id);
  // While the evolution selection is open, the lock mark also covers artifacts that cannot evolve.
  // Only the picture changes; record_.locked keeps its value.
  if (holdings.evolution_select_popup_ && !record_.evolvable) Visiblelock(true);
  return true;
}

// The mark's visibility is the cell's only selection state, so a layout without "icon_select"
// never counts as selected.
bool ArtifactViewItem::IsSelected() const { return select_mark_ && select_mark_->isVisible(); }
void ArtifactViewItem::SetSelectCell(bool on) { SetVisible(select_mark_, on); }
void ArtifactViewItem::Visiblelock(bool on) { SetVisible(tree_->getChildByName("lock"), on); }
void ArtifactViewItem::VisibleEquipedEffect(bool on) { SetVisible(equip_mark_, on); }
void ArtifactViewItem::VisibleGrade(int rarity) { ShowArtifactGrade(tree_, rarity); }

void ArtifactViewItem::VisiblePassiveEffect(bool /*unused*/) {
  const bool english = GameManager::GetInstance()->language_flag_ == kEnglishLayout;
  SetVisible(tree_->getChildByName("en"), english);
  SetVisible(tree_->getChildByName("ko"), !english);
}

// Count 3 shows "01" to "03" and hides "04" and "05"; a count above 5 shows all five, and 0 hides
// the parent node.
void ArtifactViewItem::VisibleCurrentCount(int n) {
  engine::Node* marks = tree_->getChildByName("icon_mt");
  if (!marks) return;
  marks->setVisible(n >= 1);
  for (int k = 1; k <= kCountMarks; ++k) SetVisible(marks->getChildByName(fmt::format("{:02d}", k)), k <= n);
}

void ArtifactViewItem::onTouchEndedItem(const engine::Vec2& /*point*/) {
  ArtifactMgr& holdings = Holdings();
  if (holdings.evolution_select_popup_) return SelectEvolutionAtrifact();
  if (!holdings.current_popup_ || record_.sid < 1) return;
  // Passing this gate marks the tutorial step done, so it comes after the guards: a tap on an
  // empty cell must not use up the step.
  if (!TreasureTutoAdmits(kTutoStepCell)) return;
  Player().levelup_sid_ = record_.sid;
  // Has to run before the selection changes: IsSelected() still gives the old state here, so
  // tapping a selected cell, which deselects it, clears the panel.
  ShowInfo(IsSelected());
  if (holdings.multi_select_) {
    MultiSelectTap();
  } else {
    SingleSelectTap();
  }
  holdings.UpdateDecomposePrice();
  engine::Log("onTouchEndedItem");
}

void ArtifactViewItem::ShowInfo(bool clear) const {
  ArtifactPopupBase* popup = CurrentArtifactPopup();
  if (!popup) return;
  if (clear) {
    popup->SetArtifactLevel("");
    popup->SetArtifactName("");
    popup->SetGrade(-1);
    popup->SetArtifactInfo("");
    popup->SetArtifactIcon(-1, nullptr);
    popup->SetInfoOfGainingArtifactLabelIndex(0, "");
    return;
  }
  const _stArtifactData data = Holdings().getArtifactGameData(record_.row);
  popup->SetArtifactLevel(LevelText(record_.level));
  popup->SetArtifactName(GetString(data.name_text));
  popup->SetGrade(record_.rarity);
  const std::string effects = ArtifactEffectLines(data, record_.level);
  engine::Log("{}", effects);
  popup->SetArtifactInfo(effects);
  popup->SetArtifactIcon(record_.id, nullptr);
  popup->SetInfoOfGainingArtifactLabelIndex(0, GetString(data.get_text));
}

void ArtifactViewItem::MultiSelectTap() {
  ArtifactMgr& holdings = Holdings();
  if (IsSelected()) {
    SetSelectCell(false);
    holdings.artifact_pick_flags_.erase(record_.sid);
    holdings.picked_cells_.erase(record_.sid);
    return;
  }
  // Tested after the deselect branch, so a cell already picked can still be let go. The refusal
  // leaves both maps untouched.
  if (holdings.CheckEquipedArtifact(record_.sid)) {
    SetSelectCell(false);
    return ShowRefusal(text::kCurrentlyEquippedTreasureCannotBe512);
  }
  SetSelectCell(true);
  // Read before the next line, whose operator[] creates the entry and would make every artifact
  // look known.
  const bool known = holdings.artifact_pick_flags_.count(record_.sid) != 0;
  holdings.artifact_pick_flags_[record_.sid] = true;
  if (!known) holdings.picked_cells_[record_.sid].reset(this);
}

// Leaves at most one pick. With 7 picked, a tap on 12 unmarks cell 7, empties both maps and stores
// 12 for slot_target_; a second tap on 12 leaves both maps empty.
void ArtifactViewItem::SingleSelectTap() {
  ArtifactMgr& holdings = Holdings();
  const bool now_selected = !IsSelected();
  for (const auto& [sid, cell] : holdings.picked_cells_) {
    if (ArtifactViewItem* other = CellOf(cell); other && other != this) other->SetSelectCell(false);
  }
  SetSelectCell(now_selected);
  holdings.slot_pick_.clear();
  holdings.picked_cells_.clear();
  if (!now_selected) return;
  holdings.picked_cells_[record_.sid].reset(this);
  holdings.slot_pick_[holdings.slot_target_] = record_.sid;
}

void ArtifactViewItem::SelectEvolutionAtrifact() {
  engine::Log("SelectEvolutionAtrifact");
  if (!record_.evolvable) return engine::Log("evolutioned item");
  ArtifactMgr& holdings = Holdings();
  auto* popup = dynamic_cast<ArtifactPopupBase*>(holdings.evolution_select_popup_.get());
  if (!popup) return;
  Player().evolution_sid_ = record_.sid;
  const _stArtifactData base = holdings.getArtifactGameData(record_.row);
  // The popup previews the evolved artifact, found by its id, with name, grade and effects taken
  // from its row but at the level of the artifact tapped.
  const _stArtifactData evolved = holdings.getArtifactGameData(holdings.FindArtifactIndex(base.evolve_id));
  popup->SetEvolutionTargetName(GetString(evolved.name_text));
  popup->SetGrade(evolved.rarity);
  popup->SetEvolutionTargetDes(ArtifactEffectLines(evolved, record_.level));
  popup->SetEvolutionLevel(LevelText(record_.level));
  // The result, target and material ids are stored before the calls below, which take no arguments
  // and so get nothing about the chosen artifact from here.
  holdings.evol_result_id_ = base.evolve_id;
  holdings.evol_target_id_ = record_.id;
  for (int k = 0; k < 3; ++k) holdings.evol_material_ids_[k] = base.material_ids[k];
  popup->SetArtifactIcon(base.evolve_id, nullptr);
  popup->SetEvolutionMaterialIcons();
  holdings.UpdateEvolMaterialCnt();
  popup->UpdateButtons();
  // A tap always makes this cell the target, so the mark stays with what the section shows.
  for (const auto& [sid, cell] : holdings.picked_cells_) {
    if (ArtifactViewItem* other = CellOf(cell); other && other != this) other->SetSelectCell(false);
  }
  SetSelectCell(true);
  holdings.picked_cells_.clear();
  holdings.picked_cells_[record_.sid].reset(this);
  holdings.slot_pick_[holdings.slot_target_] = record_.sid;
}

}  // namespace game
