/*
 * Runs a real HTTP server on its own thread and points the server link at it, so a test exchanges
 * requests over a socket and can inspect them afterwards. The handler and the test share the
 * canned answer and the request list under one mutex. Teardown stops and joins the server first,
 * then drops the client, the handlers that refer to the fixture and the model.
 */
#include "net_fixture.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/platform/message_box.h"

namespace test {

NetTest::NetTest() {
  game::DestroySingletons();
  game::SetScreenLink(&screens_);
  engine::SetMessageBoxHandler(
      [this](std::string_view text, std::string_view title) { boxes_.emplace_back(text, title); });
  server_.Post("/hespin/game", [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    received_.push_back({request.path, request.target.find('?') != std::string::npos ? "?" : "",
                         request.get_header_value("Content-Type"), request.get_header_value("Cookie"), request.body});
    // The session name counts the requests, s1 then s2, so a test can tell which answer's cookie
    // was sent back.
    response.set_header("Set-Cookie", fmt::format("session=s{}; Path=/", received_.size()));
    response.status = status_;
    response.set_content(answer_, "application/json");
  });
  server_.set_keep_alive_max_count(1);  // no idle connections to wait for when the server stops
  // Binding before the thread starts makes the free port known here for the address configured
  // below.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  net().Configure({fmt::format("http://127.0.0.1:{}/", port_), "", "dev-token"});
}

NetTest::~NetTest() {
  server_.stop();
  thread_.join();
  engine::HttpClient::destroyInstance();
  engine::SetMessageBoxHandler(nullptr);
  game::SetScreenLink(nullptr);
  game::DestroySingletons();
}

void NetTest::Answer(std::string body, int status) {
  std::lock_guard lock(mutex_);
  answer_ = std::move(body);
  status_ = status;
}

void NetTest::Deliver() {
  EXPECT_TRUE(engine::HttpClient::getInstance()->waitForAnswers(std::chrono::seconds(10)));
  // An answer lands on a frame after the one it was sent in.
  Steps(2);
}

std::vector<Received> NetTest::received() {
  std::lock_guard lock(mutex_);
  return received_;
}

}  // namespace test
