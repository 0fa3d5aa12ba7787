// The parsed, shared contents of one skeleton file and its atlas: bones, slots, skins and animations.
//
// Every node made from the same pair of files shares one SkeletonData, which is read once and never changes. The file
// format is described in docs/formats/skeleton.md. Lengths are in the file's units (the node's scale applies on top),
// angles in degrees counter-clockwise, times in seconds.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"
#include "engine/sprite/sprite_frame.h"

namespace engine {

// A bone's local transform, relative to its parent.
struct BoneTransform {
  float x = 0;
  float y = 0;
  float rotation = 0;
  float scale_x = 1;
  float scale_y = 1;

  // Translation, then rotation, then scale.
  AffineTransform ToAffine() const;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of a bone listed earlier; -1 for a root
  BoneTransform setup;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; empty for none
  Color4F color;
  BlendMode blend = BlendMode::kNormal;
};

// A picture placed on a bone: the region's full picture stretched over width by height, centred on (x, y).
struct AttachmentData {
  std::string region;
  std::shared_ptr<const SpriteFrame> frame;  // null when the atlas lacks the region: drawn as nothing, still measured
  BoneTransform offset;
  float width = 0;
  float height = 0;

  AffineTransform LocalTransform() const { return offset.ToAffine(); }
  Rect LocalRect() const { return {-width / 2, -height / 2, width, height}; }
};

// Attachments by slot index, then by attachment name.
struct SkinData {
  std::string name;
  std::vector<std::unordered_map<std::string, AttachmentData>> slots;

  const AttachmentData* Find(int slot, std::string_view attachment) const;
};

// How a key moves on to the next one: evenly, not at all until the next key, or along an easing.
enum class Curve { kLinear, kStepped, kSmooth, kIn, kOut };

// Maps the fraction of time between two keys to the fraction of value.
float ApplyCurve(Curve curve, float t);

struct BoneKey {
  float time = 0;
  float a = 0;  // x offset, angle offset or x scale factor
  float b = 0;  // y offset or y scale factor
  Curve curve = Curve::kLinear;
};

struct BoneTimeline {
  int bone = 0;
  std::vector<BoneKey> translate;  // added to the setup position
  std::vector<BoneKey> rotate;     // added to the setup rotation
  std::vector<BoneKey> scale;      // multiplies the setup scale
};

struct AttachmentKey {
  float time = 0;
  std::string attachment;  // empty hides the slot
};

struct ColorKey {
  float time = 0;
  Color4F color;
  Curve curve = Curve::kLinear;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

struct EventKey {
  float time = 0;
  std::string name;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  // by time
};

struct SkeletonData {
  std::string file;
  std::string atlas;
  // An effect shows nothing until an animation plays; anything else shows its setup pose.
  bool effect = false;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::unordered_map<std::string, SkinData> skins;  // always holds "default"
  std::unordered_map<std::string, Animation> animations;

  static constexpr std::string_view kDefaultSkin = "default";
  const SkinData& defaultSkin() const { return skins.at(std::string(kDefaultSkin)); }
  const Animation* findAnimation(std::string_view name) const;
  const SkinData* findSkin(std::string_view name) const;
  int findSlot(std::string_view name) const;
  int findBone(std::string_view name) const;

  // The data of a skeleton file with its atlas, read once and shared. Null, reported as a content fault naming the
  // file, when the skeleton is missing or malformed; the answer is remembered either way. A faulty atlas is reported
  // too, and leaves a skeleton that is measured but not drawn.
  static std::shared_ptr<const SkeletonData> Load(std::string_view file, std::string_view atlas);
  // Reads a skeleton from text; `file` names it in fault reports. Regions are looked up in `regions`; with none (the
  // atlas is at fault) the attachments keep their sizes but draw nothing.
  static std::shared_ptr<const SkeletonData> Parse(std::string_view file, std::string_view atlas, std::string_view text,
                                                   const SpriteFrameMap* regions);
  // Forgets every loaded skeleton; nodes that hold one keep it.
  static void ClearCache();
};

}  // namespace engine
