/*
 * Turns the ways a program can end early into output and an exit code, with exceptions going
 * through `Fail`.
 */
#include "desktop/program_exit.h"

#include <fmt/format.h>

#include <exception>

namespace desktop {

int Fail(const char* program, const std::string& line) {
  fmt::print(stderr, "{}: {}\n", program, line);
  return 1;
}

int ShowStop(const Stop& stop) {
  // Help and version text is printed as it stands; a refusal gets its line end here.
  fmt::print(stop.exit_code == 0 ? stdout : stderr, "{}{}", stop.text, stop.exit_code == 0 ? "" : "\n");
  return stop.exit_code;
}

int RunGuarded(const char* program, const std::function<int()>& run) {
  try {
    return run();
  } catch (const std::exception& error) {
    return Fail(program, error.what());
  } catch (...) {
    return Fail(program, "an unknown error");
  }
}

}  // namespace desktop
