#include "desktop/game_launcher.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/app/application.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "game/app/game_app.h"
#include "game/app/launch_settings.h"
#include "game/model/singleton.h"

namespace desktop {

engine::Application* LaunchGame(const LaunchConfig& config, std::string& error) {
  engine::SetLogVerbose(config.verbose);
  std::error_code failure;
  std::filesystem::create_directories(config.data_dir, failure);
  if (failure || !std::filesystem::is_directory(config.data_dir)) {
    error = fmt::format("cannot use the data folder {} ({})", config.data_dir.string(),
                        failure ? failure.message() : "not a folder");
    return nullptr;
  }
  auto* files = engine::FileUtils::getInstance();
  files->setSearchPaths({config.package});
  files->setWritablePath(config.data_dir);
  engine::Log("package {}, data folder {}", config.package.string(), config.data_dir.string());

  auto& settings = game::GetLaunchSettings();
  settings.server_url = config.server_url;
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
  engine::Director::Reset();
  game::DestroySingletons();
}

}  // namespace desktop
