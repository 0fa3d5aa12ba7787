#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/net/curl_session.h"

namespace engine {
namespace {

std::unique_ptr<HttpClient>& Instance() {
  static std::unique_ptr<HttpClient> instance;
  return instance;
}

struct ClearCookiesJob {};
using Job = std::variant<CurlSession::Transfer, ClearCookiesJob>;

const char* MethodName(HttpRequest::Type type) { return type == HttpRequest::Type::POST ? "POST" : "GET"; }

}  // namespace

// What the main thread and the worker share. Posted deliveries hold it too, so it outlives the client.
struct HttpClient::Shared {
  struct Sent {
    RefPtr<HttpRequest> request;
    // The director's frame count at the send; the answer waits for a later frame.
    uint64_t frame;
  };

  std::mutex mutex;
  std::condition_variable work_ready;
  std::condition_variable answer_ready;
  std::deque<Job> jobs;                    // guarded by mutex
  std::deque<HttpResponse::Outcome> done;  // guarded by mutex
  size_t transfers_pending = 0;            // queued or running; guarded by mutex
  std::atomic<bool> stopping = false;
  std::thread worker;

  // Main thread only.
  HttpClient* owner = nullptr;
  std::deque<Sent> sent;
  // Held by the one delivery that is posted, however many requests wait. It expires when that delivery has run or
  // when its director went away with it, so that a new one is posted.
  std::weak_ptr<void> delivery_token;

  void Work() {
    CurlSession session;
    std::unique_lock lock(mutex);
    while (true) {
      work_ready.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      Job job = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      if (std::holds_alternative<ClearCookiesJob>(job)) {
        session.ClearCookies();
        lock.lock();
        continue;
      }
      auto outcome = session.Perform(std::get<CurlSession::Transfer>(job), stopping);
      lock.lock();
      if (stopping) return;
      done.push_back(std::move(outcome));
      --transfers_pending;
      answer_ready.notify_all();
    }
  }
};

HttpClient* HttpClient::getInstance() {
  auto& instance = Instance();
  if (!instance) instance.reset(new HttpClient());
  return instance.get();
}

void HttpClient::destroyInstance() { Instance().reset(); }

HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) {
  // Once for the process, before any other thread uses curl.
  static const bool curl_ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!curl_ready) Warn("the HTTP library could not start; every request will fail");
  shared_->owner = this;
  shared_->worker = std::thread([shared = shared_.get()] { shared->Work(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->work_ready.notify_all();
  shared_->worker.join();
  shared_->owner = nullptr;
  shared_->sent.clear();
}

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  CurlSession::Transfer transfer{
      .type = request->getRequestType(),
      .url = request->getUrl(),
      .headers = request->getHeaders(),
      .body = request->getRequestType() == HttpRequest::Type::POST ? request->getRequestData() : std::string(),
      .cookies = cookies_,
      .ca_file = ca_file_,
      .connect_timeout_seconds = connect_timeout_,
      .read_timeout_seconds = read_timeout_,
  };
  Log("http {} {} tag={}", MethodName(transfer.type), transfer.url, request->getTag());
  shared_->sent.push_back({request, Director::getInstance()->frames()});
  {
    std::lock_guard lock(shared_->mutex);
    shared_->jobs.emplace_back(std::move(transfer));
    ++shared_->transfers_pending;
  }
  shared_->work_ready.notify_one();
  PostDelivery(shared_);
}

void HttpClient::PostDelivery(const std::shared_ptr<Shared>& shared) {
  if (!shared->delivery_token.expired()) return;
  auto token = std::make_shared<int>(0);
  shared->delivery_token = token;
  Director::getInstance()->PostToMainThread([shared, token] { Deliver(shared); });
}

// Looks for answers once a frame while requests wait, and hands over those that have come, in send order.
void HttpClient::Deliver(const std::shared_ptr<Shared>& shared) {
  shared->delivery_token.reset();
  const uint64_t frame = Director::getInstance()->frames();
  while (shared->owner && !shared->sent.empty()) {
    // Frames only count up, but a director made anew (in tests) starts again from 0.
    if (shared->sent.front().frame == frame) break;
    HttpResponse::Outcome outcome;
    {
      std::lock_guard lock(shared->mutex);
      if (shared->done.empty()) break;
      outcome = std::move(shared->done.front());
      shared->done.pop_front();
    }
    RefPtr<HttpRequest> request = std::move(shared->sent.front().request);
    shared->sent.pop_front();
    Log("http answer tag={} status={}{}{}", request->getTag(), outcome.code, outcome.error.empty() ? "" : ": ",
        outcome.error);
    auto* response = new HttpResponse(request, std::move(outcome));
    if (const auto& callback = request->getCallback()) callback(shared->owner, response);
    response->release();
  }
  if (shared->owner && !shared->sent.empty()) PostDelivery(shared);
}

void HttpClient::enableCookies() { cookies_ = true; }

void HttpClient::clearCookies() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->jobs.emplace_back(ClearCookiesJob{});
  }
  shared_->work_ready.notify_one();
}

void HttpClient::setSslVerification(std::string ca_file) { ca_file_ = std::move(ca_file); }

bool HttpClient::waitForAnswers(std::chrono::milliseconds timeout) {
  std::unique_lock lock(shared_->mutex);
  return shared_->answer_ready.wait_for(lock, timeout, [this] { return shared_->transfers_pending == 0; });
}

}  // namespace engine
