/*
 * Keeps a small account store as one JSON document in memory, written to a file, and answers the
 * account bridge's messages from it. `CallString` returns the result of `Query` directly;
 * `CallBool` runs `Answer` just as directly but posts the result to the main thread. The document
 * holds "accounts" keyed by login type, "saved" with the types that have logged in, "current",
 * "nextUserIdx" and "deviceId". `Load` runs in the constructor and brings these into shape, and
 * the other methods rely on that. Each successful login passes through `LoginAs`, which updates
 * the current and saved logins and writes the file.
 */
#include "desktop/platform/local_account_sdk.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <random>
#include <system_error>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/set_aside.h"
#include "game/net/json_text.h"
#include "game/net/sdk_wrapper.h"

namespace desktop {

namespace json = game::json;
using game::VellixSDK2::ACCOUNT_FACEBOOK;
using game::VellixSDK2::ACCOUNT_GOOGLE;
using game::VellixSDK2::ACCOUNT_GUEST;

namespace {

// Used when the file holds no integer counter; accounts then count up from it: 1001, 1002 and so
// on.
constexpr int kFirstUserIdx = 1001;
// The answer to the opening notice that lets the start-up go on.
constexpr int kNoticeClosedProc = -2;
constexpr int kNoticeClosedReq = -9;
// Goes with a proc of -1 in each refusal. A `Reply` left at its defaults, 1 and 1, reports
// success.
constexpr int kRefusedReq = -1;

// `bytes` random bytes as lower-case hex.
std::string RandomHex(int bytes) {
  std::random_device device;
  std::string text;
  // Two digits for each byte, so 16 bytes give 32 characters. The mask keeps the low eight bits of
  // a draw, without which a value could print wider than two digits.
  for (int i = 0; i < bytes; ++i) text += fmt::format("{:02x}", device() & 0xffu);
  return text;
}

bool KnownType(int type) { return type == ACCOUNT_GUEST || type == ACCOUNT_GOOGLE || type == ACCOUNT_FACEBOOK; }

// JSON members need text as their key, so type 2 would be stored under "2".
std::string TypeKey(int type) { return std::to_string(type); }

const char* DefaultName(int type) {
  switch (type) {
    case ACCOUNT_GOOGLE: return "Google player";
    case ACCOUNT_FACEBOOK: return "Facebook player";
    default: return "Guest";
  }
}

// Copies the fields by name, so a field added to the stored accounts stays out of the answer until
// it is listed here. `NewAccount` and `Load` both fill all eight.
Json::Value LoginInfo(const Json::Value& account) {
  Json::Value info(Json::objectValue);
  for (const char* key :
       {"type", "userIdx", "userSecret", "userName", "connGpId", "connFbId", "restoreCode", "token"}) {
    info[key] = account[key];
  }
  return info;
}

}  // namespace

LocalAccountSdk::LocalAccountSdk(const std::filesystem::path& folder) : file_(folder / kFileName) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Comes before `Load`, which may already write the file. It also narrows a folder that existed
  // before.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  Load();
}

// --- The two methods of the bridge class

std::optional<std::string> LocalAccountSdk::CallString(std::string_view method, std::string_view argument) {
  // A failing service looks the same to the caller as an unknown method or a message that does not
  // parse: no answer.
  if (method != "doNativeMessage" || failing_) return std::nullopt;
  std::optional<Json::Value> message = json::Parse(argument);
  if (!message) return std::nullopt;
  return json::Styled(Query(json::StringOr(*message, "func"), json::ObjectOr(*message, "params")));
}

// False means that the message was not taken and no answer will follow. Once it parses, exactly
// one answer is posted, also for an unknown "func" and while failing.
bool LocalAccountSdk::CallBool(std::string_view method, std::string_view argument) {
  if (method != "handleNativeMessage") return false;
  std::optional<Json::Value> message = json::Parse(argument);
  if (!message) return false;
  const std::string func = json::StringOr(*message, "func");
  int flag = 0;
  std::string text;
  // Here the flag is 1 and the text is a plain sentence, not JSON. `Answer` is not called, so a
  // failed request changes no account.
  if (failing_) {
    flag = 1;
    text = fmt::format("local account service failed {}", func);
  } else {
    // The request takes effect now and only its answer waits, so a query made before the answer
    // arrives already sees the new state.
    Reply reply = Answer(func, json::ObjectOr(*message, "params"));
    Json::Value answer(Json::objectValue);
    answer["func"] = func;
    answer["procResCode"] = reply.proc;
    answer["reqResCode"] = reply.req;
    answer["iabResCode"] = 0;
    answer["resMsg"] = reply.message;
    answer["result"] = std::move(reply.result);
    text = json::Styled(answer);
  }
  // The closure owns the text because it runs after this method has returned.
  engine::Director::getInstance()->PostToMainThread([flag, text = std::move(text)] {
    Java_com_corvanta_sdk2_wrapper_VellixSDKWrapper_nativeOnVellixResult(flag, text.c_str());
  });
  return true;
}

// --- Queries: {"procResCode", "resMsg", "result"}

Json::Value LocalAccountSdk::Query(const std::string& func, const Json::Value& params) {
  Json::Value answer(Json::objectValue);
  answer["func"] = func;
  answer["procResCode"] = 1;
  answer["resMsg"] = "";
  // A reference into `answer`, so the branches below fill the answer itself.
  Json::Value& result = answer["result"] = Json::Value(Json::objectValue);
  if (func == "logout") {
    // The accounts and the saved list stay, so a later saved login finds the same user again.
    state_["current"] = 0;
    Save();
  } else if (func == "getSavedLoginDataList") {
    Json::Value& list = result["loginSaveDataList"] = Json::Value(Json::arrayValue);
    // The position in this list is the "saveIdx" that reqLoginSaveData takes. A login moves its
    // type to the front, so positions go stale: with guest at 0 and Google at 1, logging in with
    // index 1 leaves Google at 0.
    for (const Json::Value& type : state_["saved"]) {
      if (const Json::Value* account = Account(type.asInt())) {
        Json::Value entry(Json::objectValue);
        entry["type"] = (*account)["type"];
        entry["userName"] = (*account)["userName"];
        list.append(entry);
      }
    }
  } else if (func == "getLangCode") {
    result["lang"] = "en";
  } else if (func == "getGameVersion") {
    result["ver"] = "1.0";
  } else if (func == "getDeviceId") {
    result["deviceId"] = state_["deviceId"];
  } else if (func == "getEventCodeKey") {
    result["eventKey"] = fmt::format("local-{}", json::IntOr(params, "userIdx", 0));
  } else if (func == "isSocialConnected") {
    const int type = json::IntOr(params, "type", 0);
    const Json::Value* current = Current();
    // A guest type has no connection field, so the key is null and the answer is false.
    const char* key = type == ACCOUNT_GOOGLE ? "connGpId" : type == ACCOUNT_FACEBOOK ? "connFbId" : nullptr;
    result["socialConnected"] = current && key && !json::StringOr(*current, key).empty();
  }
  // Analytics, game-service scores and the rest are accepted and dropped: nothing leaves the machine.
  return answer;
}

// --- Requests

LocalAccountSdk::Reply LocalAccountSdk::Answer(const std::string& func, const Json::Value& params) {
  Reply reply;
  if (func == "reqShowOpeningNotice") {
    reply.proc = kNoticeClosedProc;
    reply.req = kNoticeClosedReq;
  } else if (func == "reqLogin") {
    reply = Login(json::IntOr(params, "type", ACCOUNT_GUEST));
  } else if (func == "reqLoginSaveData") {
    // A missing index becomes -1 and is refused by the range check.
    const int index = json::IntOr(params, "saveIdx", -1);
    const Json::Value& saved = state_["saved"];
    if (index < 0 || index >= static_cast<int>(saved.size())) return Reply{-1, kRefusedReq, "no such saved login", {}};
    reply = Login(saved[index].asInt());
  } else if (func == "reqConnectSocial" || func == "reqDisconnectSocial") {
    // Points into `state_`, so the write below changes the stored account and not a copy.
    Json::Value* current = Current();
    const int type = json::IntOr(params, "type", 0);
    const char* key = type == ACCOUNT_GOOGLE ? "connGpId" : type == ACCOUNT_FACEBOOK ? "connFbId" : nullptr;
    if (!current || !key) return Reply{-1, kRefusedReq, "not logged in", {}};
    // Connecting user 1001 with type N stores "local-N-1001". Disconnecting stores an empty
    // string, which isSocialConnected reads as not connected.
    const bool connect = func == "reqConnectSocial";
    (*current)[key] = connect ? fmt::format("local-{}-{}", type, (*current)["userIdx"].asInt()) : "";
    Save();
    reply.result["type"] = type;
    reply.result["id"] = (*current)[key];
    reply.result["name"] = connect ? (*current)["userName"] : Json::Value("");
    reply.result["url"] = "";
    reply.result["width"] = json::IntOr(params, "width", 0);
    reply.result["height"] = json::IntOr(params, "height", 0);
  } else if (func == "reqGetFbFriendsList") {
    reply.result["friendsList"] = Json::Value(Json::arrayValue);
  } else if (func == "reqChangeGuestAccount") {
    const int type = json::IntOr(params, "type", ACCOUNT_GOOGLE);
    Json::Value* current = Current();
    if (!current || (*current)["type"].asInt() != ACCOUNT_GUEST || !KnownType(type) || type == ACCOUNT_GUEST) {
      return Reply{-1, kRefusedReq, "no guest login to change", {}};
    }
    // The copy must come before the removal below, which destroys the value that `current` points
    // to. It keeps the user index, token, secret and restore code, so the player remains the same
    // user under the new type.
    Json::Value account = *current;
    account["type"] = type;
    account["userName"] = DefaultName(type);
    state_["accounts"].removeMember(TypeKey(ACCOUNT_GUEST));
    // Replaces an account already stored under that type.
    state_["accounts"][TypeKey(type)] = account;
    Json::Value saved(Json::arrayValue);
    // The guest account is gone, so its saved entry has to go too: each saved type must have an
    // account. `Login` puts the new type in front.
    for (const Json::Value& entry : state_["saved"]) {
      if (entry.asInt() != ACCOUNT_GUEST && entry.asInt() != type) saved.append(entry);
    }
    state_["saved"] = saved;
    // Finds the account stored just above, so it makes no new one, and writes all of these changes
    // to the file.
    reply = Login(type);
  } else if (func == "reqRestoreGuestAccount") {
    const std::string code = json::StringOr(params, "restoreCode");
    for (const std::string& key : state_["accounts"].getMemberNames()) {
      Json::Value& account = state_["accounts"][key];
      // An account loaded without a restore code holds an empty one, which an empty request would
      // otherwise match.
      if (!code.empty() && account["restoreCode"].asString() == code) return LoginAs(account);
    }
    return Reply{-1, kRefusedReq, "unknown restore code", {}};
  } else if (func == "reqVerifyCoupon") {
    reply.result["itemInfoList"] = Json::Value(Json::arrayValue);
  } else if (func == "reqFbGameRequest") {
    reply.result["recipientList"] = Json::Value(Json::arrayValue);
  }
  // Initialise, terms, notices, cross events, web views and the rest simply succeed.
  return reply;
}

std::string LocalAccountSdk::PrepareLogin(int type) {
  // After a successful login, `Current` is the account of `type`, whose token is returned below.
  if (Login(type).proc != 1) return "";
  const Json::Value* account = Current();
  return account ? json::StringOr(*account, "token") : std::string();
}

LocalAccountSdk::Reply LocalAccountSdk::Login(int type) {
  if (!KnownType(type)) return Reply{-1, kRefusedReq, "unknown login type", {}};
  // A new account is only in memory here; the save in `LoginAs` writes it together with the login.
  if (!Account(type)) state_["accounts"][TypeKey(type)] = NewAccount(type);
  return LoginAs(*Account(type));
}

// `account` must be an element of `state_["accounts"]`. The reference stays valid throughout,
// since `Remember` replaces only the saved list.
LocalAccountSdk::Reply LocalAccountSdk::LoginAs(Json::Value& account) {
  const int type = account["type"].asInt();
  state_["current"] = type;
  Remember(type);
  Save();
  Reply reply;
  reply.result["loginInfo"] = LoginInfo(account);
  return reply;
}

// Advances the counter but neither stores the account nor saves; the caller does both. The counter
// is not turned back when an account goes: if guest 1001 becomes a Google account, the next guest
// is 1002.
Json::Value LocalAccountSdk::NewAccount(int type) {
  const int user_idx = state_["nextUserIdx"].asInt();
  state_["nextUserIdx"] = user_idx + 1;
  Json::Value account(Json::objectValue);
  account["type"] = type;
  account["userIdx"] = user_idx;
  account["userName"] = type == ACCOUNT_GUEST ? fmt::format("Guest {}", user_idx) : DefaultName(type);
  account["userSecret"] = RandomHex(16);
  account["token"] = RandomHex(24);
  account["restoreCode"] = RandomHex(6);
  // A Google or Facebook account starts out connected to its own service, so isSocialConnected is
  // true for it right after the first login.
  account["connGpId"] = type == ACCOUNT_GOOGLE ? fmt::format("local-{}-{}", type, user_idx) : "";
  account["connFbId"] = type == ACCOUNT_FACEBOOK ? fmt::format("local-{}-{}", type, user_idx) : "";
  return account;
}

Json::Value* LocalAccountSdk::Account(int type) {
  Json::Value& accounts = state_["accounts"];
  const std::string key = TypeKey(type);
  // Tests for the key first, because indexing a non-const JSON object would insert a null member.
  // The pointer holds until that account is removed.
  return accounts.isMember(key) ? &accounts[key] : nullptr;
}

Json::Value* LocalAccountSdk::Current() { return Account(state_["current"].asInt()); }

// The most recent login first.
void LocalAccountSdk::Remember(int type) {
  // Rebuilds the list with `type` in front and its older entry left out. From guest, Google, a
  // Google login gives Google, guest.
  Json::Value saved(Json::arrayValue);
  saved.append(type);
  for (const Json::Value& entry : state_["saved"]) {
    if (entry.asInt() != type) saved.append(entry);
  }
  state_["saved"] = saved;
}

// --- The file

void LocalAccountSdk::Load() {
  // Stays empty when there is no file, as on a first start, which then goes on without a warning.
  std::optional<Json::Value> loaded;
  if (std::FILE* file = std::fopen(file_.c_str(), "rb")) {
    std::string text;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, read);
    std::fclose(file);
    loaded = json::Parse(text);
    // The accounts are the player's way back to their progress on the server: a damaged file is kept to be mended.
    if (!loaded || !loaded->isObject()) {
      // The file has to be set aside at this point: the empty state that follows has no device id,
      // so this method ends by saving to the same path.
      engine::Warn(
          fmt::format("{} cannot be read; {} and starting without accounts", file_.string(), engine::SetAside(file_)));
    }
  }
  state_ = loaded && loaded->isObject() ? *loaded : Json::Value(Json::objectValue);
  // Only well-formed accounts and saved logins are kept, so that later reads need no checks.
  Json::Value accounts(Json::objectValue);
  for (int type : {ACCOUNT_GUEST, ACCOUNT_GOOGLE, ACCOUNT_FACEBOOK}) {
    const Json::Value& account = json::ObjectOr(json::ObjectOr(state_, "accounts"), TypeKey(type).c_str());
    // The type inside must match its key, since `LoginAs` takes the current type from the account
    // and not from the key.
    if (json::IntOr(account, "type", 0) != type || !account["userIdx"].isInt()) continue;
    Json::Value clean(Json::objectValue);
    clean["type"] = type;
    clean["userIdx"] = account["userIdx"];
    for (const char* key : {"userSecret", "userName", "connGpId", "connFbId", "restoreCode", "token"}) {
      clean[key] = json::StringOr(account, key);
    }
    accounts[TypeKey(type)] = clean;
  }
  Json::Value saved(Json::arrayValue);
  for (const Json::Value& entry : json::ArrayOr(state_, "saved")) {
    // Checked against the accounts just kept, so a login whose account was dropped goes with it.
    if (entry.isInt() && accounts.isMember(TypeKey(entry.asInt()))) saved.append(entry);
  }
  // Assigned only now, because both loops above still read the old values from `state_`.
  state_["accounts"] = accounts;
  state_["saved"] = saved;
  if (!state_["current"].isInt()) state_["current"] = 0;
  if (!state_["nextUserIdx"].isInt()) state_["nextUserIdx"] = kFirstUserIdx;
  if (!state_["deviceId"].isString() || state_["deviceId"].asString().empty()) {
    // Saved at once, so that the next start finds the same id. Other repairs made above reach the
    // file with the next save.
    state_["deviceId"] = RandomHex(8);
    Save();
  }
}

// A failed write only warns; the accounts in memory stay in use and the next save tries again.
void LocalAccountSdk::Save() {
  std::string error;
  if (!engine::WriteFileAtomically(file_, json::Styled(state_), error)) {
    engine::Warn(fmt::format("accounts not saved: {}", error));
    return;
  }
  ::chmod(file_.c_str(), S_IRUSR | S_IWUSR);
}

}  // namespace desktop
