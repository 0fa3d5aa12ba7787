// torvikan-drive: plays the game from a script, with no window and on a simulated clock; see drive/driver.h.
#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "desktop/drive/content_faults.h"
#include "desktop/drive/driver.h"
#include "desktop/drive/flaky_server.h"
#include "desktop/drive/script.h"
#include "desktop/drive/temp_folder.h"
#include "desktop/game_launcher.h"
#include "desktop/options.h"
#include "desktop/package_locator.h"
#include "desktop/program_exit.h"
#include "desktop/sdl_video.h"
#include "desktop/window.h"
#include "engine/base/clock.h"
#include "engine/files/file_utils.h"

namespace {

constexpr const char* kProgram = "torvikan-drive";
// The wall clock of every run starts here, so that runs repeat: 2024-03-01 12:00 UTC.
constexpr int64_t kWallClockStart = 1709294400;
// How many of the slowest steps --step-report lists.
constexpr size_t kReportedSteps = 20;

int Fail(const std::string& line) { return desktop::Fail(kProgram, line); }

std::optional<desktop::drive::Script> LoadScript(const std::string& name, std::vector<std::string>& allowed_faults) {
  if (name == "-") return desktop::drive::ReadScript(std::cin, &allowed_faults);
  std::ifstream file(name);
  if (!file) return std::nullopt;
  return desktop::drive::ReadScript(file, &allowed_faults);
}

int Run(int argc, char** argv) {
  auto parsed = desktop::ParseDriveOptions({argv + 1, argv + argc});
  if (auto* stop = std::get_if<desktop::Stop>(&parsed)) return desktop::ShowStop(*stop);
  const auto& options = std::get<desktop::DriveOptions>(parsed);
  std::vector<std::string> allowed_faults;
  const auto script = LoadScript(options.script, allowed_faults);
  if (!script) return Fail(fmt::format("cannot read {}", options.script));

  // No sound, whatever the environment says, and no window unless one is asked for.
  if (!options.window) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  desktop::SdlVideo video(options.window ? desktop::SdlVideo::Need::kDisplay : desktop::SdlVideo::Need::kAny);
  if (!video.ok())
    return Fail(fmt::format("cannot start {} drawing ({})", options.window ? "window" : "offscreen", video.error()));

  const desktop::PackageLocator locator(desktop::PackageLocator::ExecutableDir());
  const auto package = locator.Find();
  if (!package)
    return Fail(fmt::format("the game's data is missing: no {} beside the program", desktop::kPackageMarker));

  std::optional<desktop::drive::TempFolder> temp;
  std::filesystem::path data_dir = options.data_dir;
  if (data_dir.empty()) {
    data_dir = temp.emplace().path();
    if (data_dir.empty()) return Fail("cannot make a temporary data folder");
  }

  // Every content fault of the run is counted from the start, and fails it unless the script allows it.
  desktop::drive::ContentFaults faults(std::move(allowed_faults));
  faults.Install(std::cerr);

  // The flaky connection, when asked for, stands in front of whichever server the game talks to, restarts included.
  std::optional<desktop::drive::FlakyServer> flaky;
  if (options.flaky_seed) flaky.emplace(*options.flaky_seed, options.verbose);

  engine::SetWallClockBase(kWallClockStart);
  desktop::Window window(options.window ? desktop::Window::Kind::kOnScreen : desktop::Window::Kind::kOffscreen, false);
  std::string error;
  auto* app =
      desktop::LaunchGame({.package = *package,
                           .data_dir = data_dir,
                           .server_url = options.server_url,
                           .seed = options.seed,
                           .verbose = options.verbose,
                           .allow_cheats = true,
                           .route_server = flaky ? [&flaky](const std::string& url) { return flaky->Front(url); }
                                                 : std::function<std::string(const std::string&)>()},
                          error);
  if (!app) return Fail(error);
  if (!window.isOpen()) return Fail(window.error());

  // A script may bring content of its own: a folder "package" beside it is searched before the game's package, so
  // that its fixtures stand in for the content of the same names.
  if (options.script != "-") {
    const auto own = std::filesystem::path(options.script).parent_path() / "package";
    if (std::filesystem::is_directory(own)) engine::FileUtils::getInstance()->addSearchPath(own, true);
  }
  desktop::drive::Driver driver(std::cout, *window.renderer());
  if (flaky) driver.SetFlakyServer(&*flaky);
  driver.TimeSteps(!options.step_report.empty());
  driver.ReportMemoryEvery(desktop::drive::Driver::StepsFor(options.memory_every));
  const int code = driver.Run(*script, std::cerr);
  if (!options.step_report.empty()) {
    std::ofstream report(options.step_report);
    driver.stepTimes().Report(report, kReportedSteps);
    if (!report) fmt::print(stderr, "{}: cannot write {}\n", kProgram, options.step_report.string());
  }
  desktop::ShutDownGame();
  if (flaky) fmt::print(stderr, "{}\n", flaky->Summary());
  desktop::drive::ContentFaults::Uninstall();
  if (!faults.Summarize(std::cerr) && code == 0)
    return Fail("the run met content faults that the script does not allow");
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  return desktop::RunGuarded(kProgram, [&] { return Run(argc, argv); });
}
