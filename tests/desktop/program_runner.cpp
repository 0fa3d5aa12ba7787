/*
 * Builds one shell command that enters a fresh temporary folder and runs the program there, with
 * its three standard streams tied to files that are read back afterwards.
 */
#include "program_runner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace test {
namespace {

std::string Quote(const std::string& word) {
  std::string quoted = "'";
  // A single quote cannot be escaped inside single quotes, so it closes them, adds \' and opens
  // them again: it's becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env, const std::string& input) {
  const TempDir dir;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
  std::ofstream(dir.path() / "in") << input;
  std::string command = "cd " + Quote(dir.path().string()) + " && env";
  // Settings go to `env` as they are, so its options such as -uDISPLAY work here too.
  for (const auto& setting : env) command += " " + Quote(setting);
  command += " " + Quote(exe.string());
  for (const auto& arg : args) command += " " + Quote(arg);
  command += " <in >out 2>err";
  const int status = std::system(command.c_str());
  ProgramRun run;
  // -1 means the shell did not exit normally.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile(dir.path() / "out");
  run.err = ReadFile(dir.path() / "err");
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace test
