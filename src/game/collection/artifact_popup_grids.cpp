// The scrolling grids of the artifact popups: five columns of 127 points in a clipped view of 762 by 550. A cell's
// tree puts its icon base where the list's hit test expects it (the controller's adjust offset less the clip's
// height), so a tap lands on the cell that is drawn there.
#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/draw_node.h"
#include "game/collection/artifact_popup_base.h"
#include "game/collection/artifact_view_item.h"
#include "game/collection/collection_ui.h"
#include "game/collection/material_view_item.h"
#include "game/collection/team_list.h"

namespace game {
namespace {

constexpr int kColumns = 5;
constexpr float kPitch = 127;
constexpr float kCellX = 17;
constexpr engine::Size kGridView{762, 550};
// Materials come in pages of twenty places.
constexpr int kMaterialPage = 20;

constexpr engine::Vec2 kArtifactStencil[] = {{20, 46}, {762, 46}, {762, 525}, {20, 525}};
constexpr engine::Vec2 kArtifactClipAt{0, 10};
constexpr float kArtifactRowDrop = 25;
constexpr engine::Vec2 kMaterialStencil[] = {{20, 46}, {762, 46}, {762, 520}, {20, 520}};
constexpr engine::Vec2 kMaterialClipAt{0, 15};
constexpr float kMaterialRowDrop = 28;

// Team rows.
constexpr engine::Vec2 kTeamStencil[] = {{10, 80}, {1250, 80}, {1250, 550}, {10, 550}};
constexpr engine::Size kTeamView{600, 520};
constexpr engine::Rect kTeamTouch{{400, 80}, {800, 550}};
constexpr float kTeamRow = 96;
constexpr float kTeamPitch = 100;
constexpr float kTeamTop = 430;
constexpr float kTeamX = 10;

// The y of the first row's cells above their drop: the grid starts at the top of the view whatever its rows.
float GridBase(int rows) {
  const float height = static_cast<float>(rows) * kPitch;
  return height - 100 + std::max(458 - height, 38.0f);
}

engine::Vec2 CellAt(int i, float base, float drop) {
  return {static_cast<float>(i % kColumns) * kPitch + kCellX,
          base - 381 - static_cast<float>(i / kColumns) * kPitch - drop};
}

RScrollViewController* NewGrid(engine::ClippingNode* clip, int rows) {
  RScrollViewController* list = RScrollViewController::create();
  list->setScrollViewSize(kGridView);
  list->setScrollViewContentSize({kGridView.width, static_cast<float>(rows) * kPitch + kPitch});
  list->setScrollDirection(SCROLL_DIRECTION_VERTICAL);
  const engine::Vec2 offset = list->getScrollViewContainerOffset();
  clip->addChild(list->getScrollView());
  list->setScrollViewContainerOffset(offset);
  return list;
}

}  // namespace

engine::ClippingNode* ArtifactPopupBase::AddGridClip(const engine::Vec2* corners, const engine::Vec2& at) {
  auto* stencil = engine::DrawNode::create();
  stencil->drawPolygon(corners, 4, engine::Color4F{1, 1, 1, 1}, 0, engine::Color4F{1, 1, 1, 1});
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  clip->setAnchorPoint({0, 0});
  clip->setPosition(at);
  addChild(clip);
  grid_clip_.reset(clip);
  return clip;
}

void ArtifactPopupBase::DestoryControllView() {
  ArtifactMgr& holdings = Holdings();
  holdings.picked_cells_.clear();
  holdings.artifact_pick_flags_.clear();
  holdings.slot_pick_.clear();
  SetListController(kArtifactList, nullptr);
  SetListController(kMaterialList, nullptr);
  if (engine::ClippingNode* clip = grid_clip_.get()) clip->removeFromParent();
  grid_clip_.reset();
}

void ArtifactPopupBase::ArtifactUpdateList() {
  DestoryControllView();
  const ArtifactMgr& holdings = Holdings();
  const int capacity = std::max(holdings.inventory_size_, static_cast<int>(holdings.owned_artifacts_.size()));
  const int rows = holdings.inventory_size_ / kColumns;
  const float base = GridBase(rows);
  engine::Log(" ArtifactUpdateList row_cnt={} add_y={} pos_base_y={}", rows, kPitch, base);
  RScrollViewController* list = NewGrid(AddGridClip(kArtifactStencil, kArtifactClipAt), rows);
  int i = 0;
  const auto add = [&](const Artifacts& record) {
    ArtifactViewItem* cell = ArtifactViewItem::create(record);
    if (!cell) return;
    cell->setPosition(CellAt(i++, base, kArtifactRowDrop));
    cell->setOutOfRangeOnDisplay(false);
    list->addScrollViewItem(cell);
  };
  for (const auto& [sid, record] : holdings.owned_artifacts_) add(record);
  while (i < capacity) add(Artifacts{});
  SetListController(kArtifactList, list);
}

void ArtifactPopupBase::MaterialUpdateList() {
  DestoryControllView();
  const ArtifactMgr& holdings = Holdings();
  int kinds = 0;
  for (const auto& [id, material] : holdings.owned_materials_) kinds += material.count >= 1 ? 1 : 0;
  const int places = kinds / kMaterialPage * kMaterialPage + kMaterialPage;
  const int rows = places / kColumns;
  const float base = GridBase(rows);
  RScrollViewController* list = NewGrid(AddGridClip(kMaterialStencil, kMaterialClipAt), rows);
  int i = 0;
  const auto add = [&](const ArtifactMaterial& record) {
    MaterialViewItem* cell = MaterialViewItem::create(record);
    if (!cell) return;
    cell->setPosition(CellAt(i++, base, kMaterialRowDrop));
    cell->setOutOfRangeOnDisplay(false);
    list->addScrollViewItem(cell);
  };
  for (const auto& [id, material] : holdings.owned_materials_) {
    if (material.count < 1) {
      engine::Log("cnt=0 erase material id={}", id);
      continue;
    }
    add(material);
  }
  while (i < places) add(ArtifactMaterial{});
  SetListController(kMaterialList, list);
}

void ArtifactPopupBase::CombinationList() {
  DestoryControllView();
  RScrollViewController* list = RScrollViewController::create();
  SetListController(kTeamList, list);
  engine::ClippingNode* clip = AddGridClip(kTeamStencil, {0, 0});
  const auto& teams = ArtifactTeams();
  const float height = static_cast<float>(teams.size()) * kTeamRow + kTeamRow;
  list->setScrollViewSize(kTeamView);
  list->setScrollViewContentSize({kTeamView.width, height + kTeamRow});
  list->setScrollViewTouchRect(kTeamTouch);
  list->setScrollDirection(SCROLL_DIRECTION_VERTICAL);
  const engine::Vec2 offset = list->getScrollViewContainerOffset();
  clip->addChild(list->getScrollView());
  list->setScrollViewContainerOffset(offset);
  int k = 0;
  for (const auto& [team_id, team] : teams) {
    CombinationListViewItem* row = CombinationListViewItem::create(team);
    if (!row) continue;
    row->setPosition(kTeamX, height - kTeamTop - kTeamPitch * static_cast<float>(k++));
    row->setVisible(true);
    row->setTag(team_id);
    list->addScrollViewItem(row);
  }
  StartUpdateScrollBar();
}

}  // namespace game
