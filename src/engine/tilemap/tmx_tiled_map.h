// A tile map drawn in Tiled (TMX), read for its object groups: the game lays its courses out as named groups of
// objects, each with a position, a size, a name, a type and properties.
//
// Positions are turned to the game's way up: y grows upwards from the bottom of the map, in map pixels, and an
// object's "x" and "y" are the lower-left corner of its box (a point object's own point, a tile object's anchor). The
// map is a node that draws nothing; its content size is the map's size in pixels. Each file is read once and shared.
// A missing or malformed map is reported as a content fault naming the file and gives a map without groups. The
// format is described in docs/formats/tilemap.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tilemap/value.h"

namespace engine {

class TMXObjectGroup final {
 public:
  TMXObjectGroup(std::string name, ValueMap properties, std::vector<ValueMap> objects)
      : name_(std::move(name)), properties_(std::move(properties)), objects_(std::move(objects)) {}

  const std::string& getGroupName() const { return name_; }
  const ValueMap& getProperties() const { return properties_; }
  const Value& getProperty(std::string_view name) const { return properties_[name]; }
  // In file order. Each holds the object's own properties, then "id", "name", "type", "x", "y", "width", "height"
  // and, for a tile object, "gid", which win over properties of the same name.
  const std::vector<ValueMap>& getObjects() const { return objects_; }
  // The first object of that name, or an empty map.
  const ValueMap& getObject(std::string_view name) const;

 private:
  std::string name_;
  ValueMap properties_;
  std::vector<ValueMap> objects_;
};

// What a map file holds; shared by every map node made from it.
struct TMXMapData {
  std::string file;
  Size map_size;   // in tiles
  Size tile_size;  // in pixels
  ValueMap properties;
  std::vector<TMXObjectGroup> groups;  // in file order, those inside group layers included

  // Reads a map from text; `file` names it in fault reports. Null (reported) when it is malformed.
  static std::shared_ptr<const TMXMapData> Parse(std::string_view file, std::string_view text);
};

class TMXTiledMap : public Node {
 public:
  static TMXTiledMap* create(std::string_view file) { return Create<TMXTiledMap>(file); }
  bool init(std::string_view file);

  // The first group of that name, or null.
  const TMXObjectGroup* getObjectGroup(std::string_view name) const;
  const std::vector<TMXObjectGroup>& getObjectGroups() const;
  Size getMapSize() const { return data_ ? data_->map_size : Size{}; }
  Size getTileSize() const { return data_ ? data_->tile_size : Size{}; }
  const ValueMap& getProperties() const;
  const Value& getProperty(std::string_view name) const { return getProperties()[name]; }

  // Forgets the maps read so far; nodes that hold one keep it.
  static void ClearCache();

 private:
  std::shared_ptr<const TMXMapData> data_;
};

}  // namespace engine
