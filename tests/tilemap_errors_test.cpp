// A bad map fails its load with one message that names the map file and the layer or object,
// and nothing of it joins the world. Each case spoils one thing of the sample map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/data_error.h"
#include "tilemap_fixture.h"

namespace {

using nlohmann::json;
using testing_support::MapEngine;

// Layers carry an opacity, objects do not.
json* FindIn(json& layers, const std::function<bool(const json&)>& match) {
  // Searches depth first: a layer itself, then its objects, then the layers nested in it, and
  // returns the first match. The predicate sees layers and objects alike, which is why ObjectOf
  // and LayerOf look at the opacity. The pointer leads into the caller's JSON, so edits through it
  // change the map, and growing the array that holds the match can leave it dangling.
  for (json& layer : layers) {
    if (match(layer)) return &layer;
    if (layer.contains("objects"))
      for (json& o : layer["objects"])
        if (match(o)) return &o;
    if (layer.contains("layers"))
      if (json* found = FindIn(layer["layers"], match)) return found;
  }
  return nullptr;
}

// Turns a failed search into an exception, so a sample map that has lost an expected entry fails
// the test with a reason instead of a null dereference.
json& Found(json* j) {
  if (!j) throw std::runtime_error("the sample map has changed");
  return *j;
}

// Finds an object by id at any depth. Entries with an opacity are ruled out first, so a layer with
// id 2 is not taken for object 2. An entry without an id counts as 0.
json& ObjectOf(json& map, int id) {
  return Found(FindIn(map["layers"], [id](const json& j) { return !j.contains("opacity") && j.value("id", 0) == id; }));
}

// Finds a layer by name, also inside groups. An object of the same name is passed over because it
// carries no opacity.
json& LayerOf(json& map, const std::string& name) {
  return Found(FindIn(map["layers"], [&](const json& j) { return j.contains("opacity") && j.value("name", "") == name; }));
}

// Writes a property the way Tiled stores it, as a record of name, type and value in a list. An
// entry with that name is overwritten, otherwise a new one is appended, so this adds no
// duplicates. Type and value are not compared, which lets a case write a mismatch such as type
// "int" with the text "3".
void SetProperty(json& holder, const std::string& name, const std::string& type, json value) {
  json& list = holder["properties"];
  // operator[] inserts a null when the holder has no properties yet, and that null becomes an
  // empty list here.
  if (list.is_null()) list = json::array();
  for (json& p : list)
    if (p["name"] == name) {
      p["type"] = type;
      p["value"] = value;
      return;
    }
  // Each inner pair starts with a string, so nlohmann builds an object from the braces and not an
  // array of arrays.
  list.push_back({{"name", name}, {"type", type}, {"value", value}});
}

// One way to spoil the sample map and the error it must cause. `spoil` edits a copy that is read
// anew for each case, so changes do not add up. `place` and `words` are matched as substrings, so
// a case gives only the telling part of a message.
struct BadMap {
  const char* name;
  std::function<void(json&)> spoil;
  const char* place;  // part of the place the error names
  const char* words;  // part of its message
};

// gtest finds this by argument-dependent lookup and prints the case's name when it reports a
// parameter. Without it the struct would be shown as raw bytes.
void PrintTo(const BadMap& bad, std::ostream* out) { *out << bad.name; }

// The cases reach into the sample map by id and name. They count on objects 1 and 2 taking
// component fields, on 8 being a collision shape, on 9 lying in a collision layer, on 11 being a
// solid shape and on "Ground" having 48 cells. Renumbering or resizing the sample means changing
// the cases too.
const BadMap kBadMaps[] = {
    {"unknown template", [](json& m) { ObjectOf(m, 2)["type"] = "Prefabs/Test/Nope"; }, "object 2",
     "unknown template \"Prefabs/Test/Nope\""},
    {"property of the wrong type", [](json& m) { SetProperty(ObjectOf(m, 1), "Probe.speed", "bool", true); },
     "object 1, property \"Probe.speed\"", "expected a number"},
    {"integer field given a float", [](json& m) { SetProperty(ObjectOf(m, 1), "Probe.count", "float", 2.5); },
     "object 1, property \"Probe.count\"", "expected an integer"},
    {"unknown enum value", [](json& m) { SetProperty(ObjectOf(m, 1), "Probe.mood", "string", "SLEEPY"); },
     "object 1, property \"Probe.mood\"", "expected one of CALM, ANGRY"},
    {"dangling object reference", [](json& m) { SetProperty(ObjectOf(m, 1), "Probe.target", "object", 99); },
     "object 1, property \"Probe.target\"", "no object 99 in the map"},
    {"reference to an object without the component",
     [](json& m) { SetProperty(ObjectOf(m, 1), "Probe.partner", "object", 3); },
     "object 1, property \"Probe.partner\"", "\"point\" has no"},
    {"reference to a collision shape", [](json& m) { SetProperty(ObjectOf(m, 1), "Probe.target", "object", 8); },
     "object 1, property \"Probe.target\"", "object 8 is a collision shape"},
    {"unknown field", [](json& m) { SetProperty(ObjectOf(m, 2), "Probe.sped", "float", 1.0); },
     "object 2, property \"Probe.sped\"", "Probe has no field \"sped\""},
    {"component the template lacks", [](json& m) { SetProperty(ObjectOf(m, 2), "TiledMap.exportScale", "float", 1.0); },
     "object 2, property \"TiledMap.exportScale\"", "has no TiledMap"},
    {"property that is no field", [](json& m) { SetProperty(ObjectOf(m, 2), "speed", "float", 1.0); },
     "object 2, property \"speed\"", "ComponentType.field"},
    {"class property", [](json& m) { SetProperty(ObjectOf(m, 2), "Probe.label", "class", json::object()); },
     "object 2, property \"Probe.label\"", "class properties are not supported"},
    {"unknown layer name", [](json& m) { SetProperty(ObjectOf(m, 2), "layer", "string", "Lava"); },
     "object 2, property \"layer\"", "unknown layer \"Lava\""},
    {"parents in a circle", [](json& m) { SetProperty(ObjectOf(m, 2), "parent", "object", 3); }, "object 2",
     "comes back to itself"},
    {"missing tileset", [](json& m) { m["tilesets"][0]["source"] = "../tilesets/missing.tsj"; },
     "tileset ../tilesets/missing.tsj", "missing tileset file"},
    {"XML tileset", [](json& m) { m["tilesets"][0]["source"] = "../tilesets/blocks.tsx"; },
     "tileset ../tilesets/blocks.tsx", "save the tileset as JSON"},
    {"tile of no tileset", [](json& m) { LayerOf(m, "Ground")["data"][0] = 99; }, "layer \"Ground\"",
     "the tile 99 at column 0, row 0 belongs to no tileset"},
    {"too few tiles", [](json& m) { LayerOf(m, "Ground")["data"].erase(0); }, "layer \"Ground\"",
     "has 48 cells but its data holds 47 tiles"},
    {"unknown layer setting", [](json& m) { SetProperty(LayerOf(m, "Decor"), "sortingorder", "int", 2); },
     "layer \"Decor\", property \"sortingorder\"", "unknown property"},
    {"setting of the wrong type", [](json& m) { SetProperty(LayerOf(m, "Decor"), "collision", "string", "no"); },
     "layer \"Decor\", property \"collision\"", "should be a bool property"},
    {"template in a collision layer", [](json& m) { ObjectOf(m, 9)["type"] = "Prefabs/Test/Box"; }, "object 9",
     "holds shapes only"},
    {"solid shape that is not convex",
     [](json& m) {
       json& o = ObjectOf(m, 11);
       // The corner at (8, 4) points inward. The edges meeting there are (-8, 4) and (8, 12), with
       // the cross product -8 * 12 - 4 * 8 = -128, while the other four corners give positive
       // values. One corner of the opposite sign makes the polygon not convex.
       o["polygon"] = json::array({{{"x", 0}, {"y", 0}}, {{"x", 16}, {"y", 0}}, {{"x", 8}, {"y", 4}}, {{"x", 16}, {"y", 16}}, {{"x", 0}, {"y", 16}}});
     },
     "object 11", "not convex"},
    {"unknown map property", [](json& m) { SetProperty(m, "gravity", "float", 9.8); }, "map, property \"gravity\"",
     "a map takes exportScale only"},
    {"infinite map", [](json& m) { m["infinite"] = true; }, "", "infinite maps are not supported"},
    {"hexagonal map", [](json& m) { m["orientation"] = "hexagonal"; }, "", "only orthogonal maps"},
    {"dangling parent", [](json& m) { SetProperty(ObjectOf(m, 3), "parent", "object", 99); },
     "object 3, property \"parent\"", "no object 99 in the map"},
    {"collision shape as a parent", [](json& m) { SetProperty(ObjectOf(m, 3), "parent", "object", 8); },
     "object 3, property \"parent\"", "object 8 is a collision shape"},
    {"two objects with one id", [](json& m) { ObjectOf(m, 3)["id"] = 2; }, "object 2", "two objects have this id"},
    {"broken template", [](json& m) { ObjectOf(m, 2)["type"] = "Prefabs/Test/Broken"; }, "object 2",
     "its template \"Prefabs/Test/Broken\" is broken"},
    {"Tiled object template", [](json& m) { ObjectOf(m, 2)["template"] = "box.tx"; }, "object 2",
     "Tiled object templates are not supported"},
    {"text object", [](json& m) { ObjectOf(m, 2)["text"] = {{"text", "hi"}}; }, "object 2", "text objects"},
    {"unknown component type", [](json& m) { SetProperty(ObjectOf(m, 2), "Nope.speed", "float", 1.0); },
     "object 2, property \"Nope.speed\"", "unknown component type \"Nope\""},
    {"template child that is not there", [](json& m) { SetProperty(ObjectOf(m, 2), "Nope/Probe.count", "int", 1); },
     "object 2, property \"Nope/Probe.count\"", "no child \"Nope\""},
    {"reference by a path that leads nowhere",
     [](json& m) { SetProperty(ObjectOf(m, 1), "Probe.target", "string", "Things/Nowhere"); },
     "object 1, property \"Probe.target\"", "no object at \"Things/Nowhere\""},
    {"colour that is no colour", [](json& m) { SetProperty(ObjectOf(m, 1), "Probe.tint", "color", "#12345"); },
     "object 1, property \"Probe.tint\"", "\"#12345\" is not a colour"},
    {"file outside the assets", [](json& m) { SetProperty(ObjectOf(m, 1), "Probe.spawn", "file", "../../../x.json"); },
     "object 1, property \"Probe.spawn\"", "outside the assets folder"},
    {"object property holding text", [](json& m) { SetProperty(ObjectOf(m, 1), "Probe.target", "object", "BoxB"); },
     "object 1, property \"Probe.target\"", "a property of type object holding \"BoxB\""},
    {"tile object of no tileset", [](json& m) { ObjectOf(m, 4)["gid"] = 99; }, "object 4",
     "its tile 99 belongs to no tileset"},
    {"tileset file that is not JSON", [](json& m) { m["tilesets"][0]["source"] = "../tilesets/blocks.png"; },
     "tileset ../tilesets/blocks.png", "malformed JSON"},
    {"tileset image missing",
     [](json& m) {
       // Replaces the reference to a tileset file with a tileset embedded in the map. Its figures
       // agree with each other (4 tiles of 16 pixels in 2 columns make 32 by 32), so the missing
       // image is what the load should stumble on.
       m["tilesets"][0] = {{"firstgid", 1}, {"name", "blocks"}, {"tilewidth", 16}, {"tileheight", 16},
                           {"tilecount", 4}, {"columns", 2}, {"image", "nope.png"}, {"imagewidth", 32},
                           {"imageheight", 32}};
     },
     "tileset \"blocks\"", "missing image"},
    {"tile friction that is no number",
     [](json& m) {
       // The square covers the whole 16 by 16 tile and gives tile 0 a collision shape next to its
       // friction, which is text where a number is wanted.
       const json square = {{"id", 1}, {"x", 0}, {"y", 0}, {"width", 16}, {"height", 16}};
       const json slick = {{"name", "friction"}, {"type", "string"}, {"value", "slippery"}};
       m["tilesets"][0] = {{"firstgid", 1}, {"name", "blocks"}, {"tilewidth", 16}, {"tileheight", 16},
                           {"tilecount", 4}, {"columns", 2}, {"image", "../tilesets/blocks.png"}, {"imagewidth", 32},
                           {"imageheight", 32},
                           {"tiles", {{{"id", 0}, {"properties", {slick}}, {"objectgroup", {{"objects", {square}}}}}}}};
     },
     "tileset \"blocks\", tile 0, property \"friction\"", "expected a float of 0 or more, found \"slippery\""},
    {"damaged zlib data",
     [](json& m) {
       // Encoding and compression are set along with the data. With the data alone changed, the
       // layer would not be declared as zlib and the case would not reach the decompression.
       json& ground = LayerOf(m, "Ground");
       ground["encoding"] = "base64";
       ground["compression"] = "zlib";
       ground["data"] = "eJzLSM3J";
     },
     "layer \"Ground\"", "data is damaged"},
    {"base64 with a stray character",
     [](json& m) {
       json& ground = LayerOf(m, "Ground");
       ground["encoding"] = "base64";
       // The length of 8 is a multiple of 4 and no padding is involved, so the '*' is the only
       // thing here that base64 does not allow.
       ground["data"] = "AAAA*AAA";
     },
     "layer \"Ground\"", "holds the character '*'"},
    {"image layer", [](json& m) { LayerOf(m, "Decor")["type"] = "imagelayer"; }, "layer \"Decor\"",
     "image layers are not supported"},
    {"layer name with a slash", [](json& m) { LayerOf(m, "Decor")["name"] = "De/cor"; }, "layer \"De/cor\"",
     "cannot hold '/'"},
    {"export scale of zero", [](json& m) { SetProperty(m, "exportScale", "float", 0.0); },
     "map, property \"exportScale\"", "should be above 0"},
    {"template named with its file extension", [](json& m) { ObjectOf(m, 2)["type"] = "Prefabs/Test/Box.json"; },
     "object 2", "name it without \".json\", as Prefabs/Test/Box"},
    {"parallax layer", [](json& m) { LayerOf(m, "Decor")["parallaxx"] = 0.5; }, "layer \"Decor\"",
     "parallax layers are not supported"},
    {"setting whose value is not of its type",
     [](json& m) { SetProperty(LayerOf(m, "Decor"), "sortingOrder", "int", "3"); },
     "layer \"Decor\", property \"sortingOrder\"", "a property of type int holding \"3\""},
    {"tag that is not a text", [](json& m) { SetProperty(ObjectOf(m, 2), "tag", "string", 5); },
     "object 2, property \"tag\"", "a property of type string holding 5"},
    {"parent that is not an id", [](json& m) { SetProperty(ObjectOf(m, 3), "parent", "object", "BoxB"); },
     "object 3, property \"parent\"", "a property of type object holding \"BoxB\""},
    {"properties saved before Tiled 1.2", [](json& m) { ObjectOf(m, 2)["properties"] = {{"Probe.speed", 1}}; },
     "object 2", "before 1.2"},
    // Numbers past the limits of docs/reliability.md.
    {"map too wide", [](json& m) { m["width"] = 100000; }, "", "\"width\" should be from 1 to 2000, found 100000"},
    {"map size past any integer", [](json& m) { m["height"] = 18446744073709551615u; }, "",
     "\"height\" should be from 1 to 2000"},
    {"tile too tall", [](json& m) { m["tileheight"] = 1 << 20; }, "", "\"tileheight\" should be from 1 to 1024"},
    {"layer past the cell limit",
     [](json& m) {
       // Each side is within the 2000 allowed for a map's width, but 2000 * 2000 is 4000000 cells,
       // so the limit on the product has to catch it. The data still holds 48 tiles, so the
       // expected message also shows that this limit is tested before the tile count.
       LayerOf(m, "Ground")["width"] = 2000;
       LayerOf(m, "Ground")["height"] = 2000;
     },
     "layer \"Ground\"", "larger than 1000000 tiles"},
    {"small zlib data claiming many tiles",
     [](json& m) {
       json& ground = LayerOf(m, "Ground");
       // 1000 * 1000 is exactly the 1000000 tiles a layer may have, so the size itself is accepted
       // and the refusal has to come from the length of the data.
       ground["width"] = ground["height"] = 1000;
       ground["encoding"] = "base64";
       ground["compression"] = "zlib";
       // Eight base64 characters of 6 bits each make 48 bits, the 6 bytes that the expected
       // message quotes.
       ground["data"] = "eJzLSM3J";
     },
     "layer \"Ground\"", "zlib data of 6 bytes cannot hold so many tiles"},
    {"polygon far out",
     [](json& m) { ObjectOf(m, 11)["polygon"] = json::array({{{"x", 0}, {"y", 0}}, {{"x", 1e15}, {"y", 0}}, {{"x", 0}, {"y", 16}}}); },
     "object 11",
     "\"x\" should be from -4194304 to 4194304"},
    {"object far out", [](json& m) { ObjectOf(m, 2)["y"] = -1e300; }, "object 2", "\"y\" should be from"},
    {"polygon of too many points",
     [](json& m) {
       json points = json::array();
       // Lays 5000 points in rows of 16, from (0, 0) to (7, 312). They are all distinct and well
       // inside the coordinate range, so the number of points, above 4096, is what the error has
       // to name.
       for (int i = 0; i < 5000; ++i) points.push_back({{"x", i % 16}, {"y", i / 16}});
       ObjectOf(m, 11)["polygon"] = points;
     },
     "object 11", "a polygon of more than 4096 points"},
    {"opacity above one", [](json& m) { LayerOf(m, "Decor")["opacity"] = 2; }, "layer \"Decor\"",
     "\"opacity\" should be from 0 to 1"},
    {"export scale past the largest", [](json& m) { SetProperty(m, "exportScale", "float", 1e9); },
     "map, property \"exportScale\"", "at most 1000"},
    {"int property past any int", [](json& m) { SetProperty(ObjectOf(m, 1), "Probe.count", "int", 1000000000000); },
     "object 1, property \"Probe.count\"", "a property of type int holding 1000000000000"},
    {"float property past any float", [](json& m) { SetProperty(ObjectOf(m, 1), "Probe.speed", "float", 1e300); },
     "object 1, property \"Probe.speed\"", "a property of type float holding 1e+300"},
    {"tileset of huge tiles", [](json& m) { m["tilesets"][0] = {{"firstgid", 1}, {"tilewidth", 100000}}; },
     "tileset", "\"tilewidth\" should be from 1 to 1024"},
    {"long bad value quoted short",
     [](json& m) { SetProperty(LayerOf(m, "Decor"), "sortingOrder", "int", std::string(40000, '7')); },
     "layer \"Decor\", property \"sortingOrder\"", "a property of type int holding \"777777"},
};

class BadMapTest : public ::testing::TestWithParam<BadMap> {};

// Loads a spoilt copy of the sample, saved under another name so that the sample stays unchanged
// for the next case. The handler checks the file, the place inside it and the text of the error
// separately. The world is checked after the handler, so that objects built before the fault was
// found would show up as a failure.
TEST_P(BadMapTest, FailsNamingTheMapAndThePlaceAndBuildsNothing) {
  MapEngine t;
  json map = t.ReadMap("Sample");
  GetParam().spoil(map);
  t.WriteMap("Bad", map);
  try {
    t.LoadLevel("Bad");
    // FAIL returns from the test without throwing, so the handler does not see it. An exception of
    // a type other than DataError passes the handler too, and gtest reports it as a failure.
    FAIL() << "the map loaded";
  } catch (const sb::DataError& e) {
    EXPECT_THAT(e.File(), testing::EndsWith("Bad.tmj"));
    EXPECT_THAT(e.Place(), testing::HasSubstr(GetParam().place));
    EXPECT_THAT(e.what(), testing::HasSubstr(GetParam().words));
  }
  EXPECT_TRUE(t.engine().world().Roots().empty());
}

// gtest accepts only letters, digits and underscores in these names, so "tile of no tileset"
// becomes "tile_of_no_tileset". The results must also be unique: two case names that differ only
// in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Maps, BadMapTest, testing::ValuesIn(kBadMaps), [](const auto& info) {
  std::string name = info.param.name;
  // The cast to unsigned char matters because std::isalnum is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// A layer name of 40001 characters must not be carried whole into the error, which has to stay
// under 1000 and still give the reason. The slash that spoils the name is its last character,
// where a shortened quotation may not reach, so the test looks for the fixed words of the message
// instead.
TEST(BadMapText, MessagesStayShortWhateverTheMapHolds) {
  MapEngine t;
  json map = t.ReadMap("Sample");
  LayerOf(map, "Decor")["name"] = std::string(40000, 'n') + "/";
  t.WriteMap("Long", map);
  try {
    t.LoadLevel("Long");
    FAIL() << "the map loaded";
  } catch (const sb::DataError& e) {
    EXPECT_LT(std::string(e.what()).size(), 1000u);
    EXPECT_THAT(e.what(), testing::HasSubstr("cannot hold '/'"));
  }
}

// The expected place is a byte position and not a layer name, which shows that the refusal comes
// while the JSON text is parsed, before the layers are interpreted.
TEST(BadMapText, GroupsNestedPastTheLimitAreRefusedBeforeTheyAreRead) {
  MapEngine t;
  json map = t.ReadMap("Sample");
  json group = {{"type", "group"}, {"name", "g"}, {"opacity", 1}, {"layers", json::array()}};
  json nested = group;
  // Each turn wraps what was built so far in a new copy of the empty group. That makes 41 groups,
  // each an object and a list, so 82 levels. The map's own object and its layer list bring the
  // depth to 84, against a limit of 64.
  for (int i = 0; i < 40; ++i) {
    json outer = group;
    outer["layers"].push_back(nested);
    nested = outer;
  }
  map["layers"].push_back(nested);
  t.WriteMap("Deep", map);
  try {
    t.LoadLevel("Deep");
    FAIL() << "the map loaded";
  } catch (const sb::DataError& e) {
    EXPECT_THAT(e.File(), testing::EndsWith("Deep.tmj"));
    EXPECT_THAT(e.Place(), testing::StartsWith("byte "));
    EXPECT_THAT(e.what(), testing::HasSubstr("nested deeper than 64 levels"));
  }
  EXPECT_TRUE(t.engine().world().Roots().empty());
}

// The game's own levels: exactly one ball spawner, inside the map, or the level is refused
// naming the map.
struct BadSpawner {
  const char* name;
  // Receives the spawner and the list of objects. Both are references into the same map, and
  // appending to the list can move its elements, so a case must be done with `spawner` before it
  // appends.
  std::function<void(json& spawner, json& objects)> spoil;
  const char* words;
};

void PrintTo(const BadSpawner& bad, std::ostream* out) { *out << bad.name; }

class BadSpawnerTest : public ::testing::TestWithParam<BadSpawner> {};

// Works on a copy of the project's own "Playground", because the rule about spawners belongs to
// the game's levels and not to the map format. It checks the file and the message, but neither the
// place nor the state of the world.
TEST_P(BadSpawnerTest, LevelIsRefusedNamingTheMap) {
  MapEngine t(testing_support::Assets::PROJECT);
  json map = t.ReadMap("Playground");
  // Matches by name alone, so the first layer or object called "Objects" is taken. It has to be
  // the object layer, because its "objects" list is what the cases append to.
  json& objects = Found(FindIn(map["layers"], [](const json& j) { return j.value("name", "") == "Objects"; }))["objects"];
  // Found by its template and not by id, so the level can be renumbered without touching this
  // test. The missing opacity rules out layers.
  json& spawner = Found(FindIn(map["layers"], [](const json& j) {
    return !j.contains("opacity") && j.value("type", "") == "Prefabs/Level/SpawnerPlayer";
  }));
  GetParam().spoil(spawner, objects);
  t.WriteMap("BadSpawner", map);
  try {
    t.LoadLevel("BadSpawner");
    FAIL() << "the level loaded";
  } catch (const sb::DataError& e) {
    EXPECT_THAT(e.File(), testing::EndsWith("BadSpawner.tmj"));
    EXPECT_THAT(e.what(), testing::HasSubstr(GetParam().words));
  }
}

// The names are single words and serve as test names unchanged. Tiled's y axis runs downwards, so
// the spawner below the map gets a large positive y, 280 * 40 + 400 = 11600, while the one to the
// left gets a negative x.
INSTANTIATE_TEST_SUITE_P(
    Levels, BadSpawnerTest,
    testing::Values(BadSpawner{"None", [](json& s, json&) { s["type"] = "Prefabs/Decor/FallingStar"; },
                               "the level has no player spawner (an object with a SpawnerPlayer)"},
                    BadSpawner{"Two",
                               [](json& s, json& objects) {
                                 // The copy needs an id of its own, since two objects with one id
                                 // are an error in themselves and the case is about the number of
                                 // spawners.
                                 json second = s;
                                 second["id"] = 9999;
                                 objects.push_back(second);
                               },
                               "the level has 2 player spawners (SpawnerPlayer)"},
                    BadSpawner{"LeftOfTheMap", [](json& s, json&) { s["x"] = -400; }, "is outside the map"},
                    BadSpawner{"BelowTheMap", [](json& s, json&) { s["y"] = 280 * 40 + 400; }, "is outside the map"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text breaks off where the value of "height" should stand, so the parser meets the end of its
// input. It is written as raw text because a json value cannot represent a malformed document.
// Only the "byte " prefix is matched, which leaves the exact offset open.
TEST(BadMapText, MalformedJsonNamesTheMapAndTheByte) {
  MapEngine t;
  t.WriteMapText("Broken", "{\"width\": 8, \"height\": ");
  try {
    t.LoadLevel("Broken");
    FAIL() << "the map loaded";
  } catch (const sb::DataError& e) {
    EXPECT_THAT(e.File(), testing::EndsWith("Broken.tmj"));
    EXPECT_THAT(e.Place(), testing::StartsWith("byte "));
    EXPECT_THAT(e.what(), testing::HasSubstr("malformed JSON"));
  }
  EXPECT_TRUE(t.engine().world().Roots().empty());
}

}  // namespace
