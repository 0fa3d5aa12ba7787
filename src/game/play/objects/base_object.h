// A node of the run that shows one skeletal animation: course objects, the hero, floating texts. Pausing the node
// also stops its skeleton's clock, so that a frozen course stands still in mid-animation.
#pragma once

#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

class BaseObject : public engine::Node {
 public:
  void pause() override;
  void resume() override;
  // Stores the skeleton's speed and applies it when there is a skeleton.
  void SetTimeScale(const float& scale);

  // Added to the play layer by whoever makes it; this pointer does not own it.
  engine::SkeletonAnimation* skeleton_ = nullptr;
  float time_scale_ = 1.0f;
};

}  // namespace game
