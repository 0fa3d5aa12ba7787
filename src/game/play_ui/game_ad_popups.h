// The popups that turn advertisements into rewards: entry tickets when the player has too few to play again, the
// interstitial offer after a declined revive or a result, and the gift box of the lobby and the stage map with its
// cool time. All three follow the rewarded-advertisement protocol of rewarded_ad.h.
#pragma once

#include "engine/net/http_request.h"
#include "game/net/activity_wrapper.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class GameAdPopup final : public BasePopupLayer, public NativeWrapper::ZelvanWrapperResult {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_18.csb";
  enum Button { kClose = 0, kShop = 1, kWatch = 2 };

  static GameAdPopup* create() { return engine::Create<GameAdPopup>(); }
  bool init() override;
  void setADButtonVisible(bool on);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void onNativeResult(const char* json) override;
  void HttpRequest_ADRrwardCheck_Callback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

  // Opened from a run's result rather than from a menu.
  bool from_run_ = false;

 private:
  engine::Node* base_ = nullptr;
};

class GameAdPopup2 final : public BasePopupLayer, public NativeWrapper::ZelvanWrapperResult {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_18.csb";

  static GameAdPopup2* create() { return engine::Create<GameAdPopup2>(); }
  bool init() override;
  void onExit() override;
  void setADButtonVisible(bool on);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void onNativeResult(const char* json) override;
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

  bool offer_ready() const { return offer_ready_; }
  bool offer_failed() const { return offer_failed_; }

 private:
  engine::Node* base_ = nullptr;
  bool offer_ready_ = false;
  // The offer's reward could not be had: the button only closes the popup.
  bool offer_failed_ = false;
  bool restart_shown_ = false;
};

class GameAd_GiftBoxPopup final : public BasePopupLayer, public NativeWrapper::ZelvanWrapperResult {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_20.csb";
  enum Button { kWatch = 0, kClose = 1 };

  static GameAd_GiftBoxPopup* create() { return engine::Create<GameAd_GiftBoxPopup>(); }
  bool init() override;
  void update(float dt) override;
  void setAddRewardCheckInfo(bool daily_limit, bool cooltime, unsigned cooltime_end);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void onNativeResult(const char* json) override;
  void HttpRequest_ADRrwardCheck_Callback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_ADRrward_Callback(engine::HttpClient* client, engine::HttpResponse* response);

  // "mm:ss" of what is left until `cool_end`; minutes within the hour above an hour, "00:00" once it has passed.
  static std::string CoolTimeText(long remaining_seconds);

 private:
  engine::Node* base_ = nullptr;
  bool daily_limit_ = false;
  bool cool_running_ = false;
  unsigned cool_end_ = 0;
};

// The common handling of an activity answer for the advertisement popups: resumes the run and clears the spinner,
// tells of a failed showing, and returns whether a reward of `kind` with an amount above 0 is to be claimed.
bool AcceptAdReward(BaseLayer* popup, const char* json, int kind);

}  // namespace game
