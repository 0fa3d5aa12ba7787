/*
 * Lets the player pick one owned artifact and acts on the Select button. The picks live in the
 * shared holdings, not in the popup: init empties them before the grid is built, and the exit path
 * empties them again. On Select, equip_mode_ decides the way. Outside equip mode the pick is left
 * for the opener and the chooser closes; in equip mode a request goes out and its answer closes
 * the chooser.
 */
#include "game/collection/artifact_box_select.h"

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/collection/collection_ui.h"
#include "game/model/tables/texts.h"
#include "game/net/network_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// The chooser's refusals stand above the other popups.
constexpr int kRefusalZ = 100;
constexpr int kGradeBadgeCount = 4;

}  // namespace

// `tree` is the loaded layout and must not be null, as its children are looked up at once. The
// base's own init comes first, and its failure stops everything after it.
bool ArtifactPopUpParent::init(engine::Node* tree) {
  if (!ArtifactPopupBase::init()) return false;
  SetIconBase(tree->getChildByName("icon_base"));
  SetScrollBar1(tree->getChildByName("scroll_01"));
  SerScrollBar2(tree->getChildByName("scroll_02"));
  return true;
}

// current_popup_ is pointed at the chooser here and let go in ClearSelection. multi_select_ is
// switched off because this popup takes a single artifact.
ArtifactBoxSelect* ArtifactBoxSelect::create() {
  return CreateEnlisted<ArtifactBoxSelect>([](ArtifactBoxSelect* chooser) {
    ArtifactMgr& holdings = Holdings();
    holdings.current_popup_.reset(chooser);
    holdings.multi_select_ = false;
    holdings.box_select_open_ = true;
  });
}

bool ArtifactBoxSelect::init() {
  tree_ = engine::LayoutReader::load(kLayout);
  // The name given here is what onEnter uses to find the tree again for the language labels.
  addChild(tree_, 0, kTreeName);
  SetArtifactPopup(tree_);
  if (!ArtifactPopUpParent::init(tree_)) return false;
  AddButtonStudio(tree_, "bt_01", kSelect,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  BindArtifactLevel(AddTextStudio(tree_, "lb_01", ""));
  BindArtifactName(AddTextStudio(tree_, "lb_02", ""));
  BindArtifactInfo(AddTextStudio(tree_, "lb_05", ""));
  ArtifactMgr& holdings = Holdings();
  AddTextStudio(tree_, "lb_2", holdings.magic_powder_);
  // Picks left by an earlier popup go before ArtifactUpdateList fills the grid. Otherwise Select
  // could act on an artifact that was not touched in this chooser.
  holdings.picked_cells_.clear();
  holdings.artifact_pick_flags_.clear();
  holdings.slot_pick_.clear();
  SetInfoOfGainingArtifactLabel(tree_);
  SetClose(tree_);
  ArtifactUpdateList();
  StartUpdateScrollBar();
  SetCountLabel(AddTextStudio(tree_, "lb"));
  SetCountLabel(static_cast<int>(holdings.owned_artifacts_.size()), holdings.inventory_size_);
  SetGradeUi(tree_, kGradeBadgeCount);
  SetGrade(-1);
  holdings.box_select_open_ = true;
  return true;
}

void ArtifactBoxSelect::onEnter() {
  ArtifactPopUpParent::onEnter();
  ChangeLanguageLabel_artifact_box_select(getChildByName(kTreeName));
}

void ArtifactBoxSelect::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  if (dynamic_cast<engine::Node*>(sender)->getTag() != kSelect) return;
  if (!TreasureTutoAdmits(kTutoStepChooserOk)) return;
  ArtifactMgr& holdings = Holdings();
  // Opened for a level-up, there is nothing to send. The opener has to read picked_cells_
  // (ArtifactEnforce::refresh does) before the chooser is gone, because ClearSelection empties it.
  if (!holdings.equip_mode_) {
    if (holdings.picked_cells_.empty()) {
      return ShowRefusalOn(engine::Director::getInstance()->getRunningScene(), text::kSelectATreasure, kRefusalZ);
    }
    return PopUpRefreshClose();
  }
  if (holdings.HaveEquipedArtifactBySelecter()) {
    return ShowRefusalOn(engine::Director::getInstance()->getRunningScene(), text::kYouCannotSelectACurrently,
                         kRefusalZ);
  }
  // slot_pick_ is keyed by slot. With no pick for the target slot nothing is sent and the chooser
  // stays open.
  if (holdings.slot_pick_.count(holdings.slot_target_) == 0) return engine::Log("empty select");
  // busy_ holds from the send to the answer, so a second touch cannot send the equip request
  // twice.
  if (busy_) return;
  InProgress(true);
  busy_ = true;
  Network().SendRequest(REQ_EQUIP_ARTIFACT, "", WhileAlive(this, &ArtifactBoxSelect::HttpRequestCallback));
}

void ArtifactBoxSelect::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  // The progress display and busy_ are undone before the answer is read. The chooser then closes
  // whatever AnswerOk returns.
  InProgress(false);
  busy_ = false;
  AnswerOk(Network().HttpRequestCallback(client, response));
  PopUpRefreshClose();
}

// Runs from close and again from onExit, so it has to bear repetition: the second pass only clears
// empty containers and resets flags that are already down.
void ArtifactBoxSelect::ClearSelection() {
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  holdings.picked_cells_.clear();
  holdings.artifact_pick_flags_.clear();
  holdings.slot_pick_.clear();
  holdings.box_select_open_ = false;
  Forget(holdings.current_popup_, this);
}

void ArtifactBoxSelect::close() {
  ClearSelection();
  ArtifactPopUpParent::close();
}

// However the chooser goes, what it picked goes with it.
void ArtifactBoxSelect::onExit() {
  ClearSelection();
  ArtifactPopUpParent::onExit();
}

}  // namespace game
