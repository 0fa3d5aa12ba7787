/*
 * Builds a chain of nested links and moves it by running a short action on each link. `InitHook`
 * turns the distance into a link count, `InitEnemyHook` recurses down to the claw, and `HookMove`
 * and `HookBackMove` later follow the children by name. The throw stores its step in the link and
 * the way back negates it, so the throw has to come first.
 */
#include "game/play/objects/enemy_hook.h"

#include "engine/action/actions.h"

namespace game {
namespace {

constexpr char kChainSkeleton[] = "spine_creature/enemy_octopus_dev.json";
constexpr char kChainAtlas[] = "spine_creature/enemy_octopus_dev.atlas";
constexpr float kLinkLength = 20;
constexpr float kStepTime = 0.25f;
constexpr int kStepTag = 10;
constexpr engine::Vec2 kClawOffset{-40, -50};

// Truncates toward zero: 130 px gives 6. A target to the right gives a negative count, for which
// `InitEnemyHook` builds nothing.
int LinkCount(engine::Vec2 from, engine::Vec2 to) { return static_cast<int>((from.x - to.x) / kLinkLength); }

}  // namespace

void EnemyHookHead::InitHook(engine::Vec2 from, engine::Vec2 to) {
  hook_spine_ = engine::SkeletonAnimation::create(kChainSkeleton, kChainAtlas, 1.0f);
  if (hook_spine_) {
    hook_spine_->setAnimation(0, "hook_dot", false);
    addChild(hook_spine_);
  }
  InitHookNode(LinkCount(from, to));
}

void EnemyHookHead::InitHookNode(int links) {
  auto* first = EnemyHook::create();
  tip_link_ = first->InitEnemyHook(links, 0);
  addChild(first, 0, "hook");
}

void EnemyHookHead::HookThrow(engine::Vec2 from, engine::Vec2 to) {
  if (auto* first = getChildByName<EnemyHook>("hook")) first->HookMove(from, to);
}

void EnemyHookHead::HookBackThrow() {
  if (auto* first = getChildByName<EnemyHook>("hook")) first->HookBackMove(true);
}

void EnemyHook::CreateSpine() {
  link_spine_ = engine::SkeletonAnimation::create(kChainSkeleton, kChainAtlas, 1.0f);
  if (link_spine_) addChild(link_spine_);
}

EnemyHook* EnemyHook::InitEnemyHook(int last, int index) {
  if (last < index) return nullptr;
  CreateSpine();
  if (link_spine_ && index == last) {
    // Only the picture is shifted; the link's own origin stays in line with the chain.
    link_spine_->setPosition(link_spine_->getPosition() + kClawOffset);
    link_spine_->setAnimation(0, "hook", false);
  } else if (link_spine_) {
    link_spine_->setAnimation(0, "hook_dot", false);
  }
  auto* next = EnemyHook::create();
  // The claw's own call returns null, as its recursion runs past `last`, so its parent returns the
  // claw. With `last` 3, link 2 returns link 3 and links 1 and 0 pass it up.
  if (last == index + 1) {
    next->InitEnemyHook(last, last);
    addChild(next, 0, "hook");
    return next;
  }
  EnemyHook* claw = next->InitEnemyHook(last, index + 1);
  addChild(next, 0, "hook_dot");
  return claw;
}

void EnemyHook::HookMove(engine::Vec2 from, engine::Vec2 to) {
  // A hero less than one link away leaves no step to share out: the chain then only reaches across.
  const int links = LinkCount(from, to);
  // Steps add up along the nesting: 100 px down over 5 links gives each -20.
  step_y_ = links != 0 ? (to.y - from.y) / static_cast<float>(links) : 0;
  step_x_ = -kLinkLength;
  auto* move = engine::MoveBy::create(kStepTime, {step_x_, step_y_});
  move->setTag(kStepTag);
  runAction(move);
  if (auto* link = getChildByName<EnemyHook>("hook")) link->HookMove(from, to);
  if (auto* link = getChildByName<EnemyHook>("hook_dot")) link->HookMove(from, to);
}

void EnemyHook::HookBackMove(bool claw) {
  engine::FiniteTimeAction* back = engine::MoveBy::create(kStepTime, {-step_x_, -step_y_});
  if (claw) {
    back = engine::Sequence::create(back, engine::CallFuncN::create([this](engine::Node* n) { CallThrowEnd(n); }));
  }
  runAction(back);
  if (auto* link = getChildByName<EnemyHook>("hook")) {
    link->HookBackMove(true);
    back_done_ = true;
  }
  if (auto* link = getChildByName<EnemyHook>("hook_dot")) link->HookBackMove(false);
}

void EnemyHook::CallThrowEnd(engine::Node* /*link*/) { back_done_ = true; }

// Going through world space lets the two nodes have different parents.
engine::Vec2 PositionIn(const engine::Node& node, const engine::Node& space) {
  return space.convertToNodeSpace(node.convertToWorldSpace({0, 0}));
}

}  // namespace game
