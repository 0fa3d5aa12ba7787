// What the program was started with that the game needs: the game server to talk to, and the seed of its randomness.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct LaunchSettings {
  // The game server's base URL; empty means the built-in one.
  std::string server_url;
  // A fixed seed for reproducible runs; without one the game seeds from the time.
  std::optional<uint64_t> seed;
};

// The settings of this process; the platform fills them in before the game launches.
LaunchSettings& GetLaunchSettings();

}  // namespace game
