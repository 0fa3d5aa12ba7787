// timing, memory: how long steps take in real time, and how many nodes and how much memory the game holds.
#include <fmt/format.h>
#include <fmt/ostream.h>

#include <string>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "desktop/drive/memory_line.h"

namespace desktop::drive {
namespace {

constexpr size_t kDefaultSlowest = 10;

// timing on|off, timing report [N]: the report gives the steps timed since `on` or the last report, how many went
// over the budget, and the N slowest, one line each; then it starts afresh.
Failure Timing(Driver& driver, const Args& args) {
  const std::string& what = args[0].text;
  if (what == "on" && args.size() == 1) {
    driver.stepTimes().Clear();
    driver.TimeSteps(true);
    return std::nullopt;
  }
  if (what == "off" && args.size() == 1) {
    driver.TimeSteps(false);
    return std::nullopt;
  }
  if (what != "report") return "usage: timing on|off|report [N]";
  if (!driver.isTimingSteps()) return "timing is off";
  size_t count = kDefaultSlowest;
  if (args.size() == 2) {
    const auto given = args.Number(1);
    if (!given || *given < 1) return fmt::format("\"{}\" is not a number of steps", args[1].text);
    count = static_cast<size_t>(*given);
  }
  driver.stepTimes().Report(driver.out(), count);
  driver.stepTimes().Clear();
  return std::nullopt;
}

Failure Memory(Driver& driver, const Args& /*args*/) {
  fmt::print(driver.out(), "{}\n", MemoryLine());
  return std::nullopt;
}

}  // namespace

void AddMeasureCommands(CommandTable& table) {
  table.Add({"timing", "timing on|off|report [N]", 1, 2, Timing});
  table.Add({"memory", "memory", 0, 0, Memory});
}

}  // namespace desktop::drive
