/*
 * Reads command arguments as numbers or joined text, and gathers the command groups into one table
 * searched by exact name.
 */
#include "desktop/drive/command_table.h"

#include <charconv>
#include <cmath>

namespace desktop::drive {

// The whole word must be a finite number: 1.5 is read, while 1.5s, inf and a quoted "1.5" give
// nothing, as does an index past the last word.
std::optional<double> Args::Number(size_t index) const {
  if (index >= words_.size() || words_[index].quoted) return std::nullopt;
  const std::string& text = words_[index].text;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Args::Rest(size_t index) const {
  std::string rest;
  for (size_t i = index; i < words_.size(); ++i) {
    if (i > index) rest += ' ';
    rest += words_[i].text;
  }
  return rest;
}

// The first entry added under a name wins. A later Add may move the entries and leave the pointer
// dangling.
const CommandTable::Entry* CommandTable::Find(std::string_view name) const {
  for (const auto& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

CommandTable MakeCommandTable() {
  CommandTable table;
  AddClockCommands(table);
  AddInputCommands(table);
  AddSceneCommands(table);
  AddGameCommands(table);
  AddStageCommands(table);
  AddPlayCommands(table);
  AddMonkeyCommands(table);
  AddTutorialCommands(table);
  AddScreenCommands(table);
  AddMeasureCommands(table);
  return table;
}

}  // namespace desktop::drive
