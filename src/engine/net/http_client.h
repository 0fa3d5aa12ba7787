// Talks HTTP to the game's servers without holding up the frame.
//
// Requests run one at a time on a worker thread, in the order they were sent. Their answers come back on the main
// thread, through the director's posted work, in the same order and on a later frame than the send: never inside
// `send`, and also while the director is paused (but not while animation is stopped, as in the background). A failed
// exchange (refused, timed out, not a 2xx status) still answers, with `isSucceed()` false, the status or 0, and a
// reason in the error text.
//
// Cookies, once enabled, are kept in memory for the life of the client and sent with every later request; they never
// touch the disk. An https address is always checked, peer and host. Bodies are never logged: the log gets the method,
// the address, the tag and the status.
//
// Called from the main thread only. The director must outlive the client's traffic: `destroyInstance()` (at exit)
// stops the worker, aborting a transfer in progress, and drops answers not yet delivered.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/net/http_request.h"

namespace engine {

class HttpClient final {
 public:
  static constexpr int kDefaultConnectTimeout = 10;  // seconds
  static constexpr int kDefaultReadTimeout = 30;     // seconds, the whole exchange

  static HttpClient* getInstance();
  static void destroyInstance();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();

  // Queues `request`, keeping a reference until its answer has been delivered.
  void send(HttpRequest* request);

  // Starts keeping cookies; from the next request on they are stored and sent.
  void enableCookies();
  // Forgets every cookie; requests sent after this call carry none.
  void clearCookies();
  // Certificates to trust for https in place of the system's; empty restores the system's. Checking stays on.
  void setSslVerification(std::string ca_file);
  void setTimeoutForConnect(int seconds) { connect_timeout_ = seconds; }
  int getTimeoutForConnect() const { return connect_timeout_; }
  void setTimeoutForRead(int seconds) { read_timeout_ = seconds; }
  int getTimeoutForRead() const { return read_timeout_; }

  // Blocks until every request sent so far has its answer waiting for delivery, or until `timeout` has passed;
  // returns whether it got there. The driver uses this so that an answer always lands on the next frame.
  bool waitForAnswers(std::chrono::milliseconds timeout);

 private:
  struct Shared;
  HttpClient();
  static void PostDelivery(const std::shared_ptr<Shared>& shared);
  static void Deliver(const std::shared_ptr<Shared>& shared);

  std::shared_ptr<Shared> shared_;
  bool cookies_ = false;
  std::string ca_file_;
  int connect_timeout_ = kDefaultConnectTimeout;
  int read_timeout_ = kDefaultReadTimeout;
};

}  // namespace engine
