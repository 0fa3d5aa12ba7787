/*
 * Works out a pose in stages: Compute starts from the setup pose, lets each playing animation
 * overwrite what it keys, combines the bones' local transforms down the hierarchy, and finally
 * looks up the attachment each slot names. AttachmentTransform and Bounds only read that result,
 * so Compute has to run first. The pose keeps pointers into the skeleton data, the skin and the
 * animations and owns none of them, so the data must outlive its use.
 */
#include "engine/skeleton/skeleton_pose.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {
namespace {

// The index of the key at or before `time`, or -1 when time is before the first key.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float time) {
  // Finds the first key later than `time` and steps back one. With keys at 0, 1, 1 and 2, time 1
  // gives index 2, the later of the equal pair, and a time below 0 gives -1.
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(after - keys.begin()) - 1;
}

// The fraction of the way from key i to key i + 1, after the curve; 0 at and past the last key.
template <class Key>
float Fraction(const std::vector<Key>& keys, int i, float time) {
  if (i < 0 || i + 1 >= static_cast<int>(keys.size())) return 0;
  const float span = keys[i + 1].time - keys[i].time;
  // Avoids dividing by zero when two keys share a time; the later key wins.
  if (span <= 0) return 1;
  // The clamp matters for slot colours, which ask about key 0 even before its time. With keys at 1
  // and 2, time 0 gives -1, which becomes 0 and holds the first colour.
  return ApplyCurve(keys[i].curve, std::clamp((time - keys[i].time) / span, 0.0f, 1.0f));
}

float Mix(float a, float b, float f) { return a + (b - a) * f; }

// The two values of a bone timeline at `time`; false when it has no keys.
bool Sample(const std::vector<BoneKey>& keys, float time, float& a, float& b) {
  if (keys.empty()) return false;
  const int i = KeyAt(keys, time);
  if (i < 0) {
    a = keys.front().a, b = keys.front().b;
    return true;
  }
  const float f = Fraction(keys, i, time);
  // At the last key `next` is that key itself, so the index stays in range. Between rotation keys
  // of 0 at time 0 and 90 at time 1, time 0.25 gives 22.5 when linear and 5.625 with kIn.
  const BoneKey& next = keys[std::min<size_t>(i + 1, keys.size() - 1)];
  a = Mix(keys[i].a, next.a, f);
  b = Mix(keys[i].b, next.b, f);
  return true;
}

// Values are built from the setup pose, not from what `locals` already holds, so a later track
// replaces an earlier one instead of adding to it. With a setup rotation of 10 and tracks keying
// 20 and then 30, the bone ends at 40, not 60.
void ApplyBones(const Animation& animation, float time, const std::vector<BoneData>& bones,
                std::vector<BoneTransform>& locals) {
  for (const BoneTimeline& timeline : animation.bones) {
    const BoneTransform& setup = bones[timeline.bone].setup;
    BoneTransform& local = locals[timeline.bone];
    float a = 0, b = 0;
    if (Sample(timeline.translate, time, a, b)) local.x = setup.x + a, local.y = setup.y + b;
    if (Sample(timeline.rotate, time, a, b)) local.rotation = setup.rotation + a;
    if (Sample(timeline.scale, time, a, b)) local.scale_x = setup.scale_x * a, local.scale_y = setup.scale_y * b;
  }
}

// Only the name is chosen here; Compute looks up the attachment after all tracks have had their
// say. A keyed colour replaces the setup colour and is not multiplied with it.
void ApplySlots(const Animation& animation, float time, std::vector<const std::string*>& names,
                std::vector<SkeletonPose::Slot>& slots) {
  for (const SlotTimeline& timeline : animation.slots) {
    if (const int i = KeyAt(timeline.attachment, time); i >= 0)
      names[timeline.slot] = &timeline.attachment[i].attachment;
    if (timeline.color.empty()) continue;
    const int i = std::max(KeyAt(timeline.color, time), 0);
    const float f = Fraction(timeline.color, i, time);
    const Color4F& from = timeline.color[i].color;
    const Color4F& to = timeline.color[std::min<size_t>(i + 1, timeline.color.size() - 1)].color;
    slots[timeline.slot].color = {Mix(from.r, to.r, f), Mix(from.g, to.g, f), Mix(from.b, to.b, f),
                                  Mix(from.a, to.a, f)};
  }
}

}  // namespace

void SkeletonPose::Compute(const SkeletonData& data, const SkinData* skin, const AnimationState& state) {
  data_ = &data;
  locals_.resize(data.bones.size());
  bones_.resize(data.bones.size());
  attachment_names_.resize(data.slots.size());
  slots_.resize(data.slots.size());
  // The vectors are reused between calls, so everything returns to the setup pose first; otherwise
  // values from an animation that no longer plays would linger.
  for (size_t i = 0; i < data.bones.size(); ++i) locals_[i] = data.bones[i].setup;
  for (size_t i = 0; i < data.slots.size(); ++i) {
    attachment_names_[i] = &data.slots[i].attachment;
    slots_[i].color = data.slots[i].color;
  }
  state.ForEachPlaying([&](const TrackEntry& entry) {
    const float time = entry.getAnimationTime();
    ApplyBones(entry.getAnimation(), time, data.bones, locals_);
    ApplySlots(entry.getAnimation(), time, attachment_names_, slots_);
  });
  for (size_t i = 0; i < data.bones.size(); ++i) {
    const AffineTransform local = locals_[i].ToAffine();
    const int parent = data.bones[i].parent;
    // Parents have lower indices than their children, so the parent's entry already belongs to
    // this pose.
    bones_[i] = parent >= 0 ? bones_[parent] * local : local;
  }
  const SkinData& fallback = data.defaultSkin();
  for (size_t i = 0; i < data.slots.size(); ++i) {
    const std::string& name = *attachment_names_[i];
    Slot& slot = slots_[i];
    slot.attachment = nullptr;
    if (name.empty()) continue;
    const int index = static_cast<int>(i);
    if (skin) slot.attachment = skin->Find(index, name);
    // The fallback works per slot: a skin may replace a few attachments and take the rest from the
    // default skin.
    if (!slot.attachment) slot.attachment = fallback.Find(index, name);
    if (!slot.attachment) {
      ReportContentFault(fmt::format("{}: no attachment \"{}\" for slot {} in skin {}", data.file, name,
                                     data.slots[i].name, skin ? skin->name : fallback.name));
    }
  }
}

// The slot must be showing an attachment, as nothing here checks for null; Bounds skips empty
// slots before calling it.
AffineTransform SkeletonPose::AttachmentTransform(int slot) const {
  return bones_[data_->slots[slot].bone] * slots_[slot].attachment->LocalTransform();
}

// All four corners are transformed because rotation or mirroring can make any of them the extreme
// one, and the size never turns negative. Slot opacity plays no part, and `out` is left untouched
// when nothing is shown.
bool SkeletonPose::Bounds(const AffineTransform& transform, Rect& out) const {
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].attachment) continue;
    const AffineTransform to_out = transform * AttachmentTransform(static_cast<int>(i));
    const Rect r = slots_[i].attachment->LocalRect();
    for (Vec2 corner : {Vec2{r.getMinX(), r.getMinY()}, Vec2{r.getMaxX(), r.getMinY()}, Vec2{r.getMinX(), r.getMaxY()},
                        Vec2{r.getMaxX(), r.getMaxY()}}) {
      const Vec2 p = to_out.Apply(corner);
      // The first corner starts the box; starting from zero would always stretch it to include the
      // origin.
      if (!any) {
        x0 = x1 = p.x, y0 = y1 = p.y;
        any = true;
      }
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  }
  if (any) out = {x0, y0, x1 - x0, y1 - y0};
  return any;
}

}  // namespace engine
