/*
 * Shows what the player lacks and, on Ok, stores the matching shop tab in the game manager. init
 * keeps the kind, and ButtonTouch later derives both the ticket list preset and the return code
 * from it. Both are stored before the popup removes itself. Within the lobby scene that is all it
 * does; elsewhere it also lifts the pause and fades to a lobby scene it creates.
 */
#include "game/stages/ready_not_enough_popup.h"

#include "engine/app/director.h"
#include "engine/scene/transition.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_scene.h"
#include "game/model/game_manager.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/text_keys.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// The main shop's list presets of the entry tickets and of the endless tickets.
constexpr int kTicketPreset = 1;
constexpr int kEndlessTicketPreset = 2;

// A kind outside the three named cases gets the diamond text, as it gets the diamond tab in
// NextMenuOf. Change both together, or the message and the tab will disagree.
int MessageOf(int kind) {
  switch (kind) {
    case kNotEnoughCoins: return text::kNotEnoughCoinsSwitchingTo;
    case kNotEnoughEntryTickets: return text::kNotEnoughEntryTicketSwitching;
    case kNotEnoughEndlessTickets: return text::kNotEnoughEndlessModeTicket;
    default: return text::kNotEnoughDiamondsSwitchingTo;
  }
}

}  // namespace

// Both ticket kinds share one tab, so the code alone cannot tell them apart; the preset flag set
// in ButtonTouch does.
int ReadyNotEnoughPopup::NextMenuOf(int kind) {
  if (kind == kNotEnoughCoins) return NEXT_MENU_SHOP_TAB_1;
  if (kind == kNotEnoughEntryTickets || kind == kNotEnoughEndlessTickets) return NEXT_MENU_SHOP_TAB_0;
  return NEXT_MENU_SHOP_TAB_2;
}

bool ReadyNotEnoughPopup::init(const int& kind) {
  if (!BasePopupLayer::init()) return false;
  kind_ = kind;
  addChild(CreateDimBackground(0.7f), -1, kDimTag);
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_04(tree);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "bt_01", kOk, handler);
  AddButtonStudio(tree, "bt_02", kCancel, handler);
  if (engine::Text* message = AddTextStudio(tree, "lb_01", GetString(MessageOf(kind)))) {
    message->setAnchorPoint({0.5f, 0.5f});
    message->setTextHorizontalAlignment(engine::TextHAlignment::kCenter);
  }
  return true;
}

void ReadyNotEnoughPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  // Only the end of a touch counts, so a press acts and sounds once.
  if (type != engine::TouchEventType::kEnded) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  SoundManager::GetInstance()->PlayEffect(sound::kSeUi03);
  if (node->getTag() == kCancel) {
    removeFromParent();
    return;
  }
  auto& game = *GameManager::GetInstance();
  // Coins and diamonds set no preset.
  if (kind_ == kNotEnoughEntryTickets) game.shop_scroll_preset_[kTicketPreset] = true;
  if (kind_ == kNotEnoughEndlessTickets) game.shop_scroll_preset_[kEndlessTicketPreset] = true;
  game.m_NextMenu = NextMenuOf(kind_);
  // Whether a run's screen opened it is told by the scene it stands in: outside the lobby scene nothing else would
  // ever read the return code, so the popup leaves for a new lobby scene itself.
  const bool in_menus = MenuScene::Current() != nullptr;
  // Removal may destroy the popup, so nothing after it reads a member: kind_ has been used by now,
  // and in_menus and game are locals.
  removeFromParent();
  if (in_menus) return;
  auto* director = engine::Director::getInstance();
  // The popup can stand on a run's pause screen, so both the director and the game's own pause
  // flag are released before the scene changes.
  director->resume();
  game.set_pause(false);
  if (MenuScene* scene = MenuScene::create())
    director->replaceScene(engine::TransitionFade::create(kLeaveFade, scene, engine::Color3B::kWhite));
}

}  // namespace game
