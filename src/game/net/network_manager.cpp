/*
 * Posts requests to the game server and sorts out what comes back. `SendRequest` has the body
 * built, sends it and wraps the screen's callback so that the answer watcher hears the response
 * first. `ReadAnswer` turns a response into a status and a document without touching the model,
 * and `HttpRequestCallback` builds on it, passing object answers to `ParseResult`. The callback
 * objects and the `ModelLink` overload come back to the same instance through `Network()`.
 * `Configure` has to run before requests that need its address, because the url is put together at
 * send time.
 */
#include "game/net/network_manager.h"

#include <fmt/format.h>
#include <rapidjson/error/en.h>

#include "engine/base/log.h"
#include "engine/platform/message_box.h"
#include "game/net/sdk_wrapper.h"

namespace game {

// The model reaches the network through this link, so the destructor resets it to null rather than
// leave a pointer to a destroyed object.
NetworkManager::NetworkManager() { SetModelLink(this); }

NetworkManager::~NetworkManager() { SetModelLink(nullptr); }

// Trailing slashes go because `kGamePath` begins with its own: an address ending in "//" loses
// both. An address with another scheme is only warned about and still stored.
void NetworkManager::Configure(ServerSettings settings) {
  while (!settings.url.empty() && settings.url.back() == '/') settings.url.pop_back();
  if (settings.url.rfind("http://", 0) != 0 && settings.url.rfind("https://", 0) != 0) {
    engine::Warn(fmt::format("server address {} is neither http nor https", settings.url));
  }
  settings_ = std::move(settings);
  engine::HttpClient::getInstance()->setSslVerification(settings_.ca_file);
}

void NetworkManager::SendRequest(const int& id, const char* query, AnswerCallback callback) {
  engine::HttpClient* client = engine::HttpClient::getInstance();
  if (!cookies_on_) {
    client->enableCookies();
    cookies_on_ = true;
  }
  // A login starts a new session: the old one's cookie must not carry over to another account.
  if (id == REQ_LOGIN || id == REQ_DEV_LOGIN) client->clearCookies();

  std::string url = settings_.url + kGamePath;
  if (query) url += fmt::format("?{}", query);
  // Must come before the callback below is made: building the body advances `seq_`, and `seq_ - 1`
  // is then the number of this request. The lambda copies that number, since later requests move
  // `seq_` on before the answer arrives.
  const std::string body = GetReqData(id);
  if (body_watcher_) body_watcher_(id, body);

  auto* request = new engine::HttpRequest();
  request->setRequestType(engine::HttpRequest::Type::POST);
  request->setUrl(std::move(url));
  request->setHeaders({"Content-Type: text/plain"});
  request->setRequestData(body.data(), body.size());
  request->setTag(fmt::format("request {}", id));
  request->setResponseCallback(
      [callback = std::move(callback), seq = seq_ - 1](engine::HttpClient* c, engine::HttpResponse* r) {
        if (const auto& watcher = Network().answer_watcher_) watcher(seq, r);
        callback(c, r);
      });
  client->send(request);
  request->release();
  engine::Log("send request {} seq {}", id, seq_ - 1);
}

void NetworkManager::SendRequest(int id, std::function<void()> answered) {
  // The common handler runs first, so `answered` finds the model already updated. After a failed
  // exchange `answered` still runs, with the model unchanged by it.
  SendRequest(id, "", AnswerCallback([answered = std::move(answered)](engine::HttpClient* c, engine::HttpResponse* r) {
                Network().HttpRequestCallback(c, r);
                if (answered) answered();
              }));
}

Answer NetworkManager::ReadAnswer(engine::HttpResponse* response) {
  Answer answer;
  ExchangeResult& result = answer.result;
  // The result starts as `kTransportFailed`, so the two early returns here need not set a status;
  // the second one keeps the HTTP code.
  if (!response) return answer;
  result.http_code = response->getResponseCode();
  if (!response->isSucceed()) return answer;
  const std::string& body = response->getResponseData();
  if (body.empty()) {
    result.status = ExchangeResult::kEmpty;
    return answer;
  }
  // Iterative: a deeply nested answer must not exhaust the stack.
  answer.document.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
  if (answer.document.HasParseError()) {
    result.status = ExchangeResult::kUnparsable;
    return answer;
  }
  if (!answer.document.IsObject()) {
    result.status = ExchangeResult::kNotObject;
    return answer;
  }
  auto errcode = answer.document.FindMember("errcode");
  // A missing "errcode", or one that is not an integer, counts as 0 and so as success.
  result.errcode = errcode != answer.document.MemberEnd() && errcode->value.IsInt() ? errcode->value.GetInt() : 0;
  result.status = result.errcode == 0 ? ExchangeResult::kOk : ExchangeResult::kServerError;
  return answer;
}

ExchangeResult NetworkManager::HttpRequestCallback(engine::HttpClient*, engine::HttpResponse* response) {
  Answer answer = ReadAnswer(response);
  // Stored before the answer is applied, so that code run by the chain already sees this exchange
  // in `lastExchange()`.
  last_exchange_ = answer.result;
  engine::Log("HttpRequestCallback HTTP Status code: {}", answer.result.http_code);
  switch (answer.result.status) {
    case ExchangeResult::kTransportFailed:
      engine::MessageBox(response ? response->getErrorBuffer() : "no answer",
                         fmt::format("Network error code : {}", answer.result.http_code));
      break;
    case ExchangeResult::kEmpty: engine::Log("server response error : response is empty!!"); break;
    case ExchangeResult::kUnparsable:
      engine::Log("parse error:{}", rapidjson::GetParseError_En(answer.document.GetParseError()));
      break;
    case ExchangeResult::kNotObject: break;
    case ExchangeResult::kOk:
    // Server errors go the same way as good answers, because `ParseResult` itself tells the codes
    // apart and stops before the model is changed.
    case ExchangeResult::kServerError: ParseResult(answer.document); break;
  }
  return last_exchange_;
}

bool NetworkManager::IsSocialConnected(int account_type) const {
  auto* sdk = VellixSDK2::VellixSDKWrapper::existing();
  return sdk && sdk->isSocialConnected(account_type);
}

std::vector<std::string> NetworkManager::FacebookFriendIds() const {
  std::vector<std::string> ids;
  if (auto* sdk = VellixSDK2::VellixSDKWrapper::existing()) {
    for (const VellixSDK2::SocialInfo& social : sdk->getFbFriendInfoList()) ids.push_back(social.id);
  }
  return ids;
}

void NetworkManager::UnlockPlatformAchievement(int achievement_id) {
  const std::string id = fmt::format("torvikan.achievement.{}", achievement_id);
  VellixSDK2::VellixSDKWrapper::getInstance()->gpgUnlockAchiev(id.c_str());
}

}  // namespace game

void game::AnswerCallback::operator()(engine::HttpClient* client, engine::HttpResponse* response) const {
  if (alive()) {
    if (function_) function_(client, response);
    return;
  }
  engine::Log("answer for a screen that has gone");
  if (when_gone_ == WhenGone::kApplyCommon) Network().HttpRequestCallback(client, response);
}
