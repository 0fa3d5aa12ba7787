// The treasure catalogue: every artifact of the table in a grid of nine columns, owned ones in full colour and the
// others greyed, with filters by grade and an owned/shown counter. Built once (its 708 cells with it) and kept in the
// player model's popup map; filters only move the cells. A tapped cell opens the artifact's detail card.
#pragma once

#include <map>

#include "engine/ui/text.h"
#include "game/collection/artifact_popup_base.h"
#include "game/ui/rscroll_view_item.h"

namespace game {

class CatalogViewItem final : public RScrollViewItem {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_box_icon_02.csb";
  static constexpr int kKindArtifact = 0;
  static constexpr int kKindMaterial = 1;

  static CatalogViewItem* create(int kind, int row) { return engine::Create<CatalogViewItem>(kind, row); }
  using RScrollViewItem::init;
  bool init(int kind, int row);
  void onTouchEndedItem(const engine::Vec2& point) override;
  engine::Node* Icon() const { return icon_; }
  int row() const { return row_; }

 private:
  int kind_ = kKindArtifact;
  int row_ = 0;
  engine::Node* icon_ = nullptr;  // a grandchild
};

class ArtifactCatalog final : public ArtifactPopupBase {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_book.csb";
  static constexpr const char* kTreeName = "Base_artifact_book";
  // Filter tags: every grade, S and above, A, B, C.
  static constexpr int kFilterAll = 3;
  static constexpr int kFilterS = 4;
  static constexpr int kFilterA = 5;
  static constexpr int kFilterB = 6;
  static constexpr int kFilterC = 7;

  static ArtifactCatalog* create() { return engine::Create<ArtifactCatalog>(); }
  // The catalogue of the popup map, built on first use and refreshed after.
  static ArtifactCatalog* Shared();

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void refresh() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

  void SortArtifactList(int filter);
  void RefreshOwnColor();
  void ChangeTab(int tab);
  int OwnedCount() const { return owned_count_; }
  int ShownCount() const { return shown_count_; }
  RScrollViewController* List() const { return list_.get(); }
  // The cell of table row `row`.
  CatalogViewItem* CellOf(int row) const;

 private:
  enum Button { kClose = 0, kTabTreasure = 1, kTabMaterial = 2 };
  struct Entry {
    CatalogViewItem* cell = nullptr;  // held by the list
    int row = 0;
    int rarity = 0;
  };
  void CreateArtifactList();
  void UpdateScrollBar();
  void ChangeLanguageLabel_artifact_book();

  engine::Node* tree_ = nullptr;  // a child
  engine::Text* counter_ = nullptr;
  engine::Node* thumb_ = nullptr;
  engine::Node* tabs_[2] = {};
  engine::Node* filters_[5] = {};
  engine::ClippingNode* clip_ = nullptr;  // a child
  engine::RefPtr<RScrollViewController> list_;
  float bottom_limit_ = 0;
  std::map<int, Entry> entries_;
  int owned_count_ = 0;
  int shown_count_ = 0;
  int tab_ = 0;
  int filter_ = kFilterAll;
};

// The detail card of one artifact (kind 0) or material (kind 1) of the tables.
class CatalogItemPop final : public ArtifactPopupBase {
 public:
  static CatalogItemPop* create(int kind, int row) { return engine::Create<CatalogItemPop>(kind, row); }
  using ArtifactPopupBase::init;
  bool init(int kind, int row);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
};

}  // namespace game
