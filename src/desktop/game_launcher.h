// Starts the game the same way for the program and the driver: the engine is pointed at the package and the data
// folder, the game's application is made and launched.
#pragma once

#include <cstdint>
#include <filesystem>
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
};

// The launched application, or null with `error` set to one line.
engine::Application* LaunchGame(const LaunchConfig& config, std::string& error);

// Ends the running scene and the game's managers while the renderer still exists.
void ShutDownGame();

}  // namespace desktop
