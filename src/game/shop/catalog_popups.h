// The collection book of heroes, pets and weapons (every entry greyed until owned, an owned count, a detail panel of
// a pet or weapon with a shortcut to its lottery), and the full card of one hero.
#pragma once

#include <string>

#include "engine/ui/scroll_view.h"
#include "game/ui/base_popup_layer.h"

namespace game {

// The preferred weapon groups of a hero joined by " / ".
std::string PreferredGroupsText(int hero);

class ShopCatalogPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_dfa_book.csb";
  static constexpr const char* kDetailLayout = "ui/popup/hespin_popup_11.csb";
  static constexpr int kHeroEntries = 72, kPetEntries = 33, kWeaponEntries = 32;
  enum Button { kClose = 0, kTab1 = 1, kTab3 = 3, kDetailClose = 4, kLottery = 5 };
  static constexpr int kHeroTag = 100, kPetTag = 200, kWeaponTag = 300;
  static constexpr int kPreviewTag = -1000;

  static ShopCatalogPopup* create(const int& tab) { return engine::Create<ShopCatalogPopup>(tab); }
  using BasePopupLayer::init;
  bool init(const int& tab);
  void ChangeTab(int tab);
  void SetSelectInfo(int tag);
  void Update(float dt);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  static void ChangeLanguageLabel_hespin_dfa_book(engine::Node* tree);

  int GetTab() const { return tab_; }
  std::string GetCountText() const;
  engine::Node* GetDetail() const { return detail_; }
  engine::Widget* Entry(int tag) const;

 private:
  engine::Node* base_ = nullptr;  // children and their descendants
  engine::ScrollView* lists_[3] = {};
  engine::Node* detail_ = nullptr;
  engine::Node* scroll_mark_ = nullptr;
  int tab_ = 0;
  bool first_showing_ = true;
};

class ShopInfoPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_card_info.csb";
  static constexpr const char* kBlankLayout = "ui/blank/blank_bt.csb";

  static ShopInfoPopup* create(const int& hero) { return engine::Create<ShopInfoPopup>(hero); }
  using BasePopupLayer::init;
  bool init(const int& hero);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
};

}  // namespace game
