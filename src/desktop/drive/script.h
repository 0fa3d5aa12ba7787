// The driver's script: one command a line, words separated by spaces. A word in double quotes may hold spaces (\" and
// \\ inside stand for a quote and a backslash) and stays marked as quoted, so that "Start" (a text) differs from Start
// (a name). Lines whose first character other than a space is # are comments; blank lines are skipped. A comment
// `#! allow TEXT` declares a content fault that the script expects: any fault whose message holds TEXT.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop::drive {

struct Word {
  std::string text;
  bool quoted = false;
  bool operator==(const Word&) const = default;
};

struct ScriptLine {
  int number = 0;  // from 1
  std::string text;
  std::vector<Word> words;
  // Why the line could not be read; it fails when the script reaches it.
  std::string error;
};

// The words of `line`, or nothing with `error` set when a quote is left open.
std::optional<std::vector<Word>> SplitWords(std::string_view line, std::string& error);

using Script = std::vector<ScriptLine>;

// The lines that hold commands; the texts of `#! allow` lines go to `allowed_faults` when it is given.
Script ReadScript(std::istream& in, std::vector<std::string>* allowed_faults = nullptr);

}  // namespace desktop::drive
