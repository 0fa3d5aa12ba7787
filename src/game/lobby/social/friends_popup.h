// The friends list with a daily gift (an egg) for each friend and an invitation through the social network. No menu
// of this build opens it.
#pragma once

#include <map>
#include <string>

#include "engine/net/http_request.h"
#include "engine/ui/scroll_view.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class FriendsPopup final : public BasePopupLayer, public VellixSDK2::IonVellixSDKResult {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_friend.csb";
  static constexpr const char* kRowLayout = "ui/general_ui/hespin_friend_list.csb";
  enum Tag { kClose = 0, kInvite = 1, kFacebook = 2, kGiftButtons = 100, kCheckBoxes = 1000 };
  static constexpr float kRowHeight = 98;
  static constexpr float kVisibleLow = -10, kVisibleHigh = 430;
  static constexpr float kThumbBottom = 50, kThumbTravel = 310;
  // The SDK requests of the invitation.
  static constexpr int kConnectFacebook = 7, kFriendsList = 9;

  struct Row {
    engine::Weak<engine::Node> root;
    engine::Weak<engine::Text> wait_label;
    engine::Weak<engine::Widget> gift_button;
    engine::Weak<engine::Node> gift_ready;    // the button's "01"
    engine::Weak<engine::Node> gift_waiting;  // its "02"
  };

  static FriendsPopup* create() { return engine::Create<FriendsPopup>(); }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void refresh() override;

  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void CreateList();
  void UpdateCellInfo(float dt);
  void UpdateScrollBar(float dt);
  void SendEgg(int index);
  void SetSendEggTime(int index);
  void FaceBookInvite();
  void SendInvite(int id);
  void onVellixSDKResult(int reqId, int procResCode, int reqResCode, int iabResCode, const char* msg,
                         const Json::Value* result) override;

  engine::ScrollView* list_view() const { return list_view_.get(); }
  engine::Node* scroll_thumb() const { return scroll_thumb_.get(); }
  const std::map<int, Row>& rows() const { return rows_; }
  // The wait text of friend `index` at the last update: a countdown, or the ready literal.
  const std::string& wait_text(int index) const { return wait_texts_.at(index); }

 private:
  void Send(int request);

  int request_id_ = 0;
  engine::Weak<engine::ScrollView> list_view_;
  std::map<int, Row> rows_;
  std::map<int, std::string> wait_texts_;
  engine::Weak<engine::Node> invite_button_;
  engine::Weak<engine::Node> empty_panel_;
  engine::Weak<engine::Node> list_parent_;
  engine::Weak<engine::Node> scroll_thumb_;
  float start_offset_ = 0;
};

}  // namespace game
