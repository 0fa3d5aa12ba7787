// The hero shop: the 24 heroes as cards; a locked hero unlocks for diamonds, an unlockable one sells for coins once
// its condition is met, an owned one is equipped, levelled up (to 3) and dressed in the costumes its level opens.
// The card and the catalogue open from here. A bought hero is equipped as its result shows.
#pragma once

#include "engine/net/http_request.h"
#include "game/shop/equipment_shop.h"

namespace game {

class MenuShopDragon final : public EquipmentShop {
 public:
  static constexpr const char* kLockLayout = "ui/shop/hespin_shop_lock.csb";
  static constexpr const char* kCostumeLockLayout = "ui/shop/hespin_dragon_lock.csb";
  static constexpr engine::Vec2 kPreviewAt{411, 297};
  enum Button {
    kCard = 0,
    kEquip = 1,
    kBuy = 2,
    kLevelUp = 3,
    kCatalog = 4,
    kCostume0 = 100,
    kCostume2 = 102,
  };

  // A new menu with one reference of its own, for the menu map; null when it cannot be built.
  static MenuShopDragon* create();
  bool init(const char* title) override;
  void onEnterTransitionDidFinish() override;

  void FocusDragon(int index, bool immediately) { Focus(index, immediately); }
  void UpdateLockCostumeInfo() { RedrawMarks(); }
  // Equips an owned hero that is not away exploring; the server's refusal puts the previous one back.
  void EquipDragon(int index);
  // The shop id of the record that sells hero number `hero_number` (index + 1); 0 when none.
  static int GetTouchIdByShopId(int hero_number);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

 protected:
  void BindButtons() override;
  void BuildCard(int i, engine::Node* frame) override;
  void Focus(int index, bool immediately) override;
  void RedrawMarks() override;
  void OnButton(int tag) override;
  bool TakeReward(_stRewardData* reward) override;
  void AfterReward() override { EquipDragon(focused_); }
  int EquippedIndex() const override;
  void LateUpdate() override;
  void Equipped(bool accepted) override;

 private:
  MenuShopDragon() : EquipmentShop(kHeroShopData) {}
  void Relabel();
  void Buy();
  void ChooseCostume(int costume);
  static bool Exploring(int index);

  std::vector<engine::Node*> locks_;
  engine::Node* costume_lock_ = nullptr;
};

}  // namespace game
