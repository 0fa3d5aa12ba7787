// The two read-only popups that explain shop items: ItemInfoPupup, a picture and three texts for one of four items,
// and PackageListPopup, the row of what a shop gacha can give or what a package holds. Treasure and material cells of
// a gacha list open the catalogue's detail.
#pragma once

#include "engine/ui/scroll_view.h"
#include "game/ui/base_popup_layer.h"

namespace game {

enum PackageListType {
  PACKAGE_LIST_ENDLESS_GACHA = 0,
  PACKAGE_LIST_GEM_GACHA = 1,
  PACKAGE_LIST_PACKAGE = 2,
};

class ItemInfoPupup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_info_1.csb";
  static ItemInfoPupup* create() { return engine::Create<ItemInfoPupup>(); }
  bool init() override;
  // Fills the popup for `item_tag_`, a shop-table row that the opener sets first.
  void CreatePopup();
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

  int item_tag_ = 0;

 private:
  engine::Node* layout_ = nullptr;  // a child
};

class PackageListPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_info_2.csb";
  static constexpr const char* kCellLayout = "ui/popup/hespin_item_list.csb";
  static PackageListPopup* create() { return engine::Create<PackageListPopup>(); }
  bool init() override;
  // Builds the header and the list of `list_kind_` (and `package_no_` for a package), which the opener sets first.
  void CreatePopupList();
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void ButtonMaterialTouch(engine::Ref* sender, engine::TouchEventType type);
  void ButtonArtifactTouch(engine::Ref* sender, engine::TouchEventType type);

  int list_kind_ = PACKAGE_LIST_ENDLESS_GACHA;
  int package_no_ = 0;
  engine::ScrollView* GetList() const { return scroll_view_; }

 private:
  void AddGachaCell(engine::Node* cell, int goods, int item_id);
  void AddPackageCell(engine::Node* cell, int goods, std::string_view icon);

  engine::Node* layout_ = nullptr;             // a child
  engine::ScrollView* scroll_view_ = nullptr;  // a descendant
};

// Opens the information popup of the info button `tag` (a shop row) over the running scene: the item popup for the
// four described items, the contents list for the starter package and the two shop gachas. False for any other row.
bool OpenShopInfo(int tag);
// The touch of a shop row's info button, whose tag is the row: opens its information unless the shop is locked.
void InfoButtonTouch(engine::Ref* sender, engine::TouchEventType type);

}  // namespace game
