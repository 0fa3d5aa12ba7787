// The command table: one small handler per command name, registered by topic.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "server/context.h"

namespace server {

using Handler = void (*)(Context&);

struct Command {
  Handler handler = nullptr;
  bool needs_session = true;
  bool cheat = false;  // only with --allow-cheats
};

using CommandTable = std::map<std::string, Command, std::less<>>;

void AddAccountCommands(CommandTable& table);    // login, tutorial, profile, attendance
void AddRunCommands(CommandTable& table);        // stage and endless runs, sweep, star rewards
void AddEquipmentCommands(CommandTable& table);  // equip, level-up, tutorial gifts
void AddEndlessCommands(CommandTable& table);    // endless ends, seasons, rankings
void AddShopCommands(CommandTable& table);       // buy, discount shop, lobby
void AddAdCommands(CommandTable& table);         // rewarded advertisements
void AddCheatCommands(CommandTable& table);      // development resets

// Mails the rank rewards of the endless seasons that ended since the player last played.
void SettleSeasons(Context& ctx);

// Every command.
const CommandTable& Commands();

}  // namespace server
