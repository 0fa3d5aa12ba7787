/*
 * Joins a loaded skeleton, the track timing and a cached pose into one node. `update` advances the
 * tracks and then tells the listeners what happened; posing waits until `draw` or `getBoundingBox`
 * asks `CurrentPose`, which recomputes only when `pose_dirty_` is set, so whatever changes tracks
 * or skin must set it. `draw` walks the slots in order and gathers quads into batches that `Flush`
 * sends to the renderer or the glow pass.
 */
#include "engine/skeleton/skeleton_animation.h"

#include "engine/base/log.h"
#include "engine/render/glow_pass.h"
#include "engine/sprite/sprite.h"

namespace engine {
namespace {

// Adding 0.5 rounds to the nearest step: 0.5 with a tint of 255 gives 128. The clamp keeps the
// result within the tint.
uint8_t Channel(float value, uint8_t tint) {
  return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * static_cast<float>(tint) + 0.5f);
}

// Where the region's trimmed rectangle lies inside the attachment's box, in the attachment's space.
Rect TrimmedRect(const AttachmentData& attachment) {
  const SpriteFrame& frame = *attachment.frame;
  const Rect box = attachment.LocalRect();
  if (frame.original_size.width <= 0 || frame.original_size.height <= 0) return box;
  const float sx = box.size.width / frame.original_size.width;
  const float sy = box.size.height / frame.original_size.height;
  // Trim offsets count down from the top while the box counts up. In a box 0 to 100 high with `sy`
  // 2, an offset of 5 and a height of 20 give 50 to 90.
  const float top = box.getMaxY() - frame.trim_offset.y * sy;
  const float height = frame.rect.size.height * sy;
  return {box.getMinX() + frame.trim_offset.x * sx, top - height, frame.rect.size.width * sx, height};
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::create(std::string_view skeleton_file, std::string_view atlas_file, float scale) {
  return Create<SkeletonAnimation>(skeleton_file, atlas_file, scale);
}

bool SkeletonAnimation::init(std::string_view skeleton_file, std::string_view atlas_file, float scale) {
  // If this leaves `data_` null the node still counts as created: lookups find nothing and `draw`
  // has no pose to show.
  data_ = SkeletonData::Load(skeleton_file, atlas_file);
  scale_ = scale;
  return true;
}

void SkeletonAnimation::onEnter() {
  Node::onEnter();
  // Again on every entry, since removal with clean-up drops it; scheduling twice does not double.
  scheduleUpdate();
}

const Animation* SkeletonAnimation::findAnimation(const std::string& name) const {
  return data_ ? data_->findAnimation(name) : nullptr;
}

// Unlike `findAnimation`, reports an unknown name and marks the pose stale, as the callers are
// about to change a track; an empty name gives null without a report.
const Animation* SkeletonAnimation::Lookup(const std::string& name) {
  if (!data_ || name.empty()) return nullptr;
  const Animation* animation = data_->findAnimation(name);
  if (!animation) ReportContentFault(fmt::format("{}: no animation \"{}\"", data_->file, name));
  pose_dirty_ = true;
  return animation;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
  const Animation* animation = Lookup(name);
  return animation ? state_.setAnimation(track, *animation, loop) : nullptr;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
  const Animation* animation = Lookup(name);
  return animation ? state_.addAnimation(track, *animation, loop, delay) : nullptr;
}

void SkeletonAnimation::clearTrack(int track) {
  state_.clearTrack(track);
  pose_dirty_ = true;
}

void SkeletonAnimation::clearTracks() {
  state_.clearTracks();
  pose_dirty_ = true;
}

bool SkeletonAnimation::setSkin(const std::string& name) {
  if (!data_) return false;
  if (name.empty()) {
    // No skin stands for the default one, whose name `getSkinName` then gives.
    skin_ = nullptr;
  } else if (const SkinData* skin = data_->findSkin(name)) {
    skin_ = skin;
  } else {
    ReportContentFault(fmt::format("{}: no skin \"{}\"", data_->file, name));
    return false;
  }
  pose_dirty_ = true;
  return true;
}

const std::string& SkeletonAnimation::getSkinName() const {
  static const std::string default_name(SkeletonData::kDefaultSkin);
  return skin_ ? skin_->name : default_name;
}

void SkeletonAnimation::update(float dt) {
  state_.update(dt * time_scale_);
  if (state_.IsPlaying()) pose_dirty_ = true;
  Dispatch();
}

void SkeletonAnimation::Dispatch() {
  // The queue is emptied before the first call, so what a listener sets off is queued for the next
  // round and does not change the vector being walked.
  auto events = state_.TakeEvents();
  if (events.empty()) return;
  // A listener may remove this node; it lives to the end of the round.
  RefPtr<SkeletonAnimation> keep(this);
  pose_dirty_ = true;
  for (const TrackEvent& event : events) {
    switch (event.type) {
      case TrackEventType::kStart:
        if (on_start_) on_start_(event.track);
        break;
      case TrackEventType::kComplete:
        if (on_complete_) on_complete_(event.track, event.loop_count);
        break;
      case TrackEventType::kEnd:
        if (on_end_) on_end_(event.track);
        break;
      case TrackEventType::kEvent:
        if (on_event_) on_event_(event.track, event.name);
        break;
    }
  }
}

const SkeletonPose* SkeletonAnimation::CurrentPose() const {
  // An effect shows nothing while no track plays, whereas other skeletons still get a pose.
  if (!data_ || (data_->effect && !state_.IsPlaying())) return nullptr;
  if (pose_dirty_) {
    pose_.Compute(*data_, skin_, state_);
    pose_dirty_ = false;
  }
  return &pose_;
}

Rect SkeletonAnimation::getBoundingBox() const {
  const AffineTransform to_parent = getNodeToParentTransform() * AffineTransform::Scaling(scale_, scale_);
  Rect box;
  if (const SkeletonPose* pose = CurrentPose(); pose && pose->Bounds(to_parent, box)) return box;
  return {to_parent.Apply(Vec2{}), Size{}};
}

void SkeletonAnimation::Flush(const DrawContext& context) {
  if (!indices_.empty()) {
    if (batch_held_ && context.glows) {
      context.glows->Add(batch_texture_, vertices_, indices_);
    } else {
      context.renderer.DrawTriangles(batch_texture_, vertices_, indices_, batch_blend_);
    }
  }
  vertices_.clear();
  indices_.clear();
}

void SkeletonAnimation::draw(const DrawContext& context) {
  const SkeletonPose* pose = CurrentPose();
  if (!pose || context.opacity == 0) return;
  const AffineTransform root = context.transform * AffineTransform::Scaling(scale_, scale_);
  const auto& slots = pose->slots();
  auto color_of = [&](const SkeletonPose::Slot& slot) {
    return Color4B{Channel(slot.color.r, context.color.r), Channel(slot.color.g, context.color.g),
                   Channel(slot.color.b, context.color.b), Channel(slot.color.a, context.opacity)};
  };
  auto shown = [&](const SkeletonPose::Slot& slot) {
    return slot.attachment && slot.attachment->frame && slot.attachment->frame->texture && color_of(slot).a != 0;
  };
  auto blend_of = [&](size_t i) {
    return blend_ == BlendMode::kAdditive ? BlendMode::kAdditive : data_->slots[i].blend;
  };
  // Glows above the last normal slot top the skeleton's art and may be left to the context's pass; those under it
  // are drawn in place, so that the art still covers them.
  size_t first_held = 0;
  // The search runs down from the top for the last normal slot that shows. For normal, additive,
  // normal, additive it gives 3: slot 1 is drawn in place and slot 3 is held. With no such slot it
  // stays 0 and everything is held.
  if (context.glows) {
    for (size_t i = slots.size(); i > 0; --i) {
      if (shown(slots[i - 1]) && blend_of(i - 1) == BlendMode::kNormal) {
        first_held = i;
        break;
      }
    }
  } else {
    first_held = slots.size();
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    const SkeletonPose::Slot& slot = slots[i];
    if (!shown(slot)) continue;
    const BlendMode blend = blend_of(i);
    const bool held = i >= first_held;
    const Texture* texture = slot.attachment->frame->texture.get();
    if (texture != batch_texture_ || blend != batch_blend_ || held != batch_held_) {
      // Sends the quads gathered so far under the old batch state, so it has to come before the
      // three assignments. Slot order is drawing order, so equal textures with another between
      // them stay in separate batches.
      Flush(context);
      batch_texture_ = texture;
      batch_blend_ = blend;
      batch_held_ = held;
    }
    AppendQuad(*slot.attachment->frame, TrimmedRect(*slot.attachment),
               root * pose->AttachmentTransform(static_cast<int>(i)), color_of(slot), vertices_, indices_);
  }
  Flush(context);
  // No texture pointer is kept between draws; the first shown slot of the next draw then differs
  // from null and sets the batch state afresh.
  batch_texture_ = nullptr;
  batch_held_ = false;
}

}  // namespace engine
