// The hero on screen: the equipped costume's skeleton with the weapon's skin. Stage play moves this node by actions;
// the lobby and ranking screens show it too.
#pragma once

#include <memory>

#include "game/play/effects/game_spn.h"
#include "game/play/objects/base_object.h"

namespace game {

class HespinNode final : public BaseObject {
 public:
  static HespinNode* create(const int& hespin_index);
  virtual bool init(const int& hespin_index);
  // Rebuilds the hero's effect children.
  void MotionEffectLoad(int hespin_index);

  int weapon_idx_ = -1;  // -1: no weapon
  // The dragon's own glow, a child of the hero.
  std::unique_ptr<GameSpn> dragon_eff_;
};

}  // namespace game
