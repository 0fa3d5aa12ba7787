// The two inventories, "My Treasure" and "Material": a grid with an info panel for the tapped item, and the
// operations on the selection: extract one or many into magic powder, sell them for coins, and (for treasures) buy
// ten more places. They are one popup that differs by its kind: the layout, its buttons, the grid, the selection
// maps and what the confirmation sends.
#pragma once

#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/collection/artifact_popup_base.h"
#include "game/model/goods.h"

namespace game {

class InventoryPopup : public ArtifactPopupBase {
 public:
  // What a button of the layout does.
  enum Action { kMultiSelect, kExtract, kSell, kExpand, kCancelMulti, kExtractMany, kCloseRefresh };
  struct Button {
    const char* path;
    Action action;
  };
  struct Kind {
    const char* layout;
    const char* tree_name;
    std::span<const LabelEntry> labels;
    std::span<const Button> buttons;
    bool artifacts;       // treasures; else materials
    int extract_confirm;  // the confirmation kinds
    int sell_confirm;
  };

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void close() override;
  void onExit() override;
  void refresh() override;
  void BaseButton(bool on) override;
  void MultipleSelectButton(bool on) override;
  void SelectReset() override;

  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void Update(float dt);
  const Kind& kind() const { return kind_; }
  float Countdown() const { return countdown_; }

 protected:
  explicit InventoryPopup(const Kind& kind) : kind_(kind) {}

 private:
  // The number of selected items, the yield and price of the selection, recomputed.
  int SelectedCount() const;
  void UpdatePrice() const;
  void Confirm(bool extract);
  void ClearSelection();
  void ShowPendingResult();

  const Kind& kind_;
  engine::Node* tree_ = nullptr;   // a child
  engine::Node* bar_ = nullptr;    // "base8"
  engine::Node* panel_ = nullptr;  // "base9", the multi-selection panel
  // Extract Many, Extract, Sell and the expansion: hidden together while the multi-selection bar stands over them,
  // so that none is left peeking out or taking taps under the bar.
  std::vector<engine::Widget*> base_buttons_;
  engine::Text* yields_[2] = {};
  engine::Text* powder_ = nullptr;
  engine::Text* kinds_ = nullptr;
  float countdown_ = 0;
};

class ArtifactInventory final : public InventoryPopup {
 public:
  static ArtifactInventory* create();
  ArtifactInventory();
};

class MaterialInventory final : public InventoryPopup {
 public:
  static MaterialInventory* create();
  MaterialInventory();
};

}  // namespace game
