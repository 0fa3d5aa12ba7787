// The command lines of the two programs, read into plain settings.
//
// Reading never prints or exits: a request for help or the version, and a bad option, come back as a `Stop` with the
// text to show and the exit code, so that the program decides where they go.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

// The command line asked to stop before the game starts.
struct Stop {
  int exit_code = 0;
  std::string text;  // for standard output when exit_code is 0, else one line for standard error
};

struct ProgramOptions {
  bool fullscreen = false;
  std::filesystem::path data_dir;
  std::string server_url;
  bool verbose = false;
};

struct DriveOptions {
  // Empty: a fresh temporary folder, removed at the end.
  std::filesystem::path data_dir;
  uint64_t seed = 1;
  std::string server_url;
  // When set, requests pass through a connection that at random delays, drops, refuses and garbles them, drawn
  // from this seed.
  std::optional<uint64_t> flaky_seed;
  // A file, or "-" for standard input.
  std::string script;
  bool verbose = false;
  // Non-empty: every step is timed with its drawn frame, and the slowest are written here at the end.
  std::filesystem::path step_report;
  // Above 0: the memory line (live nodes, resident memory) is printed every that many seconds of game time.
  double memory_every = 0;
  // Plays in a window on the display, drawn as the game draws, rather than offscreen.
  bool window = false;
};

// `args` holds the arguments after the program's name.
std::variant<ProgramOptions, Stop> ParseProgramOptions(const std::vector<std::string>& args);
std::variant<DriveOptions, Stop> ParseDriveOptions(const std::vector<std::string>& args);

// $XDG_DATA_HOME/torvikan, else ~/.local/share/torvikan; empty when neither variable is set.
std::filesystem::path DefaultDataDir();

// The version that --version shows.
std::string VersionLine(const std::string& program);

}  // namespace desktop
