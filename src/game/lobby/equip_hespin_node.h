// The hero card of the lobby, the result screen and the run preparation: the hero of a costume with the equipped
// hero's aura effect, if it has one.
#pragma once

#include "engine/scene/node.h"

namespace game {

class HespinNode;

class EquipHespinNode final : public engine::Node {
 public:
  static EquipHespinNode* create(const int& costume) { return engine::Create<EquipHespinNode>(costume); }
  using Node::init;
  virtual bool init(const int& costume);

  // Replaces the hero by one of `costume`; `value` is only kept.
  void SetCard(const int& costume, const int& value);

  HespinNode* hespin() const { return hespin_; }
  int costume() const { return costume_id_; }

 private:
  int costume_id_ = 0;
  int card_costume_ = 0;
  int card_value_ = 0;
  HespinNode* hespin_ = nullptr;  // a child
};

}  // namespace game
