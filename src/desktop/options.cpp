/*
 * Turns the command lines of two programs into an options struct, or into a Stop with an exit code
 * and the text to show. Both parse functions bind CLI11 options to the fields of a local struct,
 * so parsing writes straight into it, and Parse turns CLI11's exceptions into a Stop. Code 0 means
 * that help or the version was asked for, 2 that the program cannot run with what it was given.
 */
#include "desktop/options.h"

#include "desktop/build_config.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdlib>

namespace desktop {
namespace {

constexpr const char* kProgram = "torvikan";
constexpr const char* kDriveProgram = "torvikan-drive";

// CLI11 wants the arguments back to front.
std::vector<std::string> Reversed(const std::vector<std::string>& args) { return {args.rbegin(), args.rend()}; }

// Parses `args` into `app`; returns the Stop that help, the version or an error calls for.
std::optional<Stop> Parse(CLI::App& app, const std::string& program, const std::vector<std::string>& args) {
  // CLI11 takes arguments off the end of the vector it is given, so it works on a copy: `--server
  // URL` is passed as `URL`, `--server`.
  auto reversed = Reversed(args);
  try {
    // The help and version exceptions derive from ParseError, so their handlers must stand before
    // its own; otherwise `--help` would end with code 2.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return Stop{0, app.help()};
  } catch (const CLI::CallForVersion& version) {
    return Stop{0, std::string(version.what()) + "\n"};
  } catch (const CLI::ParseError& error) {
    return Stop{2, fmt::format("{}: {} (see {} --help)", program, error.what(), program)};
  }
  return std::nullopt;
}

void AddVersionFlag(CLI::App& app, const std::string& program) {
  app.set_version_flag("--version", VersionLine(program), "Show the version and exit");
}

}  // namespace

std::string VersionLine(const std::string& program) { return fmt::format("{} {}", program, kVersion); }

std::filesystem::path DefaultDataDir() {
  // An unset variable gives null, and an empty one is treated the same. XDG_DATA_HOME=/srv/data
  // gives /srv/data/torvikan, while XDG_DATA_HOME=data is passed over for HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative path.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / kProgram;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kProgram;
  // The empty path means that there is no default; ParseProgramOptions tests for it.
  return {};
}

std::variant<ProgramOptions, Stop> ParseProgramOptions(const std::vector<std::string>& args) {
  ProgramOptions options;
  // Must come before the option is added: capture_default_str copies the value at that moment for
  // the help text, and without `--data-dir` this value stays.
  options.data_dir = DefaultDataDir();
  CLI::App app("Torvikan: hold to charge, release to jump, land on the centre.", kProgram);
  AddVersionFlag(app, kProgram);
  app.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
  app.add_option("--data-dir", options.data_dir, "Where settings and saves are kept")
      ->type_name("DIR")
      ->capture_default_str();
  app.add_option("--server", options.server_url, "The game server's URL, in place of the built-in one")
      ->type_name("URL");
  app.add_flag("--verbose", options.verbose, "Write the game's log to standard error");
  if (auto stop = Parse(app, kProgram, args)) return *stop;
  // Tested after parsing, so `--data-dir` can stand in for missing variables and `--help` works
  // without them.
  if (options.data_dir.empty()) {
    return Stop{2, fmt::format("{}: no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir", kProgram)};
  }
  return options;
}

std::variant<DriveOptions, Stop> ParseDriveOptions(const std::vector<std::string>& args) {
  DriveOptions options;
  CLI::App app("Plays the game from a script, with no window and on a simulated clock.", kDriveProgram);
  AddVersionFlag(app, kDriveProgram);
  app.add_option("--data-dir", options.data_dir, "Keep settings and saves here (default: a fresh temporary folder)")
      ->type_name("DIR");
  app.add_option("--seed", options.seed, "The seed of the game's randomness")->type_name("N")->capture_default_str();
  app.add_option("--server", options.server_url, "The game server's URL")->type_name("URL");
  app.add_option("--flaky-server", options.flaky_seed,
                 "Pass requests through a connection that at random delays, drops, refuses and garbles them")
      ->type_name("SEED");
  app.add_flag("--verbose", options.verbose, "Write the game's log to standard error");
  app.add_option("--step-report", options.step_report,
                 "Time every step with its drawn frame and write the slowest to FILE at the end")
      ->type_name("FILE");
  // The check refuses a negative number as a parse error, so it ends in a Stop with code 2; 0
  // passes.
  app.add_option("--memory-every", options.memory_every,
                 "Print live nodes and resident memory every SECONDS of game time")
      ->type_name("SECONDS")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--window", options.window, "Play in a window on the display (for measuring) rather than offscreen");
  // Required, so leaving it out is a parse error, yet `--help` and `--version` work without a
  // script.
  app.add_option("script", options.script, "The script to run, or - for standard input")
      ->type_name("SCRIPT")
      ->required();
  if (auto stop = Parse(app, kDriveProgram, args)) return *stop;
  return options;
}

}  // namespace desktop
