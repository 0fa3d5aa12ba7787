// Any text as a tile map: read as a course's map is read, then every group, object and property read back the ways
// the course builders read them (as numbers, flags and text).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "engine/tilemap/tmx_tiled_map.h"

namespace {

void ReadEveryWay(const engine::ValueMap& values) {
  for (const auto& [name, value] : values) {
    (void)value.asInt();
    (void)value.asFloat();
    (void)value.asBool();
    (void)value.asString();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::SetContentFaultHandler([](std::string_view) {});
    return true;
  }();
  (void)quiet;
  const auto map = engine::TMXMapData::Parse("fuzz.tmx", {reinterpret_cast<const char*>(data), size});
  if (!map) return 0;
  ReadEveryWay(map->properties);
  for (const auto& group : map->groups) {
    ReadEveryWay(group.getProperties());
    for (const auto& object : group.getObjects()) ReadEveryWay(object);
    (void)group.getObject("start");
  }
  return 0;
}
