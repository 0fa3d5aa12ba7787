// One moment of a skeleton: where every bone is and what every slot shows, worked out from the setup pose and the
// animations playing on its tracks.
//
// Tracks apply in order, so a higher track overrides what a lower one keys, property by property; anything that no
// playing animation keys keeps its setup value. Before a timeline's first key a bone holds that key's value and a slot
// keeps its setup attachment; after the last key both hold the last one.
#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class SkeletonPose final {
 public:
  struct Slot {
    const AttachmentData* attachment = nullptr;
    Color4F color;
  };

  // `skin` may be null: then only the default skin is used.
  void Compute(const SkeletonData& data, const SkinData* skin, const AnimationState& state);

  // Skeleton space to the space of the skeleton's root.
  const AffineTransform& boneTransform(int bone) const { return bones_[bone]; }
  const std::vector<Slot>& slots() const { return slots_; }
  // The slot's attachment to skeleton space.
  AffineTransform AttachmentTransform(int slot) const;
  // The box around every attachment shown, seen through `transform`; false when nothing is shown.
  bool Bounds(const AffineTransform& transform, Rect& out) const;

 private:
  std::vector<BoneTransform> locals_;
  std::vector<AffineTransform> bones_;
  std::vector<const std::string*> attachment_names_;
  std::vector<Slot> slots_;
  const SkeletonData* data_ = nullptr;
};

}  // namespace engine
