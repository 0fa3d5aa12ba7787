// The result popup of one reward: a hero, a pet, a weapon, a treasure, a material or any goods, with its picture or
// skeleton, grade badge, name, message and effects. Most of the game shows its purchases and granted rewards here.
#pragma once

#include "game/model/goods.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class ShopBuyCompletePopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_09.csb";
  enum Mode { kPurchase = 0, kGranted = 1 };

  // Copies what it shows from `reward`.
  static ShopBuyCompletePopup* create(const _stRewardData& reward, int mode) {
    return engine::Create<ShopBuyCompletePopup>(reward, mode);
  }
  using BasePopupLayer::init;
  bool init(const _stRewardData& reward, int mode);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

 private:
  enum Button { kOk = 0 };

  void ShowHero(const _stRewardData& reward);
  void ShowPet(const _stRewardData& reward);
  void ShowWeapon(const _stRewardData& reward);
  void ShowArtifact(const _stRewardData& reward);
  void ShowMaterial(const _stRewardData& reward);
  void ShowGoods(const _stRewardData& reward, int mode);
  // The name in "lb_05" (the place under a large picture), the grade badge and the grade message.
  void ShowNamed(int name_text, int rarity, int message);
  void AddSkeleton(std::string_view json, std::string_view atlas, engine::Vec2 at, const char* skin);
  void Effect(int id, bool loop);

  engine::Node* tree_ = nullptr;  // a child
};

}  // namespace game
