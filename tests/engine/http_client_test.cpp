/*
 * Runs the HTTP client against a real server that listens on the loopback address in its own
 * thread. A test sends requests from the main thread, then steps the director's frames; the
 * callbacks run inside those frames and append what they saw to a shared list, which the test
 * compares with what it sent. The list keeps growing through a test, so expected counts and
 * indexes are totals since its start. On the way out the client goes first, then the held handler
 * is let go, and then the server is stopped and its thread joined.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "support/engine_fixture.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

// What a callback saw of one answer.
struct Answer {
  std::string tag;
  bool succeeded;
  // The HTTP status, or 0 when no HTTP answer came at all, as after a refused connection or a
  // timeout.
  long code;
  std::string body;
  std::string error;
  // The thread the callback ran on, to be compared with the test's own.
  std::thread::id thread;
  // The director's frame count at the time of the callback, which shows that an answer came in a
  // later frame than its send.
  uint64_t frame;
};

// A port that nothing listens on.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and the system picks a free one in bind.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  // Reads back the port that was picked. The socket never calls listen and is closed right after,
  // so a connection to that port is refused.
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

class HttpClientTest : public test::EngineTest {
 protected:
  HttpClientTest() {
    // Sends the body back byte for byte, so a test can compare what arrived with what it sent.
    server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_header("X-Content-Type", request.get_header_value("Content-Type"));
      response.set_content(request.body, "application/octet-stream");
    });
    server_.Get("/slow", [](const httplib::Request& request, httplib::Response& response) {
      // Sleeps in the server, so the caller decides how long the answer takes; this is how tests
      // make an early request finish late.
      std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(request.get_param_value("ms"))));
      response.set_content("slow " + request.get_param_value("ms"), "text/plain");
    });
    server_.Get("/login", [](const httplib::Request&, httplib::Response& response) {
      response.set_header("Set-Cookie", "session=abc; Path=/");
      response.set_content("welcome", "text/plain");
    });
    server_.Get("/whoami", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("Cookie"), "text/plain");
    });
    // Answers only when the test ends.
    server_.Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
      // Waits for the destructor to set released_, but for 10 seconds at most, so a forgotten
      // release cannot hang the run.
      std::unique_lock lock(hold_mutex_);
      hold_.wait_for(lock, 10s, [this] { return released_; });
      response.set_content("held", "text/plain");
    });
    // Bound before the thread starts, so port_ is known by the time a test builds an address from
    // it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { server_.listen_after_bind(); });
  }

  ~HttpClientTest() override {
    // The client goes first because request callbacks hold a pointer to this fixture.
    HttpClient::destroyInstance();
    {
      // The flag changes under the mutex the handler waits with; otherwise the wake-up could fall
      // between its check and its sleep and be lost.
      std::lock_guard lock(hold_mutex_);
      released_ = true;
    }
    hold_.notify_all();
    server_.stop();
    // The thread ends once stop has made listen_after_bind return. Without the release above, the
    // join could wait for the held handler.
    listener_.join();
  }

  std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

  HttpClient& client() { return *HttpClient::getInstance(); }

  // Sends a request whose answer is recorded in `answers`; fails the test if the answer comes inside the send.
  void Send(HttpRequest::Type type, const std::string& url, std::string tag, std::string body = {},
            std::vector<std::string> headers = {}) {
    auto* request = new HttpRequest();
    request->setRequestType(type);
    request->setUrl(url);
    request->setTag(std::move(tag));
    // Passed as pointer and size, so a body may contain zero bytes.
    request->setRequestData(body.data(), body.size());
    request->setHeaders(std::move(headers));
    request->setResponseCallback([this](HttpClient* from, HttpResponse* response) {
      EXPECT_FALSE(sending_) << "an answer came inside send";
      EXPECT_EQ(from, &client());
      answers.push_back({response->getHttpRequest()->getTag(), response->isSucceed(), response->getResponseCode(),
                         response->getResponseData(), response->getErrorBuffer(), std::this_thread::get_id(),
                         director().frames()});
    });
    // Raised just for the length of the send, so a callback that runs inside it finds the flag set
    // and fails the test.
    sending_ = true;
    client().send(request);
    sending_ = false;
    // Gives up the reference that came with new; from here on the request lives by the references
    // the client holds.
    request->release();
  }

  // Runs frames until `count` answers have come or a few seconds have passed.
  void StepUntil(size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (answers.size() < count && std::chrono::steady_clock::now() < deadline) {
      // Answers are delivered inside a frame, so waiting without stepping would never bring one.
      Steps(1);
      std::this_thread::sleep_for(1ms);
    }
    // An answer too many fails here just as a missing one does.
    ASSERT_EQ(answers.size(), count);
  }

  std::vector<Answer> answers;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread listener_;
  std::mutex hold_mutex_;
  std::condition_variable hold_;
  bool released_ = false;
  bool sending_ = false;
};

TEST_F(HttpClientTest, AnswersComeInSendOrderOnTheMainThreadOnALaterFrame) {
  const uint64_t sent_at = director().frames();
  // The first answer takes longest, yet the others wait for it.
  Send(HttpRequest::Type::GET, Url("/slow?ms=300"), "first");
  Send(HttpRequest::Type::POST, Url("/echo"), "second", R"({"cmd":"login"})", {"Content-Type: text/plain"});
  Send(HttpRequest::Type::GET, Url("/slow?ms=0"), "third");
  // Waits for the transfers without running a frame, so all three answers are finished and still
  // undelivered.
  ASSERT_TRUE(client().waitForAnswers(5s));
  EXPECT_TRUE(answers.empty()) << "answers wait for a frame";

  // Paused, as the game is while its pause popup is open.
  director().pause();
  // The first frame after the sends delivers nothing although the answers are ready; the second
  // brings all three at once.
  Steps(1);
  EXPECT_TRUE(answers.empty()) << "requests sent in a frame are answered in a later one";
  Steps(1);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].tag, "first");
  EXPECT_EQ(answers[0].body, "slow 300");
  EXPECT_EQ(answers[1].tag, "second");
  EXPECT_EQ(answers[1].body, R"({"cmd":"login"})");
  EXPECT_EQ(answers[2].tag, "third");
  for (const auto& answer : answers) {
    EXPECT_TRUE(answer.succeeded) << answer.tag << ": " << answer.error;
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    EXPECT_GT(answer.frame, sent_at);
  }

  // A send from inside a frame, as from a button's handler, is answered on the next one.
  director().PostToMainThread([this] { Send(HttpRequest::Type::GET, Url("/slow?ms=0"), "fourth"); });
  // Runs the posted send inside this frame.
  Steps(1);
  // The count has already moved past that step, so one less is the frame in which the send ran.
  const uint64_t frame_of_send = director().frames() - 1;
  StepUntil(4);
  EXPECT_GT(answers[3].frame, frame_of_send);

  // A director made anew, as between tests, still gets answers, including one on its way during the change.
  Send(HttpRequest::Type::GET, Url("/slow?ms=50"), "fifth");
  // The fifth request is still under way here: its answer takes 50 ms, and no frame has been run
  // since it was sent.
  engine::Director::Reset();
  Send(HttpRequest::Type::GET, Url("/slow?ms=0"), "sixth");
  StepUntil(6);
  EXPECT_EQ(answers[5].tag, "sixth");
}

TEST_F(HttpClientTest, CookiesAreKeptInMemoryAndCanBeDropped) {
  client().enableCookies();
  Send(HttpRequest::Type::GET, Url("/whoami"), "before");
  Send(HttpRequest::Type::GET, Url("/login"), "login");
  Send(HttpRequest::Type::GET, Url("/whoami"), "after");
  Send(HttpRequest::Type::POST, Url("/echo"), "post");
  // Called while earlier requests may still be waiting. The third answer must carry the cookie all
  // the same, so the drop takes its place in the order of the sends.
  client().clearCookies();
  Send(HttpRequest::Type::GET, Url("/whoami"), "dropped");
  StepUntil(5);
  EXPECT_EQ(answers[0].body, "");
  EXPECT_EQ(answers[2].body, "session=abc");
  EXPECT_EQ(answers[4].body, "") << "requests sent after the drop carry no cookie";

  // A new client, as after a restart, starts with none.
  HttpClient::destroyInstance();
  // The client was destroyed, so this call makes a new one, and cookies have to be enabled again.
  client().enableCookies();
  Send(HttpRequest::Type::GET, Url("/login"), "login");
  Send(HttpRequest::Type::GET, Url("/whoami"), "again");
  // Five answers from before and two new ones.
  StepUntil(7);
  EXPECT_EQ(answers[6].body, "session=abc");
}

TEST_F(HttpClientTest, FailuresAnswerWithAReason) {
  // One second, shorter than the 1500 ms that the timeout case asks the server to sleep.
  client().setTimeoutForRead(1);
  struct Case {
    const char* tag;
    std::string url;
    long code;
  };
  const Case cases[] = {
      {"refused", fmt::format("http://127.0.0.1:{}/game", ClosedPort()), 0},
      {"status", Url("/missing"), 404},
      {"timeout", Url("/slow?ms=1500"), 0},
      {"bad address", "no-such-scheme://x", 0},
  };
  // All are sent before any frame runs. Answers come in send order, so answer i belongs to case i.
  for (const auto& c : cases) Send(HttpRequest::Type::GET, c.url, c.tag);
  StepUntil(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].tag);
    EXPECT_EQ(answers[i].tag, cases[i].tag);
    EXPECT_FALSE(answers[i].succeeded);
    EXPECT_EQ(answers[i].code, cases[i].code);
    EXPECT_FALSE(answers[i].error.empty());
  }
  EXPECT_NE(answers[1].error.find("404"), std::string::npos) << answers[1].error;
}

TEST_F(HttpClientTest, ALargeBodyIsSentWhole) {
  std::string body(6 * 1024 * 1024, '\0');
  // As 7 is odd, the pattern passes through all 256 byte values, zero included, before it repeats,
  // so a body cut at a zero byte or changed on the way is noticed.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 % 256);
  Send(HttpRequest::Type::POST, Url("/echo"), "large", body, {"Content-Type: text/plain"});
  StepUntil(1);
  EXPECT_TRUE(answers[0].succeeded) << answers[0].error;
  EXPECT_EQ(answers[0].body.size(), body.size());
  // Compared with == inside EXPECT_TRUE, so a failure does not print two bodies of 6 MB.
  EXPECT_TRUE(answers[0].body == body) << "the body came back changed";
}

TEST_F(HttpClientTest, ShutdownAbortsATransferInProgress) {
  Send(HttpRequest::Type::GET, Url("/hold"), "held");
  Send(HttpRequest::Type::GET, Url("/slow?ms=0"), "queued");
  // Gives the first request time to reach its handler, so that the shutdown meets a transfer in
  // progress.
  std::this_thread::sleep_for(100ms);
  const auto start = std::chrono::steady_clock::now();
  HttpClient::destroyInstance();
  // The handler would hold its answer for up to 10 seconds, so finishing within 2 means the
  // transfer was cut off and not waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  // An answer that was ready would need two frames at most, so three are enough to show that none
  // is coming.
  Steps(3);
  EXPECT_TRUE(answers.empty()) << "no answer is delivered after shutdown";
}

}  // namespace
