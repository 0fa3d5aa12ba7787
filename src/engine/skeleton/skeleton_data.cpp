/*
 * Turns a skeleton's JSON text into a SkeletonData and keeps the results for sharing. Load looks
 * in a cache keyed by both file names, reads the atlas and the text if it has to, and hands them
 * to Parse, which runs a Parser over the document. The Parser fills bones, slots, skins and
 * animations in that order, because each part refers by name to earlier ones and stores their
 * indices. A structural mistake anywhere throws Malformed, which Parse reports once before giving
 * null. The find functions serve the parser as well as later callers.
 */
#include "engine/skeleton/skeleton_data.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace engine {
namespace {

using Json = rapidjson::Value;

// Thrown inside the parser only, and turned into one content fault by Parse.
struct Malformed {
  // Says what is wrong but not in which file; Parse puts the file name in front when it reports.
  std::string what;
};

// An absent key gives the fallback, but a key holding anything other than a number, null included,
// is a fault.
float Number(const Json& object, const char* key, float fallback) {
  if (!object.IsObject() || !object.HasMember(key)) return fallback;
  const Json& value = object[key];
  if (!value.IsNumber()) throw Malformed{fmt::format("\"{}\" is not a number", key)};
  return value.GetFloat();
}

// Null counts as absent here, unlike in Number. A value that is no object also gives the fallback,
// so a bone written as a bare number ends in the "has no name" fault instead of a failed lookup.
std::string Text(const Json& object, const char* key, std::string_view fallback = {}) {
  if (!object.IsObject() || !object.HasMember(key) || object[key].IsNull()) return std::string(fallback);
  const Json& value = object[key];
  if (!value.IsString()) throw Malformed{fmt::format("\"{}\" is not a string", key)};
  return {value.GetString(), value.GetStringLength()};
}

// Optional parts give null when absent, and a part of the wrong kind is a fault, so callers can
// iterate the result without another check. The pointer leads into the parsed document and must
// not outlive it.
const Json* Member(const Json& object, const char* key, bool (Json::*is_kind)() const) {
  if (!object.IsObject() || !object.HasMember(key)) return nullptr;
  const Json& value = object[key];
  if (!(value.*is_kind)()) throw Malformed{fmt::format("\"{}\" has the wrong kind of value", key)};
  return &value;
}

// "rrggbbaa" or "rrggbb".
Color4F ParseColor(const std::string& text) {
  // The length is checked first because it decides the layout. Six digits get an opaque alpha
  // appended: "ff8000" becomes ff8000ff, giving red 1, green about 0.5, blue 0 and alpha 1.
  if (text.size() != 8 && text.size() != 6) throw Malformed{fmt::format("colour \"{}\" is not rrggbbaa", text)};
  char* end = nullptr;
  const unsigned long bits = std::strtoul(text.c_str(), &end, 16);
  // Parsing stops at the first character that is no hex digit, so anything but the end of the text
  // here means a stray character.
  if (*end != '\0') throw Malformed{fmt::format("colour \"{}\" is not rrggbbaa", text)};
  const unsigned long rgba = text.size() == 6 ? (bits << 8) | 0xff : bits;
  auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255.0f; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

// The curve belongs to the key it is written on and shapes the stretch from that key to the next.
Curve ParseCurve(const Json& key) {
  const std::string name = Text(key, "curve", "linear");
  if (name == "linear") return Curve::kLinear;
  if (name == "stepped") return Curve::kStepped;
  if (name == "smooth") return Curve::kSmooth;
  if (name == "in") return Curve::kIn;
  if (name == "out") return Curve::kOut;
  throw Malformed{fmt::format("unknown curve \"{}\"", name)};
}

// Scale falls back to 1 and the rest to 0, so a bone or attachment that gives no placement gets
// the identity transform.
BoneTransform ParseTransform(const Json& object) {
  BoneTransform t;
  t.x = Number(object, "x", 0);
  t.y = Number(object, "y", 0);
  t.rotation = Number(object, "rotation", 0);
  t.scale_x = Number(object, "scaleX", 1);
  t.scale_y = Number(object, "scaleY", 1);
  return t;
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
  // KeyAt searches by halving and needs this order. Stability matters for keys with equal times:
  // they stay as listed, and KeyAt picks the last of them, so two keys at 1.0 make an instant jump
  // to the second one's value.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

class Parser {
 public:
  // Without regions (the atlas itself is at fault) attachments are measured but not drawn, and not reported singly.
  Parser(SkeletonData& data, const SpriteFrameMap* regions) : data_(data), regions_(regions) {}

  // The order of these calls is a rule: slots look up bones, skins are sized by the number of
  // slots, and animations look up both.
  void Read(const Json& root) {
    if (!root.IsObject()) throw Malformed{"not a JSON object"};
    if (const Json* effect = Member(root, "effect", &Json::IsBool)) data_.effect = effect->GetBool();
    ReadBones(root);
    ReadSlots(root);
    ReadSkins(root);
    ReadAnimations(root);
  }

 private:
  void ReadBones(const Json& root) {
    const Json* bones = Member(root, "bones", &Json::IsArray);
    if (!bones || bones->Empty()) throw Malformed{"no bones"};
    for (const Json& bone : bones->GetArray()) {
      BoneData b;
      b.name = Text(bone, "name");
      if (b.name.empty()) throw Malformed{"a bone has no name"};
      // Unique names keep findBone unambiguous, since it returns the first match.
      if (data_.findBone(b.name) >= 0) throw Malformed{fmt::format("bone {} is listed twice", b.name)};
      if (const std::string parent = Text(bone, "parent"); !parent.empty()) {
        // Only bones already stored can be found, so a parent's index is always lower than its
        // child's. SkeletonPose::Compute relies on this to place all bones in one forward pass; it
        // also rules out cycles and a bone being its own parent.
        b.parent = data_.findBone(parent);
        if (b.parent < 0) throw Malformed{fmt::format("bone {} comes before its parent {}", b.name, parent)};
      }
      b.setup = ParseTransform(bone);
      data_.bones.push_back(std::move(b));
    }
  }

  void ReadSlots(const Json& root) {
    const Json* slots = Member(root, "slots", &Json::IsArray);
    if (!slots) return;
    for (const Json& slot : slots->GetArray()) {
      SlotData s;
      s.name = Text(slot, "name");
      if (s.name.empty()) throw Malformed{"a slot has no name"};
      if (data_.findSlot(s.name) >= 0) throw Malformed{fmt::format("slot {} is listed twice", s.name)};
      const std::string bone = Text(slot, "bone");
      s.bone = data_.findBone(bone);
      if (s.bone < 0) throw Malformed{fmt::format("slot {} is on an unknown bone \"{}\"", s.name, bone)};
      s.attachment = Text(slot, "attachment");
      s.color = ParseColor(Text(slot, "color", "ffffffff"));
      const std::string blend = Text(slot, "blend", "normal");
      if (blend != "normal" && blend != "additive") throw Malformed{fmt::format("unknown blend \"{}\"", blend)};
      s.blend = blend == "additive" ? BlendMode::kAdditive : BlendMode::kNormal;
      data_.slots.push_back(std::move(s));
    }
  }

  void ReadSkins(const Json& root) {
    const std::string default_skin(SkeletonData::kDefaultSkin);
    // Made before the file's skins are read, so that defaultSkin() finds an entry even when the
    // file lists no skins. A "default" in the file fills this same entry.
    data_.skins[default_skin].name = default_skin;
    if (const Json* skins = Member(root, "skins", &Json::IsObject)) {
      for (const auto& skin : skins->GetObject()) ReadSkin(skin.name.GetString(), skin.value);
    }
    // ReadSkin has sized the skins the file lists; this gives a default skin the file leaves out
    // its empty map for each slot.
    for (auto& [name, skin] : data_.skins) skin.slots.resize(data_.slots.size());
  }

  void ReadSkin(const std::string& name, const Json& skin) {
    if (!skin.IsObject()) throw Malformed{fmt::format("skin {} is not an object", name)};
    SkinData& s = data_.skins[name];
    s.name = name;
    // Needed before the loop, which indexes `slots` directly by slot number.
    s.slots.resize(data_.slots.size());
    for (const auto& slot : skin.GetObject()) {
      const int index = data_.findSlot(slot.name.GetString());
      if (index < 0) throw Malformed{fmt::format("skin {} names an unknown slot {}", name, slot.name.GetString())};
      if (!slot.value.IsObject()) throw Malformed{fmt::format("skin {} slot {} is not an object", name, index)};
      for (const auto& attachment : slot.value.GetObject()) {
        s.slots[index][attachment.name.GetString()] = ReadAttachment(attachment.name.GetString(), attachment.value);
      }
    }
  }

  AttachmentData ReadAttachment(const std::string& name, const Json& value) {
    AttachmentData a;
    // The attachment's own name serves as the region name unless the file gives another, so
    // several attachments can show one region at different placements or sizes.
    a.region = Text(value, "region", name);
    a.offset = ParseTransform(value);
    if (!regions_) {
      // Measured only: the atlas fault has been reported.
    } else if (auto found = regions_->find(a.region); found != regions_->end()) {
      a.frame = found->second;
    } else {
      // A missing region is reported but does not throw: the rest of the skeleton still loads, and
      // this attachment keeps a null frame.
      ReportContentFault(fmt::format("{}: no region \"{}\" for skeleton {}", data_.atlas, a.region, data_.file));
    }
    // The region's full size stands in for whichever dimension the file omits. For a 40 by 20
    // region, a lone "width" of 80 gives 80 by 20. Without a frame an omitted dimension becomes 0.
    const Size full = a.frame ? a.frame->original_size : Size{};
    a.width = Number(value, "width", full.width);
    a.height = Number(value, "height", full.height);
    return a;
  }

  void ReadAnimations(const Json& root) {
    const Json* animations = Member(root, "animations", &Json::IsObject);
    if (!animations) return;
    for (const auto& member : animations->GetObject()) {
      Animation a;
      a.name = member.name.GetString();
      ReadAnimation(a, member.value);
      // When a name occurs twice in the file, the later animation replaces the earlier one.
      data_.animations[a.name] = std::move(a);
    }
  }

  void ReadAnimation(Animation& a, const Json& value) {
    if (!value.IsObject()) throw Malformed{fmt::format("animation {} is not an object", a.name)};
    // Collects the latest key time over all bone, slot and event timelines, passed by reference
    // through the readers below. With a last rotation key at 0.8 and an event at 1.2 it ends as
    // 1.2, which is the duration unless the file states one.
    float end = 0;
    if (const Json* bones = Member(value, "bones", &Json::IsObject)) {
      for (const auto& bone : bones->GetObject()) {
        BoneTimeline t;
        t.bone = data_.findBone(bone.name.GetString());
        if (t.bone < 0) throw Malformed{fmt::format("animation {} names an unknown bone", a.name)};
        // The fallback is the value that changes nothing: 0 for offsets, which are added to the
        // setup pose, and 1 for scale, which multiplies it. A scale key with only "x": 2 therefore
        // doubles the width and leaves the height alone.
        t.translate = ReadBoneKeys(bone.value, "translate", "x", "y", 0, end);
        t.rotate = ReadBoneKeys(bone.value, "rotate", "angle", "", 0, end);
        t.scale = ReadBoneKeys(bone.value, "scale", "x", "y", 1, end);
        a.bones.push_back(std::move(t));
      }
    }
    if (const Json* slots = Member(value, "slots", &Json::IsObject)) {
      for (const auto& slot : slots->GetObject())
        a.slots.push_back(ReadSlotTimeline(a, slot.name.GetString(), slot.value, end));
    }
    if (const Json* events = Member(value, "events", &Json::IsArray)) {
      for (const Json& event : events->GetArray()) {
        a.events.push_back({Number(event, "time", 0), Text(event, "name")});
        end = std::max(end, a.events.back().time);
      }
      SortByTime(a.events);
    }
    a.duration = Number(value, "duration", end);
  }

  // An empty `b` marks a timeline with a single value per key, as for rotation; the second value
  // is then stored as 0.
  std::vector<BoneKey> ReadBoneKeys(const Json& timeline, const char* kind, const char* a, const char* b,
                                    float fallback, float& end) {
    std::vector<BoneKey> keys;
    const Json* list = Member(timeline, kind, &Json::IsArray);
    if (!list) return keys;
    for (const Json& key : list->GetArray()) {
      keys.push_back(
          {Number(key, "time", 0), Number(key, a, fallback), *b ? Number(key, b, fallback) : 0, ParseCurve(key)});
      // Must come before the sort, while back() is still the key just added.
      end = std::max(end, keys.back().time);
    }
    SortByTime(keys);
    return keys;
  }

  SlotTimeline ReadSlotTimeline(const Animation& a, const std::string& slot, const Json& value, float& end) {
    SlotTimeline t;
    t.slot = data_.findSlot(slot);
    if (t.slot < 0) throw Malformed{fmt::format("animation {} names an unknown slot {}", a.name, slot)};
    if (const Json* keys = Member(value, "attachment", &Json::IsArray)) {
      for (const Json& key : keys->GetArray()) {
        // A key without a name stores an empty one, which hides the slot from that time on.
        t.attachment.push_back({Number(key, "time", 0), Text(key, "name")});
        end = std::max(end, t.attachment.back().time);
      }
      SortByTime(t.attachment);
    }
    if (const Json* keys = Member(value, "color", &Json::IsArray)) {
      for (const Json& key : keys->GetArray()) {
        t.color.push_back({Number(key, "time", 0), ParseColor(Text(key, "color", "ffffffff")), ParseCurve(key)});
        end = std::max(end, t.color.back().time);
      }
      SortByTime(t.color);
    }
    return t;
  }

  SkeletonData& data_;
  const SpriteFrameMap* regions_;
};

// Holds null for skeletons that failed, so their faults are not reported again by every node that
// asks. Neither cache takes a lock.
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}

std::unordered_map<std::string, std::optional<SpriteFrameMap>>& AtlasCache() {
  static std::unordered_map<std::string, std::optional<SpriteFrameMap>> cache;
  return cache;
}

}  // namespace

// The rightmost factor acts first, so a point is scaled, then turned, then moved. With x = 10 and
// scale_x = 2 and no rotation, the point (1, 0) lands at x = 12, not 22.
AffineTransform BoneTransform::ToAffine() const {
  // Counter-clockwise degrees, while AffineTransform::Rotation turns clockwise.
  return AffineTransform::Translation(x, y) * AffineTransform::Rotation(-rotation) *
         AffineTransform::Scaling(scale_x, scale_y);
}

// The result points into this skin's map, so it is valid only while the skeleton data is alive.
const AttachmentData* SkinData::Find(int slot, std::string_view attachment) const {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
  const auto& by_name = slots[slot];
  auto found = by_name.find(std::string(attachment));
  return found == by_name.end() ? nullptr : &found->second;
}

// `t` is expected within 0 to 1. At 0.25, kSmooth gives about 0.16, kIn about 0.06 and kOut about
// 0.44. kStepped stays at 0, so the old value holds until the next key takes over.
float ApplyCurve(Curve curve, float t) {
  switch (curve) {
    case Curve::kLinear: return t;
    case Curve::kStepped: return 0;
    case Curve::kSmooth: return t * t * (3 - 2 * t);
    case Curve::kIn: return t * t;
    case Curve::kOut: return t * (2 - t);
  }
  return t;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  auto found = animations.find(std::string(name));
  return found == animations.end() ? nullptr : &found->second;
}

const SkinData* SkeletonData::findSkin(std::string_view name) const {
  auto found = skins.find(std::string(name));
  return found == skins.end() ? nullptr : &found->second;
}

// The index returned is what timelines, skins and poses use to refer to a slot; -1 means there is
// none, and the parser turns that into a fault.
int SkeletonData::findSlot(std::string_view name) const {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::findBone(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view file, std::string_view atlas,
                                                        std::string_view text, const SpriteFrameMap* regions) {
  auto data = std::make_shared<SkeletonData>();
  data->file = file;
  data->atlas = atlas;
  rapidjson::Document doc;
  // The length is passed because a string_view need not end in a null character.
  doc.Parse(text.data(), text.size());
  if (doc.HasParseError()) {
    ReportContentFault(fmt::format("{}: not JSON (at byte {})", file, doc.GetErrorOffset()));
    return nullptr;
  }
  try {
    // The data is filled in place, so a fault leaves it half built; returning null below drops it
    // and no caller sees it.
    Parser(*data, regions).Read(doc);
  } catch (const Malformed& fault) {
    ReportContentFault(fmt::format("{}: {}", file, fault.what));
    return nullptr;
  }
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view file, std::string_view atlas) {
  // The same skeleton with another atlas is a separate entry, since its attachments hold that
  // atlas's frames. The line break keeps the two names apart.
  const std::string key = fmt::format("{}\n{}", file, atlas);
  if (auto found = Cache().find(key); found != Cache().end()) return found->second;
  auto& regions = AtlasCache().try_emplace(std::string(atlas)).first->second;
  // An empty optional means the atlas is not read yet or could not be read, so a faulty atlas is
  // tried again for the next skeleton that is not cached, while a good one is read once.
  if (!regions) regions = ReadSpriteSheet(atlas);
  std::shared_ptr<const SkeletonData> data;
  if (const auto text = FileUtils::getInstance()->getStringFromFile(file); !text) {
    ReportContentFault(fmt::format("{}: no such skeleton", file));
  } else {
    data = Parse(file, atlas, *text, regions ? &*regions : nullptr);
  }
  // Stored even when null; the lookup at the top then answers without touching the files.
  Cache()[key] = data;
  return data;
}

void SkeletonData::ClearCache() {
  Cache().clear();
  AtlasCache().clear();
}

}  // namespace engine
