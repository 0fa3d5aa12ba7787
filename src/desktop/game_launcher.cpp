/*
 * Brings the game up in a fixed order and takes it down again, holding the platform services, the
 * data folder, the local server and the last configuration in file-level variables that the
 * accessors read. LaunchGame takes the data folder, settles the server's address, hands it to the
 * network manager and the launch settings, and only then launches the application. Each step that
 * fails returns null with one line in `error`.
 */
#include "desktop/game_launcher.h"

#include <fmt/format.h>

#include <csignal>
#include <memory>
#include <optional>
#include <system_error>

#include "desktop/data_folder.h"
#include "desktop/platform/local_platform.h"
#include "engine/app/application.h"
#include "engine/app/director.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "game/app/game_app.h"
#include "game/app/launch_settings.h"
#include "game/model/singleton.h"
#include "game/net/network_manager.h"
#include "server/server.h"

namespace desktop {
namespace {

constexpr const char* kPlatformFolder = "platform";

std::unique_ptr<LocalPlatform> platform;
DataFolder data_folder;
LaunchConfig last_config;
std::unique_ptr<server::Server> local_server;
int local_port = 0;

// The game server's address: the one given, else the local server's, started here.
bool ChooseServer(const LaunchConfig& config, std::string& url, std::string& error) {
  // A given address wins, and `local_port` is left alone; it is 0 at first and again after
  // ShutDownGame.
  if (!config.server_url.empty()) {
    url = config.server_url;
    return true;
  }
  local_server = std::make_unique<server::Server>();
  try {
    // A game with a fixed seed gets a server with the same one, so that what a script draws is always the same.
    local_port = local_server->Start({.data_dir = config.data_dir,
                                      .allow_cheats = config.allow_cheats,
                                      .clock = [] { return engine::WallClockSeconds(); },
                                      .seed = config.seed.value_or(0)});
  } catch (const std::exception& failure) {
    // Drops the server that did not start, so that ShutDownGame finds a null pointer and does not
    // call Stop on it.
    local_server.reset();
    error = fmt::format("the local game server did not start ({})", failure.what());
    return false;
  }
  url = fmt::format("http://127.0.0.1:{}", local_port);
  return true;
}

}  // namespace

LocalPlatform* RunningPlatform() { return platform.get(); }
const LaunchConfig& LastLaunchConfig() { return last_config; }
int LocalServerPort() { return local_port; }

engine::Application* LaunchGame(const LaunchConfig& config, std::string& error) {
  // Copied before anything can fail, so LastLaunchConfig() tells of the latest attempt, even one
  // that returned null.
  last_config = config;
  engine::SetLogVerbose(config.verbose);
  std::error_code failure;
  std::filesystem::create_directories(config.data_dir, failure);
  // When `failure` is clear but the path is still no directory, there is no system message to
  // show, hence the fixed words.
  if (failure || !std::filesystem::is_directory(config.data_dir)) {
    error = fmt::format("cannot use the data folder {} ({})", config.data_dir.string(),
                        failure ? failure.message() : "not a folder");
    return nullptr;
  }
  if (!data_folder.Take(config.data_dir, error)) return nullptr;
  // A write beyond a file-size limit then fails as on a full disk, which the store and the settings report, instead
  // of ending the game.
  std::signal(SIGXFSZ, SIG_IGN);
  auto* files = engine::FileUtils::getInstance();
  files->setSearchPaths({config.package});
  files->setWritablePath(config.data_dir);
  engine::Log("package {}, data folder {}", config.package.string(), config.data_dir.string());

  std::string url;
  if (!ChooseServer(config, url, error)) return nullptr;
  // The route's answer replaces the chosen address for both the network manager and the launch
  // settings; an empty answer ends the launch.
  if (config.route_server) {
    const std::string server_url = url;
    url = config.route_server(server_url);
    if (url.empty()) {
      error = fmt::format("nothing can stand in front of the game server {}", server_url);
      return nullptr;
    }
  }
  engine::Log("game server {}", url);
  game::ServerSettings server_settings;
  server_settings.url = url;
  game::Network().Configure(server_settings);
  platform = std::make_unique<LocalPlatform>(config.data_dir / kPlatformFolder);

  auto& settings = game::GetLaunchSettings();
  settings.server_url = url;
  // Stays empty when no seed was given, whereas the local server then gets 0.
  settings.seed = config.seed;

  if (!engine::Application::getInstance()) game::zelvan_android_app_init(nullptr);
  auto* app = engine::Application::getInstance();
  app->setupContextAttributes();
  if (!app->onLaunched()) {
    error = "the game did not start";
    return nullptr;
  }
  return app;
}

void ShutDownGame() {
  // The scene ends first, while the services, the server and the managers are still there. The
  // data folder is released last, after the server that keeps its store in it has stopped.
  engine::Director::Reset();
  platform.reset();
  if (local_server) local_server->Stop();
  local_server.reset();
  local_port = 0;
  game::DestroySingletons();
  data_folder.Release();
}

}  // namespace desktop
