// Reading tile maps: groups, objects in the game's y-up space, typed properties, and faulty files.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/tilemap/tmx_tiled_map.h"
#include "support/package_fixture.h"

namespace {

using engine::TMXTiledMap;
using engine::Value;

// 40 by 10 tiles of 32 pixels: 1280 by 320. As Tiled writes it, with y down from the top.
constexpr std::string_view kCourse = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="40" height="10"
     tilewidth="32" tileheight="32" infinite="0" nextlayerid="5" nextobjectid="6">
 <properties><property name="theme" value="forest"/></properties>
 <objectgroup id="1" name="floor1">
  <object id="1" type="start" x="100" y="200"><point/></object>
  <object id="2" type="conveyor-120-l" x="300" y="250" width="64" height="32"/>
  <object id="3" gid="5" x="500" y="320" width="32" height="32"/>
 </objectgroup>
 <objectgroup id="2" name="trap" offsetx="10" offsety="-5">
  <properties><property name="speed" type="float" value="1.5"/></properties>
  <object id="4" name="9999" type="d-mend-2.5" x="50" y="100">
   <properties>
    <property name="damage" type="int" value="40"/>
    <property name="period" type="float" value="2.5"/>
    <property name="armed" type="bool" value="true"/>
    <property name="label" value="spiky"/>
    <property name="note">two
lines</property>
    <property name="type" value="overridden"/>
   </properties>
   <point/>
  </object>
 </objectgroup>
 <group id="3" name="extras" offsetx="5">
  <objectgroup id="4" name="gold">
   <object id="5" class="1" x="0" y="0"><point/></object>
  </objectgroup>
 </group>
</map>
)";

// Loads small maps written into a test package and checks the groups, objects, properties and
// faults that come out. The tests share the course map, written afresh for each one, and the map
// cache is emptied before and after so that no test sees a map another has loaded. Object
// positions are checked after the flip from Tiled's y-down space to y-up, and property values both
// as stored and as converted by Value. Faulty maps must still give a usable, empty node and leave
// one message in `faults`.
class TileMapTest : public test::PackageTest {
 protected:
  TileMapTest() {
    TMXTiledMap::ClearCache();
    Write("tiledmap/course.tmx", kCourse);
  }
  ~TileMapTest() override { TMXTiledMap::ClearCache(); }
};

TEST_F(TileMapTest, GroupsAndObjectsComeInFileOrderWithYUp) {
  TMXTiledMap* map = TMXTiledMap::create("tiledmap/course.tmx");
  EXPECT_EQ(map->getMapSize(), engine::Size(40, 10));
  EXPECT_EQ(map->getTileSize(), engine::Size(32, 32));
  // Tiles times tile size: 40 * 32 by 10 * 32.
  EXPECT_EQ(map->getContentSize(), engine::Size(1280, 320));
  EXPECT_EQ(map->getProperty("theme").asString(), "forest");

  std::vector<std::string> names;
  // "gold" is listed straight after its siblings, while the group layer "extras" that holds it
  // does not appear itself.
  for (const auto& group : map->getObjectGroups()) names.push_back(group.getGroupName());
  EXPECT_EQ(names, (std::vector<std::string>{"floor1", "trap", "gold"})) << "groups inside group layers count";
  // An unknown name gives null, so callers have to check before they use the group.
  EXPECT_EQ(map->getObjectGroup("item"), nullptr);

  // With a map 320 high, y is 320 minus the file's y, minus the height too for a rectangle: the
  // start point gives 320 - 200 = 120 and the conveyor 320 - 250 - 32 = 38. A tile object's y is
  // its bottom edge already, so 320 - 320 = 0. Offsets are added in the file's y-down space before
  // the flip: the trap gives x = 50 + 10 and y = 320 - (100 - 5) = 225.
  struct Expected {
    const char* group;
    // Position within the group, in file order.
    size_t index;
    const char* type;
    float x, y, width, height;
  };
  // The lower-left corner of each object's box, from the bottom of the map; layer offsets included.
  const std::vector<Expected> expected = {
      {"floor1", 0, "start", 100, 120, 0, 0},            // a point
      {"floor1", 1, "conveyor-120-l", 300, 38, 64, 32},  // a rectangle hangs from its y
      {"floor1", 2, "", 500, 0, 32, 32},                 // a tile object stands on its y
      {"trap", 0, "d-mend-2.5", 60, 225, 0, 0},          // moved by its layer's offset
      {"gold", 0, "1", 5, 320, 0, 0},                    // the type written as a class, in a group layer
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(fmt::format("{} #{}", e.group, e.index));
    const auto* group = map->getObjectGroup(e.group);
    // These two stop the test rather than let the lines below read through null or past the end.
    ASSERT_NE(group, nullptr);
    ASSERT_GT(group->getObjects().size(), e.index);
    const engine::ValueMap& object = group->getObjects()[e.index];
    EXPECT_EQ(object["type"].asString(), e.type);
    EXPECT_FLOAT_EQ(object["x"].asFloat(), e.x);
    EXPECT_FLOAT_EQ(object["y"].asFloat(), e.y);
    EXPECT_FLOAT_EQ(object["width"].asFloat(), e.width);
    EXPECT_FLOAT_EQ(object["height"].asFloat(), e.height);
  }
  EXPECT_EQ(map->getObjectGroup("floor1")->getObjects()[2]["gid"].asInt(), 5);
  // An object without a gid gives a null value, not a 0 that could pass for a real one.
  EXPECT_TRUE(map->getObjectGroup("floor1")->getObjects()[0]["gid"].isNull());
  // A well-formed map must load without reporting anything.
  EXPECT_TRUE(faults.empty());
}

TEST_F(TileMapTest, PropertiesKeepTheirTypes) {
  TMXTiledMap* map = TMXTiledMap::create("tiledmap/course.tmx");
  const auto* trap = map->getObjectGroup("trap");
  ASSERT_NE(trap, nullptr);
  // This property belongs to the layer itself and is kept apart from those of its objects.
  EXPECT_FLOAT_EQ(trap->getProperty("speed").asFloat(), 1.5f);
  // Looks the object up by its name attribute, which stays text even when it is all digits;
  // asInt() turns it into a number below.
  const engine::ValueMap& object = trap->getObject("9999");
  ASSERT_FALSE(object.empty());
  EXPECT_EQ(object["name"].asInt(), 9999);
  // Whole Values are compared here because a converted one would hide a wrong kind: asInt() gives
  // 40 for the text "40" as well.
  EXPECT_EQ(object["damage"], Value(40));
  EXPECT_EQ(object["period"], Value(2.5f));
  EXPECT_EQ(object["armed"], Value(true));
  EXPECT_EQ(object["label"], Value("spiky"));
  // This value is written as the element's text instead of a value attribute, and its line break
  // must survive.
  EXPECT_EQ(object["note"].asString(), "two\nlines");
  EXPECT_EQ(object["type"].asString(), "d-mend-2.5") << "the object's own type wins over a property";
  EXPECT_TRUE(object["absent"].isNull());
  // An unknown name gives an empty map rather than null, so callers test with empty().
  EXPECT_TRUE(trap->getObject("nobody").empty());
}

TEST_F(TileMapTest, ValuesConvertTheWayTheCourseReadsThem) {
  // One value and what each conversion must make of it. Text counts as true when it is "true" or
  // starts with a number other than 0, so "12abc" is true and "abc" is false. The word "true"
  // still reads as 0 when a number is asked for.
  struct Case {
    Value value;
    int as_int;
    float as_float;
    const char* as_string;
    bool as_bool;
  };
  const std::vector<Case> cases = {
      {Value("120"), 120, 120, "120", true},
      {Value("12abc"), 12, 12, "12abc", true},  // leading digits count
      {Value("abc"), 0, 0, "abc", false},       // no number reads as 0
      {Value("2.5"), 2, 2.5f, "2.5", true},
      {Value("true"), 0, 0, "true", true},
      {Value(""), 0, 0, "", false},
      {Value(-2.7f), -2, -2.7f, "-2.7", true},  // cut towards zero
      {Value(7), 7, 7, "7", true},
      {Value(false), 0, 0, "false", false},
      {Value(), 0, 0, "", false},
      // Beyond an int's range: the nearest int.
      {Value("99999999999"), std::numeric_limits<int>::max(), 99999999999.0f, "99999999999", true},
      {Value("-99999999999"), std::numeric_limits<int>::min(), -99999999999.0f, "-99999999999", true},
      {Value(1e30f), std::numeric_limits<int>::max(), 1e30f, "1e+30", true},
      {Value(-std::numeric_limits<float>::infinity()), std::numeric_limits<int>::min(),
       -std::numeric_limits<float>::infinity(), "-inf", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.as_string);
    // C++ leaves the cast of a float outside int's range undefined, so the conversion has to limit
    // the value before it casts.
    EXPECT_EQ(c.value.asInt(), c.as_int);
    EXPECT_FLOAT_EQ(c.value.asFloat(), c.as_float);
    EXPECT_EQ(c.value.asString(), c.as_string);
    EXPECT_EQ(c.value.asBool(), c.as_bool);
  }
  // Kept out of the table because NaN equals nothing, itself included, so the float check there
  // could not pass.
  EXPECT_EQ(Value(std::numeric_limits<float>::quiet_NaN()).asInt(), 0);
}

TEST_F(TileMapTest, AFaultyMapIsReportedByNameAndHasNoGroups) {
  struct Case {
    // The text is the whole file and the fault is how the message must begin; a parser's own
    // details may follow it. The "no size" map does give its width and height in tiles, but no
    // tile size, so its size in pixels cannot be worked out.
    const char* what;
    std::string text;  // empty: no file
    const char* fault;
  };
  const std::vector<Case> cases = {
      {"missing", "", "tiledmap/bad.tmx: no such tile map"},
      {"not XML", "<map width=", "tiledmap/bad.tmx: not XML"},
      {"not a map", "<tileset/>", "tiledmap/bad.tmx: not a tile map"},
      {"no size", R"(<map width="10" height="10"/>)", "tiledmap/bad.tmx: the map has no size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases use the same path, so a result cached from the case before would be returned in
    // place of a fresh load.
    TMXTiledMap::ClearCache();
    faults.clear();
    // Takes away the previous case's file, so that a case with empty text really finds none.
    Remove("tiledmap/bad.tmx");
    if (!c.text.empty()) Write("tiledmap/bad.tmx", c.text);
    TMXTiledMap* map = TMXTiledMap::create("tiledmap/bad.tmx");
    // Even a faulty map gives a node, so callers learn of the fault from the missing groups and
    // not from a null pointer.
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(faults.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
    EXPECT_TRUE(map->getObjectGroups().empty());
    EXPECT_EQ(map->getObjectGroup("floor1"), nullptr);
    // The cache is deliberately not cleared before this second load, so the failure itself has to
    // be remembered.
    TMXTiledMap::create("tiledmap/bad.tmx");
    EXPECT_EQ(faults.size(), 1u) << "each file is reported once";
  }
}

}  // namespace
