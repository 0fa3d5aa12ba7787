// Starts the game the same way for the program and the driver: the data folder is taken for this copy of the game
// (see data_folder.h), the engine is pointed at the package and that folder, the platform's local services are
// registered, the game server is chosen (without --server, the local server runs in this process on a free loopback
// port with its store in the data folder), and the game's application is made and launched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Application;
}

namespace desktop {

struct LaunchConfig {
  std::filesystem::path package;
  std::filesystem::path data_dir;  // made when it does not exist
  std::string server_url;
  std::optional<uint64_t> seed;
  bool verbose = false;
  // The in-process server also answers the development cheats (the driver prepares accounts with them).
  bool allow_cheats = false;
  // When set, the game talks to the address this gives for the chosen server's, in place of it (the driver puts a
  // flaky connection in between); empty: it cannot.
  std::function<std::string(const std::string& server_url)> route_server;
};

// The launched application, or null with `error` set to one line.
engine::Application* LaunchGame(const LaunchConfig& config, std::string& error);

// Ends the running scene, the platform services, the local server and the game's managers while the renderer still
// exists.
void ShutDownGame();

// How the game was last launched, so that it can be started again as it was.
const LaunchConfig& LastLaunchConfig();

class LocalPlatform;
// The platform services of the running game, or null before the launch.
LocalPlatform* RunningPlatform();
// The port of the in-process server, or 0 when the game talks to another one.
int LocalServerPort();

}  // namespace desktop
