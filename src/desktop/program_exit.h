// How the two programs end outside their run: the one line of a failure, what the command line asked to show, and an
// error that nothing below caught.
#pragma once

#include <functional>
#include <string>

#include "desktop/options.h"

namespace desktop {

// Writes "PROGRAM: LINE" to standard error; returns the exit code 1.
int Fail(const char* program, const std::string& line);

// Shows what the command line asked for (help and the version on standard output, a refusal as its one line on
// standard error) and returns its exit code.
int ShowStop(const Stop& stop);

// Runs `run` and returns its exit code; an exception that escapes it ends the program as a failure, not an abort.
int RunGuarded(const char* program, const std::function<int()>& run);

}  // namespace desktop
