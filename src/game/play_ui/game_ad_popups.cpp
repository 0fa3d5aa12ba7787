/*
 * Runs the popups that offer an ad in or around a run. The ticket popup and the gift box share one
 * path: a tap asks the server about the ad limit, the ad is shown, AcceptAdReward judges its
 * result, and a second request claims the reward. The interstitial offer goes the other way round,
 * sending that request as it opens and showing the ad after a tap; its removal ends the run. The
 * player model's adwatch_type_ holds the kind of ad and is set before the request that opens a
 * path.
 */
#include "game/play_ui/game_ad_popups.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/app/director.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget.h"
#include "game/model/game_manager.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/play/game_layer.h"
#include "game/play_ui/revive_popups.h"
#include "game/play_ui/rewarded_ad.h"
#include "game/play_ui/run_screens.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kRewardKindNoPurchase = 1;
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

UserManager& User() { return *UserManager::GetInstance(); }

// The relay is a plain function pointer, so it can capture nothing: the popup is handed over as an
// argument and the relay casts it back to its own class.
void Bind(engine::Node* tree, const char* name, int tag, BasePopupLayer* popup,
          void (*relay)(BasePopupLayer*, engine::Ref*, engine::TouchEventType)) {
  AddButtonStudio(tree, name, tag, [popup, relay](engine::Ref* s, engine::TouchEventType t) { relay(popup, s, t); });
}

int TagOf(engine::Ref* sender) {
  const auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->getTag() : -1;
}

void SetButtonOn(engine::Node* tree, const char* path, bool on) {
  auto* button = engine::LayoutChild<engine::Widget>(tree, path);
  if (!button) return;
  button->setBright(on);
  button->setTouchEnabled(on);
}

// Opens a result popup for each reward row on `host`.
void ShowRewardRows(BasePopupLayer* host, const rapidjson::Value& answer) {
  User().ClearRewardData();
  auto& make = GetRunScreens().shop_buy_complete;
  for (const _stRewardData& row : ReadRewardRows(answer)) {
    BasePopupLayer* popup = make ? make(row, kRewardKindNoPurchase) : nullptr;
    if (popup) host->AddPopupLayer(popup, kSoundPopupOpen);
  }
}

// The current time in whole epoch seconds, from the game's one clock.
long Now() { return static_cast<long>(engine::WallClockSeconds()); }

}  // namespace

// Turns the native result into a yes or no for the callers, which claim the reward only on true.
// The run resumes and the progress mark goes before the result is judged, so a failed ad leaves
// neither behind. A reward needs an amount above 0: an amount of 0 shows the failure message and
// returns false, while a result that is neither a reward nor a failed showing ends silently. With
// a null `popup` no message is shown.
bool AcceptAdReward(BaseLayer* popup, const char* json, int kind) {
  const AdResult result = ReadAdResult(json);
  ResumeRun();
  if (popup) popup->InProgress(false);
  if (result.kind == AdResult::kShowFailed) {
    if (popup) AddMsgBox(popup, GetString(text::kFreeRefillIsNotAvailable), MSGBOX_CLOSE);
    return false;
  }
  if (result.kind != AdResult::kReward) return false;
  // The stored kind changes only when the ad's own name matches; otherwise the kind set at the tap
  // stays.
  if (result.name == AdwatchName(kind)) User().adwatch_type_ = kind;
  if (result.amount <= 0) {
    if (popup) AddMsgBox(popup, GetString(text::kFreeRefillHasFailedPlease), MSGBOX_CLOSE);
    return false;
  }
  return true;
}

// --- Entry tickets

bool GameAdPopup::init() {
  if (!BasePopupLayer::init()) return false;
  base_ = engine::LayoutReader::load(kLayout);
  addChild(base_, 0, "Base");
  ChangeLanguageLabel_hespin_popup_18(base_);
  NativeWrapper::ZelvanWrapper::getInstance()->setCallBack(this);
  const auto relay = [](BasePopupLayer* p, engine::Ref* s, engine::TouchEventType t) {
    static_cast<GameAdPopup*>(p)->ButtonTouch(s, t);
  };
  Bind(base_, "bt_01", kClose, this, relay);
  Bind(base_, "bt_02", kShop, this, relay);
  Bind(base_, "bt_03", kWatch, this, relay);
  for (const char* name : {"bt_02", "bt_03"})
    if (auto* button = engine::LayoutChild(base_, name)) button->setVisible(true);
  AddTextStudio(base_, "bt_02/lb", GetString(text::kShop));
  AddTextStudio(base_, "bt_03/lb", GetString(text::kFreeGift));
  // Without an ad ready the watch button stays visible but dark; setADButtonVisible can light it
  // later.
  if (!NativeWrapper::ZelvanWrapper::getInstance()->IsAliveRewardAd()) SetButtonOn(base_, "bt_03", false);
  from_run_ = false;
  return true;
}

void GameAdPopup::setADButtonVisible(bool on) { SetButtonOn(base_, "bt_03", on); }

void GameAdPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  switch (TagOf(sender)) {
    case kClose: return removeFromParent();
    case kShop: {
      ResumeRun();
      auto& run = *GameManager::GetInstance();
      run.shop_scroll_preset_[0] = true;
      if (from_run_) {
        // From a run the way to the shop is a new menu scene that opens it.
        from_run_ = false;
        return LeaveForMenus(NEXT_MENU_SHOP);
      }
      if (auto& push = GetRunScreens().push_menu) push(NEXT_MENU_SHOP);
      return removeFromParent();
    }
    case kWatch:
      User().adwatch_type_ = kAdwatch_KeyStage;
      InProgress(true);
      return Network().SendRequest(REQ_IS_ADWATCH_LIMIT, "",
                                   WhileAlive(this, &GameAdPopup::HttpRequest_ADRrwardCheck_Callback, WhenGone::kDrop));
    default: return;
  }
}

// The progress mark goes off for a refusal message and comes on again for the ad; AcceptAdReward
// takes it off when the result arrives.
void GameAdPopup::HttpRequest_ADRrwardCheck_Callback(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
  InProgress(false);
  const AdLimitAnswer answer = ReadAdLimitAnswer(response, this);
  if (!answer.answered || ShowAdLimitRefusal(answer, this)) return;
  InProgress(true);
  ShowRewardedAd(this, kAdwatch_KeyStage);
}

void GameAdPopup::onNativeResult(const char* json) {
  if (!AcceptAdReward(this, json, kAdwatch_KeyStage)) return;
  InProgress(true);
  Network().SendRequest(REQ_ADWATCH, "", WhileAlive(this, &GameAdPopup::HttpRequestCallback));
}

void GameAdPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  // Success is told only of an answer that brought the tickets; the common handler reports the rest.
  if (!Network().HttpRequestCallback(client, response).ok()) return;
  // The message goes on the parent because this popup is removed next and would take its own
  // children with it.
  if (engine::Node* parent = getParent()) AddMsgBox(parent, GetString(text::kFreeRefillSuccessfulYouGot), MSGBOX_CLOSE);
  removeFromParent();
}

// --- The interstitial offer

bool GameAdPopup2::init() {
  // The reward is asked for at once, before an ad is shown, and the button does nothing until the
  // answer sets offer_ready_ or offer_failed_.
  if (!BasePopupLayer::init()) return false;
  base_ = engine::LayoutReader::load(kLayout);
  addChild(base_, 0, "Base");
  ChangeLanguageLabel_hespin_popup_18(base_);
  Bind(base_, "bt_01", 0, this, [](BasePopupLayer* p, engine::Ref* s, engine::TouchEventType t) {
    static_cast<GameAdPopup2*>(p)->ButtonTouch(s, t);
  });
  offer_ready_ = false;
  InProgress(true);
  User().adwatch_type_ = kAdwatch_Interstitial;
  Network().SendRequest(REQ_ADWATCH, "", WhileAlive(this, &GameAdPopup2::HttpRequestCallback));
  return true;
}

void GameAdPopup2::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  const Answer answer = NetworkManager::ReadAnswer(response);
  if (!Network().HttpRequestCallback(client, response).ok()) {
    // Nothing to offer: the button now simply closes the popup, which ends the offer as a decline would.
    offer_failed_ = true;
    AddTextStudio(base_, "bt_01/lb", GetString(text::kClose));
    return;
  }
  const std::vector<_stRewardData> rows = ReadRewardRows(answer.document);
  // Only the first row is shown, and whatever is not gold is shown as diamonds: a first row of
  // type GOODS_GOLD with data 50 shows the coin and "50". An empty list leaves the texts as they
  // were, yet the offer still becomes ready.
  if (!rows.empty()) {
    const bool coins = rows.front().type == GOODS_GOLD;
    if (auto* coin = engine::LayoutChild(base_, "coin")) coin->setVisible(coins);
    if (auto* dia = engine::LayoutChild(base_, "dia")) dia->setVisible(!coins);
    AddTextStudio(base_, "lb_01", GetString(coins ? text::kCoin646 : text::kDiamond));
    AddTextStudio(base_, "lb_03", fmt::format("{}", rows.front().data).c_str());
  }
  offer_ready_ = true;
}

void GameAdPopup2::setADButtonVisible(bool on) { SetButtonOn(base_, "bt_01", on); }

void GameAdPopup2::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded || TagOf(sender) != 0) return;
  // The failed offer is tested first, because offer_ready_ is still false then and the button
  // could not close the popup.
  if (offer_failed_) return removeFromParent();
  if (!offer_ready_) return;
  auto* activity = NativeWrapper::ZelvanWrapper::getInstance();
  activity->setCallBack(this);
  activity->sendEvent("SHOWAD", "ON");
  engine::Log("[is-cooltime 4444444444]");
  // Hidden rather than removed: the popup still has to receive the native result, and its removal
  // would end the run now.
  setVisible(false);
}

void GameAdPopup2::onNativeResult(const char* json) {
  InProgress(false);
  ResumeRun();
  const AdResult result = ReadAdResult(json);
  // An unreadable result leaves the popup waiting for another; restart_shown_ keeps a repeated
  // result from opening a second restart popup.
  if (result.kind == AdResult::kUnreadable || restart_shown_) return;
  restart_shown_ = true;
  if (auto* restart = GameReStart::create()) AddPopupOnScene(restart, kSoundSilent);
  PauseRun();
  removeFromParent();
}

// The run is resumed ahead of the early returns, so it goes on whichever of them is taken, and
// GameOver is called after the resume.
void GameAdPopup2::onExit() {
  BasePopupLayer::onExit();
  ResumeRun();
  // The run ends when the offer goes, but only while its play layer is still the running scene's: a scene being
  // torn down, or a result already shown, has nothing left to end.
  GameLayer* layer = g_gamelayer;
  if (!layer || !layer->isRunning() || layer->getScene() != engine::Director::getInstance()->getRunningScene()) return;
  if (layer->layer_state() == GAME_LAYER_RESULT) return;
  layer->GameOver();
}

// --- The gift box

bool GameAd_GiftBoxPopup::init() {
  if (!BasePopupLayer::init()) return false;
  base_ = engine::LayoutReader::load(kLayout);
  addChild(base_, 0, "Base");
  ChangeLanguageLabel_hespin_popup_20(base_);
  NativeWrapper::ZelvanWrapper::getInstance()->setCallBack(this);
  const auto relay = [](BasePopupLayer* p, engine::Ref* s, engine::TouchEventType t) {
    static_cast<GameAd_GiftBoxPopup*>(p)->ButtonTouch(s, t);
  };
  Bind(base_, "bt_01", kWatch, this, relay);
  Bind(base_, "close", kClose, this, relay);
  schedule([this](float dt) { update(dt); }, 0.1f, "gift_box_update");
  return true;
}

// Until this or a server answer sets them, the countdown stays idle: update needs cool_running_
// and a non-zero end in epoch seconds.
void GameAd_GiftBoxPopup::setAddRewardCheckInfo(bool daily_limit, bool cooltime, unsigned cooltime_end) {
  daily_limit_ = daily_limit;
  cool_running_ = cooltime;
  cool_end_ = cooltime_end;
}

// Formats the seconds left as minutes and seconds. A negative time counts as 0 and gives "00:00";
// 75 gives 75 / 60 = 1 and 75 % 60 = 15, so "01:15"; exactly 3600 still takes the second branch
// and gives "60:00".
std::string GameAd_GiftBoxPopup::CoolTimeText(long t) {
  t = std::max(0L, t);
  if (t < kSecondsPerMinute) return fmt::format("{:02d}:{:02d}", 0, t);
  if (t <= kSecondsPerHour) return fmt::format("{:02d}:{:02d}", t / kSecondsPerMinute, t % kSecondsPerMinute);
  return fmt::format("{:02d}:{:02d}", t % kSecondsPerHour / kSecondsPerMinute, t % kSecondsPerMinute);
}

void GameAd_GiftBoxPopup::update(float dt) {
  BasePopupLayer::update(dt);
  if (!cool_running_ || cool_end_ == 0) return;
  // The unsigned end is converted to a signed long first, so an end already past gives a negative
  // count instead of wrapping: an end 5 seconds ago gives -5, shown as "00:00".
  const long left = static_cast<long>(cool_end_) - Now();
  AddTextStudio(base_, "limited_b", CoolTimeText(left).c_str());
  // The count stops at zero: the cool time is over.
  if (left <= 0) cool_running_ = false;
}

void GameAd_GiftBoxPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  switch (TagOf(sender)) {
    case kWatch:
      User().adwatch_type_ = kAdwatch_RandomBox;
      InProgress(true);
      return Network().SendRequest(
          REQ_IS_ADWATCH_LIMIT, "",
          WhileAlive(this, &GameAd_GiftBoxPopup::HttpRequest_ADRrwardCheck_Callback, WhenGone::kDrop));
    case kClose: return close();
    default: return;
  }
}

void GameAd_GiftBoxPopup::HttpRequest_ADRrwardCheck_Callback(engine::HttpClient* /*client*/,
                                                             engine::HttpResponse* response) {
  InProgress(false);
  const AdLimitAnswer answer = ReadAdLimitAnswer(response, this);
  if (!answer.answered) return;
  // Stored before a refusal returns, so that a refusal for the cool time also starts the
  // countdown. Without a value in the answer the earlier end is kept.
  daily_limit_ = answer.daily_limit;
  cool_running_ = answer.cooltime;
  if (answer.has_cooltime_value) cool_end_ = static_cast<unsigned>(answer.cooltime_value);
  if (ShowAdLimitRefusal(answer, this)) return;
  InProgress(true);
  ShowRewardedAd(this, kAdwatch_RandomBox);
}

void GameAd_GiftBoxPopup::onNativeResult(const char* json) {
  if (!AcceptAdReward(this, json, kAdwatch_RandomBox)) return;
  InProgress(true);
  Network().SendRequest(REQ_ADWATCH, "", WhileAlive(this, &GameAd_GiftBoxPopup::HttpRequest_ADRrward_Callback));
}

// The popup stays open after the reward, with the result popups added to it, and starts the next
// countdown from the answer. A missing or non-integer cooltime leaves the countdown as it was.
void GameAd_GiftBoxPopup::HttpRequest_ADRrward_Callback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  const Answer answer = NetworkManager::ReadAnswer(response);
  if (!Network().HttpRequestCallback(client, response).ok()) return;
  ShowRewardRows(this, answer.document);
  if (auto found = answer.document.FindMember("cooltime");
      found != answer.document.MemberEnd() && found->value.IsInt()) {
    cool_end_ = static_cast<unsigned>(found->value.GetInt());
    cool_running_ = true;
  }
}

}  // namespace game
