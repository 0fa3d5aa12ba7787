// The game's end of the bridge to the account SDK: logins, social accounts, terms and notices, friends, coupons,
// analytics and game-service scores.
//
// Each operation is one JSON message {"func", "params"} to the platform class `kBridgeClass`. Queries answer at once
// ("doNativeMessage"); requests ("handleNativeMessage") answer later through the result entry, which digests the
// answer, keeps the records it carries, and tells the one pending listener. There is one pending slot: a request
// replaces whatever was pending, and the slot is emptied before its listener is called, so that a listener may start
// the next request from its callback. A listener that is destroyed while pending empties the slot; the answer then
// still updates the records but tells nobody.
//
// Records are handed out as copies (see sdk_records.h). Messages are never logged: they carry tokens, secrets and
// codes. Main thread only.
#pragma once

#include <json/value.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/singleton.h"
#include "game/net/sdk_records.h"

namespace game::VellixSDK2 {

class IonVellixSDKResult {
 public:
  IonVellixSDKResult() = default;
  IonVellixSDKResult(const IonVellixSDKResult&) = delete;
  IonVellixSDKResult& operator=(const IonVellixSDKResult&) = delete;
  // Empties the pending slot when it still names this listener.
  virtual ~IonVellixSDKResult();
  // `procResCode` 1 with `reqResCode` 1 is success. `result` may be null and lives only for the call.
  virtual void onVellixSDKResult(int reqId, int procResCode, int reqResCode, int iabResCode, const char* msg,
                                 const Json::Value* result) = 0;
};

class VellixSDKWrapper final : public ISingleton<VellixSDKWrapper> {
 public:
  static constexpr std::string_view kBridgeClass = "com/corvanta/sdk2/wrapper/VellixSDKWrapper";

  static VellixSDKWrapper* getInstance() { return GetInstance(); }
  // The wrapper when it exists, without making one.
  static VellixSDKWrapper* existing() { return live_; }
  ~VellixSDKWrapper() override;

  // --- Queries, answered at once. Each gives its empty value when the platform does not answer.
  void logout();
  void gaSetScreenName(const char* name);
  void gaSetEvent(const char* category, const char* action, const char* label, bool hasValue, int value);
  void gaSetException(const char* desc, bool isFatal);
  void gaSetSocial(const char* network, const char* action, const char* target);
  void gaSetTiming(const char* category, int value, const char* variable, const char* label);
  void deleteTermsAgreement();
  // The saved logins, with type and user name only.
  std::vector<LoginInfo> getSavedLoginDataList();
  std::string getLangCode();
  std::string getGameVersion();
  bool isSocialConnected(int type);
  std::string getDeviceId();
  std::string getEventCodeKey(int userIdx);
  bool gpgUnlockAchiev(const char* id);
  bool gpgSubmitScore(const char* leaderboardId, int score);
  bool setLangCode(const char* lang);
  bool gpgIncrementAchiev(const char* id, int step);

  // --- Requests, answered later to `l` with `reqId`.
  void requestInitialize(IonVellixSDKResult* l, int reqId);
  void requestShowTerms(IonVellixSDKResult* l, int reqId);
  void requestShowOpeningNotice(IonVellixSDKResult* l, int reqId, bool bShowForce);
  void requestSaveDataLogin(IonVellixSDKResult* l, int reqId, int saveIdx);
  void requestLogin(IonVellixSDKResult* l, int reqId, int type);
  void requestConnectSocial(IonVellixSDKResult* l, int reqId, int type, int width, int height);
  void requestGetFbFriendsList(IonVellixSDKResult* l, int reqId, const char* friendsType, int width, int height);
  void requestDisconnectSocial(IonVellixSDKResult* l, int reqId, int type);
  void requestChangeGuestAccount(IonVellixSDKResult* l, int reqId, int type);
  void requestRestoreGuestAccount(IonVellixSDKResult* l, int reqId, const char* restoreCode);
  void requestShowNotice(IonVellixSDKResult* l, int reqId, bool bShowForce);
  void requestCheckRewardCrossEvent(IonVellixSDKResult* l, int reqId, const char* eventKey);
  void requestLaunchSocialFunc(IonVellixSDKResult* l, int reqId, int launchCode, const char* launchParam);
  void requestShowCommonWebView(IonVellixSDKResult* l, int reqId, const char* url);
  void requestVerifyCoupon(IonVellixSDKResult* l, int reqId, const char* code);
  void requestShowCustomerService(IonVellixSDKResult* l, int reqId);
  void requestKxTest(IonVellixSDKResult* l, int reqId, const char* eventKey);
  void requestShowCrossEvent(IonVellixSDKResult* l, int reqId, const char* eventKey);
  void requestFbGameRequest(IonVellixSDKResult* l, int reqId, const std::vector<std::string>& recipients, int filter,
                            const char* msg);
  void requestGameData(IonVellixSDKResult* l, int reqId, bool bSave, const char* saveName, const char* saveDesc,
                       const char* saveCvImg, const char* saveData);

  // --- Records, as copies.
  std::optional<LoginInfo> getCurrLoginInfo() const { return login_; }
  int getFbFriendCount() const { return static_cast<int>(friends_.size()); }
  std::optional<SocialInfo> getFbFriendInfo(int i) const;
  std::vector<SocialInfo> getFbFriendInfoList() const { return friends_; }
  int getCouponItemCount() const { return static_cast<int>(coupons_.size()); }
  std::vector<CouponItemInfo> getCouponItemInfoList() const { return coupons_; }
  void clearLoginInfo() { login_.reset(); }
  void clearFbFriendInfoList() { friends_.clear(); }
  void clearCouponItemInfoList() { coupons_.clear(); }

  // --- The result entry's work: one asynchronous answer; `flag` non-zero means the platform side failed.
  void onMessageResult(int flag, std::string_view text);
  // Whether a request waits for its answer, and for whom.
  IonVellixSDKResult* pendingListener() const { return pending_listener_; }
  // Empties the pending slot if it names `listener`.
  void forgetListener(const IonVellixSDKResult* listener);

 private:
  friend class ISingleton<VellixSDKWrapper>;
  using Handler = std::function<std::optional<Json::Value>(const Json::Value& result)>;

  VellixSDKWrapper();
  std::optional<std::string> sendMessageNative(const Json::Value& message);
  bool postMessageNative(const Json::Value& message);
  // The answer's "result" of a query, or nothing when there is no answer or it is not JSON.
  std::optional<Json::Value> Query(const char* func, Json::Value params = Json::Value());
  std::string QueryString(const char* func, const char* key, Json::Value params = Json::Value());
  bool QuerySucceeded(const char* func, Json::Value params);
  void Request(IonVellixSDKResult* l, int reqId, const char* func, Json::Value params = Json::Value());
  void callResultCallback(int procResCode, int reqResCode, int iabResCode, const std::string& msg,
                          const Json::Value* result);

  std::optional<Json::Value> updateLoginInfo(const Json::Value& result);
  std::optional<Json::Value> updateSocialInfo(const Json::Value& result);
  std::optional<Json::Value> updateFbFriendsList(const Json::Value& result);
  std::optional<Json::Value> onFbGameRequest(const Json::Value& result);
  std::optional<Json::Value> updateCouponItemInfoList(const Json::Value& result);

  static inline VellixSDKWrapper* live_ = nullptr;
  IonVellixSDKResult* pending_listener_ = nullptr;
  int pending_req_id_ = 0;
  std::optional<LoginInfo> login_;
  std::vector<CouponItemInfo> coupons_;
  std::vector<SocialInfo> friends_;
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace game::VellixSDK2

// The entries through which the platform side hands back an answer and reports that the app finishes. Main thread.
extern "C" void Java_com_corvanta_sdk2_wrapper_VellixSDKWrapper_nativeOnVellixResult(int error_flag, const char* json);
extern "C" void Java_com_corvanta_sdk2_wrapper_VellixSDKWrapper_nativeFinish();
