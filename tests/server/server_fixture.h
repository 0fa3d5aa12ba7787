// A real server on a free loopback port with its store in a fresh folder, a settable clock, and a client that
// posts commands over HTTP and keeps the session cookie.
#pragma once

#include <gtest/gtest.h>
#include <json/value.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "server/server.h"
#include "support/temp_dir.h"

namespace test {

// A body from JSON text, for compact tables of commands.
Json::Value Body(const std::string& json);
// The error code of an answer (0 when it has none).
inline int Err(const Json::Value& answer) { return answer["errcode"].asInt(); }

// One player's connection: posts bodies and remembers the session cookie it is given.
class GameClient final {
 public:
  explicit GameClient(int port) : port_(port) {}

  // Posts `body` as it stands; returns the HTTP status and fills `answer` with the parsed body.
  int PostRaw(const std::string& body, Json::Value& answer);
  // Posts a command with its echo and returns the answer.
  Json::Value Send(Json::Value body);
  Json::Value Login(const std::string& token);
  void ForgetSession() { cookie_.clear(); }

 private:
  int port_;
  int seq_ = 0;
  std::string cookie_;
};

class ServerTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kStartTime = 1'700'000'000;  // a Tuesday

  void SetUp() override { Restart(); }
  void TearDown() override { server_.Stop(); }

  void Restart(bool cheats = false);
  GameClient& client() { return *client_; }
  // A client that is logged in as `token`.
  std::unique_ptr<GameClient> Player(const std::string& token);

  // Sends a command written as JSON text from the fixture's player.
  Json::Value Send(const std::string& json) { return client().Send(Body(json)); }
  // Clears campaign stage `stage` in `mode` with the given mission code, as the result screen reports it.
  Json::Value ClearStage(int stage, int mode = 0, int missions = 1111);
  // Gives the fixture's player a million coins and ten thousand diamonds; needs a server with cheats.
  void MakeRich();

  // The amount of goods `type` in the "goods" rows of an answer, or -1 when absent.
  static std::int64_t GoodsOf(const Json::Value& answer, int type);

  TempDir dir_;
  std::atomic<std::int64_t> now_{kStartTime};
  server::Server server_;
  int port_ = 0;
  std::unique_ptr<GameClient> client_;
};

}  // namespace test
