/*
 * Checks how objects live in the world: the order of life notices, activity and transforms
 * inherited from parents, scene changes, singletons, copies, the pool and templates. A logging
 * component writes its notices into a vector owned by the fixture, and tests compare that vector
 * with the exact sequence they expect. Objects made in code get their log before they join the
 * world, so their first notices are caught. Objects loaded from JSON start without a log and stay
 * silent until a test hands them one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/common_state_game.h"
#include "platform/engine/template_access.h"
#include "platform/scene/data_error.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_builder.h"
#include "platform/engine/singleton.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// Writes each life notice it receives into a shared log as "name.Notice".
class LifeLog : public sb::Component {
 public:
  std::string label = "?";
  sb::GameObject* partner = nullptr;
  // Not listed in Fields, so a scene or template can't set it; while it is null, Note drops the
  // notice.
  std::vector<std::string>* log = nullptr;

  static void Fields(sb::FieldList<LifeLog>& f) { f("label", &LifeLog::label)("partner", &LifeLog::partner); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override {
    Note("OnEnable");
    // Must be matched by the removal in OnDisable with the same name, object and method; a handler
    // left behind would be counted by the test that loads a scene twice.
    engine().events().AddListener("Restart", this, &LifeLog::Restart);
  }
  void OnDisable() override {
    Note("OnDisable");
    engine().events().RemoveListener("Restart", this, &LifeLog::Restart);
  }
  void Start() override { Note("Start"); }
  void Update() override {
    // Notes the first update alone, so the expected logs don't depend on how many frames a test
    // runs.
    if (updates++ == 0) Note("Update");
  }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Restart() { Note("Restart"); }
  void Note(const char* what) {
    if (log) log->push_back(label + "." + what);
  }
  int updates = 0;
};

// Hands each LifeLog the test's log as soon as the component exists.
class LifeTest : public ::testing::Test {
 protected:
  LifeTest() { t->registry().Register<LifeLog>("LifeLog"); }
  // Builds the object outside the world and adopts it last, because adoption is what wakes an
  // active object: label and log must be set by then, or Awake and OnEnable would be lost. An
  // object made with active false joins silently. The returned pointer doesn't own the object; the
  // world does.
  sb::GameObject* Make(const std::string& name, sb::GameObject* parent = nullptr, bool active = true) {
    auto detached = t->world().NewDetached(name);
    detached->SetActive(active);
    auto* c = detached->AddComponent<LifeLog>();
    c->label = name;
    c->log = &log;
    return t->world().Adopt(std::move(detached), parent);
  }
  std::vector<std::string> log;  // outlives the engine, which still logs as it shuts down
  TestEngine t;
};

TEST_F(LifeTest, NoticesComeInTheFrameOrder) {
  sb::GameObject* o = Make("A");
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  t.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
  log.clear();
  t->world().Destroy(o);
  EXPECT_TRUE(log.empty()) << "destroy waits for the end of the frame";
  t.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifeTest, ActiveInHierarchyFollowsEveryParent) {
  sb::GameObject* parent = Make("P");
  sb::GameObject* child = Make("C", parent);
  sb::GameObject* hidden = Make("H", child, false);
  log.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  // H is missing because it was inactive from the start and has never been enabled, so it has
  // nothing to disable.
  EXPECT_EQ(log, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
  log.clear();
  hidden->SetActive(true);  // parent still off: nothing wakes
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  // Parents come before children. H gets its Awake only now, the first time that it and all its
  // parents are active, while P and C were woken earlier and are just enabled again.
  EXPECT_EQ(log, (std::vector<std::string>{"P.OnEnable", "C.OnEnable", "H.Awake", "H.OnEnable"}));
}

TEST_F(LifeTest, ChildLookupByPath) {
  sb::GameObject* canvas = Make("Canvas");
  sb::GameObject* panel = Make("PanelPause", canvas);
  sb::GameObject* button = Make("ButtonResume", panel);
  // A lookup on an object starts at its children, so its own name is left out of the path; the
  // world's lookup starts at the roots and needs it.
  EXPECT_EQ(canvas->Find("PanelPause/ButtonResume"), button);
  EXPECT_EQ(t->world().Find("Canvas/PanelPause"), panel);
  EXPECT_EQ(canvas->Find("PanelPause/Nothing"), nullptr);
  EXPECT_EQ(button->Path(), "Canvas/PanelPause/ButtonResume");
}

TEST_F(LifeTest, WorldTransformComposesParentRotationAndScale) {
  sb::GameObject* parent = Make("P");
  sb::GameObject* child = Make("C", parent);
  parent->SetLocalPosition({10, 0});
  parent->SetLocalRotation(90);
  parent->SetLocalScale({2, 2, 1});
  child->SetLocalPosition({1, 0});
  // Scale, then rotation, then offset: (1, 0) doubled is (2, 0), a quarter turn makes it (0, 2),
  // and adding (10, 0) gives (10, 2).
  EXPECT_NEAR(child->Position().x, 10, 1e-4);
  EXPECT_NEAR(child->Position().y, 2, 1e-4);
  // Setting a world position runs the parent's transform backwards: (0, 0) less (10, 0) is (-10,
  // 0), turned back it is (0, 10), and halved it gives a local position of (0, 5).
  child->SetPosition({0, 0});
  EXPECT_NEAR(child->Position().x, 0, 1e-4);
  EXPECT_NEAR(child->Position().y, 0, 1e-4);
  EXPECT_FLOAT_EQ(child->Rotation(), 90);
}

TEST_F(LifeTest, LoadingASceneTwiceGivesFreshComponentsAndNoOldHandler) {
  const std::string scene = R"({"objects": [{"name": "X", "components": [{"type": "LifeLog", "label": "X"}]}]})";
  t.LoadSceneJson("First", scene);
  auto* first = t->world().Find("X")->GetComponent<LifeLog>();
  t.LoadSceneJson("Second", scene);
  auto* second = t->world().Find("X")->GetComponent<LifeLog>();
  EXPECT_NE(first, second);
  // Two would mean that the first scene's component went away without its OnDisable.
  EXPECT_EQ(t->events().ListenerCount("Restart"), 1u);
  EXPECT_EQ(t->world().Roots().size(), 1u);
  EXPECT_EQ(t->scenes().ActiveSceneName(), "Second");
}

TEST_F(LifeTest, TheOldSceneIsDisabledBeforeTheNewOneIsCreated) {
  t.LoadSceneJson("Old", R"({"objects": [{"name": "Old", "components": [{"type": "LifeLog", "label": "old"}]}]})");
  // Set after the load, so the old object's waking isn't in the log. The new component never gets
  // a log, which leaves the old one's two farewell notices as the whole expected list.
  t->world().Find("Old")->GetComponent<LifeLog>()->log = &log;
  t.LoadSceneJson("New", R"({"objects": [{"name": "New", "components": [{"type": "LifeLog", "label": "new"}]}]})");
  EXPECT_EQ(log, (std::vector<std::string>{"old.OnDisable", "old.OnDestroy"}));
  EXPECT_EQ(t->world().Find("Old"), nullptr);
}

TEST_F(LifeTest, SceneLoadsAtTheEndOfTheFrameByNameInAnyCase) {
  t->scenes().AddScene({"Level_7", std::filesystem::path(SLINGBOUND_ASSETS) / "scenes/CoreTest.json"});
  EXPECT_TRUE(t->scenes().IsInBuild("level_7"));
  EXPECT_FALSE(t->scenes().IsInBuild("Level_70"));
  t->scenes().LoadScene("LEVEL_7");
  // LoadScene just records the request; the name stays empty until a frame has run, and then
  // appears as it was registered, not as it was asked for.
  EXPECT_EQ(t->scenes().ActiveSceneName(), "");
  t.RunFrames(1);
  EXPECT_EQ(t->scenes().ActiveSceneName(), "Level_7");
}

TEST_F(LifeTest, SingletonSurvivesSceneLoadsAndYieldsNothingWhenQuitting) {
  auto* state = sb::Singleton<game::CommonStateGame>(t.engine());
  state->CurrLevel = 7;
  t.LoadSceneJson("Any", R"({"objects": []})");
  EXPECT_EQ(sb::Singleton<game::CommonStateGame>(t.engine()), state);
  EXPECT_EQ(state->CurrLevel, 7);
  t->Quit();
  EXPECT_EQ(sb::Singleton<game::CommonStateGame>(t.engine()), nullptr);
}

TEST_F(LifeTest, CopiesOfLiveObjectsPointIntoTheCopyAndMayLeaveAComponentOut) {
  sb::GameObject* original = Make("Original");
  sb::GameObject* child = Make("Child", original);
  original->GetComponent<LifeLog>()->partner = child;
  original->GetComponent<LifeLog>()->label = "orig";
  sb::GameObject* copy = sb::Instantiate(*original, {5, 0}, 0);
  EXPECT_EQ(copy->GetComponent<LifeLog>()->label, "orig");
  // The partner was a child of the original, so the copy's partner must be the matching child of
  // the copy; pointing at the original's child would tie the two together.
  EXPECT_EQ(copy->GetComponent<LifeLog>()->partner, copy->Find("Child"));
  EXPECT_EQ(copy->Position().x, 5);
  // The type left out applies to the copied root alone: the child keeps its LifeLog.
  sb::GameObject* bare = sb::Instantiate(*original, {0, 0}, 0, nullptr, &typeid(LifeLog));
  EXPECT_EQ(bare->GetComponent<LifeLog>(), nullptr);
  EXPECT_NE(bare->Find("Child")->GetComponent<LifeLog>(), nullptr);
}

TEST_F(LifeTest, PoolReusesDespawnedCopiesAndDestroysStrangers) {
  sb::GameObject* bullet = Make("Bullet", nullptr, false);
  sb::ObjectPool& pool = t->pool();
  pool.Preload(*bullet, 1);
  EXPECT_EQ(pool.FreeCount(bullet), 1u);
  sb::GameObject* a = pool.Spawn(*bullet, {1, 2}, 45);
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(a->Position().y, 2);
  EXPECT_FLOAT_EQ(a->Rotation(), 45);
  pool.Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  // The one preloaded copy is free again after Despawn, so the pool hands out the same object
  // instead of making another.
  EXPECT_EQ(pool.Spawn(*bullet, {0, 0}, 0), a);
  sb::GameObject* stranger = Make("Stranger");
  // This object never came from the pool, so there is no free list to return it to. It is
  // destroyed instead, which takes effect at the end of a frame.
  pool.Despawn(stranger);
  t.RunFrames(1);
  EXPECT_EQ(t->world().Find("Stranger"), nullptr);
}

// A template turned a quarter, half as tall again, its LifeLog labelled.
sb::ObjectTemplate TurnedTemplate() {
  return {"Prefabs/Test/Turned.json", nlohmann::json::parse(R"({
    "name": "Turned", "rotation": 90, "scale": [1, 1.5],
    "components": [{"type": "LifeLog", "label": "turned"}]})")};
}

TEST_F(LifeTest, CopiesSpawnedAsAuthoredKeepTheTemplatesRotationWhenReused) {
  const sb::ObjectTemplate tmpl = TurnedTemplate();
  sb::GameObject* a = sb::SpawnAsAuthored(t.engine(), tmpl, {1, 2});
  EXPECT_FLOAT_EQ(a->Rotation(), 90);
  EXPECT_FLOAT_EQ(a->Position().x, 1);
  // Spoils the rotation before the copy goes back, so that 90 on the next spawn can come only from
  // the template.
  a->SetRotation(10);
  t->pool().Despawn(a);
  sb::GameObject* again = sb::SpawnAsAuthored(t.engine(), tmpl, {0, 0});
  // Has to hold first: with a fresh copy, the rotation check below would say nothing about reuse.
  ASSERT_EQ(again, a);
  EXPECT_FLOAT_EQ(again->Rotation(), 90);
  EXPECT_FLOAT_EQ(sb::InstantiateAsAuthored(t.engine(), tmpl, {0, 0})->Rotation(), 90);
}

TEST_F(LifeTest, ATemplatesObjectIsReadTypedWithoutJoiningTheWorld) {
  // The caller owns the object, which is never adopted; it dies with this pointer at the end of
  // the test.
  const std::unique_ptr<sb::GameObject> object = sb::ReadTemplate(t.engine(), TurnedTemplate());
  ASSERT_NE(object->GetComponent<LifeLog>(), nullptr);
  EXPECT_EQ(object->GetComponent<LifeLog>()->label, "turned");
  EXPECT_FLOAT_EQ(object->LocalScale().y, 1.5f);
  EXPECT_FLOAT_EQ(object->LocalRotation(), 90);
  t.RunFrames(1);
  EXPECT_EQ(t->world().Find("Turned"), nullptr);
}

TEST_F(LifeTest, ATemplatesBadRotationNamesTheFileAndThePlace) {
  sb::ObjectTemplate tmpl = TurnedTemplate();
  tmpl.data["rotation"] = "a quarter";
  try {
    sb::SpawnAsAuthored(t.engine(), tmpl, {0, 0});
    FAIL() << "a rotation in words was taken";
  } catch (const sb::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("Prefabs/Test/Turned.json: at /rotation"), std::string::npos) << e.what();
  }
}

}  // namespace
