// The gift box: the player's mails in two tabs, rewards and gifts, each fetched when its tab opens. A row's receive
// button opens the mail on the server and shows what it held; its remove button asks first and then opens the mail
// without that display, so a removed mail still pays.
#pragma once

#include "engine/net/http_request.h"
#include "game/model/user_records.h"
#include "game/ui/base_popup_layer.h"
#include "game/ui/mail_list_view.h"

namespace game {

class MailPopup final : public BasePopupLayer, public MailListOwner {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_mail.csb";
  static constexpr const char* kLayoutName = "Base_hespin_mail";
  enum Tag { kTabRewards = 0, kTabGifts = 1, kClose = 2, kRemoveOk = 4, kRemoveCancel = 5, kReceiveAll = 6 };
  // Where the list stands, its size, and the scroll thumb's lowest y.
  static constexpr engine::Vec2 kListAt{70, 175};
  static constexpr float kListHeight = 330;
  static constexpr float kThumbBottom = 210;

  static MailPopup* create() { return engine::Create<MailPopup>(); }
  ~MailPopup() override;
  bool init() override;
  void onEnterTransitionDidFinish() override;

  void ChangeTap(int tab);
  void UpdateMailBox() override;
  void ProcSelectMail(int protocol) override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void UpdateScrollBar(float dt);

  int tab() const { return tab_; }
  int request_id() const { return request_id_; }
  MailListView* mail_list_view() const { return mail_list_view_.get(); }
  engine::Node* remove_confirm() const { return remove_confirm_.get(); }
  engine::Node* scroll_thumb() const { return scroll_thumb_.get(); }
  float scroll_range() const { return scroll_range_; }

 private:
  void ChangeLanguageLabel_hespin_mail(engine::Node* tree);
  void SetScrollBar(engine::Node* tree);
  void BuildRemoveConfirm();
  void Send(int request);

  int tab_ = -1;
  int request_id_ = 0;
  engine::Weak<MailListView> mail_list_view_;
  engine::Weak<engine::Text> count_label_;
  engine::Weak<engine::Node> empty_panel_;
  engine::Weak<engine::Text> empty_label_;
  engine::Weak<engine::Node> tab_select_[2];
  engine::Weak<engine::Node> tab_select_labels_[2];
  engine::Weak<engine::Node> scroll_thumb_;
  float scroll_range_ = 0;
  engine::Weak<engine::Node> remove_confirm_;
};

// What an opened mail held: one to three attachments with their pictures, amounts and names.
class MailReceivePopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_07.csb";

  static MailReceivePopup* create(const _stMailData& mail) { return engine::Create<MailReceivePopup>(mail); }
  using BasePopupLayer::init;
  virtual bool init(const _stMailData& mail);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
};

}  // namespace game
