/*
 * Builds the table of command names and handlers on the first call of Commands, by running the
 * topics' Add functions in turn, and returns that same constant table afterwards.
 */
#include "server/commands/commands.h"

namespace server {

const CommandTable& Commands() {
  static const CommandTable table = [] {
    CommandTable t;
    AddAccountCommands(t);
    AddRunCommands(t);
    AddEndlessCommands(t);
    AddEquipmentCommands(t);
    AddShopCommands(t);
    AddAdCommands(t);
    AddCheatCommands(t);
    AddMailCommands(t);
    AddSocialCommands(t);
    AddAchievementCommands(t);
    AddSaleCommands(t);
    AddArtifactCommands(t);
    AddExploreCommands(t);
    AddCouponCommands(t);
    return t;
  }();
  return table;
}

}  // namespace server
