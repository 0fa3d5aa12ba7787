// Course maps that tests write: groups of objects placed in play-layer coordinates, as the text of a tile map 720 px
// high (its y run downwards, so each object's y is turned over).
#pragma once

#include <string>
#include <vector>

namespace game {

// One object of a course map, in play-layer coordinates.
struct MapObject {
  std::string type;
  float x;
  float y;
  std::string name = "";
};

struct MapGroup {
  std::string name;
  std::vector<MapObject> objects;
};

inline std::string CourseMapText(const std::vector<MapGroup>& groups) {
  std::string text = R"(<?xml version="1.0"?><map version="1.10" orientation="orthogonal" width="6000" height="720" )"
                     R"(tilewidth="1" tileheight="1">)";
  int id = 1;
  for (const MapGroup& group : groups) {
    text += "<objectgroup name=\"" + group.name + "\">";
    for (const MapObject& o : group.objects) {
      text += "<object id=\"" + std::to_string(id++) + "\" name=\"" + o.name + "\" type=\"" + o.type + "\" x=\"" +
              std::to_string(o.x) + "\" y=\"" + std::to_string(720 - o.y) + "\"><point/></object>";
    }
    text += "</objectgroup>";
  }
  return text + "</map>";
}

}  // namespace game
