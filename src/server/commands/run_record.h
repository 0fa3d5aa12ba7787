// The run a player has open: what a start recorded for its end to check.
#pragma once

#include <string>

#include "server/player.h"

namespace server {

enum RunKind { kNoRun = 0, kStageRun = 1, kEndlessRun = 2 };
inline constexpr int kFromRun = 3;

struct Run {
  int kind = kNoRun;
  int stage = 0;
  int master = 0;
  std::string items;
  bool tier_paid = false;
};

Run OpenRun(Player& p);
void SaveRun(Player& p, const Run& run);
void CloseRun(Player& p);

}  // namespace server
