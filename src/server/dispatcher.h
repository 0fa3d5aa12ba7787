// Turns one request body into one answer: parses and checks the body, finds the session, runs the command's
// handler in one transaction that is on disk before the answer is made, and turns refusals and store failures
// into error answers that change nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <string_view>

#include "server/rules.h"
#include "server/store.h"

namespace server {

class Coupons;

// Bodies longer than this are refused unread.
inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;
inline constexpr std::string_view kSessionCookie = "torvikan_session";

struct DispatchOptions {
  bool allow_cheats = false;
  std::function<std::int64_t()> clock;  // epoch seconds; the system clock when empty
  std::uint64_t seed = 0;               // 0: seeded from the system
  const Coupons* coupons = nullptr;     // redeemable codes; none when null
};

struct Reply {
  int status = 200;
  std::string body;
  std::string session;  // a new session key to set as the cookie, or empty
};

class Dispatcher final {
 public:
  Dispatcher(Store& store, const Rules& rules, DispatchOptions options);

  // Safe to call from several threads; requests are served one at a time.
  Reply Handle(std::string_view body, std::string_view cookie_header);

 private:
  std::int64_t Now() const;

  Store& store_;
  const Rules& rules_;
  DispatchOptions options_;
  std::mt19937_64 random_;
  std::mutex mutex_;
  std::string refuse_next_;  // a command to refuse once, for tests (see "refuse-next"), and the code to answer
  int refuse_code_ = 0;
};

// The value of cookie `name` in a Cookie header, or empty.
std::string CookieValue(std::string_view header, std::string_view name);

}  // namespace server
