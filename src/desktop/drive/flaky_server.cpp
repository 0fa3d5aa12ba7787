/*
 * Stands between the game and its real server as an HTTP proxy on the loopback address, and spoils
 * some of the exchanges by seeded chance. Front starts a thread that serves one connection at a
 * time: Answer reads the request, draws its fate, and then passes it on, refuses, drops or holds
 * it, or garbles the reply. Holds are measured in game frames, which come in from outside through
 * SetFrame. The mutex therefore guards the frame, the hold, the upstream address, the counts, the
 * random generator and the stop flag.
 */
#include "desktop/drive/flaky_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <json/json.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/director.h"
#include "engine/net/http_client.h"

namespace desktop::drive {
namespace {

// Out of a hundred requests.
struct Odds {
  FlakyServer::Fate fate;
  int weight;
};
// Draw subtracts these weights in order, so they have to add up to 100: 55 + 15 + 5 + 5 + 5 + 5 +
// 10.
constexpr Odds kOdds[] = {
    {FlakyServer::Fate::kPassed, 55},         {FlakyServer::Fate::kHeld, 15},   {FlakyServer::Fate::kDroppedUnseen, 5},
    {FlakyServer::Fate::kDroppedAnswered, 5}, {FlakyServer::Fate::kRefused, 5}, {FlakyServer::Fate::kRefusedByRule, 5},
    {FlakyServer::Fate::kGarbled, 10},
};
// Indexed by the value of a Fate, so the order must follow the enum; the assertion below checks
// only the count.
constexpr const char* kFateNames[] = {"passed",          "held",   "dropped unseen", "dropped answered", "refused",
                                      "refused by rule", "garbled"};
static_assert(std::size(kFateNames) == static_cast<size_t>(FlakyServer::Fate::kCount));

// The error codes of a refusal in the game's own terms: the ordinary refusal, the numbered one, and one that the
// game does not know.
constexpr int kRuleCodes[] = {111, 6000, 9999};
// How an answer is garbled.
enum class Garble { kFlipBytes, kTruncate, kCutOff, kEmpty, kNotJson, kCount };
constexpr int kMostFlips = 8;
constexpr int kHoldStepsMin = 30;  // half a second

constexpr std::chrono::milliseconds kPollEvery{20};
constexpr int kSocketTimeoutSeconds = 5;
// Both limits are tested between reads, so what is gathered can pass them by up to one buffer of
// 4096 bytes.
constexpr size_t kMaxHeadBytes = 16 * 1024;
constexpr size_t kMaxBodyBytes = 1024 * 1024;

// One HTTP message as it came: its first line, its header lines by lower-case name, and its body.
struct Message {
  std::string first_line;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first match wins. Names are stored in lower case and must be asked for so; a missing
  // header reads the same as an empty one.
  std::string Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
      if (key == name) return value;
    return {};
  }
};

struct Reply {
  int status = 200;
  std::string content_type;
  std::vector<std::string> cookies;  // Set-Cookie values
  std::string body;
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a peer that hung up a
// failed send instead of a SIGPIPE, which would end the process.
bool SendAll(int connection, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// Reads one message whole: its body is as long as its Content-Length says or, without one and when
// `to_end_without_length`, runs to the end of the connection. Nothing when the peer hung up early or sent what is
// not one.
std::optional<Message> ReadMessage(int connection, bool to_end_without_length) {
  std::string bytes;
  size_t head_end = std::string::npos;
  char buffer[4096];
  // All the bytes are searched again after each read, since the blank line may be split between
  // two reads.
  while ((head_end = bytes.find("\r\n\r\n")) == std::string::npos) {
    if (bytes.size() > kMaxHeadBytes) return std::nullopt;
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return std::nullopt;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  Message message;
  const std::string_view head(bytes.data(), head_end);
  size_t line_end = head.find("\r\n");
  message.first_line = head.substr(0, line_end);
  while (line_end != std::string_view::npos) {
    const size_t start = line_end + 2;
    line_end = head.find("\r\n", start);
    // The last header line has no line end inside head, which stops before the blank line; npos
    // then takes all that is left.
    const std::string_view line = head.substr(start, line_end == std::string_view::npos ? line_end : line_end - start);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    message.headers.emplace_back(Lower(line.substr(0, colon)), std::string(value));
  }
  // Bytes that came along with the head already belong to the body: with a length of 10 and 4
  // bytes here, 6 are still to be received.
  message.body = bytes.substr(head_end + 4);
  const std::string length_header = message.Header("content-length");
  const bool to_end = length_header.empty() && to_end_without_length;
  // A request without a length counts as having no body. Its sender keeps the connection open for
  // the answer, so reading to the end would only wait for the timeout.
  const size_t length = length_header.empty() ? 0 : std::strtoull(length_header.c_str(), nullptr, 10);
  if (length > kMaxBodyBytes) return std::nullopt;
  while (to_end || message.body.size() < length) {
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got == 0 && to_end) break;
    if (got <= 0 || message.body.size() > kMaxBodyBytes) return std::nullopt;
    message.body.append(buffer, static_cast<size_t>(got));
  }
  // Anything past the announced length is cut off.
  if (!to_end) message.body.resize(length);
  return message;
}

// A socket connected to the real server, or -1.
int Connect(const std::string& host, int port) {
  sockaddr_in at{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
  // Names are not looked up: the host must be localhost or a dotted IPv4 address.
  if (inet_pton(AF_INET, host == "localhost" ? "127.0.0.1" : host.c_str(), &at.sin_addr) != 1) return -1;
  const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) return -1;
  const timeval timeout{.tv_sec = engine::HttpClient::kDefaultReadTimeout, .tv_usec = 0};
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  if (connect(connection, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
    close(connection);
    return -1;
  }
  return connection;
}

// The real server's answer to `request`, or nothing when it gave none.
std::optional<Reply> PassOn(const Message& request, const std::string& host, int port) {
  const int connection = Connect(host, port);
  if (connection < 0) return std::nullopt;
  std::string out = request.first_line + "\r\n";
  out += fmt::format("Host: {}:{}\r\n", host, port);
  for (const auto& [name, value] : request.headers) {
    // These three are written anew: the host is now the real server, the length is that of the
    // body held here, and the connection serves a single exchange. Closing it also marks the end
    // of an answer that has no length.
    if (name == "host" || name == "connection" || name == "content-length") continue;
    out += fmt::format("{}: {}\r\n", name, value);
  }
  out += fmt::format("Content-Length: {}\r\nConnection: close\r\n\r\n", request.body.size());
  out += request.body;
  std::optional<Message> answer;
  if (SendAll(connection, out)) answer = ReadMessage(connection, true);
  close(connection);
  // "HTTP/1.1 200 OK"
  const size_t space = answer ? answer->first_line.find(' ') : std::string::npos;
  if (space == std::string::npos) return std::nullopt;
  // In the example above the space is at index 8, so the number is read from index 9 and stops at
  // the next space, giving 200. Of the headers only the content type and the cookies are carried
  // over.
  Reply reply{.status = std::atoi(answer->first_line.c_str() + space + 1),
              .content_type = answer->Header("content-type"),
              .body = std::move(answer->body)};
  for (const auto& [name, value] : answer->headers)
    if (name == "set-cookie") reply.cookies.push_back(value);
  return reply;
}

// The head of an answer whose body is announced as `length` bytes.
std::string Head(const Reply& reply, size_t length) {
  std::string head = fmt::format("HTTP/1.1 {} {}\r\n", reply.status, reply.status == 200 ? "OK" : "Flaky");
  if (!reply.content_type.empty()) head += fmt::format("Content-Type: {}\r\n", reply.content_type);
  for (const auto& cookie : reply.cookies) head += fmt::format("Set-Cookie: {}\r\n", cookie);
  head += fmt::format("Content-Length: {}\r\nConnection: close\r\n\r\n", length);
  return head;
}

// The "echo" of a request body, so that a refusal names the request it refuses.
Json::Value EchoOf(const std::string& body) {
  Json::Value request;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  // The result is null when the body is not a JSON object or its echo is not an integer; the
  // refusal then goes out without one.
  if (!reader->parse(body.data(), body.data() + body.size(), &request, nullptr) || !request.isObject()) return {};
  return request["echo"].isInt() ? request["echo"] : Json::Value();
}

bool HungUp(int connection) {
  pollfd watch{.fd = connection, .events = POLLIN};
  // A wait of 0 makes this a glance that never blocks. The peek below leaves any byte in place,
  // and a result of 0 means that the peer has closed its side.
  if (poll(&watch, 1, 0) <= 0) return false;
  char byte;
  return recv(connection, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0 || (watch.revents & (POLLHUP | POLLERR));
}

}  // namespace

FlakyServer::FlakyServer(uint64_t seed, bool verbose) : random_(seed), verbose_(verbose) {}

FlakyServer::~FlakyServer() {
  {
    std::lock_guard lock(mutex_);
    // The flag is set before the wake-up so that a held request sees it and gives up. The listener
    // is closed only after the join, because the thread polls it until it ends.
    stopping_ = true;
  }
  released_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::string FlakyServer::Front(const std::string& upstream) {
  constexpr std::string_view kScheme = "http://";
  if (upstream.rfind(kScheme, 0) != 0) return {};
  const std::string address = upstream.substr(kScheme.size());
  const size_t colon = address.rfind(':');
  const int upstream_port = colon == std::string::npos ? 80 : std::atoi(address.c_str() + colon + 1);
  {
    std::lock_guard lock(mutex_);
    upstream_ = {address.substr(0, colon), upstream_port};
  }
  // A later call changes only the upstream; the listener, its port and its thread stay, so the
  // returned address is the same.
  if (listener_ < 0) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system choose a free one, which getsockname then writes back into at.
    sockaddr_in at{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof at;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        listen(listener_, SOMAXCONN) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
      if (listener_ >= 0) close(listener_);
      listener_ = -1;
      return {};
    }
    port_ = ntohs(at.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  return fmt::format("http://127.0.0.1:{}", port_);
}

void FlakyServer::SetFrame(uint64_t frame) {
  std::lock_guard lock(mutex_);
  frame_ = frame;
  // A game started again counts its frames from nought: what it held is let go.
  if (holding_ && (frame >= hold_until_ || frame < hold_from_)) {
    holding_ = false;
    released_.notify_all();
  }
}

bool FlakyServer::holding() const {
  std::lock_guard lock(mutex_);
  return holding_;
}

std::string FlakyServer::Summary() const {
  std::lock_guard lock(mutex_);
  uint64_t total = 0;
  std::string parts;
  for (int i = 0; i < static_cast<int>(Fate::kCount); ++i) {
    total += fates_[i];
    parts += fmt::format("{}{} {}", i == 0 ? "" : ", ", fates_[i], kFateNames[i]);
  }
  return fmt::format("flaky server: {} requests: {}", total, parts);
}

void FlakyServer::Serve() {
  while (true) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    pollfd watch{.fd = listener_, .events = POLLIN};
    // The wait is short so that stopping_ is looked at again even when nobody connects.
    if (poll(&watch, 1, static_cast<int>(kPollEvery.count())) <= 0) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    const timeval timeout{.tv_sec = kSocketTimeoutSeconds, .tv_usec = 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    // While this runs, held requests included, further connections wait in the listen queue.
    Answer(connection);
    close(connection);
  }
}

FlakyServer::Fate FlakyServer::Draw() {
  // The caller holds mutex_. A roll of 72 becomes 17 after the first weight and 2 after the
  // second, and 2 is below 5, so the request is dropped unseen.
  int roll = static_cast<int>(random_() % 100);
  for (const auto& odds : kOdds) {
    if (roll < odds.weight) return odds.fate;
    roll -= odds.weight;
  }
  return Fate::kPassed;
}

bool FlakyServer::Hold(int connection, uint64_t frames) {
  std::unique_lock lock(mutex_);
  holding_ = true;
  hold_from_ = frame_;
  // A hold of 120 frames begun at frame 1000 ends at frame 1120, or at once if the count falls
  // below 1000.
  hold_until_ = frame_ + frames;
  while (holding_ && !stopping_) {
    // Waiting gives up the mutex, which lets SetFrame in to end the hold. The timeout is there for
    // the hang-up check, as nothing signals that.
    released_.wait_for(lock, kPollEvery);
    if (holding_ && HungUp(connection)) holding_ = false;
  }
  // False only when the server is stopping; after a hang-up the request still goes on to the real
  // server.
  return !stopping_;
}

void FlakyServer::Answer(int connection) {
  const auto request = ReadMessage(connection, false);
  if (!request) return;
  // Every draw for this request is made at once, so that the next request's draws do not hang on what this one met.
  Upstream upstream;
  Fate fate;
  uint64_t hold_steps = 0, garble_draw = 0, garble_kind = 0;
  int rule_code = 0;
  {
    std::lock_guard lock(mutex_);
    upstream = upstream_;
    fate = Draw();
    const auto longest = static_cast<uint64_t>(kLongestHold / engine::Director::kStep);
    // The range runs from kHoldStepsMin to one below longest, which must be the larger of the two:
    // a longest of 600 gives 30 to 599.
    hold_steps = kHoldStepsMin + random_() % (longest - kHoldStepsMin);
    rule_code = kRuleCodes[random_() % std::size(kRuleCodes)];
    garble_kind = random_() % static_cast<uint64_t>(Garble::kCount);
    garble_draw = random_();
    ++fates_[static_cast<int>(fate)];
  }
  if (verbose_) {
    const std::string garble = fate == Fate::kGarbled ? fmt::format(" (way {})", garble_kind) : "";
    fmt::print(stderr, "flaky server: {} {}{}\n", kFateNames[static_cast<int>(fate)], request->body.substr(0, 60),
               garble);
  }
  switch (fate) {
    // Nothing is written, so the caller's close ends the connection without an answer and the real
    // server never hears of the request.
    case Fate::kDroppedUnseen: return;
    case Fate::kRefused: {
      const Reply reply{.status = 503, .content_type = "text/plain", .body = "The server is busy."};
      SendAll(connection, Head(reply, reply.body.size()) + reply.body);
      return;
    }
    case Fate::kRefusedByRule: {
      // The status stays 200: as HTTP this answer succeeds, and the refusal is only in its
      // errcode.
      Json::Value answer(Json::objectValue);
      if (const Json::Value echo = EchoOf(request->body); !echo.isNull()) answer["echo"] = echo;
      answer["errcode"] = rule_code;
      answer["errmsg"] = "The server could not take this now.";
      const Reply reply{.content_type = "application/json",
                        .body = Json::writeString(Json::StreamWriterBuilder(), answer)};
      SendAll(connection, Head(reply, reply.body.size()) + reply.body);
      return;
    }
    case Fate::kHeld:
      // The request is passed on after the hold, so the real server too sees it late.
      if (!Hold(connection, hold_steps)) return;
      break;
    default: break;
  }
  auto reply = PassOn(*request, upstream.host, upstream.port);
  // Unlike a request dropped unseen, one dropped here has already reached the real server, which
  // may have acted on it.
  if (!reply || fate == Fate::kDroppedAnswered) return;
  if (fate != Fate::kGarbled) {
    SendAll(connection, Head(*reply, reply->body.size()) + reply->body);
    return;
  }
  // Garbling uses a varying count of random numbers. Taking them from a generator seeded with one
  // draw keeps random_ in step for later requests, and needs no lock.
  std::mt19937_64 garbler(garble_draw);
  std::string& body = reply->body;
  switch (static_cast<Garble>(garble_kind)) {
    case Garble::kFlipBytes:
      // Between 1 and 8 bytes are overwritten with random values; the length does not change.
      for (int flips = 1 + static_cast<int>(garbler() % kMostFlips); flips > 0 && !body.empty(); --flips)
        body[garbler() % body.size()] = static_cast<char>(garbler() & 0xff);
      break;
    // A body of 100 bytes keeps 0 to 99 of them. The shorter length is announced, so the message
    // arrives complete and only its content is broken.
    case Garble::kTruncate: body.resize(body.empty() ? 0 : garbler() % body.size()); break;
    case Garble::kCutOff: {
      // The whole length is announced and part of it sent: the game sees the answer end early.
      const size_t length = body.size();
      body.resize(body.empty() ? 0 : garbler() % body.size());
      SendAll(connection, Head(*reply, length) + body);
      return;
    }
    case Garble::kEmpty: body.clear(); break;
    case Garble::kNotJson:
      reply->content_type = "text/html";
      body = "<html><body>502 Bad Gateway</body></html>";
      break;
    case Garble::kCount: break;
  }
  // The size is taken after the garbling, so the length in the head agrees with what is sent.
  SendAll(connection, Head(*reply, body.size()) + body);
}

}  // namespace desktop::drive
