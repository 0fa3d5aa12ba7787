/*
 * Makes the two figures from table indices: a hero card, and a looping skeleton for a pet, where
 * an index outside the pet table, such as -1, gives null.
 */
#include "game/stages/hero_card.h"

#include "engine/skeleton/skeleton_animation.h"
#include "game/lobby/equip_hespin_node.h"
#include "game/model/tables/equipment.h"

namespace game {

engine::Node* MakeHeroCard(int hero) {
  EquipHespinNode* card = EquipHespinNode::create(hero);
  card->SetCard(hero, 1);
  return card;
}

engine::Node* MakePetFigure(int pet) {
  if (pet < 0 || pet >= kPetCount) return nullptr;
  const _stPetData& data = g_pet_data[pet];
  auto* figure = engine::SkeletonAnimation::create(data.skeleton, data.atlas);
  figure->setAnimation(0, "idle", true);
  return figure;
}

}  // namespace game
