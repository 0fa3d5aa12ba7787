// restart: the game quits and starts again on the same data folder, so that what the local server stored and what
// the platform remembers (the saved login) carry over, as they do for a player who closes the game and opens it.
#include <string>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "desktop/game_launcher.h"

namespace desktop::drive {
namespace {

Failure Restart(Driver& driver, const Args& /*args*/) {
  if (driver.isTouching()) driver.Release();
  std::string error;
  if (!RelaunchGame(error)) return "the game did not start again: " + error;
  return std::nullopt;
}

}  // namespace

void AddRestartCommands(CommandTable& table) { table.Add({"restart", "restart", 0, 0, Restart}); }

}  // namespace desktop::drive
