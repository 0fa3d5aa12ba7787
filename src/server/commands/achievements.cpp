// Achievement rewards: a completed step pays its reward once, and is answered as taken.
#include <SQLiteCpp/Statement.h>

#include "game/model/tables/meta.h"
#include "server/commands/commands.h"
#include "server/grants.h"

namespace server {
namespace {

// The state column of achievement_steps. A step without a row is not complete yet, so completion
// is what creates the row and ReceiveReward just moves it from 0 to 1.
constexpr int kStepDone = 0, kStepTaken = 1;

// Takes exactly one id for each request. The checks run from the request to the table to the
// player's own row, and the step is marked as taken before Give pays it, so a repeated request
// ends at the state check.
void ReceiveReward(Context& ctx) {
  Player& p = ctx.P();
  const Json::Value& ids = ctx.Array("ids");
  if (ids.size() != 1 || !ids[0].isInt()) Refuse("Choose one achievement.");
  const int id = ids[0].asInt();
  const game::_stAchieveData* step = game::FindAchieve(id);
  if (step == nullptr) Refuse("Unknown achievement.");
  SQLite::Statement q(ctx.db, "SELECT state FROM achievement_steps WHERE account = ? AND id = ?");
  q.bind(1, p.id());
  q.bind(2, id);
  if (!q.executeStep()) Refuse("That achievement is not complete yet.");
  if (q.getColumn(0).getInt() != kStepDone) Refuse("That reward was received already.");
  SQLite::Statement take(ctx.db, "UPDATE achievement_steps SET state = ? WHERE account = ? AND id = ?");
  take.bind(1, kStepTaken);
  take.bind(2, p.id());
  take.bind(3, id);
  take.exec();
  // Set before Give, so that the answer holds an array under this key even if nothing is added to
  // it.
  ctx.answer["rewards"] = Json::Value(Json::arrayValue);
  Give(ctx, step->reward_type, step->reward_amount, 0, 0);
  Json::Value row(Json::arrayValue);
  row.append(id);
  row.append(kStepTaken);
  ctx.answer["complete-achievements"].append(row);
}

}  // namespace

void AddAchievementCommands(CommandTable& table) { table["receive-achievement-rewards"] = {ReceiveReward}; }

}  // namespace server
