// Handing out goods of any kind: currencies, tickets, items, equipment, artifacts and materials, each answered as
// a "rewards" row and as the new absolute values of what changed.
#pragma once

#include <vector>

#include "server/context.h"

namespace server {

// One of `rows` drawn by their weights, or null when no row has any weight.
template <class Row>
const Row* PickWeighted(Context& ctx, const std::vector<const Row*>& rows) {
  int total = 0;
  for (const Row* row : rows) total += row->weight;
  if (total <= 0) return nullptr;
  int pick = ctx.Roll(1, total);
  for (const Row* row : rows) {
    pick -= row->weight;
    if (pick <= 0) return row;
  }
  return rows.back();
}

// Gives `amount` of goods `type` (for equipment and materials `item` names which one) and answers the reward with
// source `from`. Heroes are answered 0-based in "rewards", pets and weapons 1-based.
void Give(Context& ctx, int type, int amount, int item, int from);

// Draws one entry of the stage drop table for `chapter` (0 for endless) and gives it.
void GiveDrop(Context& ctx, int chapter, int from);

// Credits the coins and gems of a run's "achieved-goods"; nothing else can be picked up.
void CreditPickups(Context& ctx);

// Draws `count` base artifacts of a treasure gacha grade; refused when the inventory lacks room.
void GiveArtifacts(Context& ctx, int goods_type, int grade, int count, int from);

// Adds to an owned material count (a new entry when not owned) and answers its new total.
void AddMaterial(Context& ctx, int material, int count);
// Moves a material count by `delta` without answering it; refuses an unknown material and a count that would go
// negative or overflow. Returns the new count.
std::int64_t ChangeMaterial(Context& ctx, int material, int delta);

}  // namespace server
