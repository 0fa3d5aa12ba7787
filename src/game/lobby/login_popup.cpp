/*
 * Builds the login screen over the title artwork and drives the account SDK's login to its end.
 * Once init has bound the buttons it starts a login without waiting for a touch. Requests name
 * this popup as their receiver, so answers arrive in onVellixSDKResult, which lowers the spinner
 * that was raised with the request. A successful login with a Google id takes one more round, the
 * social connection, before onLoginStart clears the wait flag in the player model and hides the
 * popup.
 */
#include "game/lobby/login_popup.h"

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/loading_layer.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kPictureSize = 50;

}  // namespace

bool LoginPopup::init() {
  if (!BasePopupLayer::init()) return false;
  setName("LoginPopup");
  engine::Node* title = engine::LayoutReader::load(LoadingLayer::kTitleLayout);
  addChild(title);
  engine::LayoutReader::playTimeline(title, "idle", true);
  // The title's progress panel and touch hint belong to the loading scene below, not to the login.
  if (engine::Node* panel = title->getChildByName("download")) panel->setVisible(false);
  if (engine::Node* touch = title->getChildByName("touch")) touch->setVisible(false);

  engine::Node* logo = engine::LayoutReader::load(LoadingLayer::kLogoLayout);
  addChild(logo);
  if (engine::Node* login = engine::LayoutChild(logo, "login")) login->setVisible(true);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  // The tag of a login button is the SDK's own account type, so ButtonTouch can hand it straight
  // to requestLogin. kBack, 0, has to differ from these values, since they share one switch.
  facebook_button_ = AddButtonStudio(logo, "login/bt_facebook", VellixSDK2::ACCOUNT_FACEBOOK, handler);
  google_button_ = AddButtonStudio(logo, "login/bt_google", VellixSDK2::ACCOUNT_GOOGLE, handler);
  if (facebook_button_) {
    AddTextStudio(facebook_button_, "lb", GetString(text::kFacebookLogin));
    facebook_button_->setVisible(true);
  }
  if (google_button_) {
    AddTextStudio(google_button_, "lb", GetString(text::kGoogleLogin));
    google_button_->setVisible(true);
  }
  engine::LayoutReader::playTimeline(logo, "ani_title_logo", true);

  engine::Node* back = engine::LayoutReader::load("ui/general_ui/hespin_back.csb");
  addChild(back);
  AddButtonStudio(back, "bt_back", kBack, handler);
  NativeWrapper::ZelvanWrapper::getInstance()->setCallBack(this);
  // Comes last because it sends a request on every path: the buttons and the native callback are
  // in place before an answer can arrive.
  checkSavedLoginData();
  return true;
}

void LoginPopup::checkSavedLoginData() {
  auto* sdk = VellixSDK2::VellixSDKWrapper::getInstance();
  const std::vector<VellixSDK2::LoginInfo> saved = sdk->getSavedLoginDataList();
  for (const VellixSDK2::LoginInfo& login : saved) {
    engine::Log("saved login: type {} name {}", login.m_nAccountType, login.user_name);
  }
  InProgress(true);
  // front() below needs a list with at least one entry, so the empty case has to leave here.
  if (saved.empty()) return sdk->requestLogin(this, VellixSDK2::REQ_ID_LOGIN, VellixSDK2::ACCOUNT_GOOGLE);
  // Only the first saved entry decides which login is tried; the others are just logged.
  const int first = saved.front().m_nAccountType;
  if (first == VellixSDK2::ACCOUNT_GOOGLE || first == VellixSDK2::ACCOUNT_FACEBOOK) {
    return sdk->requestSaveDataLogin(this, VellixSDK2::REQ_ID_LOGIN_SAVE_DATA, 0);
  }
  // A saved guest login cannot be taken again here (there is no guest button): a fresh Google login, as when
  // nothing is saved, so that the spinner never waits on nothing.
  sdk->requestLogin(this, VellixSDK2::REQ_ID_LOGIN, VellixSDK2::ACCOUNT_GOOGLE);
}

void LoginPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  switch (tag) {
    case kBack: return engine::Director::getInstance()->end();
    case VellixSDK2::ACCOUNT_GUEST: engine::Log("MENU_LOGIN_GUEST"); break;
    case VellixSDK2::ACCOUNT_GOOGLE: engine::Log("MENU_LOGIN_GOOGLE"); break;
    case VellixSDK2::ACCOUNT_FACEBOOK: engine::Log("MENU_LOGIN_FACEBOOK"); break;
    // An unknown tag leaves before the spinner goes up, because no request would follow to lower
    // it again.
    default: return;
  }
  InProgress(true);
  VellixSDK2::VellixSDKWrapper::getInstance()->requestLogin(this, VellixSDK2::REQ_ID_LOGIN, tag);
}

void LoginPopup::TakeLogin() {
  auto* sdk = VellixSDK2::VellixSDKWrapper::getInstance();
  UserManager& user = *UserManager::GetInstance();
  user.SetVellixDeviceID(sdk->getDeviceId());
}

void LoginPopup::onVellixSDKResult(int reqId, int procResCode, int reqResCode, int /*iabResCode*/, const char* /*msg*/,
                                   const Json::Value* /*result*/) {
  // Lowered for every answer, ahead of all the returns below; the Google connection raises it
  // again for its own round.
  InProgress(false);
  // The test relies on the numeric order of the SDK's request ids: an answer outside this range
  // does no more than lower the spinner.
  if (reqId < VellixSDK2::REQ_ID_LOGIN_SAVE_DATA || reqId > VellixSDK2::REQ_ID_CONNECT_GOOGLE_PLUS) return;
  auto* sdk = VellixSDK2::VellixSDKWrapper::getInstance();
  // Both codes have to be 1; 1 with 0 counts as a failure.
  const bool success = procResCode == 1 && reqResCode == 1;
  // This round starts only after a successful account login, so its outcome is logged and the
  // player goes on either way.
  if (reqId == VellixSDK2::REQ_ID_CONNECT_GOOGLE_PLUS) {
    engine::Log("REQ_ID_CONNECT_GOOGLE_PLUS {}", success ? "succeeded" : "failed");
    return onLoginStart();
  }
  if (success) {
    NativeWrapper::ZelvanWrapper::getInstance()->sendEvent("SHOWLOFTMEREAD", "ON");
    TakeLogin();
    const auto login = sdk->getCurrLoginInfo();
    if (login && !login->google.id.empty()) {
      InProgress(true);
      return sdk->requestConnectSocial(this, VellixSDK2::REQ_ID_CONNECT_GOOGLE_PLUS, VellixSDK2::ACCOUNT_GOOGLE,
                                       kPictureSize, kPictureSize);
    }
    return onLoginStart();
  }
  if (reqId == VellixSDK2::REQ_ID_LOGIN_SAVE_DATA) {
    engine::Log("REQ_ID_LOGIN_SAVE_DATA failed");
    return onLoginStart();
  }
  // login_wait_ is not touched and the popup stays visible, so the player can pick an account
  // button again.
  AddMsgBox(this, "Login Failed", MSGBOX_CLOSE);
}

void LoginPopup::onLoginStart() {
  UserManager& user = *UserManager::GetInstance();
  user.InitFbSocialFriends();
  user.login_wait_ = false;
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  // Hidden but not removed: the popup stays a child of its parent.
  setVisible(false);
}

}  // namespace game
