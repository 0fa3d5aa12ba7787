/*
 * Looks up an effect row and hands out its skeleton, animation name or blend flag, with a plain
 * default when there is no such row.
 */
#include "game/play/effects/spine_rows.h"

#include "game/model/tables/effects.h"

namespace game {

SkeletonAnimation* GetSpineData(int row) {
  const _stSpineEffectData* data = FindSpineEffect(row);
  // Gives callers a node to add even here.
  if (!data) return SkeletonAnimation::create("", "");
  return SkeletonAnimation::create(data->json, data->atlas, 1.0f);
}

std::string GetSpineAni(int row) {
  const _stSpineEffectData* data = FindSpineEffect(row);
  return data ? std::string(data->ani) : std::string();
}

bool IsSpineAdditive(int row) {
  const _stSpineEffectData* data = FindSpineEffect(row);
  return data && data->additive;
}

}  // namespace game
