/*
 * Turns a stream into numbered script lines, each split into words. ReadScript filters out blank
 * lines and comments and passes the rest to SplitWords; a line that fails to split is still kept,
 * with its error and no words, so reading goes on to the end.
 */
#include "desktop/drive/script.h"

namespace desktop::drive {

std::optional<std::vector<Word>> SplitWords(std::string_view line, std::string& error) {
  std::vector<Word> words;
  size_t i = 0;
  auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < line.size()) {
    if (is_space(line[i])) {
      ++i;
      continue;
    }
    Word word;
    // A quote counts only at the start of a word: ab"c stays one plain word.
    if (line[i] == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash before any other character is kept as it stands.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word.text += line[i++];
        } else {
          word.text += c;
        }
      }
      if (!closed) {
        error = "the quote is not closed";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && !is_space(line[i])) word.text += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

Script ReadScript(std::istream& in, std::vector<std::string>* allowed_faults) {
  constexpr std::string_view kAllow = "#! allow ";
  Script script;
  std::string text;
  // Skipped lines are counted too, so numbers match the file.
  for (int number = 1; std::getline(in, text); ++number) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    // Must precede the test for '#', which would drop this line as a comment.
    if (text.compare(first, kAllow.size(), kAllow) == 0) {
      std::string allowed = text.substr(first + kAllow.size());
      allowed.erase(0, allowed.find_first_not_of(" \t"));
      allowed.erase(allowed.find_last_not_of(" \t") + 1);
      if (allowed_faults && !allowed.empty()) allowed_faults->push_back(std::move(allowed));
      continue;
    }
    if (text[first] == '#') continue;
    ScriptLine line{number, text, {}, {}};
    if (auto words = SplitWords(text, line.error)) line.words = std::move(*words);
    script.push_back(std::move(line));
  }
  return script;
}

}  // namespace desktop::drive
