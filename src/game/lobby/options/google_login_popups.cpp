/*
 * Two popups share one layout and one pair of buttons, and both act only when a touch ends. Ok in
 * the first is passed to the lobby menu found in the user manager's map, and either button then
 * closes it. Ok in the second starts an SDK login with the popup itself as listener, so it stays
 * open until the result arrives and leads to the loading scene or to a message.
 */
#include "game/lobby/options/google_login_popups.h"

#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_main.h"
#include "game/lobby/options/option_popup.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/net/activity_wrapper.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// A sender that is null or not a node gives -1, which matches neither button, so the handlers
// ignore it.
int TagOf(engine::Ref* sender) {
  const auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->getTag() : -1;
}

// The tags 0 and 1 must stay equal to kOk and kCancel in both classes, because ButtonTouch
// compares against those. A null button is skipped and the other one is still bound.
void BindOkCancel(engine::Node* tree, const engine::Widget::TouchListener& handler) {
  if (engine::Widget* ok = AddButtonStudio(tree, "bt_01", 0, handler)) {
    AddTextStudio(ok, "lb", GetString(text::kOk));
    ok->setVisible(true);
  }
  if (engine::Widget* cancel = AddButtonStudio(tree, "bt_02", 1, handler)) {
    AddTextStudio(cancel, "lb", GetString(text::kCancel));
    cancel->setVisible(true);
  }
}

}  // namespace

// Sent from the destructor, so it goes out however the popup ends, by a button or along with its
// scene.
GoogleLeaderBoard_LoginPopup::~GoogleLeaderBoard_LoginPopup() {
  if (auto* activity = NativeWrapper::ZelvanWrapper::existing()) activity->sendEvent("ADMOBBANNER", "OFF");
}

bool GoogleLeaderBoard_LoginPopup::init() {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  AddTextStudio(tree, "lb_01", GetString(text::kDoYouWantToLogin));
  BindOkCancel(tree, [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  return true;
}

void GoogleLeaderBoard_LoginPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = TagOf(sender);
  if (tag != kOk && tag != kCancel) return;
  if (tag == kOk) {
    auto& menus = UserManager::GetInstance()->menu_map_;
    auto lobby = menus.find(MENU_MAIN);
    // Without a lobby in the map, Ok does nothing more than Cancel: the popup closes.
    if (auto* main = lobby == menus.end() ? nullptr : dynamic_cast<MenuMain*>(lobby->second.get())) {
      main->onPopupGoogleLoginOk();
    }
  }
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  removeFromParent();
}

bool OptionGoolgeLoginPopup::init() {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_02(tree);
  AddTextStudio(tree, "lb_01", GetString(text::kYouHavePreviouslyLoggedIn));
  BindOkCancel(tree, [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  return true;
}

void OptionGoolgeLoginPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  switch (TagOf(sender)) {
    case kOk:
      // Paired with InProgress(false) in onVellixSDKResult, which ends the wait.
      InProgress(true);
      return VellixSDK2::VellixSDKWrapper::getInstance()->requestLogin(this, VellixSDK2::REQ_ID_LOGIN,
                                                                       VellixSDK2::ACCOUNT_GOOGLE);
    case kCancel: return close();
    default: return;
  }
}

void OptionGoolgeLoginPopup::onVellixSDKResult(int reqId, int procResCode, int reqResCode, int /*iabResCode*/,
                                               const char* msg, const Json::Value* /*result*/) {
  // Results of other requests leave before the progress state is touched, so they can't end the
  // login's wait.
  if (reqId != VellixSDK2::REQ_ID_LOGIN) return;
  InProgress(false);
  // Both codes have to be 1: a pair such as 1 and 0 goes to the message box.
  if (procResCode == 1 && reqResCode == 1) return RestartFromLoading();
  AddMsgBox(this, "Google loading fail.", msg ? msg : "", MSGBOX_CLOSE);
}

}  // namespace game
