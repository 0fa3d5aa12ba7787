// wait SECONDS, clock SECONDS: game time and the wall clock.
#include <fmt/format.h>

#include <cmath>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "engine/base/clock.h"

namespace desktop::drive {
namespace {

std::optional<double> Seconds(const Args& args) {
  auto seconds = args.Number(0);
  if (!seconds || *seconds < 0) return std::nullopt;
  return seconds;
}

Failure Wait(Driver& driver, const Args& args) {
  const auto seconds = Seconds(args);
  if (!seconds) return fmt::format("\"{}\" is not a number of seconds", args[0].text);
  if (!driver.Step(Driver::StepsFor(*seconds))) return "the game ended";
  return std::nullopt;
}

// Moves the wall clock on, as if the game had been closed for a while; game time does not pass.
Failure Clock(Driver& /*driver*/, const Args& args) {
  const auto seconds = Seconds(args);
  if (!seconds) return fmt::format("\"{}\" is not a number of seconds", args[0].text);
  engine::AdvanceWallClock(static_cast<int64_t>(std::llround(*seconds)));
  return std::nullopt;
}

}  // namespace

void AddClockCommands(CommandTable& table) {
  table.Add({"wait", "wait SECONDS", 1, 1, Wait});
  table.Add({"clock", "clock SECONDS", 1, 1, Clock});
}

}  // namespace desktop::drive
