// The options popup of the top bar: music and sound switches, the game version, the terms and privacy texts in the
// account SDK's web view, logout, and restoring an account from its restore code (a guest also sees the code of the
// account it plays). The account buttons for changing a guest to Google and for Facebook are built but always hidden;
// only logout shows. A second copy of the layout, the development panel, is built hidden and never shown.
#pragma once

#include <string>

#include "engine/net/http_client.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/net/activity_wrapper.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class OptionPopup final : public BasePopupLayer,
                          public engine::EditBoxDelegate,
                          public VellixSDK2::IonVellixSDKResult,
                          public NativeWrapper::ZelvanWrapperResult {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_option.csb";
  static constexpr const char* kAccountLayout = "ui/popup/hespin_option_account.csb";
  static constexpr const char* kConfirmLayout = "ui/popup/hespin_popup_04.csb";
  static constexpr const char* kBlankLayout = "ui/blank/blank_bt.csb";
  static constexpr const char* kBaseName = "Base_hespin_option";
  // The nickname line shows this fixed word, not the player's name.
  static constexpr const char* kNicknameWord = "닉네임";
  static constexpr const char* kRestoreWarning =
      "계정 복구를 하면\n현재 게임데이터는 사라집니다.\n계정을 복구하시겠습니까?";

  enum Button {
    kClose = 0,
    kMusic = 1,
    kSound = 2,
    kPush = 3,
    kGuestToGoogle = 7,
    kLogout = 8,
    kFacebookOn = 9,
    kFacebookOff = 10,
    kRestoreAccount = 11,
    kTerms = 12,
    kPrivacy = 13,
    kDataReset = 14,
    kStageOpen = 15,
    kTutorialReset = 16,
    kDebugClose = 17,
    kTestAd = 20,
    kRestore = 21,
    kAccountClose = 22,
    kRestoreYes = 23,
    kRestoreNo = 24,
  };

  // Where the terms and privacy texts live; a setting, with no server built in.
  static std::string& TermsServer();
  // The path of the terms (or the privacy) text on it, by the game's language flag (1 is English).
  static std::string TermsPath(bool privacy, int language_flag);

  static OptionPopup* create() { return engine::Create<OptionPopup>(); }
  ~OptionPopup() override;
  bool init() override;
  void onExit() override;

  void ChangeLanguageLabel_hespin_option();
  static void ChangeLanguageLabel_hespin_option_account(engine::Node* tree);
  // Hides the four account buttons, writes the nickname word, then shows logout.
  void refreshInfo();

  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void onVellixSDKResult(int reqId, int procResCode, int reqResCode, int iabResCode, const char* msg,
                         const Json::Value* result) override;
  void editBoxReturn(engine::EditBox* box) override;
  // The activity's answers mean nothing to this popup.
  void onNativeResult(const char* /*json*/) override {}
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

  engine::Node* account_panel() const { return account_panel_; }
  engine::Node* restore_confirm() const { return restore_confirm_; }
  engine::Node* cheat_panel() const { return cheat_panel_; }
  engine::EditBox* restore_edit() const { return restore_edit_; }
  const std::string& restore_code() const { return restore_code_; }
  engine::Widget* logout_button() const { return logout_button_; }
  engine::Widget* guest_change_button() const { return guest_change_button_; }
  engine::Widget* facebook_on_button() const { return facebook_on_button_; }
  engine::Widget* facebook_off_button() const { return facebook_off_button_; }

 private:
  void BuildControls(engine::Node* tree);
  void BuildAccountPanel();
  void BuildRestoreConfirm();
  void BuildCheatPanel();
  void AddRestoreCodeLabel();
  void SwitchMusic();
  void SwitchSound();
  void SwitchPush();
  void ShowWebText(bool privacy);
  void RefillLabels();
  void Logout();
  void AskRestore();
  void SendCheat(int request);
  void SdkRequest(int button);

  engine::Node* tree_ = nullptr;
  engine::Node* cheat_panel_ = nullptr;
  engine::Node* account_panel_ = nullptr;
  engine::Node* restore_confirm_ = nullptr;
  engine::EditBox* restore_edit_ = nullptr;
  std::string restore_code_;
  engine::Widget* guest_change_button_ = nullptr;
  engine::Widget* logout_button_ = nullptr;
  engine::Widget* facebook_on_button_ = nullptr;
  engine::Widget* facebook_off_button_ = nullptr;
  engine::Text* nickname_label_ = nullptr;
};

// Leaves for a new loading scene, which logs in again, through a fade to white.
void RestartFromLoading();

}  // namespace game
