/*
 * Tells the player which currency is short and, for coins and diamonds, offers the way to the shop
 * that sells it. The shortage type picks a row of `kShortages`, which decides the message, the
 * layout and the buttons. Going to the shop sets shared flags first, then pushes the shop menu and
 * closes the popup.
 */
#include "game/shop/shop_not_enough_popup.h"

#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kDimAlpha = 0.7f;
constexpr const char* kOfferLayout = "ui/popup/hespin_popup_04.csb";
constexpr const char* kNoticeLayout = "ui/popup/hespin_popup_03.csb";
// The play shop's tabs that the offer leads to.
constexpr int kCoinTab = 1;
constexpr int kDiamondTab = 2;
// The main shop's scroll preset that shows the diamond packs.
constexpr int kDiamondScrollPreset = 0;

struct Shortage {
  int message;
  bool offers_shop;
};

// Indexed by NotEnoughType, so the rows must keep the order of that enum: coins, diamonds, endless
// points, gems.
constexpr Shortage kShortages[] = {
    {text::kNotEnoughCoinsSwitchingTo, true},
    {text::kNotEnoughDiamondsSwitchingTo, true},
    {text::kNotEnoughEndlessPoints, false},
    {text::kNotEnoughGems, false},
};

}  // namespace

bool ShopNotEnoughPopup::init(const int& type) {
  // The range check guards the index into `kShortages`, here and later in ButtonTouch through
  // `type_`. A -1 from NotEnoughKindOf ends here.
  if (type < NOT_ENOUGH_COIN || type > NOT_ENOUGH_GEM) return false;
  if (!BasePopupLayer::init()) return false;
  type_ = type;
  const Shortage& shortage = kShortages[type];
  addChild(CreateDimBackground(kDimAlpha), 0, kDimTag);
  engine::Node* tree = engine::LayoutReader::load(shortage.offers_shop ? kOfferLayout : kNoticeLayout);
  addChild(tree);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType touch) { ButtonTouch(sender, touch); };
  if (shortage.offers_shop) {
    ChangeLanguageLabel_hespin_popup_04(tree);
    AddButtonStudio(tree, "bt_01", kGoToShop, handler);
    AddButtonStudio(tree, "bt_02", kCancel, handler);
  } else {
    ChangeLanguageLabel_hespin_popup_03(tree);
    // The notice has one button. It carries the cancel tag, so its Ok simply closes the popup.
    AddButtonStudio(tree, "bt_01", kCancel, handler);
    AddTextStudio(tree, "bt_01/lb", GetString(text::kOk));
  }
  AddTextStudio(tree, "lb_01", GetString(shortage.message));
  return true;
}

void ShopNotEnoughPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  SoundManager& sounds = *SoundManager::GetInstance();
  switch (button->getTag()) {
    case kCancel: sounds.PlayEffect(shop_sound::kClose); return removeFromParent();
    case kGoToShop: {
      if (!kShortages[type_].offers_shop) return;
      const bool diamonds = type_ == NOT_ENOUGH_DIAMOND;
      // Set before the push, like `shop_close_popups_` below, so that both flags are in place when
      // the shop menu opens. A diamond shortage sets preset 0 and opens tab 2; a coin shortage
      // leaves the presets alone and opens tab 1.
      if (diamonds) GameManager::GetInstance()->shop_scroll_preset_[kDiamondScrollPreset] = true;
      sounds.PlayEffect(shop_sound::kTap);
      UserManager::GetInstance()->shop_close_popups_ = true;
      // Held: the push may take this popup's parent away.
      engine::RefPtr<ShopNotEnoughPopup> self(this);
      OpenMainShop(diamonds ? kDiamondTab : kCoinTab);
      // Closes the popup even when OpenMainShop found no menu scene, as its result is not used.
      return removeFromParent();
    }
    default: return;
  }
}

}  // namespace game
