// One cell of an artifact grid: the owned artifact's picture with its grade, lock, equipped and selection marks, or
// an empty place. A tap fills the open popup's info panel and keeps the shared selection in one of three modes: the
// evolution selection, multi-selection or single selection.
#pragma once

#include "game/model/artifact_mgr.h"
#include "game/ui/rscroll_view_item.h"

namespace game {

class ArtifactViewItem final : public RScrollViewItem {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_box_icon.csb";

  static ArtifactViewItem* create(const Artifacts& record) { return engine::Create<ArtifactViewItem>(record); }
  using RScrollViewItem::init;
  bool init(const Artifacts& record);

  void onTouchEndedItem(const engine::Vec2& point) override;

  const Artifacts& record() const { return record_; }
  bool IsSelected() const;
  void SetSelectCell(bool on);
  void Visiblelock(bool on);
  void VisibleEquipedEffect(bool on);
  void VisiblePassiveEffect(bool unused);
  void VisibleCurrentCount(int n);
  void VisibleGrade(int rarity);
  engine::Node* tree() const { return tree_; }

 private:
  // The tap while the evolution selection is open.
  void SelectEvolutionAtrifact();
  void ShowInfo(bool clear) const;
  void MultiSelectTap();
  void SingleSelectTap();

  Artifacts record_;
  engine::Node* tree_ = nullptr;  // a child
  engine::Node* select_mark_ = nullptr;
  engine::Node* equip_mark_ = nullptr;
};

}  // namespace game
