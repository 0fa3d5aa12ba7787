// Reads the fields of one node of a layout file, its own first and then those of its style chain, and reports the
// values that are of the wrong shape. Internal to the layout reader.
#pragma once

#include <fmt/format.h>
#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/ui/frame_image.h"
#include "engine/ui/timeline.h"

namespace engine {

class LayoutFields final {
 public:
  using FaultReport = std::function<void(std::string_view node, std::string_view problem)>;

  // `styles` nearest first.
  LayoutFields(const rapidjson::Value& own, std::vector<const rapidjson::Value*> styles, FaultReport fault);

  // Reports a problem of this node.
  void Fault(std::string_view problem) const;

  bool Has(const char* key) const { return Find(key) != nullptr; }
  int Int(const char* key, int fallback) const;
  float Float(const char* key, float fallback) const;
  bool Bool(const char* key, bool fallback) const;
  std::string String(const char* key, std::string_view fallback = {}) const;
  // A picture of the node's "frames" object, own first, then the styles'.
  std::string Frame(const char* key) const;
  CapInsets Insets(const char* key) const;
  Color3B Color3(const char* key, Color3B fallback) const;
  Color4B Color4(const char* key, Color4B fallback) const;
  // "outline": {"color", "width"}; nullopt without one.
  std::optional<std::pair<Color4B, int>> Outline() const;
  // A number for both axes, or [sx, sy].
  Vec2 Scale(const char* key) const;
  bool ReadVec2Field(const char* key, Vec2& out) const;
  bool ReadSize(const char* key, Size& out) const;
  bool ReadVec2(const rapidjson::Value& value, std::string_view what, Vec2& out) const;

  // One of the names in `table`; another name is reported and gives `fallback`.
  template <class T, size_t N>
  T Choice(const char* key, const std::pair<std::string_view, T> (&table)[N], T fallback) const {
    const std::string name = String(key);
    if (name.empty()) return fallback;
    for (const auto& [choice, value] : table) {
      if (choice == name) return value;
    }
    Fault(fmt::format("\"{}\" cannot be \"{}\"", key, name));
    return fallback;
  }

  static int IntIn(const rapidjson::Value& object, const char* key, int fallback);

 private:
  const rapidjson::Value* Find(const char* key) const;
  void WrongShape(const char* key, std::string_view shape) const;
  // The field's value when `is` accepts it; else `fallback`, reported unless the field is absent.
  template <class T, class Get>
  T Read(const char* key, T fallback, std::string_view shape, bool (rapidjson::Value::*is)() const, Get get) const {
    const rapidjson::Value* value = Find(key);
    if (!value) return fallback;
    if ((value->*is)()) return get(*value);
    WrongShape(key, shape);
    return fallback;
  }

  const rapidjson::Value& own_;
  std::vector<const rapidjson::Value*> styles_;
  FaultReport fault_;
};

// Reads the "timeline" object of a layout file; null (reported) when it is malformed.
std::shared_ptr<const TimelineData> ParseTimeline(std::string_view file, const rapidjson::Value& json);

}  // namespace engine
