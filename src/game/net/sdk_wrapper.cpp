/*
 * Turns method calls into JSON messages for the platform class and turns its answers back into
 * records and listener calls. Queries go out and return in one call, and helpers reduce the answer
 * to a string or a success flag. Requests first fill the pending slot and then post; the answer
 * enters later at onMessageResult, which looks up a handler by the answer's "func", lets it update
 * the login, friends or coupons, and calls the listener last, so the listener finds the records
 * already up to date. The slot holds one listener, so a second request sent before the first
 * answer takes that answer's callback over.
 */
#include "game/net/sdk_wrapper.h"

#include <utility>

#include "engine/base/log.h"
#include "game/net/json_text.h"
#include "game/net/platform_call.h"

namespace game::VellixSDK2 {

namespace {

// The query method returns its answer as text; the request method returns only a bool, and its
// real answer comes through nativeOnVellixResult.
constexpr std::string_view kQueryMethod = "doNativeMessage";
constexpr std::string_view kRequestMethod = "handleNativeMessage";

// Null params leave the "params" member out altogether, so getLangCode sends just {"func":
// "getLangCode"}.
Json::Value Message(const char* func, Json::Value params) {
  Json::Value message(Json::objectValue);
  message["func"] = func;
  if (!params.isNull()) message["params"] = std::move(params);
  return message;
}

// An object of the members given.
Json::Value With(std::initializer_list<std::pair<const char*, Json::Value>> members) {
  // Starts as an object so that an empty member list would still give {} and not null, which
  // Message would leave out.
  Json::Value object(Json::objectValue);
  for (const auto& [key, value] : members) object[key] = value;
  return object;
}

// A text argument, which callers may leave null.
const char* Text(const char* text) { return text ? text : ""; }

// A login answer carries only the id of each social identity; name and picture stay empty until
// updateSocialInfo fills them from a connect answer.
SocialInfo IdentityFrom(const Json::Value& login_info, const char* key) {
  return SocialInfo{json::StringOr(login_info, key), "", std::nullopt};
}

}  // namespace

// Asks existing() and not getInstance(), so destroying a listener never creates the wrapper, and a
// listener that outlives the wrapper finds null here.
IonVellixSDKResult::~IonVellixSDKResult() {
  if (auto* wrapper = VellixSDKWrapper::existing()) wrapper->forgetListener(this);
}

// Sets live_ for existing() and fills the handler table. The keys must match the "func" names the
// requests send, as the answer is matched by that name. The four ways to log in share one handler,
// and so do connecting and disconnecting a social account. A request without an entry here has its
// result passed to the listener unchanged.
VellixSDKWrapper::VellixSDKWrapper() {
  live_ = this;
  // The stored lambdas capture this; they live in handlers_, a member, and so go away with the
  // wrapper.
  const auto bind = [this](auto method) { return [this, method](const Json::Value& r) { return (this->*method)(r); }; };
  handlers_["reqLogin"] = bind(&VellixSDKWrapper::updateLoginInfo);
  handlers_["reqLoginSaveData"] = bind(&VellixSDKWrapper::updateLoginInfo);
  handlers_["reqChangeGuestAccount"] = bind(&VellixSDKWrapper::updateLoginInfo);
  handlers_["reqRestoreGuestAccount"] = bind(&VellixSDKWrapper::updateLoginInfo);
  handlers_["reqConnectSocial"] = bind(&VellixSDKWrapper::updateSocialInfo);
  handlers_["reqDisconnectSocial"] = bind(&VellixSDKWrapper::updateSocialInfo);
  handlers_["reqGetFbFriendsList"] = bind(&VellixSDKWrapper::updateFbFriendsList);
  handlers_["reqFbGameRequest"] = bind(&VellixSDKWrapper::onFbGameRequest);
  handlers_["reqVerifyCoupon"] = bind(&VellixSDKWrapper::updateCouponItemInfoList);
}

VellixSDKWrapper::~VellixSDKWrapper() {
  if (live_ == this) live_ = nullptr;
}

// --- Calls to the platform side

std::optional<std::string> VellixSDKWrapper::sendMessageNative(const Json::Value& message) {
  return CallStaticString(kBridgeClass, kQueryMethod, json::Styled(message));
}

bool VellixSDKWrapper::postMessageNative(const Json::Value& message) {
  return CallStaticBool(kBridgeClass, kRequestMethod, json::Styled(message));
}

// Gives the whole answer, not its "result" member: QueryString unwraps "result" itself, while
// QuerySucceeded reads the codes beside it.
std::optional<Json::Value> VellixSDKWrapper::Query(const char* func, Json::Value params) {
  std::optional<std::string> answer = sendMessageNative(Message(func, std::move(params)));
  if (!answer) return std::nullopt;
  return json::Parse(*answer);
}

// A missing answer comes back as an empty string, so callers cannot tell it from an empty value.
std::string VellixSDKWrapper::QueryString(const char* func, const char* key, Json::Value params) {
  std::optional<Json::Value> answer = Query(func, std::move(params));
  return answer ? json::StringOr(json::ObjectOr(*answer, "result"), key) : std::string();
}

// Only a "procResCode" of exactly 1 counts as success; an answer without the code reads as -1 and
// fails, with the platform's message logged.
bool VellixSDKWrapper::QuerySucceeded(const char* func, Json::Value params) {
  std::optional<Json::Value> answer = Query(func, std::move(params));
  if (!answer) return false;
  if (json::IntOr(*answer, "procResCode", -1) == 1) return true;
  engine::Log("{} error[{}]", func, json::StringOr(*answer, "resMsg"));
  return false;
}

// The slot is filled before the message is posted, so an answer that came during the post would
// still find its listener. The log line names only the function and the id, never the params.
void VellixSDKWrapper::Request(IonVellixSDKResult* l, int reqId, const char* func, Json::Value params) {
  pending_listener_ = l;
  pending_req_id_ = reqId;
  engine::Log("sdk request {} id={}", func, reqId);
  postMessageNative(Message(func, std::move(params)));
}

// --- Queries

void VellixSDKWrapper::logout() {
  // The platform's answer is ignored: the login and coupon records are dropped whether or not it
  // replied.
  sendMessageNative(Message("logout", Json::Value()));
  login_.reset();
  coupons_.clear();
}

void VellixSDKWrapper::gaSetScreenName(const char* name) {
  sendMessageNative(Message("gaSetScreenName", With({{"screenName", Text(name)}})));
}

void VellixSDKWrapper::gaSetEvent(const char* category, const char* action, const char* label, bool hasValue,
                                  int value) {
  // Category and action are always sent, as empty text when null, but a null label is left out.
  // The value needs its own flag because 0 is a valid value: the exit event below passes false
  // with 0 and sends no "value" member.
  Json::Value params = With({{"category", Text(category)}, {"action", Text(action)}});
  if (label) params["label"] = label;
  if (hasValue) params["value"] = value;
  sendMessageNative(Message("gaSetEvent", params));
}

void VellixSDKWrapper::gaSetException(const char* desc, bool isFatal) {
  sendMessageNative(Message("gaSetException", With({{"desc", Text(desc)}, {"isFatal", isFatal}})));
}

void VellixSDKWrapper::gaSetSocial(const char* network, const char* action, const char* target) {
  sendMessageNative(
      Message("gaSetSocial", With({{"network", Text(network)}, {"action", Text(action)}, {"target", Text(target)}})));
}

void VellixSDKWrapper::gaSetTiming(const char* category, int value, const char* variable, const char* label) {
  Json::Value params = With({{"category", Text(category)}, {"value", value}});
  if (variable) params["variable"] = variable;
  if (label) params["label"] = label;
  sendMessageNative(Message("gaSetTiming", params));
}

void VellixSDKWrapper::deleteTermsAgreement() { sendMessageNative(Message("deleteTermsAgreement", Json::Value())); }

// Keeps the order of the answer. Fields other than type and user name keep their defaults, so
// m_nUserIdx is -1 in each entry.
std::vector<LoginInfo> VellixSDKWrapper::getSavedLoginDataList() {
  std::vector<LoginInfo> saved;
  std::optional<Json::Value> answer = Query("getSavedLoginDataList");
  if (!answer) return saved;
  for (const Json::Value& entry : json::ArrayOr(json::ObjectOr(*answer, "result"), "loginSaveDataList")) {
    LoginInfo login;
    login.m_nAccountType = json::IntOr(entry, "type", 0);
    login.user_name = json::StringOr(entry, "userName");
    saved.push_back(std::move(login));
  }
  return saved;
}

std::string VellixSDKWrapper::getLangCode() { return QueryString("getLangCode", "lang"); }
std::string VellixSDKWrapper::getGameVersion() { return QueryString("getGameVersion", "ver"); }
std::string VellixSDKWrapper::getDeviceId() { return QueryString("getDeviceId", "deviceId"); }

std::string VellixSDKWrapper::getEventCodeKey(int userIdx) {
  return QueryString("getEventCodeKey", "eventKey", With({{"userIdx", userIdx}}));
}

// Both sides must agree: the login record must hold an id for the account, and only then is the
// platform asked. A guest type, or any type other than the two social ones, gives false without a
// query.
bool VellixSDKWrapper::isSocialConnected(int type) {
  if (!login_) return false;
  if (type == ACCOUNT_GOOGLE && login_->google.id.empty()) return false;
  if (type == ACCOUNT_FACEBOOK && login_->facebook.id.empty()) return false;
  if (type != ACCOUNT_GOOGLE && type != ACCOUNT_FACEBOOK) return false;
  std::optional<Json::Value> answer = Query("isSocialConnected", With({{"type", type}}));
  return answer && json::BoolOr(json::ObjectOr(*answer, "result"), "socialConnected", false);
}

bool VellixSDKWrapper::gpgUnlockAchiev(const char* id) {
  return QuerySucceeded("gpgUnlockAchiev", With({{"gpgItemId", Text(id)}}));
}

// The leaderboard id travels under "gpgItemId", the same key the achievement calls use.
bool VellixSDKWrapper::gpgSubmitScore(const char* leaderboardId, int score) {
  return QuerySucceeded("gpgSubmitScore", With({{"gpgItemId", Text(leaderboardId)}, {"gpgScore", score}}));
}

bool VellixSDKWrapper::setLangCode(const char* lang) {
  return QuerySucceeded("setLangCode", With({{"lang", Text(lang)}}));
}

bool VellixSDKWrapper::gpgIncrementAchiev(const char* id, int step) {
  return QuerySucceeded("gpgIncrementAchiev", With({{"gpgItemId", Text(id)}, {"gpgAchievStep", step}}));
}

// --- Requests

void VellixSDKWrapper::requestInitialize(IonVellixSDKResult* l, int reqId) { Request(l, reqId, "reqInitialize"); }
void VellixSDKWrapper::requestShowTerms(IonVellixSDKResult* l, int reqId) { Request(l, reqId, "reqShowTerms"); }

void VellixSDKWrapper::requestShowOpeningNotice(IonVellixSDKResult* l, int reqId, bool bShowForce) {
  Request(l, reqId, "reqShowOpeningNotice", With({{"bShowForce", bShowForce}}));
}

void VellixSDKWrapper::requestSaveDataLogin(IonVellixSDKResult* l, int reqId, int saveIdx) {
  Request(l, reqId, "reqLoginSaveData", With({{"saveIdx", saveIdx}}));
}

void VellixSDKWrapper::requestLogin(IonVellixSDKResult* l, int reqId, int type) {
  Request(l, reqId, "reqLogin", With({{"type", type}}));
}

void VellixSDKWrapper::requestConnectSocial(IonVellixSDKResult* l, int reqId, int type, int width, int height) {
  Request(l, reqId, "reqConnectSocial", With({{"type", type}, {"width", width}, {"height", height}}));
}

void VellixSDKWrapper::requestGetFbFriendsList(IonVellixSDKResult* l, int reqId, const char* friendsType, int width,
                                               int height) {
  Request(l, reqId, "reqGetFbFriendsList",
          With({{"friendsType", Text(friendsType)}, {"width", width}, {"height", height}}));
}

void VellixSDKWrapper::requestDisconnectSocial(IonVellixSDKResult* l, int reqId, int type) {
  Request(l, reqId, "reqDisconnectSocial", With({{"type", type}}));
}

void VellixSDKWrapper::requestChangeGuestAccount(IonVellixSDKResult* l, int reqId, int type) {
  Request(l, reqId, "reqChangeGuestAccount", With({{"type", type}}));
}

void VellixSDKWrapper::requestRestoreGuestAccount(IonVellixSDKResult* l, int reqId, const char* restoreCode) {
  Request(l, reqId, "reqRestoreGuestAccount", With({{"restoreCode", Text(restoreCode)}}));
}

void VellixSDKWrapper::requestShowNotice(IonVellixSDKResult* l, int reqId, bool bShowForce) {
  Request(l, reqId, "reqShowNotice", With({{"bShowForce", bShowForce}}));
}

void VellixSDKWrapper::requestCheckRewardCrossEvent(IonVellixSDKResult* l, int reqId, const char* eventKey) {
  Request(l, reqId, "reqCheckRewardCrossEvent", With({{"eventKey", Text(eventKey)}}));
}

void VellixSDKWrapper::requestLaunchSocialFunc(IonVellixSDKResult* l, int reqId, int launchCode,
                                               const char* launchParam) {
  // A null launchParam leaves the member out, while an empty string is sent as such.
  Json::Value params = With({{"launchCode", launchCode}});
  if (launchParam) params["launchParam"] = launchParam;
  Request(l, reqId, "reqLaunchSocialFunc", params);
}

void VellixSDKWrapper::requestShowCommonWebView(IonVellixSDKResult* l, int reqId, const char* url) {
  Request(l, reqId, "reqShowCommonWebView", With({{"url", Text(url)}}));
}

void VellixSDKWrapper::requestVerifyCoupon(IonVellixSDKResult* l, int reqId, const char* code) {
  Request(l, reqId, "reqVerifyCoupon", With({{"code", Text(code)}}));
}

void VellixSDKWrapper::requestShowCustomerService(IonVellixSDKResult* l, int reqId) {
  Request(l, reqId, "reqShowCustomerService");
}

void VellixSDKWrapper::requestKxTest(IonVellixSDKResult* l, int reqId, const char* eventKey) {
  Request(l, reqId, "reqKxTest", With({{"eventKey", Text(eventKey)}}));
}

void VellixSDKWrapper::requestShowCrossEvent(IonVellixSDKResult* l, int reqId, const char* eventKey) {
  Request(l, reqId, "reqShowCrossEvent", With({{"eventKey", Text(eventKey)}}));
}

void VellixSDKWrapper::requestFbGameRequest(IonVellixSDKResult* l, int reqId,
                                            const std::vector<std::string>& recipients, int filter, const char* msg) {
  Json::Value params = With({{"msg", Text(msg)}, {"filter", filter}});
  if (!recipients.empty()) {
    // The reference names the member inside params, so the appends below land in the message. With
    // no recipients the member is absent, not an empty array.
    Json::Value& list = params["recipientList"] = Json::Value(Json::arrayValue);
    for (const std::string& recipient : recipients) list.append(recipient);
  }
  Request(l, reqId, "reqFbGameRequest", params);
}

void VellixSDKWrapper::requestGameData(IonVellixSDKResult* l, int reqId, bool bSave, const char* saveName,
                                       const char* saveDesc, const char* saveCvImg, const char* saveData) {
  Json::Value params = With({{"bSave", bSave}, {"saveName", Text(saveName)}});
  // Loading sends only the flag and the save name. Saving adds description and data, as empty text
  // when null, and the cover image only when one is given.
  if (bSave) {
    params["saveDesc"] = Text(saveDesc);
    if (saveCvImg) params["saveCvImg"] = saveCvImg;
    params["saveData"] = Text(saveData);
  }
  Request(l, reqId, "reqGameData", params);
}

std::optional<SocialInfo> VellixSDKWrapper::getFbFriendInfo(int i) const {
  // The negative check must come before the cast to size_t, which would turn -1 into a huge index.
  // An index kept from an earlier list may name another friend, as each friends answer replaces
  // the list.
  if (i < 0 || i >= getFbFriendCount()) return std::nullopt;
  return friends_[static_cast<size_t>(i)];
}

// --- Answers

void VellixSDKWrapper::onMessageResult(int flag, std::string_view text) {
  // With a non-zero flag the text is an error message and is not parsed. The listener is still
  // called, with procResCode -1, so the slot is freed and the caller learns of the failure.
  if (flag != 0) {
    callResultCallback(-1, 1, 0, "Wrapper process error: " + std::string(text), nullptr);
    return;
  }
  std::optional<Json::Value> answer = json::Parse(text);
  // Valid JSON that is not an object, such as [], is reported as a failure too.
  if (!answer || !answer->isObject()) {
    callResultCallback(-1, 1, 0, "", nullptr);
    return;
  }
  const std::string func = json::StringOr(*answer, "func");
  // A missing "procResCode" reads as -1, so an answer without it updates no record and cannot pass
  // for success.
  const int proc = json::IntOr(*answer, "procResCode", -1);
  const int req = json::IntOr(*answer, "reqResCode", 1);
  const int iab = json::IntOr(*answer, "iabResCode", 0);
  const std::string msg = json::StringOr(*answer, "resMsg");
  const Json::Value& result = json::ObjectOr(*answer, "result");
  engine::Log("sdk answer {} proc={} req={}", func, proc, req);

  // Holds the value the listener's pointer refers to, so it must outlive the callback at the end.
  // It stays empty when proc is 0 or less, and the records then keep their former contents: a
  // failed login leaves the earlier one in place.
  std::optional<Json::Value> passed;
  if (proc > 0) {
    // A handler decides what the listener sees: after reqLogin it gets null and reads the record
    // instead. For a name without a handler, such as reqInitialize, it gets "result" itself, or
    // null if there was none.
    auto handler = handlers_.find(func);
    if (handler != handlers_.end()) {
      passed = handler->second(result);
    } else if (!result.isNull()) {
      passed = result;
    }
  }
  callResultCallback(proc, req, iab, msg, passed ? &*passed : nullptr);
}

void VellixSDKWrapper::callResultCallback(int procResCode, int reqResCode, int iabResCode, const std::string& msg,
                                          const Json::Value* result) {
  // With the slot already empty, a listener may destroy itself in the callback: its destructor
  // finds nothing to forget, and nothing here touches it afterwards. With no listener the codes
  // are dropped.
  IonVellixSDKResult* listener = std::exchange(pending_listener_, nullptr);
  const int req_id = std::exchange(pending_req_id_, 0);
  if (listener) listener->onVellixSDKResult(req_id, procResCode, reqResCode, iabResCode, msg.c_str(), result);
}

void VellixSDKWrapper::forgetListener(const IonVellixSDKResult* listener) {
  // A listener whose request was replaced by another's must not clear the newer one's slot when it
  // is destroyed.
  if (pending_listener_ != listener) return;
  pending_listener_ = nullptr;
  pending_req_id_ = 0;
}

// Builds a fresh record and replaces the old one whole, so nothing of a former account carries
// over, including social names and pictures. Returning nothing keeps the secret and token out of
// the listener's result; getCurrLoginInfo gives the record.
std::optional<Json::Value> VellixSDKWrapper::updateLoginInfo(const Json::Value& result) {
  const Json::Value& info = json::ObjectOr(result, "loginInfo");
  LoginInfo login;
  login.m_nAccountType = json::IntOr(info, "type", 0);
  login.m_nUserIdx = json::IntOr(info, "userIdx", -1);
  login.user_secret = json::StringOr(info, "userSecret");
  login.user_name = json::StringOr(info, "userName");
  login.google = IdentityFrom(info, "connGpId");
  login.facebook = IdentityFrom(info, "connFbId");
  login.restore_code = json::StringOr(info, "restoreCode");
  login.m_strToken = json::StringOr(info, "token");
  login_ = std::move(login);
  return std::nullopt;
}

// Serves both connect and disconnect answers by storing the id they carry; an empty id is what
// isSocialConnected takes as not connected. Without a login, or with a type that is neither social
// account, the answer changes nothing.
std::optional<Json::Value> VellixSDKWrapper::updateSocialInfo(const Json::Value& result) {
  if (!login_) return std::nullopt;
  const int type = json::IntOr(result, "type", 0);
  SocialInfo* identity = type == ACCOUNT_GOOGLE     ? &login_->google
                         : type == ACCOUNT_FACEBOOK ? &login_->facebook
                                                    : nullptr;
  if (!identity) return std::nullopt;
  identity->id = json::StringOr(result, "id");
  identity->name = json::StringOr(result, "name");
  // The picture is set even when the answer has no url, so its presence alone does not mean there
  // is an image to load.
  identity->picture =
      Picture{json::StringOr(result, "url"), json::IntOr(result, "width", 0), json::IntOr(result, "height", 0), false};
  return std::nullopt;
}

// Replaces the whole list, so friends from an earlier answer do not linger. Here the picture sits
// nested under "picture" and "data", unlike the flat social answer above.
std::optional<Json::Value> VellixSDKWrapper::updateFbFriendsList(const Json::Value& result) {
  friends_.clear();
  for (const Json::Value& entry : json::ArrayOr(result, "friendsList")) {
    const Json::Value& data = json::ObjectOr(json::ObjectOr(entry, "picture"), "data");
    Picture picture{json::StringOr(data, "url"), json::IntOr(data, "width", 0), json::IntOr(data, "height", 0),
                    json::BoolOr(data, "is_silhouette", false)};
    friends_.push_back(SocialInfo{json::StringOr(entry, "id"), json::StringOr(entry, "name"), std::move(picture)});
  }
  return std::nullopt;
}

// The one handler that hands something on: the listener gets the recipient array itself, not the
// object around it. A missing list becomes an empty array, so the pointer is not null after a
// successful answer.
std::optional<Json::Value> VellixSDKWrapper::onFbGameRequest(const Json::Value& result) {
  const Json::Value& recipients = json::ArrayOr(result, "recipientList");
  return recipients.isNull() ? Json::Value(Json::arrayValue) : recipients;
}

// Each successful answer replaces the former coupon's items and does not add to them; an item
// without a count is stored with 0.
std::optional<Json::Value> VellixSDKWrapper::updateCouponItemInfoList(const Json::Value& result) {
  coupons_.clear();
  for (const Json::Value& entry : json::ArrayOr(result, "itemInfoList")) {
    coupons_.push_back(CouponItemInfo{json::StringOr(entry, "itemCode"), json::IntOr(entry, "itemCount", 0)});
  }
  return std::nullopt;
}

}  // namespace game::VellixSDK2

// The function name spells out the Java package, class and method, which is how JNI finds it, so
// renaming any of them breaks the link. Null text becomes an empty string because a string_view
// must not be built from null.
extern "C" void Java_com_corvanta_sdk2_wrapper_VellixSDKWrapper_nativeOnVellixResult(int error_flag, const char* json) {
  game::VellixSDK2::VellixSDKWrapper::getInstance()->onMessageResult(error_flag, json ? json : "");
}

// Goes out as a query, which leaves the pending slot alone, so a request still waiting at exit
// keeps its listener.
extern "C" void Java_com_corvanta_sdk2_wrapper_VellixSDKWrapper_nativeFinish() {
  game::VellixSDK2::VellixSDKWrapper::getInstance()->gaSetEvent("UX", "Exit App", nullptr, false, 0);
}
