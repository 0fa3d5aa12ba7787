// The command table: one small handler per command name, registered by topic.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/model/tables/meta.h"
#include "server/context.h"

namespace server {

using Handler = void (*)(Context&);

struct Command {
  Handler handler = nullptr;
  bool needs_session = true;
  bool cheat = false;  // only with --allow-cheats
};

using CommandTable = std::map<std::string, Command, std::less<>>;

void AddAccountCommands(CommandTable& table);      // login, tutorial, profile, attendance
void AddRunCommands(CommandTable& table);          // stage and endless runs, sweep, star rewards
void AddEquipmentCommands(CommandTable& table);    // equip, level-up, tutorial gifts
void AddEndlessCommands(CommandTable& table);      // endless ends, seasons, rankings
void AddShopCommands(CommandTable& table);         // buy, discount shop, lobby
void AddAdCommands(CommandTable& table);           // rewarded advertisements
void AddCheatCommands(CommandTable& table);        // development resets
void AddMailCommands(CommandTable& table);         // the mailbox
void AddSocialCommands(CommandTable& table);       // stage rankings, friends and their gifts
void AddAchievementCommands(CommandTable& table);  // achievement rewards
void AddSaleCommands(CommandTable& table);         // the discount shop and the lobby's shop times
void AddArtifactCommands(CommandTable& table);     // treasures and materials
void AddExploreCommands(CommandTable& table);      // exploration and the chaos draw
void AddCouponCommands(CommandTable& table);       // coupon and card codes, the event code

// Mails the rank rewards of the endless seasons that ended since the player last played.
void SettleSeasons(Context& ctx);
// Mails the monthly pass's goods of today, once a day while the pass runs.
void DeliverMonthlyPass(Context& ctx);

// Shop rules that the discount shop and the lobby share with the ordinary purchase.
void Deliver(Context& ctx, const game::_stShopData& shop);
const char* ShortageText(int price_type);
// The monthly pass row of "goods" and, while the hidden shop is open, "hiddenshop-opentime".
void AnswerShopTimes(Context& ctx);
// After a cleared stage the hidden shop may open for a while.
void MaybeOpenHiddenShop(Context& ctx);
// Refuses a hero that may not be bought (yet) the way it is paid for.
void CheckHeroPurchase(Context& ctx, int hero, bool for_diamonds);
void BuyOnSale(Context& ctx, const game::_stShopData& shop);
// Opens discount-shop cell `cell` (2..5) for good; cells open in order.
void UnlockSaleCell(Context& ctx, int cell);

// Every command.
const CommandTable& Commands();

}  // namespace server
