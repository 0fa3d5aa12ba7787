// The one client of the game server: builds each request's body from the model, posts it, and applies the answer.
//
// A screen sends a request id; the body is built at once from the player model (see request bodies in
// network_manager_requests.cpp) and posted to "<server>/hespin/game?" as text with the session cookie. Answers come
// back on the main thread, in send order, to the screen's callback (see answer_callback.h for screens that close
// first), which turns its spinner off, hands the answer to `HttpRequestCallback` and then reads the model.
// `HttpRequestCallback` reports a failed exchange in the system's message box, checks "errcode" and applies every
// known answer key to the model (network_manager_answers.cpp); it returns how the exchange went, and
// `lastExchange()` keeps that for screens that ask later. A screen that reads its answer itself uses `ReadAnswer`.
//
// Cookies live in memory only and are dropped before each login. Bodies are never logged: they carry tokens and codes.
#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "engine/net/http_client.h"
#include "game/model/model_link.h"
#include "game/model/singleton.h"
#include "game/net/answer_callback.h"
#include "game/net/request_ids.h"

namespace game {

struct ServerSettings {
  // Scheme, host and port of the game server; an https address is checked, peer and host.
  std::string url = "http://127.0.0.1:20001";
  // Certificates to trust for https in place of the system's; empty: the system's.
  std::string ca_file;
  // The token of the development login (request 0); empty by default.
  std::string dev_login_token;
};

// How one exchange went, from the transport to the server's "errcode".
struct ExchangeResult {
  enum Status {
    kOk,               // an object answer with "errcode" 0 or none
    kTransportFailed,  // no answer, or a status outside 2xx
    kEmpty,            // an empty body
    kUnparsable,       // not JSON
    kNotObject,        // JSON, but not an object
    kServerError,      // a non-zero "errcode"
  };
  Status status = kTransportFailed;
  long http_code = 0;
  int errcode = 0;
  bool ok() const { return status == kOk; }
};

// An answer as a screen reads it itself: the exchange's result, and the document when it is an object.
struct Answer {
  ExchangeResult result;
  rapidjson::Document document;
};

class NetworkManager final : public ISingleton<NetworkManager>, public ModelLink {
 public:
  static constexpr const char* kGamePath = "/hespin/game";
  static constexpr int kErrorMessageLimit = 511;  // characters of "errmsg" kept

  static NetworkManager* getInstance() { return GetInstance(); }
  ~NetworkManager() override;

  void Configure(ServerSettings settings);
  const ServerSettings& settings() const { return settings_; }

  // Builds request `id` and posts it; `callback` runs once, on the main thread. A non-null `query` is added after a
  // "?" (every screen passes "").
  void SendRequest(const int& id, const char* query, AnswerCallback callback);
  // The body of request `id`, whole; sets `req_id` and advances the sequence.
  std::string GetReqData(const int& id);
  // The common answer handler.
  ExchangeResult HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  // The error check and the answer chain, for a parsed object; returns the "errcode" (0 when none).
  int ParseResult(const rapidjson::Document& answer);
  const ExchangeResult& lastExchange() const { return last_exchange_; }

  // Reads an answer without applying it: for screens that parse their own answers.
  static Answer ReadAnswer(engine::HttpResponse* response);

  // ModelLink
  void SendRequest(int id, std::function<void()> answered) override;
  int LastRequestId() const override { return req_id; }
  bool IsSocialConnected(int account_type) const override;
  std::vector<std::string> FacebookFriendIds() const override;
  void UnlockPlatformAchievement(int achievement_id) override;

  // Hears every body as it is sent; for the driver, which shows them with their secrets masked.
  std::function<void(int id, const std::string& body)> body_watcher_;
  // Hears every answer as it arrives, before its callback: the "seq" of its request and the response (null when none
  // came); for the driver's journal.
  std::function<void(int seq, const engine::HttpResponse* response)> answer_watcher_;

  int req_id = -1;  // the id of the last request whose body was built
  bool in_progress_ = false;
  int multi_select_req_ = 0;
  bool error_flag_ = false;  // a server error waits to be shown
  std::string error_msg_;

 private:
  friend class ISingleton<NetworkManager>;
  NetworkManager();
  void ApplyChain(const rapidjson::Value& answer);
  void FollowUp(int echo);

  ServerSettings settings_;
  int seq_ = 0;
  bool cookies_on_ = false;
  ExchangeResult last_exchange_;
};

inline NetworkManager& Network() { return *NetworkManager::GetInstance(); }

}  // namespace game
