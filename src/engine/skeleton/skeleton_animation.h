// A node that plays a skeletal animation: the game's characters, objects and effects.
//
// - Made from a skeleton file and an atlas (docs/formats/skeleton.md); both are read once and shared by every node
//   made from them. A missing or malformed file is reported as a content fault naming it, and gives a node that
//   draws nothing and ignores what it is asked, so that callers need no checks.
// - Time runs while the node is in a running scene and neither it nor the director is paused, scaled by
//   `setTimeScale`; hidden nodes keep running. Timing rules of tracks and queues: animation_state.h.
// - Listeners are called after the step in which things happened, never inside the call that caused them. They may
//   set animations or remove the node.
// - The pose is worked out only when the node is drawn or measured, so thousands of idle nodes cost little.
// - `getBoundingBox()` is the box around the current pose's attachments in the parent's space. It is valid for a
//   hidden node, a mirrored one (negative scale) and one just made; it is what collisions test.
// - A skeleton marked as an effect draws nothing, and measures empty, until an animation plays on one of its tracks;
//   others show their setup pose.
// - Colour tints and opacity fades the skeleton, not its children. `setBlendMode(kAdditive)` draws every slot
//   additively; kNormal leaves each slot its own blending. Additive slots above the last normal one, and those under
//   the first, are the skeleton's glows, which a parent may draw apart (glow_pass.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine {

class SkeletonAnimation : public Node {
 public:
  using StartListener = std::function<void(int track)>;
  using CompleteListener = std::function<void(int track, int loop_count)>;
  using EndListener = std::function<void(int track)>;
  using EventListener = std::function<void(int track, const std::string& event)>;

  // `scale` multiplies every length of the file.
  static SkeletonAnimation* create(std::string_view skeleton_file, std::string_view atlas_file, float scale = 1);
  bool init(std::string_view skeleton_file, std::string_view atlas_file, float scale);

  // --- Animations. A name the skeleton lacks is a content fault and gives null; an empty name does nothing.
  TrackEntry* setAnimation(int track, const std::string& name, bool loop);
  TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
  void clearTrack(int track = 0);
  void clearTracks();
  TrackEntry* getCurrent(int track = 0) const { return state_.getCurrent(track); }
  const Animation* findAnimation(const std::string& name) const;

  // Attachments come from the named skin, else from the default one. An unknown skin is a content fault and keeps
  // the skin in use; an empty name goes back to the default skin alone.
  bool setSkin(const std::string& name);
  const std::string& getSkinName() const;

  void setTimeScale(float scale) { time_scale_ = scale; }
  float getTimeScale() const { return time_scale_; }
  void setBlendMode(BlendMode blend) { blend_ = blend; }
  BlendMode getBlendMode() const { return blend_; }

  void setStartListener(StartListener listener) { on_start_ = std::move(listener); }
  void setCompleteListener(CompleteListener listener) { on_complete_ = std::move(listener); }
  void setEndListener(EndListener listener) { on_end_ = std::move(listener); }
  void setEventListener(EventListener listener) { on_event_ = std::move(listener); }

  // Null for a node whose files were at fault.
  const SkeletonData* getSkeletonData() const { return data_.get(); }
  bool isEffect() const { return data_ && data_->effect; }

  // Advances the animations by `dt` seconds times the time scale; called every step while running.
  void update(float dt) override;
  void onEnter() override;
  void draw(const DrawContext& context) override;
  void drawGlowsUnder(const DrawContext& context) override;
  Rect getBoundingBox() const override;

 private:
  // The named animation; null, reported unless the name is empty, when there is none.
  const Animation* Lookup(const std::string& name);
  // The pose of this moment, worked out if anything changed since it was last asked for.
  const SkeletonPose* CurrentPose() const;
  void Dispatch();
  // Draws the pose, or with `glows_under_only` hands the glows under its art to the context's pass and no more.
  void DrawSlots(const DrawContext& context, bool glows_under_only);
  void Flush(const DrawContext& context);

  std::shared_ptr<const SkeletonData> data_;
  const SkinData* skin_ = nullptr;  // null: the default skin alone
  AnimationState state_;
  float scale_ = 1;
  float time_scale_ = 1;
  BlendMode blend_ = BlendMode::kNormal;
  StartListener on_start_;
  CompleteListener on_complete_;
  EndListener on_end_;
  EventListener on_event_;

  mutable SkeletonPose pose_;
  mutable bool pose_dirty_ = true;
  // The batch being drawn: consecutive attachments of one texture and blending.
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  const Texture* batch_texture_ = nullptr;
  BlendMode batch_blend_ = BlendMode::kNormal;
  GlowPass* batch_pass_ = nullptr;  // where the batch goes; null: drawn at once
};

}  // namespace engine
