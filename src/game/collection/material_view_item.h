// One cell of the material grid: the owned material's picture, grade and count, or an empty place. A tap fills the
// open popup's info panel and keeps the material selection, single or multiple.
#pragma once

#include "game/model/artifact_mgr.h"
#include "game/ui/rscroll_view_item.h"

namespace game {

class MaterialViewItem final : public RScrollViewItem {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_mt_box_icon.csb";

  static MaterialViewItem* create(const ArtifactMaterial& record) { return engine::Create<MaterialViewItem>(record); }
  using RScrollViewItem::init;
  bool init(const ArtifactMaterial& record);

  void onTouchEndedItem(const engine::Vec2& point) override;

  const ArtifactMaterial& record() const { return record_; }
  bool IsSelected() const;
  void SetSelectCell(bool on);
  engine::Node* tree() const { return tree_; }

 private:
  ArtifactMaterial record_;
  engine::Node* tree_ = nullptr;  // a child
  engine::Node* select_mark_ = nullptr;
};

}  // namespace game
