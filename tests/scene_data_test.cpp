/*
 * Loads small scenes written as JSON text into a test engine and checks both outcomes: a good
 * scene fills the objects and fields it describes, and a bad one throws an sb::DataError. The
 * fixture registers a component with many kinds of field, so the loader can build it by type name.
 * The good scene refers forward to objects that come later in its text. The bad scenes share one
 * parameterised test, fed by a table of texts and expected errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/data_error.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

enum class Mood { CALM, ANGRY };

}  // namespace

// Stands outside the unnamed namespace because a template must be specialised in a scope that
// encloses it. The order of the pairs shows in the error text, "expected one of CALM, ANGRY".
template <>
struct sb::EnumNames<Mood> {
  static constexpr std::pair<const char*, Mood> values[] = {{"CALM", Mood::CALM}, {"ANGRY", Mood::ANGRY}};
};

namespace {

class Authored : public sb::Component {
 public:
  float speed = 1;
  int count = 0;
  bool flag = false;
  std::string text;
  sb::Vec3 where;
  sb::Color tint;
  Mood mood = Mood::CALM;
  std::vector<sb::GameObject*> points;
  // Written in JSON as an object's path, like a point above, but what is stored is that object's
  // Authored component, so a target without one is an error.
  Authored* other = nullptr;

  static void Fields(sb::FieldList<Authored>& f) {
    f("speed", &Authored::speed)("count", &Authored::count)("flag", &Authored::flag)("text", &Authored::text)(
        "where", &Authored::where)("tint", &Authored::tint)("mood", &Authored::mood)("points", &Authored::points)(
        "other", &Authored::other);
  }
};

class SceneDataTest : public ::testing::Test {
 protected:
  // Runs once t is built, since members are initialised before the constructor's body, and has to
  // precede any load that names "Authored".
  SceneDataTest() { t->registry().Register<Authored>("Authored"); }
  TestEngine t;
};

TEST_F(SceneDataTest, EveryFieldKindLoadsAndReferencesResolveAfterTheWholeFile) {
  t.LoadSceneJson("Good", R"({"objects": [
    {"name": "A", "tag": "Player", "layer": "Element", "position": [1, 2, 0], "rotation": 30, "scale": 2,
     "components": [{"type": "Authored", "speed": 2.5, "count": 3, "flag": true, "text": "hi",
                     "where": [1, 2], "tint": "#FF000080", "mood": "ANGRY",
                     "points": ["B/P1", "@second"], "other": "B"}]},
    {"name": "B", "components": [{"type": "Authored"}],
     "children": [{"name": "P1"}, {"name": "P2", "id": "second"}]}
  ]})");
  sb::GameObject* a = t->world().Find("A");
  auto* c = a->GetComponent<Authored>();
  EXPECT_EQ(a->tag(), "Player");
  EXPECT_EQ(a->layer(), 9);
  EXPECT_FLOAT_EQ(a->LocalScale().x, 2);
  EXPECT_FLOAT_EQ(c->speed, 2.5f);
  EXPECT_EQ(c->count, 3);
  EXPECT_TRUE(c->flag);
  EXPECT_EQ(c->text, "hi");
  EXPECT_FLOAT_EQ(c->where.y, 2);
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence the
  // tolerance.
  EXPECT_NEAR(c->tint.a, 0.5, 0.01);
  EXPECT_EQ(c->mood, Mood::ANGRY);
  ASSERT_EQ(c->points.size(), 2u);
  // A plain entry is a path from a root object, while "@second" finds the object whose "id" is
  // "second", here P2.
  EXPECT_EQ(c->points[0], t->world().Find("B/P1"));
  EXPECT_EQ(c->points[1], t->world().Find("B/P2"));
  EXPECT_EQ(c->other, t->world().Find("B")->GetComponent<Authored>());
}

struct BadCase {
  const char* name;
  const char* json;
  const char* place;
  const char* words;
};
// A case reads as its name in test lists and ctest's names, not as its bytes (which hold
// addresses, and so differ from build to build).
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadSceneTest : public SceneDataTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, GivesOneErrorWithFileAndPlaceAndLoadsNothing) {
  const BadCase& bad = GetParam();
  t.LoadSceneJson("Before", R"({"objects": [{"name": "Kept"}]})");
  try {
    t.LoadSceneJson("Bad", bad.json);
    // FAIL() returns from the test instead of throwing, so the handler below can't swallow it.
    FAIL() << "no error";
  } catch (const sb::DataError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("Bad.json"), std::string::npos) << what;
    EXPECT_EQ(e.Place(), bad.place) << what;
    EXPECT_NE(what.find(bad.words), std::string::npos) << what;
  }
  // Each case calls its first object A, so null here shows that no half-built object stays behind,
  // even when the object is valid and just its reference fails.
  EXPECT_EQ(t->world().Find("A"), nullptr) << "nothing of the bad scene may exist";
}

// Places are JSON pointers with indices from 0. Text that doesn't parse has no tree to point into,
// so its place is a byte counted from 1: in the last case the comma after "A" is byte 26 and the
// stray bracket is byte 27.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadCase{"UnknownComponent", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type", "unknown component type \"Nope\""},
        BadCase{"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Authored", "sped": 1}]}]})",
                "/objects/0/components/0/sped", "no field \"sped\""},
        BadCase{"WrongType", R"({"objects": [{"name": "A", "components": [{"type": "Authored", "count": "3"}]}]})",
                "/objects/0/components/0/count", "expected an integer"},
        BadCase{"BadEnum", R"({"objects": [{"name": "A", "components": [{"type": "Authored", "mood": "SAD"}]}]})",
                "/objects/0/components/0/mood", "expected one of CALM, ANGRY"},
        BadCase{"DanglingReference",
                R"({"objects": [{"name": "A", "components": [{"type": "Authored", "points": ["Ghost"]}]}]})",
                "/objects/0/components/0/points/0", "no object \"Ghost\""},
        BadCase{"ReferenceWithoutComponent",
                R"({"objects": [{"name": "A", "components": [{"type": "Authored", "other": "B"}]}, {"name": "B"}]})",
                "/objects/0/components/0/other", "has no component"},
        BadCase{"UnknownKey", R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour", "unknown key"},
        BadCase{"UnknownLayer", R"({"objects": [{"name": "A", "layer": "Lava"}]})", "/objects/0/layer", "unknown layer"},
        BadCase{"MissingTemplate", R"({"objects": [{"name": "A", "template": "Prefabs/Nope"}]})",
                "/objects/0/template", "no template \"Prefabs/Nope\""},
        BadCase{"MalformedJson", R"({"objects": [{"name": "A",]})", "byte 27", "malformed JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
