/*
 * Reads the object groups and properties of a Tiled map from XML and serves them through a node.
 * TMXTiledMap::init takes the parsed map from a cache shared by file name, or has
 * TMXMapData::Parse build it, where a Reader walks the layers and turns each object into a
 * ValueMap with y pointing up. A map that failed to load is cached as null, and the getters then
 * answer with empty values.
 */
#include "engine/tilemap/tmx_tiled_map.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace engine {
namespace {

// A property's value by its declared type; colours, files and the rest are kept as text. Nested class values are
// not read.
Value PropertyValue(const pugi::xml_node& property) {
  const std::string type = property.attribute("type").as_string("string");
  // Text with line breaks is written as the element's content instead of the attribute.
  const pugi::xml_attribute attribute = property.attribute("value");
  const std::string text = attribute ? attribute.as_string() : property.text().as_string();
  if (type == "int" || type == "object") return Value(Value(text).asInt());
  if (type == "float") return Value(std::strtof(text.c_str(), nullptr));
  if (type == "bool") return Value(text == "true" || text == "1");
  return Value(text);
}

// An owner without a properties element gives an empty map, since pugixml iterates over nothing on
// a null node.
ValueMap ReadProperties(const pugi::xml_node& owner) {
  ValueMap properties;
  for (const pugi::xml_node& property : owner.child("properties").children("property")) {
    if (std::string_view(property.attribute("type").as_string()) == "class") continue;
    properties.set(property.attribute("name").as_string(), PropertyValue(property));
  }
  return properties;
}

struct Reader {
  float map_height = 0;  // in pixels
  std::vector<TMXObjectGroup> groups;

  ValueMap ReadObject(const pugi::xml_node& object, Vec2 offset) const {
    // Custom properties go in first, so the object's own attributes written below replace those of
    // the same name.
    ValueMap values = ReadProperties(object);
    const float width = object.attribute("width").as_float(0);
    const float height = object.attribute("height").as_float(0);
    const pugi::xml_attribute gid = object.attribute("gid");
    const float x = object.attribute("x").as_float(0) + offset.x;
    // A tile object stands on its y; anything else hangs from it.
    const float y = object.attribute("y").as_float(0) + offset.y + (gid ? 0 : height);
    values.set("id", Value(object.attribute("id").as_int(0)));
    // Both keys end up present: the attribute wins, then a custom property of that name, then an
    // empty string.
    for (const char* text : {"name", "type"}) {
      if (const pugi::xml_attribute attribute = object.attribute(text)) {
        values.set(text, Value(attribute.as_string()));
      } else if (!values.has(text)) {
        values.set(text, Value(""));
      }
    }
    // Newer versions of Tiled call the type a class.
    if (const pugi::xml_attribute kind = object.attribute("class"); kind && !object.attribute("type")) {
      values.set("type", Value(kind.as_string()));
    }
    values.set("x", Value(x));
    // Flips to an origin at the bottom left, giving the object's lower edge. In a map 320 pixels
    // high, a rectangle at y 32 with height 64 has its lower edge at 96, so it is stored at 224; a
    // tile object with y 96 gets 224 too.
    values.set("y", Value(map_height - y));
    values.set("width", Value(width));
    values.set("height", Value(height));
    // Read as unsigned because Tiled keeps flip flags in the top bits; with the highest one set
    // the stored int is negative. Objects that are not tiles have no such key.
    if (gid) values.set("gid", Value(static_cast<int>(gid.as_uint())));
    return values;
  }

  // Object groups at this level and inside group layers, in file order; layer offsets add up.
  void ReadLayers(const pugi::xml_node& parent, Vec2 offset) {
    for (const pugi::xml_node& layer : parent.children()) {
      const std::string_view kind = layer.name();
      if (kind != "objectgroup" && kind != "group") continue;
      const Vec2 at = offset + Vec2{layer.attribute("offsetx").as_float(0), layer.attribute("offsety").as_float(0)};
      // A group layer passes on only its offset: its name and properties are not kept, and its
      // object groups join the same flat list.
      if (kind == "group") {
        ReadLayers(layer, at);
        continue;
      }
      std::vector<ValueMap> objects;
      for (const pugi::xml_node& object : layer.children("object")) objects.push_back(ReadObject(object, at));
      groups.emplace_back(layer.attribute("name").as_string(), ReadProperties(layer), std::move(objects));
    }
  }
};

// A null entry means the file was tried and failed, which is different from no entry at all.
std::unordered_map<std::string, std::shared_ptr<const TMXMapData>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const TMXMapData>> cache;
  return cache;
}

// Getters return references, so the empty answers need objects that outlive the call.
const std::vector<TMXObjectGroup> kNoGroups;
const ValueMap kNoValues;

}  // namespace

// The first object in file order wins when names repeat; no match gives an empty map rather than
// an error.
const ValueMap& TMXObjectGroup::getObject(std::string_view name) const {
  for (const ValueMap& object : objects_) {
    if (object["name"].asString() == name) return object;
  }
  return kNoValues;
}

std::shared_ptr<const TMXMapData> TMXMapData::Parse(std::string_view file, std::string_view text) {
  pugi::xml_document doc;
  if (const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size()); !parsed) {
    ReportContentFault(fmt::format("{}: not XML ({} at byte {})", file, parsed.description(), parsed.offset));
    return nullptr;
  }
  const pugi::xml_node map = doc.child("map");
  if (!map) {
    ReportContentFault(fmt::format("{}: not a tile map", file));
    return nullptr;
  }
  auto data = std::make_shared<TMXMapData>();
  data->file = file;
  data->map_size = {map.attribute("width").as_float(0), map.attribute("height").as_float(0)};
  data->tile_size = {map.attribute("tilewidth").as_float(0), map.attribute("tileheight").as_float(0)};
  // A missing or unreadable attribute reads as 0, so this one test covers it along with zero and
  // negative sizes.
  if (data->map_size.width <= 0 || data->map_size.height <= 0 || data->tile_size.width <= 0 ||
      data->tile_size.height <= 0) {
    ReportContentFault(fmt::format("{}: the map has no size in tiles or no tile size", file));
    return nullptr;
  }
  data->properties = ReadProperties(map);
  // Height in pixels, needed before the objects are read because their y is flipped against it: 10
  // tiles of 32 make 320.
  Reader reader{data->map_size.height * data->tile_size.height, {}};
  reader.ReadLayers(map, {});
  data->groups = std::move(reader.groups);
  return data;
}

// Succeeds even when the map cannot be loaded: the node then has no data and its content size is
// left alone. Caching the failure keeps later maps of the same file from reading and reporting it
// again.
bool TMXTiledMap::init(std::string_view file) {
  const std::string key(file);
  if (auto found = Cache().find(key); found != Cache().end()) {
    data_ = found->second;
  } else if (const auto text = FileUtils::getInstance()->getStringFromFile(file)) {
    data_ = Cache()[key] = TMXMapData::Parse(file, *text);
  } else {
    ReportContentFault(fmt::format("{}: no such tile map", file));
    Cache()[key] = nullptr;
  }
  if (data_) {
    setContentSize({data_->map_size.width * data_->tile_size.width, data_->map_size.height * data_->tile_size.height});
  }
  return true;
}

const TMXObjectGroup* TMXTiledMap::getObjectGroup(std::string_view name) const {
  for (const TMXObjectGroup& group : getObjectGroups()) {
    if (group.getGroupName() == name) return &group;
  }
  return nullptr;
}

const std::vector<TMXObjectGroup>& TMXTiledMap::getObjectGroups() const { return data_ ? data_->groups : kNoGroups; }

const ValueMap& TMXTiledMap::getProperties() const { return data_ ? data_->properties : kNoValues; }

// Maps already created share ownership of their data and keep it; the next init of a file reads it
// again, including one that failed before.
void TMXTiledMap::ClearCache() { Cache().clear(); }

}  // namespace engine
