// A server killed outright while purchases stream in keeps every answered purchase, and balances add up.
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

// Runs a server in a child process and returns its pid; the port comes back through a pipe.
pid_t ForkServer(const std::filesystem::path& dir, int& port) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    server::Server server;
    server::ServerOptions options;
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

}  // namespace
}  // namespace test
