#include "desktop/drive/flaky_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "support/game_server.h"

namespace {

using desktop::drive::FlakyServer;

constexpr int kRequests = 200;
constexpr const char* kAnswer = R"({"errcode":0,"goods":[[1,30],[2,1500]],"nickname":"Rinna","level":3})";

// What the game got for each request, in order, and how many of them the flaky server held back first.
struct Outcomes {
  std::vector<std::string> kinds;
  int held = 0;
  std::map<std::string, int> Counts() const {
    std::map<std::string, int> counts;
    for (const auto& kind : kinds) ++counts[kind];
    return counts;
  }
};

std::string Kind(const httplib::Result& result) {
  if (!result) return "no answer";
  if (result->status != 200) return "status " + std::to_string(result->status);
  if (result->body == kAnswer) return "answered";
  if (result->body.find("could not take this now") != std::string::npos) return "refused by rule";
  return "garbled";
}

// Sends the requests one at a time through a flaky server seeded with `seed`, moving its clock on whenever it holds
// one back.
Outcomes SendThrough(test::GameServer& upstream, uint64_t seed) {
  FlakyServer flaky(seed);
  std::string front = flaky.Front(upstream.url().substr(0, upstream.url().size() - 1));
  EXPECT_THAT(front, ::testing::StartsWith("http://127.0.0.1:"));
  Outcomes outcomes;
  uint64_t frame = 0;
  flaky.SetFrame(frame);
  for (int i = 0; i < kRequests; ++i) {
    auto answer = std::async(std::launch::async, [&front, i] {
      httplib::Client client(front);
      client.set_read_timeout(10);
      return Kind(
          client.Post("/hespin/game", "{\"echo\": " + std::to_string(i) + ", \"cmd\": \"ping\"}", "text/plain"));
    });
    bool was_held = false;
    while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      if (!flaky.holding()) continue;
      was_held = true;
      // Held for a while of game time, never for good.
      flaky.SetFrame(frame += 60);
    }
    outcomes.kinds.push_back(answer.get());
    outcomes.held += was_held;
  }
  EXPECT_THAT(flaky.Summary(), ::testing::StartsWith("flaky server: " + std::to_string(kRequests) + " requests: "));
  return outcomes;
}

TEST(FlakyServerTest, PassesMostRequestsOnAndFailsTheRestInEveryWay) {
  test::GameServer upstream;
  upstream.Answer("ping", kAnswer);
  const Outcomes outcomes = SendThrough(upstream, 3);
  const auto counts = outcomes.Counts();
  EXPECT_GT(counts.at("answered"), kRequests / 2);
  for (const char* kind : {"no answer", "status 503", "refused by rule", "garbled"})
    EXPECT_GT(counts.count(kind) ? counts.at(kind) : 0, 0) << kind;
  EXPECT_GT(outcomes.held, 0);
  // Refusals and some drops never reach the server; drops after it and garbled answers do.
  const auto seen = static_cast<int>(upstream.Requests().size());
  EXPECT_LT(seen, kRequests);
  EXPECT_GT(seen, counts.at("answered") + counts.at("garbled"));
}

TEST(FlakyServerTest, TheSameSeedMeetsTheSameFaults) {
  test::GameServer upstream;
  upstream.Answer("ping", kAnswer);
  const Outcomes first = SendThrough(upstream, 11);
  EXPECT_EQ(SendThrough(upstream, 11).kinds, first.kinds);
  EXPECT_NE(SendThrough(upstream, 12).kinds, first.kinds);
}

TEST(FlakyServerTest, AHeldRequestWaitsForItsFrame) {
  test::GameServer upstream;
  upstream.Answer("ping", kAnswer);
  // Seed 3 holds one of its first requests (the outcomes test shows it holds some); find it, then keep the clock still.
  FlakyServer flaky(3);
  const std::string front = flaky.Front(upstream.url().substr(0, upstream.url().size() - 1));
  flaky.SetFrame(0);
  for (int i = 0; i < kRequests; ++i) {
    auto answer = std::async(std::launch::async, [&front] {
      httplib::Client client(front);
      return Kind(client.Post("/hespin/game", "{\"cmd\": \"ping\"}", "text/plain"));
    });
    while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready && !flaky.holding()) {
    }
    if (!flaky.holding()) continue;
    // However long it waits in real time, it is not let go while the frame stands.
    EXPECT_EQ(answer.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    flaky.SetFrame(static_cast<uint64_t>(FlakyServer::kLongestHold * 60) + 1);
    EXPECT_EQ(answer.get(), "answered");
    return;
  }
  FAIL() << "no request was held";
}

}  // namespace
