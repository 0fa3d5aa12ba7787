// torvikan: the game in a window.
#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <variant>
#include <vector>

#include "desktop/frame_loop.h"
#include "desktop/game_launcher.h"
#include "desktop/options.h"
#include "desktop/package_locator.h"
#include "desktop/program_exit.h"
#include "desktop/sdl_video.h"
#include "desktop/window.h"

namespace {

constexpr const char* kProgram = "torvikan";

int Fail(const std::string& line) { return desktop::Fail(kProgram, line); }

// A start that fails on a display is also told in a box, for a player who started the game from a menu.
int FailInBox(const std::string& line) {
  // The box blocks until it is dismissed, so the line goes to Fail only afterwards. It has no
  // parent window, since one caller runs before the window is made.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Torvikan", line.c_str(), nullptr);
  return Fail(line);
}

int Run(int argc, char** argv) {
  auto parsed = desktop::ParseProgramOptions({argv + 1, argv + argc});
  // Help, the version and bad arguments end here, before a display is opened, so `--help` works
  // without one.
  if (auto* stop = std::get_if<desktop::Stop>(&parsed)) return desktop::ShowStop(*stop);
  const auto& options = std::get<desktop::ProgramOptions>(parsed);

  // Declared before `window` and so destroyed after it.
  const desktop::SdlVideo video(desktop::SdlVideo::Need::kDisplay);
  // Uses plain Fail, because without a display there is nowhere to show a box.
  if (!video.ok()) return Fail(fmt::format("cannot open a display ({})", video.error()));

  const desktop::PackageLocator locator(desktop::PackageLocator::ExecutableDir());
  const auto package = locator.Find();
  if (!package) {
    std::vector<std::string> places;
    for (const auto& folder : locator.candidates()) places.push_back(folder.string());
    return FailInBox(
        fmt::format("the game's data is missing: no {} in {}", desktop::kPackageMarker, fmt::join(places, ", ")));
  }

  desktop::Window window(desktop::Window::Kind::kOnScreen, options.fullscreen);
  std::string error;
  auto* app = desktop::LaunchGame(
      {.package = *package, .data_dir = options.data_dir, .server_url = options.server_url, .verbose = options.verbose},
      error);
  if (!app) return FailInBox(error);
  // Asked only after the launch, so a launch error is told ahead of a window error.
  if (!window.isOpen()) return FailInBox(window.error().empty() ? "cannot open a window" : window.error());

  desktop::FrameLoop(window, *app).Run();
  // Must run while `window` is still in scope, since the game has to be taken down before the
  // renderer goes.
  desktop::ShutDownGame();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return desktop::RunGuarded(kProgram, [&] { return Run(argc, argv); });
}
