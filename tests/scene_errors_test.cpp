// Hostile scene data: numbers past what their fields, the physics or the particle system can
// take, nesting past the limit and huge keys are refused at load with a short message; sizes
// the painter cannot draw are clamped, never turned into wrapped integers.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/data_error.h"
#include "support/test_engine.h"
#include "ui_fixture.h"

namespace {

using testing_support::TestEngine;

// The JSON is an owned string because several cases are assembled at run time, up to 200,000
// brackets long.
struct HostileScene {
  const char* name;
  std::string json;
  const char* says;
};

// gtest calls this to describe a parameter. Printing the name alone keeps the huge scenes out of
// the test output.
void PrintTo(const HostileScene& bad, std::ostream* os) { *os << bad.name; }

// The argument is a complete JSON object and is pasted in as it stands, as the sole component of
// an object A.
std::string WithComponent(const std::string& component) {
  return R"({"objects": [{"name": "A", "components": [)" + component + "]}]}";
}

// Builds from the innermost object outwards. Each step adds two levels, an object and its children
// list, so a depth of 40 gives 80, plus one for the leaf and two for the outer object and list: 83
// levels, past the limit of 64.
std::string NestedChildren(int depth) {
  std::string json = R"({"name": "Leaf"})";
  for (int i = 0; i < depth; ++i) json = R"({"name": "N", "children": [)" + json + "]}";
  return R"({"objects": [)" + json + "]}";
}

class HostileSceneTest : public ::testing::TestWithParam<HostileScene> {};

TEST_P(HostileSceneTest, IsRefusedAtLoadWithAShortMessage) {
  TestEngine t;
  try {
    t.LoadSceneJson("Hostile", GetParam().json);
    FAIL() << "the scene loaded";
  } catch (const sb::DataError& e) {
    const std::string what = e.what();
    // The expected words tie the refusal to its intended reason, so a scene turned down for some
    // other mistake does not pass.
    EXPECT_NE(what.find(GetParam().says), std::string::npos) << what;
    // Some scenes hold keys or values of 40,000 characters, so a message that quoted them whole
    // would break this bound.
    EXPECT_LT(what.size(), 1000u) << what;
  }
}

// Several values are chosen to get past one check and meet another. 2000000000 fits a 32-bit
// integer, so the particle system's own range has to refuse it, while 1000000000000 already fails
// as a field value. Likewise 1e20 fits a float, whose largest value is about 3.4e38, but 1e300
// does not. The layer 4294967299 is 2^32 + 3 and would become 3 if cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSceneTest,
    ::testing::Values(
        HostileScene{"ChildrenNestedPastTheLimit", NestedChildren(40), "nested deeper than 64 levels"},
        HostileScene{"ListsNestedDeep", R"({"objects": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
                     "nested deeper than 64 levels"},
        HostileScene{"IntegerPastItsField", WithComponent(R"({"type": "ParticleSystem", "burstCount": 1000000000000})"),
                     "expected an integer from -2147483648 to 2147483647, found 1000000000000"},
        HostileScene{"NumberPastAnyFloat", WithComponent(R"({"type": "ParticleSystem", "duration": 1e300})"),
                     "the number 1e+300 is out of range"},
        HostileScene{"VectorPastAnyFloat", R"({"objects": [{"name": "A", "position": [0, -1e300]}]})",
                     "the number -1e+300 is out of range"},
        HostileScene{"ScalePastAnyFloat", R"({"objects": [{"name": "A", "scale": 1e300}]})", "out of range"},
        HostileScene{"LayerThatWrapsToALayer", R"({"objects": [{"name": "A", "layer": 4294967299}]})",
                     "unknown layer 4294967299"},
        HostileScene{"LongKeyQuotedShort", R"({"objects": [{"name": "A", ")" + std::string(40000, 'k') + R"(": 1}]})",
                     "unknown key \"kkkkkkkk"},
        HostileScene{"LongValueQuotedShort",
                     WithComponent(R"({"type": "ParticleSystem", "startColor": ")" + std::string(40000, 'c') + R"("})"),
                     "found \"cccccc"},
        HostileScene{"BurstOfBillions", WithComponent(R"({"type": "ParticleSystem", "burstCount": 2000000000})"),
                     "burstCount must be from 0 to 10000, found 2000000000"},
        HostileScene{"RoomForBillions", WithComponent(R"({"type": "ParticleSystem", "maxParticles": 2000000000})"),
                     "maxParticles must be from 0 to 10000"},
        HostileScene{"RateOfBillions", WithComponent(R"({"type": "ParticleSystem", "rateOverTime": 1e20})"),
                     "rateOverTime must be from 0 to 100000"},
        HostileScene{"RadiusPastTheLargest", WithComponent(R"({"type": "CircleCollider2D", "radius": 1e20})"),
                     "a radius (at the object's scale) of"},
        HostileScene{"BoxPastTheLargest", WithComponent(R"({"type": "BoxCollider2D", "size": [1e7, 1]})"),
                     "a box side (at the object's scale) of"},
        HostileScene{"PolygonFarOut",
                     WithComponent(R"({"type": "PolygonCollider2D", "points": [[0, 0], [2e6, 0], [0, 1]]})"),
                     "more than 1000000 units from its body"},
        HostileScene{"EdgeFarOut", WithComponent(R"({"type": "EdgeCollider2D", "points": [[0, 0], [0, -3e6]]})"),
                     "more than 1000000 units from its body"}),
    [](const ::testing::TestParamInfo<HostileScene>& info) { return std::string(info.param.name); });

// The largest effect and shapes within the limits load and run.
TEST(SceneLimits, EffectsAndShapesAtTheLimitsLoadAndRun) {
  TestEngine t;
  // The ranges include their ends: 10000 particles and a rate of 100000 are accepted here, while
  // larger values are refused in the cases above.
  t.LoadSceneJson("AtLimits", R"({"objects": [
    {"name": "Fx", "components": [{"type": "ParticleSystem", "burstCount": 10000, "maxParticles": 10000,
                                   "rateOverTime": 100000, "duration": 0.5}]},
    {"name": "Round", "components": [{"type": "CircleCollider2D", "radius": 10000}]},
    {"name": "Wide", "components": [{"type": "BoxCollider2D", "size": [10000, 1]}]}]})");
  // Loading alone would not exercise emission at this rate, so a few frames are run. Getting
  // through them is the main check; the lookup after it confirms that the scene is still there.
  t.RunFrames(3);
  EXPECT_NE(t->world().Find("Fx"), nullptr);
}

// Sizes past any screen: the text is drawn at the largest glyph size, clamped before any
// float becomes an integer (the sanitizer build catches a wrapped conversion).
TEST(SceneLimits, HugeTextIsClampedWhenPainted) {
  testing_support::CanvasScene scene(64, 64);
  // 1e30 fits a float, so the loader accepts it, unlike 1e300. It is far beyond the largest 32-bit
  // integer, about 2.1e9, so it has to be clamped while still a float.
  scene.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "size": [1e30, 1e30]},
       {"type": "Text", "text": "8", "fontSize": 1e30, "font": "fonts/Dosis-ExtraBold.otf", "color": "#FFFFFF"}]}]}]})");
  scene.Run(1);
  // The size drawn is not measured. What counts is that the frame above finishes without a bad
  // conversion; this confirms that the label was loaded.
  EXPECT_EQ(scene.Find("Canvas/Label").name(), "Label");
}

}  // namespace
