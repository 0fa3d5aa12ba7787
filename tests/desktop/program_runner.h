// Runs one of the built programs in a shell, and collects its exit code and what it printed.
#pragma once

#include <string>
#include <vector>

namespace test {

struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// `program` is a file beside the test program ("torvikan"); `env` holds NAME=VALUE settings; `input` is its standard
// input.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {}, const std::string& input = "");

// The lines of `text`, without their ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace test
