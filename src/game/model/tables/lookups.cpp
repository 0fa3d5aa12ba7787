// Look-ups of table rows by id. The tables are small enough that a linear search costs nothing next to a frame.
#include <algorithm>
#include <iterator>

#include "game/model/tables/effects.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/play.h"
#include "game/model/tables/texts.h"

namespace game {
namespace {

// The row of the first record for which `match` holds, or -1.
template <class Record, std::size_t N, class Match>
int RowWhere(const Record (&table)[N], Match match) {
  // Takes the first match in table order, so the tables need not be sorted, and of duplicate
  // records the earlier one wins.
  const auto* found = std::find_if(std::begin(table), std::end(table), match);
  return found == std::end(table) ? -1 : static_cast<int>(found - std::begin(table));
}

// Turns a row number into a pointer, or null outside the table. The -1 of RowWhere becomes null
// here, which is why the two can be chained without a check between them.
template <class Record, std::size_t N>
const Record* AtRow(const Record (&table)[N], int row) {
  return row >= 0 && row < static_cast<int>(N) ? &table[row] : nullptr;
}

}  // namespace

// An id outside the table gives an empty view rather than a failure.
std::string_view TextOf(int id) { return id >= 0 && id < kTextCount ? g_text_data[id].eng : std::string_view(); }

const _stSpineEffectData* FindSpineEffect(int id) { return AtRow(g_spine_effect_data, id); }

int FindStageRow(int id) {
  return RowWhere(g_stage_data, [id](const _stStageData& r) { return r.id == id; });
}

// Computes the row without reading the table, and so relies on the endless stages lying at its
// start, three variants to a course. Course 1 variant 1 is 3 + 1 - 4 = row 0, and course 6 variant
// 3 is row 17.
int EndlessStageRow(int course, int variant) {
  if (course < 1 || course > 6 || variant < 1 || variant > 3) return -1;
  return course * 3 + variant - 4;
}

const _stAbilityData* FindAbility(int id) { return AtRow(g_ability_data, id); }

int FindArtifactRow(int id) {
  return RowWhere(g_artifact_data, [id](const _stArtifactData& r) { return r.id == id; });
}

int FindMaterialRow(int id) {
  return RowWhere(g_material_data, [id](const _stMaterialData& r) { return r.id == id; });
}

const _stArtifactLevelData* FindArtifactLevel(int rarity, int level) {
  // Both keys must match; a pair that is not in the table ends as null.
  return AtRow(g_artifact_level_data, RowWhere(g_artifact_level_data, [=](const _stArtifactLevelData& r) {
                 return r.rarity == rarity && r.level == level;
               }));
}

const _stMaterialRarityData* FindMaterialRarity(int rarity) {
  return AtRow(g_material_rarity_data,
               RowWhere(g_material_rarity_data, [=](const _stMaterialRarityData& r) { return r.rarity == rarity; }));
}

int FindGoodsRow(int type) {
  // Row 0 is "none" and row 39 is unused; neither answers a goods type.
  if (type == 0) return 0;
  // The search goes on past row 39, and a type found nowhere else gives -1.
  return RowWhere(g_goods_data, [type](const _stGoodsData& r) { return r.goods_type == type && r.row != 39; });
}

// Ids start at 1, so id 1 is row 0, while id 0 becomes row -1 and gives null.
const _stAchieveData* FindAchieve(int id) { return AtRow(g_achieve_data, id - 1); }

bool AchieveStepReached(const _stAchieveData& step, long long count) {
  // Here a smaller count is better: with a target of 10, counts of 10 and 3 reach the step and 11
  // does not. A count of 0 has to be excluded, or a player without a season would reach every
  // step.
  if (step.type == kSeasonPercentAchieveType) return count > 0 && count <= step.target;
  return count >= step.target;
}

// Valid ids run from 1 to kShopCount; 0 and anything above give null.
const _stShopData* FindShop(int id) { return AtRow(g_shop_data, id - 1); }

}  // namespace game
