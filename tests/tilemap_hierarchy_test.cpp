// The hierarchies that level components find by child order, child name and reference,
// built from tests/data/tilemap/levels/Mechanisms.tmj (make_samples.py writes it, Tiled
// saves it): 16-pixel tiles, one tile one unit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/layers.h"
#include "tilemap_fixture.h"

namespace {

using testing::ElementsAre;
using testing_support::MapEngine;
using testing_support::Probe;

// Every test gets its own engine and a newly loaded map, so nothing a test changes reaches the
// next one.
class Mechanisms : public ::testing::Test {
 protected:
  Mechanisms() : map(t.LoadLevel("Mechanisms")) {}

  // PATH starts below the map object. Throwing fails the test with the missing path in the
  // message, where a null reference would crash it.
  sb::GameObject& At(const std::string& path) {
    sb::GameObject* o = map.Find(path);
    if (!o) throw std::runtime_error("no " + path + " in the map");
    return *o;
  }
  Probe& ProbeAt(const std::string& path) { return *At(path).GetComponent<Probe>(); }
  static std::vector<std::string> ChildNames(const sb::GameObject& o) {
    std::vector<std::string> names;
    for (const auto& child : o.Children()) names.push_back(child->name());
    return names;
  }
  // Compares world places, whatever the object's parent, and ignores z.
  static void ExpectAt(const sb::GameObject& o, sb::Vec2 where) {
    EXPECT_NEAR(o.Position().x, where.x, 1e-4) << o.Path();
    EXPECT_NEAR(o.Position().y, where.y, 1e-4) << o.Path();
  }

  // Must stay declared before map, whose initialiser loads the level through it.
  MapEngine t;
  sb::GameObject& map;
};

TEST_F(Mechanisms, ARoadHoldsItsWaypointsInTheLayersOrderWhateverTheirIds) {
  // Ids 4, 2, 3 in the layer's order: a road follows the order the map lists them in.
  sb::GameObject& road = At("Roads/RoadA");
  EXPECT_THAT(ChildNames(road), ElementsAre("A1", "A2", "A3"));
  EXPECT_THAT(road.GetComponent<Probe>()->childrenAtAwake, ElementsAre("A1", "A2", "A3"))
      << "the road is whole when its components wake";
  ExpectAt(road, {0.5f, -0.5f});
  // A2's world place: (3, -1) is not counted from the road at (0.5, -0.5), though A2 is its child.
  ExpectAt(*road.GetChild(1), {3, -1});
  EXPECT_EQ(road.GetChild(0)->layer(), sb::LayerFromName("WayPoint")) << "the waypoint template's layer stands";
  EXPECT_EQ(road.GetChild(1)->GetComponent<Probe>()->mood, testing_support::Mood::ANGRY);

  // This road is a map layer itself, so its path has no layer name in front, unlike Roads/RoadA.
  sb::GameObject& layerRoad = At("RoadB");
  EXPECT_THAT(ChildNames(layerRoad), ElementsAre("B1", "B2", "B3"));
  EXPECT_TRUE(layerRoad.GetComponent<Probe>()->flag) << "the layer's own properties set its template's fields";
  EXPECT_FLOAT_EQ(layerRoad.GetChild(2)->GetComponent<Probe>()->speed, 2);
}

TEST_F(Mechanisms, BridgesLinkWaypointsOfDifferentRoadsBothWays) {
  Probe& a2 = ProbeAt("Roads/RoadA/A2");
  Probe& b2 = ProbeAt("RoadB/B2");
  // Compares addresses: the partner has to be the very component in the built map, not an equal
  // copy.
  EXPECT_EQ(a2.partner, &b2);
  EXPECT_EQ(b2.partner, &a2);
  EXPECT_TRUE(a2.partnerAtAwake) << "references are set before any component wakes";
  EXPECT_EQ(ProbeAt("RoadB/B1").partner, nullptr);
}

TEST_F(Mechanisms, AListOfReferencesKeepsTheOrderItIsWrittenIn) {
  // A3 before A1 is neither the children's order nor complete, so a list that was sorted or filled
  // from the children would fail here.
  EXPECT_THAT(ProbeAt("Roads/RoadA").chain, ElementsAre(&ProbeAt("Roads/RoadA/A3"), &ProbeAt("Roads/RoadA/A1")));
}

TEST_F(Mechanisms, ATeleportPairHoldsTwoTeleportsEachWithItsExitPoint) {
  sb::GameObject& pair = At("Mechanisms/Teleports");
  EXPECT_THAT(ChildNames(pair), ElementsAre("Blue", "Orange"));
  sb::GameObject& blue = *pair.GetChild(0);
  sb::GameObject& orange = *pair.GetChild(1);
  EXPECT_THAT(blue.GetComponent<Probe>()->childrenAtAwake, ElementsAre("point"));
  EXPECT_THAT(orange.GetComponent<Probe>()->childrenAtAwake, ElementsAre("point"));
  ExpectAt(blue, {1, -5});
  // Turned 90 degrees clockwise in Tiled about its top-left corner: its right axis points down.
  ExpectAt(orange, {6, -5});
  // Angles count counter-clockwise, so a quarter turn clockwise is -90 and the right axis becomes
  // (0, -1).
  EXPECT_NEAR(orange.Rotation(), -90, 1e-4);
  EXPECT_NEAR(orange.Right().y, -1, 1e-5);
  // Exit points stay where the map shows them, whatever their teleport's turn.
  ExpectAt(*blue.Find("point"), {2.5f, -5});
  // The point lies (1, 1.5) from its teleport in world axes. Under a parent turned by -90 and not
  // scaled, that is a local place of (-1.5, 1), so the importer has to undo the parent's turn for
  // both place and rotation.
  ExpectAt(*orange.Find("point"), {7, -3.5f});
  EXPECT_NEAR(orange.Find("point")->Rotation(), 0, 1e-4);
}

TEST_F(Mechanisms, ASwitchNamesItsGateAndTheGateKeepsItsTemplatesParts) {
  Probe& toggle = ProbeAt("Mechanisms/Switch");
  sb::GameObject& gate = At("Mechanisms/Gate");
  EXPECT_EQ(toggle.partner, gate.GetComponent<Probe>());
  EXPECT_TRUE(toggle.flag);
  EXPECT_THAT(ChildNames(gate), ElementsAre("gate", "gear"));
  // The local (2, 0) and the world (4, -4) checked below belong together: an unturned, unscaled
  // gate object stands at (2, -4).
  EXPECT_EQ(gate.Find("gate")->LocalPosition(), sb::Vec3(2, 0, 0)) << "the bar's closed place is the template's";
  ExpectAt(*gate.Find("gate"), {4, -4});
}

TEST_F(Mechanisms, AStarSpawnerHoldsItsStarsWhereTheMapPutsThem) {
  sb::GameObject& spawner = At("Mechanisms/Stars");
  // Siblings may share a name, and none is renamed or merged. A path could not tell them apart, so
  // the stars are reached by index.
  EXPECT_THAT(ChildNames(spawner), ElementsAre("Star", "Star", "Star"));
  ExpectAt(*spawner.GetChild(0), {2, -5.5f});
  ExpectAt(*spawner.GetChild(2), {6, -5.5f});
  // Needs every ancestor active too, not just the star itself.
  for (const auto& star : spawner.Children()) EXPECT_TRUE(star->ActiveInHierarchy());
}

}  // namespace
