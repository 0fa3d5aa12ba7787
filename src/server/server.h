// The local game server: answers the game's commands over HTTP on loopback, with its progress in one SQLite file
// of the data folder. The desktop game runs it in-process; torvikan-server runs it alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace server {

struct ServerOptions {
  std::filesystem::path data_dir;       // holds torvikan.db and, optionally, coupons.csv
  int port = 0;                         // 0: any free loopback port
  bool allow_cheats = false;            // the development resets and cheats
  std::function<std::int64_t()> clock;  // epoch seconds; for tests
  std::uint64_t seed = 0;               // 0: seeded from the system
};

class Server final {
 public:
  Server();
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Opens the store and starts listening on 127.0.0.1; returns the port. Throws StoreError for a damaged store
  // (which is kept as it is) and std::runtime_error for a malformed coupon file or a port that cannot be bound.
  int Start(const ServerOptions& options);
  // Stops listening and closes the store; answered requests are on disk already.
  void Stop();

  static constexpr const char* kPath = "/hespin/game";
  static constexpr const char* kStoreFile = "torvikan.db";
  static constexpr const char* kCouponFile = "coupons.csv";

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace server
