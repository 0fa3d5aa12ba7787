// The driver's commands by name. Each group of commands lives in a file of its own and adds itself with one small
// handler a command; MakeCommandTable lists the groups.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/drive/script.h"

namespace desktop::drive {

class Driver;

// The words after the command's name.
class Args final {
 public:
  explicit Args(std::vector<Word> words) : words_(std::move(words)) {}
  size_t size() const { return words_.size(); }
  const Word& operator[](size_t index) const { return words_[index]; }
  // The word at `index` as a number, or nothing when it is not one.
  std::optional<double> Number(size_t index) const;
  // The words from `index` on, joined by single spaces.
  std::string Rest(size_t index) const;

 private:
  std::vector<Word> words_;
};

// Empty when the command succeeded, else the reason it failed.
using Failure = std::optional<std::string>;
using Handler = std::function<Failure(Driver& driver, const Args& args)>;

class CommandTable final {
 public:
  struct Entry {
    std::string name;
    std::string usage;  // shown when the number of words is wrong
    size_t min_args = 0;
    size_t max_args = 0;
    Handler handler;
  };

  void Add(Entry entry) { entries_.push_back(std::move(entry)); }
  const Entry* Find(std::string_view name) const;

 private:
  std::vector<Entry> entries_;
};

void AddClockCommands(CommandTable& table);
void AddInputCommands(CommandTable& table);
void AddSceneCommands(CommandTable& table);
// stage, endless: through the menus into a run.
void AddStageCommands(CommandTable& table);
// account, lobby, requests, restart, refuse.
void AddGameCommands(CommandTable& table);
// The tutorial states that the game has reported to the server since the driver started, restarts included.
std::vector<int> ReportedTutorialStates();
// tutorial, guide, until-tutorial: the guide's state and where it points, and the touches it asks for.
void AddTutorialCommands(CommandTable& table);
// run, autoplay.
void AddPlayCommands(CommandTable& table);
// Gives the player the hero of `grade` with the least stamina, at `level`, and wears it.
void WearWeakestHero(int grade, int level);
// monkey: random touches, drags and keys.
void AddMonkeyCommands(CommandTable& table);
// explore: screens that no menu opens yet, opened over the lobby; ability: what the worn equipment brings to a run.
void AddScreenCommands(CommandTable& table);

// timing, memory: real time of steps, live nodes and resident memory.
void AddMeasureCommands(CommandTable& table);

CommandTable MakeCommandTable();

}  // namespace desktop::drive
