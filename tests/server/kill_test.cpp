// A server killed outright while requests stream in keeps every answered request and half-applies none: purchases
// balance, and a mixed stream of runs, draws and sales leaves exactly the state of the answered requests (or of one
// more), as a replay of them on a fresh store shows.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <json/writer.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "server/server_fixture.h"

namespace test {
namespace {

constexpr int kPotionShop = 9;  // 10 heal potions for 450 coins
constexpr int kPotionsPerBuy = 10;
constexpr int kPotionPrice = 450;

constexpr std::uint64_t kSeed = 20261229;
constexpr std::int64_t kFixedTime = 1'700'000'000;

// A server's options for the mixed stream: the same randomness and a clock that stands still, so that the same
// requests always make the same state.
server::ServerOptions StillOptions(const std::filesystem::path& dir) {
  server::ServerOptions options;
  options.data_dir = dir;
  options.allow_cheats = true;
  options.seed = kSeed;
  options.clock = [] { return kFixedTime; };
  return options;
}

// Runs a server in a child process and returns its pid; the port comes back through a pipe.
pid_t ForkServer(const std::filesystem::path& dir, int& port, bool still = false) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    server::Server server;
    server::ServerOptions options = still ? StillOptions(dir) : server::ServerOptions{};
    options.data_dir = dir;
    options.allow_cheats = true;
    int bound = server.Start(options);
    if (write(fds[1], &bound, sizeof bound) != sizeof bound) _exit(1);
    for (;;) pause();
  }
  close(fds[1]);
  if (read(fds[0], &port, sizeof port) != sizeof port) port = -1;
  close(fds[0]);
  return pid;
}

TEST(KillTest, EveryAnsweredPurchaseSurvivesASigkill) {
  TempDir dir;
  int port = 0;
  pid_t pid = ForkServer(dir.path(), port);
  ASSERT_GT(pid, 0);
  ASSERT_GT(port, 0);

  GameClient client(port);
  const Json::Value login = client.Login("buyer");
  const std::int64_t potions0 = std::max<std::int64_t>(0, [&] {
    for (const auto& row : login["goods"]) {
      if (row[0].asInt() == 302) return row[1].asInt64();
    }
    return std::int64_t{0};
  }());
  const Json::Value rich = client.Send(Body(R"({"echo": 68, "cmd": "cheat", "type": 1})"));
  ASSERT_EQ(rich["errcode"].asInt(), 0);
  std::int64_t gold0 = 0;
  for (const auto& row : rich["goods"]) gold0 = row[0].asInt() == 2 ? row[1].asInt64() : gold0;

  std::atomic<int> answered{0};
  std::thread buyer([&] {
    Json::Value body = Body(R"({"echo": 13, "cmd": "buy", "is-price-diamond": false, "is-sale": false,
                                "debug": true})");
    body["shop-id"] = kPotionShop;
    for (;;) {
      Json::Value answer;
      Json::StreamWriterBuilder builder;
      if (client.PostRaw(Json::writeString(builder, body), answer) != 200) return;
      if (answer["errcode"].asInt() != 0) return;
      answered += 1;
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  buyer.join();
  ASSERT_GT(answered.load(), 0);

  server::Server restarted;
  server::ServerOptions options;
  options.data_dir = dir.path();
  GameClient after(restarted.Start(options));
  const Json::Value back = after.Login("buyer");
  std::int64_t potions = 0, gold = 0;
  for (const auto& row : back["goods"]) {
    if (row[0].asInt() == 302) potions = row[1].asInt64();
    if (row[0].asInt() == 2) gold = row[1].asInt64();
  }
  const std::int64_t bought = (potions - potions0) / kPotionsPerBuy;
  // The purchase in flight at the kill may or may not have been kept, but never half of it.
  EXPECT_TRUE(bought == answered || bought == answered + 1) << bought << " kept, " << answered << " answered";
  EXPECT_EQ((potions - potions0) % kPotionsPerBuy, 0);
  EXPECT_EQ(gold, gold0 - bought * kPotionPrice);
  restarted.Stop();
}

// Step `step` of the mixed stream: potions, a run of stage 1-1 from its start to its clear, a premium chest, and the
// sale of the treasure it held (read from the answer before).
Json::Value MixedStep(int step, const Json::Value& previous) {
  switch (step % 5) {
    case 0: {
      Json::Value body = Body(R"({"echo": 13, "cmd": "buy", "is-price-diamond": false, "is-sale": false})");
      body["shop-id"] = kPotionShop;
      return body;
    }
    case 1: return Body(R"({"echo": 15, "cmd": "stage-start", "stage-id": 1, "mode": 0, "is-tutorial-retry": false})");
    case 2:
      return Body(R"({"echo": 16, "cmd": "stage-end", "status": 2, "score": 900, "timelap": 40, "exp-add-per": 0.0,
                      "is-tutorial": false, "is-clear": true, "stage-id": 1, "mode": 0, "missions": 1110,
                      "achieved-goods": [[2, 120]], "coin": 120})");
    case 3: return Body(R"({"echo": 13, "cmd": "buy", "shop-id": 53, "is-price-diamond": false, "is-sale": false})");
    default: {
      Json::Value body = Body(R"({"echo": 28, "cmd": "sell-artifacts", "sids": []})");
      for (const auto& row : previous["equipments"]) {
        if (row[0].asInt() == 203) body["sids"].append(row[1]);
      }
      return body;
    }
  }
}

// Logs in as the stream's player and makes it rich, as both the killed and the replayed server see it.
void Prepare(GameClient& client) {
  ASSERT_EQ(Err(client.Login("streamer")), 0);
  ASSERT_EQ(Err(client.Send(Body(R"({"echo": 68, "cmd": "cheat", "type": 1})"))), 0);
  ASSERT_EQ(Err(client.Send(Body(R"({"echo": 69, "cmd": "cheat", "type": 2})"))), 0);
}

// What a fresh login after a restart shows, with the answer's sequence number left out.
Json::Value LoginAfterRestart(const std::filesystem::path& dir) {
  server::Server server;
  GameClient client(server.Start(StillOptions(dir)));
  Json::Value login = client.Login("streamer");
  server.Stop();
  login.removeMember("seq");
  return login;
}

// The state that the first `count` requests of the stream leave, made on a fresh store.
Json::Value Replay(int count) {
  TempDir dir;
  {
    server::Server server;
    GameClient client(server.Start(StillOptions(dir.path())));
    Prepare(client);
    Json::Value previous;
    for (int step = 0; step < count; ++step) {
      previous = client.Send(MixedStep(step, previous));
      EXPECT_EQ(Err(previous), 0) << "step " << step;
    }
    server.Stop();
  }
  return LoginAfterRestart(dir.path());
}

TEST(KillTest, AMixedStreamKeepsExactlyTheAnsweredRequests) {
  TempDir dir;
  int port = 0;
  pid_t pid = ForkServer(dir.path(), port, true);
  ASSERT_GT(pid, 0);
  ASSERT_GT(port, 0);

  GameClient client(port);
  Prepare(client);
  std::atomic<int> answered{0};
  std::thread streamer([&] {
    Json::Value previous;
    for (int step = 0;; ++step) {
      Json::Value body = MixedStep(step, previous);
      body["seq"] = step + 3;
      Json::StreamWriterBuilder builder;
      if (client.PostRaw(Json::writeString(builder, body), previous) != 200) return;
      if (Err(previous) != 0) return;
      answered += 1;
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  streamer.join();
  ASSERT_GT(answered.load(), 5) << "the stream stopped early";

  const Json::Value after = LoginAfterRestart(dir.path());
  // The request in flight at the kill may or may not have been kept, but never half of it.
  const Json::Value answered_state = Replay(answered);
  EXPECT_TRUE(after == answered_state || after == Replay(answered + 1)) << answered << " answered";
  // Every request but a run's start changes what a login shows, so the comparison tells a count from the one two
  // before.
  EXPECT_NE(answered_state, Replay(answered - 2));
}

}  // namespace
}  // namespace test
