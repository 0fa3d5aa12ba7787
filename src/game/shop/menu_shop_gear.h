// The pet and weapon shops: one menu for both, whose items come only from their lottery. An owned card is equipped
// and levelled up (to 10); a card not owned shows an unknown figure. The weapon shop also compares the focused
// weapon's attack with the equipped one's and lists the heroes that prefer its group.
#pragma once

#include <vector>

#include "game/shop/equipment_shop.h"

namespace game {

class MenuShopGear final : public EquipmentShop {
 public:
  enum Button { kNone = 0, kLottery = 1, kEquip = 2, kLevelUp = 3, kCatalog = 4 };
  static constexpr const char* kUnknownSkeleton = "spine_card/pet_unknown.json";
  static constexpr const char* kPetAtlas = "spine_card/pet.atlas";
  static constexpr const char* kArmorSkeleton = "spine_card/armor.json";
  static constexpr const char* kArmorAtlas = "spine_card/armor.atlas";
  static constexpr const char* kHeadSkeleton = "spine_card/dragon_head.json";
  static constexpr const char* kHeadAtlas = "spine_card/dragon_head.atlas";

  // New menus with one reference of their own, for the menu map; null when they cannot be built.
  static MenuShopGear* CreatePetShop();
  static MenuShopGear* CreateWeaponShop();
  bool init(const char* title) override;
  void onEnterTransitionDidFinish() override;

  bool IsWeaponShop() const { return data_.type == EQUIP_WEAPON; }
  void EquipFocused() { SendEquip(focused_); }
  // The heroes (rows) that prefer the focused weapon's group, in row order.
  const std::vector<int>& GetPreferredHeroes() const { return preferred_; }
  void RefreshPreferDragon();
  engine::Node* GetPreferHolder() const { return prefer_holder_; }
  void UpdateInfo();

 protected:
  void BindButtons() override;
  void BuildCard(int i, engine::Node* frame) override;
  void Focus(int index, bool immediately) override;
  void RedrawMarks() override;
  void OnButton(int tag) override;
  bool TakeReward(_stRewardData* reward) override;
  int EquippedIndex() const override { return EquippedSlot(); }
  void LateUpdate() override;
  void Equipped(bool accepted) override;

 private:
  explicit MenuShopGear(const EquipmentShopData& data) : EquipmentShop(data) {}
  static MenuShopGear* Build(const EquipmentShopData& data);
  void Relabel();
  int Lottery() const;
  engine::Node* Figure(int index, bool owned, const char* animation) const;
  void ShowPreferredHeroes();

  std::vector<engine::Node*> unknown_;
  std::vector<int> preferred_;
  engine::Node* prefer_holder_ = nullptr;
};

}  // namespace game
