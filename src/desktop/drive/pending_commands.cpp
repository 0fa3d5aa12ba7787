// Commands whose part of the game is still to come. Each fails, so that a script that needs one says so plainly.
#include "desktop/drive/command_table.h"

namespace desktop::drive {
namespace {

constexpr size_t kAnyNumber = 16;

Failure NotAvailable(Driver& /*driver*/, const Args& /*args*/) { return "not available yet"; }

}  // namespace

void AddPendingCommands(CommandTable& table) {
  for (const char* name : {"endless"}) {
    table.Add({name, name, 0, kAnyNumber, NotAvailable});
  }
}

}  // namespace desktop::drive
