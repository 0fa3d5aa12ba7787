/*
 * Runs the options popup: the switches, the legal texts, guest account restore, account links,
 * logout and a development panel. Each button carries a tag and reports to ButtonTouch, which
 * either acts at once or starts a request to the SDK or the game server. SDK results return to
 * onVellixSDKResult and server answers to HttpRequestCallback; some results start the next request
 * of a chain. The restore code typed by the player is shared through restore_code_, and
 * logout_pending_ in the user manager tells late answers that a logout is under way.
 */
#include "game/lobby/options/option_popup.h"

#include <fmt/format.h>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/scene/transition.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/loading_layer.h"
#include "game/lobby/lobby_singletons.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_main.h"
#include "game/lobby/menu_scene.h"
#include "game/lobby/menu_top_bar.h"
#include "game/lobby/options/edit_field.h"
#include "game/lobby/unable_popup.h"
#include "game/model/game_manager.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

using VellixSDK2::VellixSDKWrapper;

constexpr int kSoundSample = 11;  // the sound switched on plays once as a sample
constexpr int kSoundChosen = 9;
constexpr int kMenuMusic = 1;
constexpr float kFadeSeconds = 1.5f;
constexpr int kCountryEnglish = 0;
constexpr int kCountryRestore = 8;
constexpr int kGuestAccountTypes = VellixSDK2::ACCOUNT_GUEST;  // account types up to this one are guests
constexpr int kFacebookPicture = 50;
// A separate numbering from the country numbers above: English is 1 as a language flag but 0 as a
// country.
constexpr int kLanguageEnglish = 1;

constexpr engine::Size kRestoreEditSize{470, 48};
constexpr engine::Vec2 kRestoreEditAt{640, 414};
constexpr engine::Vec2 kRestoreCodeAt{860, 96};
constexpr int kRestoreCodeFontSize = 18;
constexpr engine::Vec2 kTestAdAt{800, 160};
constexpr int kTestAdFontSize = 20;
// Layers of the popup: the two hidden panels stand over the options.
constexpr int kPanelZ = 5;

// Pairs of a node's path and a text key; `bt_04/lb` is the node lb inside bt_04. The table holds
// keys and not texts, so the same table serves each refill.
const LabelEntry kOptionLabels[] = {
    {"title_lb", text::kOption},    {"lb_02", text::kBackground},        {"lb_03", text::kEffect},
    {"lb_06", text::kInquiryLine},  {"bt_04/lb", text::kRestoreAccount}, {"bt_05/lb", text::kPrivacyPolicy},
    {"bt_06/lb", text::kAgreement}, {"bt_11/lb", text::kLogout},
};

const LabelEntry kAccountLabels[] = {
    {"title_lb", text::kRestoreAccount},
    {"lb_01", text::kRestoreCode},
    {"lb_03", text::kEnterTheAccountCodeTo},
    {"bt_01/bt_lb", text::kRestore},
};

VellixSDKWrapper& Sdk() { return *VellixSDKWrapper::getInstance(); }

// A path that the layout doesn't have is passed over.
void Show(engine::Node* tree, const char* path, bool on) {
  if (engine::Node* node = engine::LayoutChild(tree, path)) node->setVisible(on);
}

// A hidden full-screen layer: a blank button layer that takes the touches under it, and `layout` over it.
engine::Node* HiddenPanel(engine::Node* parent, const char* layout, engine::Node** tree) {
  // Children are added from back to front: the dim, the blank layer, then the layout itself. The
  // caller gets two nodes, the panel to show or hide and, through `tree`, the layout to bind its
  // buttons in.
  auto* panel = engine::Node::create();
  panel->addChild(CreateDimBackground());
  panel->addChild(engine::LayoutReader::load(OptionPopup::kBlankLayout));
  *tree = engine::LayoutReader::load(layout);
  panel->addChild(*tree);
  panel->setVisible(false);
  parent->addChild(panel, kPanelZ);
  return panel;
}

}  // namespace

// Hands out a reference, so the server can be replaced at run time. It must not end in a slash,
// because each path from TermsPath begins with one.
std::string& OptionPopup::TermsServer() {
  static std::string server = "https://terms.torvikan.example";
  return server;
}

// Any flag other than 1 picks the Korean file. With privacy true, flag 1 gives
// private_terms_en_170125.txt and flag 0 gives private_terms_ko.txt.
std::string OptionPopup::TermsPath(bool privacy, int language_flag) {
  const bool english = language_flag == kLanguageEnglish;
  if (privacy) return english ? "/sdk/agree/private_terms_en_170125.txt" : "/sdk/agree/private_terms_ko.txt";
  return english ? "/sdk/agree/access_terms_en_170125.txt" : "/sdk/agree/access_terms_ko.txt";
}

// If no loading scene can be made, the current scene stays as it is.
void RestartFromLoading() {
  engine::Scene* loading = LoadingLayer::createScene();
  if (!loading) return;
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(kFadeSeconds, loading, engine::Color3B::kWhite));
}

// The edit box reports to this popup through a plain pointer and is destroyed with the child nodes
// by the base class, after this part of the object has gone. Clearing the delegate first keeps it
// from calling back in between.
OptionPopup::~OptionPopup() {
  if (restore_edit_) restore_edit_->setDelegate(nullptr);
}

bool OptionPopup::init() {
  if (!BasePopupLayer::init()) return false;
  // tree_ has to be loaded before the label and control steps below, which all look up their nodes
  // in it.
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_, 0, kBaseName);
  ChangeLanguageLabel_hespin_option();
  AddTextStudio(tree_, "lb_01", Sdk().getGameVersion().c_str());
  nickname_label_ = AddTextStudio(tree_, "lb_05", kNicknameWord);
  BuildControls(tree_);
  // The three panels share one z order, so the order of adding decides which is on top. The
  // confirm panel comes after the account panel because its question is asked while that one is
  // open.
  BuildCheatPanel();
  BuildAccountPanel();
  BuildRestoreConfirm();
  AddRestoreCodeLabel();
  NativeWrapper::ZelvanWrapper::getInstance()->setCallBack(this);
  // Comes last because it works on the nickname label and on the buttons that BuildControls
  // stored.
  refreshInfo();
  return true;
}

void OptionPopup::onExit() {
  // No activity answer may reach a popup that has gone; the slot is left empty for the next screen that wants it.
  auto* activity = NativeWrapper::ZelvanWrapper::existing();
  // The slot is cleared only while it still points here; a screen that has registered itself since
  // then keeps its place.
  if (activity && activity->callBack() == this) activity->setCallBack(nullptr);
  BasePopupLayer::onExit();
}

void OptionPopup::BuildControls(engine::Node* tree) {
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  const UserManager& user = *UserManager::GetInstance();
  AddButtonStudio(tree, "close", kClose, handler);
  // The boxes start from the stored options. Later taps flip the stored value without reading the
  // box, so the two stay in step only if they begin equal.
  if (auto* box = AddCheckBoxStudio(tree, "bt_01", kMusic, handler)) box->setSelected(user.GetOptionMusic());
  if (auto* box = AddCheckBoxStudio(tree, "bt_02", kSound, handler)) box->setSelected(user.GetOptionSound());
  if (auto* box = AddCheckBoxStudio(tree, "bt_03", kPush, handler)) box->setSelected(user.GetOptionPush());
  AddButtonStudio(tree, "bt_04", kRestoreAccount, handler);
  AddButtonStudio(tree, "bt_06", kTerms, handler);
  AddButtonStudio(tree, "bt_05", kPrivacy, handler);
  // These four buttons are kept in members because refreshInfo hides and shows them.
  guest_change_button_ = AddButtonStudio(tree, "bt_07", kGuestToGoogle, handler);
  logout_button_ = AddButtonStudio(tree, "bt_11", kLogout, handler);
  facebook_on_button_ = AddButtonStudio(tree, "bt_08", kFacebookOn, handler);
  facebook_off_button_ = AddButtonStudio(tree, "bt_10", kFacebookOff, handler);
}

void OptionPopup::BuildAccountPanel() {
  engine::Node* tree = nullptr;
  account_panel_ = HiddenPanel(this, kAccountLayout, &tree);
  ChangeLanguageLabel_hespin_option_account(tree);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "bt_01", kRestore, handler);
  AddButtonStudio(tree, "close", kAccountClose, handler);
  // A length of 0 sets no limit. With this popup as delegate, the finished text arrives in
  // editBoxReturn.
  restore_edit_ = CreateGreenEditBox(kRestoreEditSize, 0, this);
  restore_edit_->setAnchorPoint({0.5f, 0.5f});
  restore_edit_->setPosition(kRestoreEditAt);
  restore_edit_->setName("restore_edit");
  tree->addChild(restore_edit_);
}

// Built once and kept hidden; AskRestore shows it, and its two buttons report to ButtonTouch like
// the others.
void OptionPopup::BuildRestoreConfirm() {
  engine::Node* tree = nullptr;
  restore_confirm_ = HiddenPanel(this, kConfirmLayout, &tree);
  ChangeLanguageLabel_hespin_popup_04(tree);
  AddTextStudio(tree, "lb_01", kRestoreWarning);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "bt_01", kRestoreYes, handler);
  AddButtonStudio(tree, "bt_02", kRestoreNo, handler);
}

void OptionPopup::BuildCheatPanel() {
  // A second copy of the options layout serves as the development panel: it gets a new title, its
  // spare labels are emptied and the controls it doesn't use are hidden.
  cheat_panel_ = engine::LayoutReader::load(kLayout);
  AddTextStudio(cheat_panel_, "title_lb", "Cheat Setting");
  for (const char* label : {"lb_01", "lb_02", "lb_03", "lb_04"}) AddTextStudio(cheat_panel_, label, "");
  for (const char* child : {"bt_01", "bt_02", "bt_03", "bt_07", "bt_08", "06"}) Show(cheat_panel_, child, false);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  const struct {
    const char* name;
    int tag;
    const char* caption;
  } buttons[] = {{"bt_04", kDataReset, "Data Reset"},
                 {"bt_05", kStageOpen, "Stage Open"},
                 {"bt_06", kTutorialReset, "Tuto Reset"}};
  // The node names repeat those of the options, but this is another tree with its own tags: bt_04
  // means kRestoreAccount there and kDataReset here.
  for (const auto& button : buttons) {
    AddButtonStudio(cheat_panel_, button.name, button.tag, handler);
    AddTextStudio(cheat_panel_, fmt::format("{}/lb", button.name).c_str(), button.caption);
  }
  AddButtonStudio(cheat_panel_, "close", kDebugClose, handler);
  AddTextStudio(cheat_panel_, "bt_11/lb", GetString(text::kLogout));
  AddTextStudio(cheat_panel_, "lb_06", GetString(text::kInquiryLine));
  // The banner test of the development panel: the banner helpers of this build do nothing.
  auto* test_ad = engine::Button::create();
  test_ad->setTitleText("Test ADMOB");
  test_ad->setTitleFontSize(kTestAdFontSize);
  test_ad->setTitleColor({255, 255, 0});
  test_ad->setPosition(kTestAdAt);
  test_ad->setTag(kTestAd);
  test_ad->addTouchEventListener([](engine::Ref*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::kEnded) engine::Log("OptionPopup::MenuCallback: banners are not in this build");
  });
  cheat_panel_->addChild(test_ad);
  cheat_panel_->setVisible(false);
  addChild(cheat_panel_, kPanelZ);
}

void OptionPopup::AddRestoreCodeLabel() {
  const auto login = Sdk().getCurrLoginInfo();
  // Only a guest with login info gets the label, since the code is what a guest account is
  // restored by.
  if (!login || login->m_nAccountType > kGuestAccountTypes) return;
  auto* label = engine::Label::createWithTTF(fmt::format("restore_code : {}", login->restore_code), kUiFont,
                                             kRestoreCodeFontSize);
  label->setTextColor({0, 255, 255, 255});
  label->enableOutline({0, 0, 0, 255}, 1);
  label->setPosition(kRestoreCodeAt);
  label->setName("restore_code");
  // Layer 1 lies between the options at 0 and the panels at kPanelZ, so an open panel covers the
  // code.
  addChild(label, 1);
}

void OptionPopup::ChangeLanguageLabel_hespin_option() {
  FillLayoutLabels(tree_, kOptionLabels);
  // This label joins two texts with a space, which the table of single keys can't express.
  AddTextStudio(tree_, "lb_04", fmt::format("{} {}", GetString(text::kGame), GetString(text::kNotice)).c_str());
}

void OptionPopup::ChangeLanguageLabel_hespin_option_account(engine::Node* tree) {
  FillLayoutLabels(tree, kAccountLabels);
}

// Hides all four account buttons first and then shows logout, so that one is left visible whatever
// was on before. It runs at the end of init and again on each SDK result.
void OptionPopup::refreshInfo() {
  for (engine::Widget* button : {guest_change_button_, logout_button_, facebook_on_button_, facebook_off_button_}) {
    if (button) button->setVisible(false);
  }
  if (nickname_label_) nickname_label_->setString(kNicknameWord);
  if (logout_button_) logout_button_->setVisible(true);
}

// Until the box reports its return, restore_code_ keeps the earlier value, and that value is what
// AskRestore tests and kRestoreYes sends.
void OptionPopup::editBoxReturn(engine::EditBox* box) { restore_code_ = box->getText(); }

void OptionPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  const int tag = node->getTag();
  engine::Log("OptionPopup::ButtonTouch tag={}", tag);
  SoundManager& sounds = *SoundManager::GetInstance();
  switch (tag) {
    case kClose:
      sounds.PlayEffect(kSoundClose);
      // The dim this popup was opened over goes with it.
      return removeFromParent();
    case kMusic: return SwitchMusic();
    case kSound: return SwitchSound();
    case kPush: return SwitchPush();
    case kRestoreAccount:
      // The country is set before RefillLabels, so that the labels are looked up again with the
      // new number in place. The privacy button below keeps the same order.
      languageSingleton::GetInstance()->SetCountryNum(kCountryRestore);
      account_panel_->setVisible(true);
      return RefillLabels();
    case kTerms: return ShowWebText(false);
    case kPrivacy:
      languageSingleton::GetInstance()->SetCountryNum(kCountryEnglish);
      sounds.PlayEffect(kSoundChosen);
      RefillLabels();
      return ShowWebText(true);
    case kLogout: return Logout();
    case kRestore: return AskRestore();
    case kAccountClose: return account_panel_->setVisible(false);
    case kRestoreNo: return restore_confirm_->setVisible(false);
    case kRestoreYes:
      // The confirm panel opens only for a code that isn't empty, so the request starts from a
      // filled code.
      return Sdk().requestRestoreGuestAccount(this, VellixSDK2::REQ_ID_RESTORE_GUEST_ACCOUNT, restore_code_.c_str());
    case kGuestToGoogle:
    case kFacebookOn:
    case kFacebookOff: return SdkRequest(tag);
    case kDataReset:
      sounds.PlayEffect(kSoundChosen);
      // The local resets run before the request goes out and don't wait for the server's answer.
      UserManager::GetInstance()->InitLastStage();
      UserManager::GetInstance()->InitHespinCostume();
      return SendCheat(REQ_USER_RESET);
    case kStageOpen: sounds.PlayEffect(kSoundChosen); return SendCheat(REQ_OPEN_ALL_STAGE);
    case kTutorialReset: sounds.PlayEffect(kSoundChosen); return SendCheat(REQ_TUTORIAL_RESET);
    case kDebugClose: sounds.PlayEffect(kSoundClose); return cheat_panel_->setVisible(false);
    default: return;
  }
}

void OptionPopup::SwitchMusic() {
  UserManager& user = *UserManager::GetInstance();
  SoundManager& sounds = *SoundManager::GetInstance();
  // The toggle returns the new state: false means the music has just been switched off and must
  // stop.
  if (!user.ToggleOptionMusic()) return sounds.StopMusic();
  // The mode's own music needs both conditions, one of the two stage menus and the stage game
  // mode. MENU_READY in any other mode gets the ordinary menu music.
  const bool stage_menus = user.menu_index_ == MENU_STAGE_MODE || user.menu_index_ == MENU_READY;
  if (stage_menus && GameManager::GetInstance()->game_mode_ == GAME_MODE_STAGE) return user.PlayModeBgm();
  sounds.PlayMusic(kMenuMusic);
}

void OptionPopup::SwitchSound() {
  // Plays only when the toggle has just turned effects on; switching off is silent.
  if (UserManager::GetInstance()->ToggleOptionSound()) SoundManager::GetInstance()->PlayEffect(kSoundSample);
}

void OptionPopup::SwitchPush() {
  // There are no push notices on this platform: the switch keeps the player's choice, which survives a restart.
  UserManager::GetInstance()->ToggleOptionPush();
}

void OptionPopup::ShowWebText(bool privacy) {
  // The page follows GameManager's language_flag_, not the country number that the privacy button
  // sets just before.
  const std::string url = TermsServer() + TermsPath(privacy, GameManager::GetInstance()->language_flag_);
  // No listener is given, so this popup doesn't wait for a result and shows no progress.
  Sdk().requestShowCommonWebView(nullptr, VellixSDK2::REQ_ID_SHOW_WEB_VIEW, url.c_str());
}

// Fills the labels of the lobby menu, the top bar and this popup again. The first two may be
// absent and are then skipped.
void OptionPopup::RefillLabels() {
  auto& menus = UserManager::GetInstance()->menu_map_;
  const auto lobby_menu = menus.find(MENU_MAIN);
  if (auto* main = lobby_menu == menus.end() ? nullptr : dynamic_cast<MenuMain*>(lobby_menu->second.get())) {
    main->ChangeLanguageLabel_hespin_main();
  }
  if (MenuScene* lobby = MenuScene::Current()) {
    if (MenuTopBar* bar = lobby->GetTopBar()) bar->ChangeLanguageLabel_hespin_top();
  }
  ChangeLanguageLabel_hespin_option();
}

// The pending flag is set before the SDK call, so an answer to a Facebook disconnect that arrives
// later can see that a logout is under way. The restart doesn't wait for the SDK.
void OptionPopup::Logout() {
  InProgress(true);
  UserManager::GetInstance()->logout_pending_ = true;
  Sdk().logout();
  RestartFromLoading();
}

void OptionPopup::AskRestore() {
  // Without a code there is nothing to confirm, so the player gets a message asking for one
  // instead of the question.
  if (!restore_code_.empty()) return restore_confirm_->setVisible(true);
  MenuScene::AddPopupLayer(UnablePopup::create(GetString(text::kEnterAccountRecoveryCode), kMessagePlain),
                           kSoundSmallPopupOpen);
}

// The progress state raised here is lowered when the answer reaches HttpRequestCallback.
void OptionPopup::SendCheat(int request) {
  InProgress(true);
  Network().SendRequest(request, "", WhileAlive(this, &OptionPopup::HttpRequestCallback));
}

// Progress goes up before the request is chosen, so a path that sends nothing has to lower it
// again itself: no result would come to do it.
void OptionPopup::SdkRequest(int button) {
  InProgress(true);
  switch (button) {
    case kGuestToGoogle: {
      const auto login = Sdk().getCurrLoginInfo();
      // Only a guest can be moved to a Google account. Missing login info is tested first, because
      // the account type is read through it.
      if (!login || login->m_nAccountType > kGuestAccountTypes) return InProgress(false);
      return Sdk().requestChangeGuestAccount(this, VellixSDK2::REQ_ID_CHANGE_GUEST, VellixSDK2::ACCOUNT_GOOGLE);
    }
    case kFacebookOn:
      return Sdk().requestConnectSocial(this, VellixSDK2::REQ_ID_CONNECT_FACEBOOK, VellixSDK2::ACCOUNT_FACEBOOK,
                                        kFacebookPicture, kFacebookPicture);
    case kFacebookOff:
      return Sdk().requestDisconnectSocial(this, VellixSDK2::REQ_ID_DISCONNECT_SOCIAL, VellixSDK2::ACCOUNT_FACEBOOK);
    default: return InProgress(false);
  }
}

void OptionPopup::onVellixSDKResult(int reqId, int procResCode, int reqResCode, int /*iabResCode*/, const char* msg,
                                    const Json::Value* /*result*/) {
  // Lowered for each result, whatever its id. Branches that go on to a server request raise it
  // again for that step.
  InProgress(false);
  refreshInfo();
  const bool success = procResCode == 1 && reqResCode == 1;
  const char* message = msg ? msg : "";
  switch (reqId) {
    case VellixSDK2::REQ_ID_RESTORE_GUEST_ACCOUNT:
      if (success) return AddMsgBox(this, GetString(text::kAccountRecoverySuccessfulReturningTo), MSGBOX_RELOAD);
      return AddMsgBox(this, GetString(text::kIDYouveEnteredForRecovery), message, MSGBOX_CLOSE);
    case VellixSDK2::REQ_ID_CHANGE_GUEST:
      if (success) return RestartFromLoading();
      return AddMsgBox(this, GetString(text::kFailedToChangeGuestAccount), message, MSGBOX_CLOSE);
    case VellixSDK2::REQ_ID_CONNECT_FACEBOOK:
      if (success) {
        // Connecting is a chain: this list request comes back under REQ_ID_GET_FB_FRIENDS, which
        // then sends REQ_FACEBOOK_ON to the game server.
        return Sdk().requestGetFbFriendsList(this, VellixSDK2::REQ_ID_GET_FB_FRIENDS, "/me/invitable_friends",
                                             kFacebookPicture, kFacebookPicture);
      }
      // Code -155 picks the text saying that another account already uses this Facebook account;
      // any other failure gets the general login message.
      return AddMsgBox(this,
                       reqResCode == -155 ? "이미 다른계정에서 페이스북 계정을 사용중입니다. "
                                          : "페이스북 로그인에 실패하였습니다. ",
                       message, MSGBOX_CLOSE);
    case VellixSDK2::REQ_ID_GET_FB_FRIENDS:
      // Only the first code counts here, so a result of 1 and 0 still goes on to the server,
      // unlike the `success` test of the other cases.
      if (procResCode != 1) return;
      UserManager::GetInstance()->InitFbSocialFriends();
      InProgress(true);
      return Network().SendRequest(REQ_FACEBOOK_ON, "", WhileAlive(this, &OptionPopup::HttpRequestCallback));
    case VellixSDK2::REQ_ID_DISCONNECT_SOCIAL:
      if (success) {
        InProgress(true);
        // With a logout pending, the rest of the work is done in HttpRequestCallback once the
        // server has answered.
        return Network().SendRequest(REQ_FACEBOOK_OFF, "", WhileAlive(this, &OptionPopup::HttpRequestCallback));
      }
      // The disconnect failed, so no server request will follow to finish a pending logout; it is
      // finished here.
      if (UserManager::GetInstance()->logout_pending_) {
        Sdk().logout();
        RestartFromLoading();
      }
      return;
    default: return;
  }
}

// Ends the wait of the cheat and Facebook requests, and hands the answer to the network manager
// before looking at it.
void OptionPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  Network().HttpRequestCallback(client, response);
  // Both conditions are needed: a disconnect without a pending logout leaves the player signed in,
  // and other requests never log out here.
  if (Network().req_id == REQ_FACEBOOK_OFF && UserManager::GetInstance()->logout_pending_) {
    Sdk().logout();
    RestartFromLoading();
  }
}

}  // namespace game
