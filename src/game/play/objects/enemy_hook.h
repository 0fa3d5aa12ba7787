// The chain that a hook enemy throws at the hero: a head under the enemy's skeleton and a line of links, each a
// child of the one before, ending in a claw. Every link moves by the same step relative to its parent, so the chain
// unrolls toward the hero and rolls back up together.
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

class EnemyHook;

class EnemyHookHead : public engine::Node {
 public:
  static EnemyHookHead* create() { return engine::Create<EnemyHookHead>(); }

  // Builds the head and one link for every 20 px that `to` lies left of `from`; a chain of no link has no claw.
  void InitHook(engine::Vec2 from, engine::Vec2 to);
  virtual void InitHookNode(int links);
  void HookThrow(engine::Vec2 from, engine::Vec2 to);
  void HookBackThrow();

  engine::SkeletonAnimation* hook_spine_ = nullptr;
  EnemyHook* tip_link_ = nullptr;  // the claw, a descendant of this head; null when the chain has none
};

class EnemyHook final : public engine::Node {
 public:
  static EnemyHook* create() { return engine::Create<EnemyHook>(); }

  void CreateSpine();
  // Makes this link the `index`-th of a chain whose claw is link `last`, and the links after it; returns the claw.
  EnemyHook* InitEnemyHook(int last, int index);
  void HookMove(engine::Vec2 from, engine::Vec2 to);
  void HookBackMove(bool claw);
  void CallThrowEnd(engine::Node* link);

  engine::SkeletonAnimation* link_spine_ = nullptr;
  float step_x_ = -20;
  float step_y_ = 0;
  bool back_done_ = false;  // the link's way back has ended
};

// Where `node`'s origin lies in the coordinates of `space`.
engine::Vec2 PositionIn(const engine::Node& node, const engine::Node& space);

}  // namespace game
