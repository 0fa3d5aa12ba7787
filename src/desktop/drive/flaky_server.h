// A poor connection between the game and its server, for the driver's --flaky-server: a loopback HTTP server that
// passes each request on to the real one, except that at random it holds the request for a while of game time,
// drops it (before the server has seen it, or after), refuses it, or garbles the answer.
//
// Its draws follow its seed, one a request in the order they come, and a held request goes on at a frame of the
// game's clock, so that the same seed and script meet the same faults at the same moments. Requests are served one
// at a time, as the game sends them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace desktop::drive {

class FlakyServer final {
 public:
  // Game time that a held request waits, s: long enough for the busy spinner to be seen, shorter than any wait of
  // the game's own.
  static constexpr double kLongestHold = 12;

  // What became of a request.
  enum class Fate { kPassed, kHeld, kDroppedUnseen, kDroppedAnswered, kRefused, kRefusedByRule, kGarbled, kCount };

  // With `verbose`, what becomes of each request is written to standard error as it happens.
  explicit FlakyServer(uint64_t seed, bool verbose = false);
  ~FlakyServer();
  FlakyServer(const FlakyServer&) = delete;
  FlakyServer& operator=(const FlakyServer&) = delete;

  // Starts listening on a free loopback port in front of `upstream` ("http://HOST:PORT"); returns the address that
  // the game should use in its place, or empty when no port could be had. Called again (a restart of the game
  // brings its server up on another port), it keeps its port and its draws and only changes the server behind it.
  std::string Front(const std::string& upstream);

  // The game's clock, once a step: a held request goes on once it reaches the frame the request waits for.
  void SetFrame(uint64_t frame);
  // Whether a request is being held now; its answer is not owed before its frame.
  bool holding() const;

  // One line of what became of the requests so far.
  std::string Summary() const;

 private:
  struct Upstream {
    std::string host;
    int port = 0;
  };

  void Serve();
  void Answer(int connection);
  // Blocks while a request is held; false when the game hung up meanwhile.
  bool Hold(int connection, uint64_t frames);
  Fate Draw();

  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::mt19937_64 random_;  // its sequence is fixed by the standard, unlike the distributions'
  Upstream upstream_;
  uint64_t frame_ = 0;
  bool holding_ = false;
  uint64_t hold_from_ = 0;
  uint64_t hold_until_ = 0;
  bool stopping_ = false;
  int listener_ = -1;
  int port_ = 0;
  uint64_t fates_[static_cast<int>(Fate::kCount)] = {};
  bool verbose_ = false;
  std::thread thread_;
};

}  // namespace desktop::drive
