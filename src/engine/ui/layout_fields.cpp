/*
 * Turns JSON values into typed settings for the layout reader, and a timeline object into track
 * data. Field lookups go through Find, or through Frame for pictures: the node's own object first,
 * then its styles from nearest to farthest. A missing field quietly gives the default, while a
 * value of the wrong shape is normally reported and then replaced by the default too, so one bad
 * field does not stop a layout from loading. ParseTimeline works the same way on a larger scale:
 * it drops the faulty animation, track or key and keeps the rest.
 */
#include "engine/ui/layout_fields.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {
namespace {

using rapidjson::Value;

// Clamps before the cast, because a bare cast would wrap: 300 becomes 255 here, not 44. The caller
// must have checked IsInt, which GetInt requires.
uint8_t Channel(const Value& value) { return static_cast<uint8_t>(std::clamp(value.GetInt(), 0, 255)); }

// [n, n, ...] of exactly `count` numbers.
bool Numbers(const Value& value, rapidjson::SizeType count) {
  // The array test comes first, as Size and Begin need an array. With `count` proven, callers can
  // index the elements up to it.
  if (!value.IsArray() || value.Size() != count) return false;
  return std::all_of(value.Begin(), value.End(), [](const Value& v) { return v.IsNumber(); });
}

}  // namespace

// Keeps a reference to `own` and bare pointers to the styles, so their JSON documents must outlive
// this object.
LayoutFields::LayoutFields(const Value& own, std::vector<const Value*> styles, FaultReport fault)
    : own_(own), styles_(std::move(styles)), fault_(std::move(fault)) {}

void LayoutFields::Fault(std::string_view problem) const {
  // Looks at the node's own name directly instead of through String: a name that is not a string
  // would make String report a fault, which would come back here without end.
  const Value* name = own_.IsObject() && own_.HasMember("name") ? &own_["name"] : nullptr;
  fault_(name && name->IsString() ? name->GetString() : "", problem);
}

void LayoutFields::WrongShape(const char* key, std::string_view shape) const {
  Fault(fmt::format("\"{}\" is not {}", key, shape));
}

const Value* LayoutFields::Find(const char* key) const {
  // A member that is present wins whatever its shape. A node's "font_size": "big" hides a style's
  // 30, so the caller reports it and uses its default, not the 30.
  if (own_.IsObject() && own_.HasMember(key)) return &own_[key];
  for (const Value* style : styles_) {
    if (style->HasMember(key)) return &(*style)[key];
  }
  return nullptr;
}

int LayoutFields::IntIn(const Value& object, const char* key, int fallback) {
  // Reads one object without styles or reports: 2.5 or a missing key just gives `fallback`.
  // `object` must already be known to be a JSON object.
  return object.HasMember(key) && object[key].IsInt() ? object[key].GetInt() : fallback;
}

int LayoutFields::Int(const char* key, int fallback) const {
  // IsInt turns away 2.0 and numbers beyond the int range, so these are reported too.
  return Read(key, fallback, "a whole number", &Value::IsInt, [](const Value& v) { return v.GetInt(); });
}

float LayoutFields::Float(const char* key, float fallback) const {
  return Read(key, fallback, "a number", &Value::IsNumber, [](const Value& v) { return v.GetFloat(); });
}

bool LayoutFields::Bool(const char* key, bool fallback) const {
  return Read(key, fallback, "true or false", &Value::IsBool, [](const Value& v) { return v.GetBool(); });
}

std::string LayoutFields::String(const char* key, std::string_view fallback) const {
  return Read(key, std::string(fallback), "a string", &Value::IsString,
              [](const Value& v) { return std::string(v.GetString(), v.GetStringLength()); });
}

// Searches key by key, not for the nearest "frames" object as Find would: a node that sets only
// "pressed" still gets "normal" from its style. A missing picture gives an empty name without a
// report.
std::string LayoutFields::Frame(const char* key) const {
  const auto in = [key](const Value& object) -> const Value* {
    if (!object.IsObject() || !object.HasMember("frames") || !object["frames"].IsObject()) return nullptr;
    const Value& frames = object["frames"];
    return frames.HasMember(key) ? &frames[key] : nullptr;
  };
  const Value* value = in(own_);
  for (size_t i = 0; !value && i < styles_.size(); ++i) value = in(*styles_[i]);
  if (!value) return {};
  if (value->IsString()) return value->GetString();
  WrongShape(key, "a frame name");
  return {};
}

CapInsets LayoutFields::Insets(const char* key) const {
  const Value* value = Find(key);
  if (!value) return {};
  if (value->IsNumber()) {
    const float all = value->GetFloat();
    return {all, all, all, all};
  }
  if (!Numbers(*value, 4)) {
    WrongShape(key, "[left, top, right, bottom]");
    return {};
  }
  return {(*value)[0].GetFloat(), (*value)[1].GetFloat(), (*value)[2].GetFloat(), (*value)[3].GetFloat()};
}

Color3B LayoutFields::Color3(const char* key, Color3B fallback) const {
  const Value* value = Find(key);
  if (!value) return fallback;
  // Numbers also accepts fractions, so each channel needs IsInt before Channel may call GetInt.
  if (!Numbers(*value, 3) || !(*value)[0].IsInt() || !(*value)[1].IsInt() || !(*value)[2].IsInt()) {
    WrongShape(key, "[r, g, b]");
    return fallback;
  }
  return {Channel((*value)[0]), Channel((*value)[1]), Channel((*value)[2])};
}

Color4B LayoutFields::Color4(const char* key, Color4B fallback) const {
  const Value* value = Find(key);
  if (!value) return fallback;
  if (!Numbers(*value, 4) || !std::all_of(value->Begin(), value->End(), [](const Value& v) { return v.IsInt(); })) {
    WrongShape(key, "[r, g, b, a]");
    return fallback;
  }
  return {Channel((*value)[0]), Channel((*value)[1]), Channel((*value)[2]), Channel((*value)[3])};
}

// Only the width is required. A missing or malformed color still gives an outline, in opaque
// black, and a negative width becomes 0.
std::optional<std::pair<Color4B, int>> LayoutFields::Outline() const {
  const Value* value = Find("outline");
  if (!value) return std::nullopt;
  if (!value->IsObject() || !value->HasMember("width") || !(*value)["width"].IsInt()) {
    WrongShape("outline", "{\"color\": [r, g, b], \"width\": points}");
    return std::nullopt;
  }
  Color4B color{0, 0, 0, 255};
  if (value->HasMember("color")) {
    const Value& rgb = (*value)["color"];
    if (Numbers(rgb, 3) && rgb[0].IsInt() && rgb[1].IsInt() && rgb[2].IsInt()) {
      color = {Channel(rgb[0]), Channel(rgb[1]), Channel(rgb[2]), 255};
    } else {
      WrongShape("outline color", "[r, g, b]");
    }
  }
  return std::pair{color, std::max(0, (*value)["width"].GetInt())};
}

Vec2 LayoutFields::Scale(const char* key) const {
  const Value* value = Find(key);
  if (!value) return {1, 1};
  if (value->IsNumber()) return {value->GetFloat(), value->GetFloat()};
  Vec2 scale{1, 1};
  ReadVec2(*value, key, scale);
  return scale;
}

// Leaves `out` as it was on failure, so a caller can put its default there first, as Scale does
// with {1, 1}.
bool LayoutFields::ReadVec2(const Value& value, std::string_view what, Vec2& out) const {
  if (!Numbers(value, 2)) {
    Fault(fmt::format("\"{}\" is not [x, y]", what));
    return false;
  }
  out = {value[0].GetFloat(), value[1].GetFloat()};
  return true;
}

bool LayoutFields::ReadVec2Field(const char* key, Vec2& out) const {
  const Value* value = Find(key);
  return value && ReadVec2(*value, key, out);
}

// False covers a missing field, a wrong shape and a negative side; only the first goes unreported.
// The local copy keeps [-1, 40] from reaching `out`.
bool LayoutFields::ReadSize(const char* key, Size& out) const {
  Vec2 size;
  if (!ReadVec2Field(key, size)) return false;
  if (size.x < 0 || size.y < 0) {
    WrongShape(key, "a size of at least zero");
    return false;
  }
  out = {size.x, size.y};
  return true;
}

// --- Timelines

namespace {

using Property = TimelineData::Property;
using Easing = TimelineData::Easing;

std::optional<Property> PropertyNamed(std::string_view name) {
  static const std::pair<std::string_view, Property> kProperties[] = {
      {"position", Property::kPosition}, {"scale", Property::kScale}, {"rotation", Property::kRotation},
      {"opacity", Property::kOpacity},   {"color", Property::kColor}, {"visible", Property::kVisible},
      {"frame", Property::kFrame},
  };
  for (const auto& [property_name, property] : kProperties) {
    if (property_name == name) return property;
  }
  return std::nullopt;
}

std::optional<Easing> EasingNamed(std::string_view name) {
  static const std::pair<std::string_view, Easing> kEasings[] = {
      {"linear", Easing::kLinear},         {"ease_in", Easing::kEaseIn}, {"ease_out", Easing::kEaseOut},
      {"ease_in_out", Easing::kEaseInOut}, {"step", Easing::kStep},
  };
  for (const auto& [easing_name, easing] : kEasings) {
    if (easing_name == name) return easing;
  }
  return std::nullopt;
}

// Reads a key's value into `key`; false when it has the wrong shape for the property.
bool ReadKeyValue(Property property, const Value& value, TimelineData::Key& key) {
  switch (property) {
    case Property::kPosition:
      if (!Numbers(value, 2)) return false;
      key.value[0] = value[0].GetFloat(), key.value[1] = value[1].GetFloat();
      return true;
    case Property::kScale:
      // A single number scales both axes: 2 fills both slots with 2.
      if (value.IsNumber()) {
        key.value[0] = key.value[1] = value.GetFloat();
        return true;
      }
      if (!Numbers(value, 2)) return false;
      key.value[0] = value[0].GetFloat(), key.value[1] = value[1].GetFloat();
      return true;
    case Property::kRotation:
    case Property::kOpacity:
      if (!value.IsNumber()) return false;
      key.value[0] = value.GetFloat();
      return true;
    case Property::kColor:
      if (!Numbers(value, 3)) return false;
      for (rapidjson::SizeType i = 0; i < 3; ++i) key.value[i] = value[i].GetFloat();
      return true;
    case Property::kVisible:
      if (!value.IsBool()) return false;
      key.value[0] = value.GetBool() ? 1 : 0;
      return true;
    case Property::kFrame:
      if (!value.IsString()) return false;
      key.frame_name = value.GetString();
      return true;
  }
  return false;
}

}  // namespace

// Null comes back only when `json` itself is not an object; a bad "tracks" still returns the
// animations read so far.
std::shared_ptr<const TimelineData> ParseTimeline(std::string_view file, const Value& json) {
  const auto fault = [file](std::string_view problem) {
    ReportContentFault(fmt::format("{}: timeline: {}", file, problem));
  };
  if (!json.IsObject()) {
    fault("not an object");
    return nullptr;
  }
  auto data = std::make_shared<TimelineData>();
  data->file = file;
  if (json.HasMember("animations")) {
    const Value& animations = json["animations"];
    if (!animations.IsObject()) {
      fault("\"animations\" is not an object");
    } else {
      for (const auto& animation : animations.GetObject()) {
        const Value& range = animation.value;
        // Equal ends are allowed, so [10, 10] is a one-frame range, while [30, 10] is skipped.
        if (!Numbers(range, 2) || range[0].GetFloat() < 0 || range[1].GetFloat() < range[0].GetFloat()) {
          fault(fmt::format("animation \"{}\" is not [first, last]", animation.name.GetString()));
          continue;
        }
        data->animations.push_back({animation.name.GetString(), range[0].GetFloat(), range[1].GetFloat()});
        // The length grows to the furthest frame used: an animation ending at 30 and a last key at
        // 45 give at least 45.
        data->length = std::max(data->length, range[1].GetFloat());
      }
    }
  }
  if (!json.HasMember("tracks")) return data;
  const Value& tracks = json["tracks"];
  if (!tracks.IsObject()) {
    fault("\"tracks\" is not an object");
    return data;
  }
  for (const auto& node : tracks.GetObject()) {
    const std::string path = node.name.GetString();
    if (!node.value.IsObject()) {
      fault(fmt::format("track \"{}\" is not an object", path));
      continue;
    }
    for (const auto& entry : node.value.GetObject()) {
      const std::string where = fmt::format("\"{}\" {}", path, entry.name.GetString());
      const auto property = PropertyNamed(entry.name.GetString());
      if (!property) {
        fault(fmt::format("{}: no such property", where));
        continue;
      }
      if (!entry.value.IsArray()) {
        fault(fmt::format("{}: the keys are not a list", where));
        continue;
      }
      TimelineData::Track track{path, *property, {}};
      for (const Value& raw : entry.value.GetArray()) {
        TimelineData::Key key;
        // The order matters: raw[0] may be read only after the array and size tests, and raw[1]
        // only once `framed` holds.
        const bool framed = raw.IsArray() && (raw.Size() == 2 || raw.Size() == 3) && raw[0].IsNumber();
        if (!framed || raw[0].GetFloat() < 0 || !ReadKeyValue(*property, raw[1], key)) {
          fault(fmt::format("{}: a key is not [frame, value] or [frame, value, easing]", where));
          continue;
        }
        key.frame = raw[0].GetFloat();
        if (raw.Size() == 3) {
          // An unknown easing, or one that is not a string, is reported, but the key stays and
          // runs linear. Two-element keys keep the default of Key.
          const auto easing = raw[2].IsString() ? EasingNamed(raw[2].GetString()) : std::nullopt;
          if (!easing) fault(fmt::format("{}: an easing is not linear, ease_in, ease_out, ease_in_out or step", where));
          key.easing = easing.value_or(Easing::kLinear);
        }
        track.keys.push_back(std::move(key));
      }
      // Files may list keys in any order. The stable sort leaves keys on the same frame in file
      // order, and it must run before back() is taken as the last frame.
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const TimelineData::Key& a, const TimelineData::Key& b) { return a.frame < b.frame; });
      // back() needs at least one key; a track whose keys were all rejected is still added, empty.
      if (!track.keys.empty()) data->length = std::max(data->length, track.keys.back().frame);
      data->tracks.push_back(std::move(track));
    }
  }
  return data;
}

}  // namespace engine
