/*
 * Lists the friends once the popup has entered, sends gifts to them and links a social account.
 * Server requests all leave through Send(), and HttpRequestCallback() decides by the noted request
 * id what to do with the answer. The friends live in UserManager; rows_, wait_texts_ and the
 * button tags all count by the index in its friend_list_. CreateList() builds the rows and starts
 * two timers, one for the scroll thumb and one for the waiting times. Answers about the social
 * account arrive in onVellixSDKResult() and lead back into Send().
 */
#include "game/lobby/social/friends_popup.h"

#include <fmt/format.h>

#include "engine/app/director.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/social/social_widgets.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kScrollKey = "friends_scroll";
constexpr const char* kCellKey = "friends_cells";
constexpr float kScrollInterval = 0.1f, kCellInterval = 1.0f;
constexpr engine::Size kListSize{852, 380};
constexpr engine::Vec2 kListAt{5, 8};
constexpr float kContentWidth = 796;
constexpr float kRowX = -42, kRowMiddle = 46;
constexpr int kFacebookAccount = VellixSDK2::ACCOUNT_FACEBOOK;  // the SDK's account type, not the button
constexpr int kSdkSize = 50;
constexpr int kAccountInUse = -155;
constexpr const char* kReadyLiteral = "보내기 가능";
constexpr const char* kInUseLiteral = "이미 다른계정에서 페이스북 계정을 사용중입니다. ";
constexpr const char* kLoginFailedLiteral = "페이스북 로그인에 실패하였습니다. ";
constexpr int kSecondsPerHour = 3600, kSecondsPerMinute = 60;

UserManager& User() { return *UserManager::GetInstance(); }
void PlaySound(int id) { SoundManager::GetInstance()->PlayEffect(id); }
int Now() { return static_cast<int>(engine::WallClockSeconds()); }

// Hours appear only when there are some: 3725 seconds give "01:02:05", 125 give "02:05". Zero or
// less gives an empty text.
std::string WaitText(int seconds) {
  if (seconds <= 0) return {};
  const int h = seconds / kSecondsPerHour, m = seconds % kSecondsPerHour / kSecondsPerMinute;
  const int s = seconds % kSecondsPerMinute;
  return h > 0 ? fmt::format("{:02d}:{:02d}:{:02d}", h, m, s) : fmt::format("{:02d}:{:02d}", m, s);
}

}  // namespace

bool FriendsPopup::init() {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  if (!tree) return false;
  addChild(tree);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "close", kClose, handler);
  invite_button_.reset(AddButtonStudio(tree, "bt_01", kInvite, handler));
  AddButtonStudio(tree, "bt_02", kFacebook, handler);
  empty_panel_.reset(engine::LayoutChild(tree, "base4"));
  AddTextStudio(tree, "base4/lb_02", GetString(text::kYouHaveNoFriends));
  AddTextStudio(tree, "base4/lb_01", GetString(text::kInviteAFriendAndPlay));
  list_parent_.reset(engine::LayoutChild(tree, "03/base2"));
  scroll_thumb_.reset(engine::LayoutChild(tree, "03/scroll_02"));
  return true;
}

void FriendsPopup::onEnterTransitionDidFinish() {
  BasePopupLayer::onEnterTransitionDidFinish();
  Send(REQ_FRIENDS);
}

// request_id_ has room for one request: with two under way, both answers would be handled under
// the later id. The progress state raised here is lowered by the answer handler.
void FriendsPopup::Send(int request) {
  request_id_ = request;
  InProgress(true);
  Network().SendRequest(request, "", WhileAlive(this, &FriendsPopup::HttpRequestCallback));
}

// The progress state ends before any check, so a failed exchange cannot leave it on. Such a
// failure stops here, while an answer that the server refused still reaches refresh().
void FriendsPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  if (ExchangeFailed(response, "FriendsPopup::Network error code : ")) return;
  const bool ok = Network().HttpRequestCallback(client, response).ok();
  if (request_id_ == REQ_FRIENDS) {
    CreateList();
  } else if (request_id_ == REQ_SEND_FRIEND_GIFT && ok) {
    // A refused gift leaves the friend's clock as it was.
    SetSendEggTime(User().friend_send_idx_);
    UpdateCellInfo(0);
  }
  refresh();
}

void FriendsPopup::refresh() {
  const bool empty = User().friend_list_.empty();
  if (engine::Node* panel = empty_panel_.get()) panel->setVisible(empty);
  if (engine::Node* invite = invite_button_.get()) invite->setVisible(!empty);
}

void FriendsPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  switch (tag) {
    case kClose:
      PlaySound(kSoundClose);
      removeFromParent();
      return;
    case kInvite: PlaySound(kSoundButton); return;
    case kFacebook: PlaySound(kSoundButton); return FaceBookInvite();
    default: break;
  }
  // Tags 100 to 999 belong to the gift buttons, so tag 103 is the gift of row 3. The check boxes
  // start at 1000.
  if (tag < kGiftButtons || tag >= kCheckBoxes) return;
  const auto row = rows_.find(tag - kGiftButtons);
  engine::ScrollView* list = list_view_.get();
  if (row == rows_.end() || !row->second.root || !list) return;
  // A row's position is measured in the list's content, and adding the scroll offset gives its
  // place in the view. With 10 rows, row 0 stands at 98 * 10 - 46 = 934; an offset of -600 puts it
  // at 334 and the tap counts. Row 4, at 542, lands at -58, below kVisibleLow, and its tap is
  // ignored.
  const float y = row->second.root->getPositionY() + list->getContentOffset().y;
  if (y < kVisibleLow || y > kVisibleHigh) return;
  PlaySound(kSoundButton);
  SendEgg(tag - kGiftButtons);
}

void FriendsPopup::CreateList() {
  UserManager& user = User();
  user.MakeFriendDummyData();
  const int count = static_cast<int>(user.friend_list_.size());
  engine::Log("CreateList g_UserMgr->friend_list_.size()={}", count);
  // Without friends no list is built; refresh() shows the empty panel instead.
  if (count == 0) return;
  rows_.clear();
  // The timers stop before the old list goes, so none keeps running if the parent is missing
  // below. Both keys are scheduled again once the new rows stand.
  unschedule(kScrollKey);
  unschedule(kCellKey);
  if (engine::ScrollView* old = list_view_.get()) old->removeFromParent();
  engine::Node* parent = list_parent_.get();
  if (!parent) return;
  auto* list = engine::ScrollView::create(kListSize);
  list->setAnchorPoint({0, 0});
  list->setPosition(kListAt);
  list->setInnerContainerSize({kContentWidth, kRowHeight * static_cast<float>(count)});
  list->setDirection(engine::ScrollView::Direction::kVertical);
  // Has to follow the inner size, on which the lowest offset depends. At this offset the list
  // shows its top, where friend 0 is.
  list->setContentOffset(list->minContainerOffset());
  parent->addChild(list);
  list_view_.reset(list);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  for (int i = 0; i < count; ++i) {
    engine::Node* tree = engine::LayoutReader::load(kRowLayout);
    // A row layout that fails to load ends the building and keeps the rows made so far. A layout
    // without "list_01" skips just that friend and leaves a gap in rows_, so rows are looked up
    // with find().
    if (!tree) break;
    list->addChild(tree);
    engine::Node* root = engine::LayoutChild(tree, "list_01");
    if (!root) continue;
    root->setAnchorPoint({0, 0.5f});
    // y grows upwards, so the first friend gets the highest place: three rows stand at 248, 150
    // and 52.
    root->setPosition(kRowX, kRowHeight * static_cast<float>(count - i) - kRowMiddle);
    AddTextStudio(root, "lb_01", user.friend_list_[i].id.c_str());
    Row row;
    row.root.reset(root);
    row.wait_label.reset(AddTextStudio(root, "lb_02", ""));
    AddCheckBoxStudio(root, "check", kCheckBoxes + i, nullptr);
    row.gift_button.reset(AddButtonStudio(root, "bt_02", kGiftButtons + i, handler));
    row.gift_ready.reset(engine::LayoutChild(root, "bt_02/01"));
    row.gift_waiting.reset(engine::LayoutChild(root, "bt_02/02"));
    rows_.emplace(i, std::move(row));
  }
  start_offset_ = list->getContentOffset().y;
  // The thumb stands where the list does from the first frame, not a tick later.
  UpdateScrollBar(0);
  schedule([this](float dt) { UpdateScrollBar(dt); }, kScrollInterval, kScrollKey);
  UpdateCellInfo(0);
  schedule([this](float dt) { UpdateCellInfo(dt); }, kCellInterval, kCellKey);
}

// Counts from the moment a friend's wait ends: with a term of 3600 and a gift sent 600 seconds
// ago, elapsed is -3000 and the text is "50:00". At exactly 0 the friend still waits, with an
// empty text; from 1 on the ready literal stands. Flag and text are updated even for a friend
// without a row.
void FriendsPopup::UpdateCellInfo(float /*dt*/) {
  UserManager& user = User();
  const int now = Now();
  const int term = user.GetFriendSendGiftTimeTerm();
  for (size_t i = 0; i < user.friend_list_.size(); ++i) {
    _FriendData& friend_data = user.friend_list_[i];
    const int elapsed = now - term - friend_data.last_gift_time;
    const bool waiting = elapsed < 1;
    friend_data.flag = waiting ? 1 : 0;
    const auto row = rows_.find(static_cast<int>(i));
    if (row != rows_.end()) {
      if (engine::Node* ready = row->second.gift_ready.get()) ready->setVisible(!waiting);
    }
    wait_texts_[static_cast<int>(i)] = waiting ? WaitText(-elapsed) : kReadyLiteral;
  }
}

void FriendsPopup::UpdateScrollBar(float /*dt*/) {
  engine::ScrollView* list = list_view_.get();
  engine::Node* thumb = scroll_thumb_.get();
  if (list && thumb) thumb->setPositionY(ScrollThumbY(*list, kThumbBottom, kThumbTravel));
}

void FriendsPopup::SendEgg(int index) {
  engine::Log("SendEgg id={}", index);
  // The answer handler reads this index back to restart the wait of the right friend, so it must
  // be set before the request leaves.
  User().friend_send_idx_ = index;
  Send(REQ_SEND_FRIEND_GIFT);
}

void FriendsPopup::SetSendEggTime(int index) {
  auto& friends = User().friend_list_;
  // The index dates from before the request, so it is checked against the list as it is when the
  // answer comes.
  if (index >= 0 && index < static_cast<int>(friends.size())) friends[index].last_gift_time = Now();
}

// Does nothing for an account that is already connected. Otherwise the progress state stays on
// until onVellixSDKResult().
void FriendsPopup::FaceBookInvite() {
  if (User().IsSocialConnected(kFacebookAccount)) return;
  InProgress(true);
  VellixSDK2::VellixSDKWrapper::getInstance()->requestConnectSocial(this, kConnectFacebook, kFacebookAccount, kSdkSize,
                                                                    kSdkSize);
}

void FriendsPopup::SendInvite(int id) { engine::Log("SendInvite id={}", id); }

// A failed connection shows a message and ends there. A successful one asks for the friends list
// and also goes on to the last two lines, which run again when that list arrives. A friends list
// answer needs only procResCode 1 to count; a connection needs reqResCode 1 as well.
void FriendsPopup::onVellixSDKResult(int reqId, int procResCode, int reqResCode, int /*iabResCode*/, const char* msg,
                                     const Json::Value* /*result*/) {
  InProgress(false);
  const bool success = procResCode == 1 && reqResCode == 1;
  if (reqId == kConnectFacebook && !success) {
    const char* why = reqResCode == kAccountInUse ? kInUseLiteral : kLoginFailedLiteral;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
      // A null msg becomes an empty text, since formatting a null string is not allowed; the box
      // then reads ":" and the reason.
      AddMsgBox(scene, fmt::format("{}:{}", msg ? msg : "", why).c_str(), MSGBOX_CLOSE);
    }
    return;
  }
  if (reqId == kConnectFacebook) {
    VellixSDK2::VellixSDKWrapper::getInstance()->requestGetFbFriendsList(this, kFriendsList, "/me/invitable_friends",
                                                                         kSdkSize, kSdkSize);
  } else if (reqId != kFriendsList || procResCode != 1) {
    return;
  }
  User().InitFbSocialFriends();
  Send(REQ_FACEBOOK_ON);
}

}  // namespace game
