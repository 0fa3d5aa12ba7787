// The typed refusal of a command: thrown while checking, it is answered with its code and message and the
// request's transaction is rolled back, so that a refused command changes nothing.
#pragma once

#include <string>

namespace server {

// Answer codes. 111 is the ordinary refusal that the game shows as a message; the others make it reload.
inline constexpr int kErrOk = 0;
inline constexpr int kErrRefused = 111;
inline constexpr int kErrNickname = 110;           // the nickname is taken
inline constexpr int kErrSaleClosed = 308;         // the discount shop is closed
inline constexpr int kErrSaleBought = 309;         // that discount item was bought already
inline constexpr int kErrAdType = 901;             // no such advertisement reward type
inline constexpr int kErrSession = 401;            // no valid session: log in again
inline constexpr int kErrBadRequest = 400;         // malformed body
inline constexpr int kErrStore = 500;              // the change could not be saved
inline constexpr int kErrNoDiamondsRevive = 7000;  // a revive without diamonds enough

struct Refusal {
  int code = kErrRefused;
  std::string message;
};

[[noreturn]] inline void Refuse(std::string message, int code = kErrRefused) {
  throw Refusal{code, std::move(message)};
}

}  // namespace server
