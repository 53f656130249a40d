#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/core/game_events.h"
#include "game/level/auto_follow_cam_script.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "game/player/arrow_control.h"
#include "services_fixture.h"
#include "solver/levels_report.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

bool Logged(TestEngine& test, const std::string& line) {
  const auto& log = test->log().Captured();
  return std::find(log.begin(), log.end(), line) != log.end();
}

// --- PerfectPixel: the camera sized so that art pixels cover whole screen pixels.

struct PixelCase {
  const char* what;
  int screenHeight;
  std::string overrides;  // JSON list
  float size;
  std::string logLine;
};

TEST(PerfectPixel, SizesTheCameraToAWholeMultipleOfTheArtPixels) {
  const PixelCase cases[] = {
      {"no override", 1920, "[]", 4.8f, "1920 4.8 2 100"},
      {"an override for this height", 1920,
       R"([{"referenceOrthographicSize": 1080, "referencePixelsPerUnit": 90},
           {"referenceOrthographicSize": 1920, "referencePixelsPerUnit": 60}])",
       16.f / 3, "1920 5.3333335 3 60"},
      {"an override for another height", 1920, R"([{"referenceOrthographicSize": 1080, "referencePixelsPerUnit": 60}])",
       4.8f, "1920 4.8 2 100"},
      {"a screen smaller than the reference keeps a scale of 1", 400, "[]", 2.f, "400 2 1 100"},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine test(std::pair{c.screenHeight * 9 / 16, c.screenHeight});
    test.LoadSceneJson("Pixels", R"({"objects": [{"name": "Camera", "components": [
        {"type": "Camera"},
        {"type": "PerfectPixel", "referenceOrthographicSize": 1080, "referencePixelsPerUnit": 100,
         "overrides": )" + c.overrides + "}]}]}");
    test.RunFrames(1);
    auto* camera = test->world().Find("Camera")->GetComponent<sb::Camera>();
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-5f);
    EXPECT_TRUE(Logged(test, c.logLine)) << "log line " << c.logLine;
  }
}

std::string Vector(sb::Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// Settings that would size or place the camera at NaN stop the load, naming scene, object and field.
TEST(CameraAuthoring, RefusesSettingsThatWouldBreakTheView) {
  struct BadCase {
    std::string object;
    std::string message;
  };
  const BadCase cases[] = {
      {R"({"name": "Camera", "components": [{"type": "Camera"},
          {"type": "PerfectPixel", "referenceOrthographicSize": 1080}]})",
       "scene \"Bad\", Camera: PerfectPixel.referencePixelsPerUnit must be above 0, found 0"},
      {R"({"name": "Camera", "components": [{"type": "Camera"}, {"type": "PerfectPixel", "referencePixelsPerUnit": 100}]})",
       "Camera: PerfectPixel.referenceOrthographicSize must be above 0, found 0"},
      {R"({"name": "Camera", "components": [{"type": "Camera"},
          {"type": "PerfectPixel", "referenceOrthographicSize": 1080, "referencePixelsPerUnit": 100,
           "overrides": [{"referenceOrthographicSize": 1920, "referencePixelsPerUnit": 60},
                         {"referenceOrthographicSize": 960, "referencePixelsPerUnit": -5}]}]})",
       "Camera: PerfectPixel.overrides[1].referencePixelsPerUnit must be above 0, found -5"},
      {R"({"name": "Camera", "components": [
          {"type": "PerfectPixel", "referenceOrthographicSize": 1080, "referencePixelsPerUnit": 100}]})",
       "Camera: PerfectPixel needs a Camera on its object"},
      {R"({"name": "Rig", "components": [{"type": "AutoFollowCamScript"}]})",
       "scene \"Bad\", Rig: AutoFollowCamScript needs a Camera among the rig's children"},
      {R"({"name": "Rig", "components": [{"type": "AutoFollowCamScript", "pixelToUnits": 0}],
          "children": [{"name": "Cam", "components": [{"type": "Camera"}]}]})",
       "Rig: AutoFollowCamScript.pixelToUnits must be above 0, found 0"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.message);
    TestEngine test;
    try {
      test.LoadSceneJson("Bad", R"({"objects": [)" + c.object + "]}");
      ADD_FAILURE() << "the scene loaded";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// --- AutoFollowCamScript: a rig at the origin, a ball, and a map object whose components
// each test chooses. The map's top-left corner is at the origin.

class FollowCamera {
 public:
  struct Setup {
    std::optional<std::string> mapComponents;  // none: the rig names no map object
    float ballY = 0;
    float moveSpeed = 5;
    std::pair<int, int> screen{540, 960};
    sb::Vec3 mapScale{1, 1, 1};
  };

  explicit FollowCamera(const Setup& s) : test(s.screen) {
    const std::string mapLink = s.mapComponents ? R"("m_tiled_map_transform": "Map", )" : "";
    test.LoadSceneJson("Follow", R"({"objects": [
        {"name": "Rig", "components": [{"type": "AutoFollowCamScript", )" + mapLink +
                                     R"("m_move_speed": )" + std::to_string(s.moveSpeed) + R"(}],
         "children": [{"name": "Cam", "components": [{"type": "Camera"}]},
                      {"name": "Bounds", "components": [{"type": "BoxCollider2D", "isTrigger": true}]}]},
        {"name": "Map", "scale": )" + Vector(s.mapScale) + R"(, "components": )" + s.mapComponents.value_or("[]") + R"(},
        {"name": "Ball", "position": [7, )" + std::to_string(s.ballY) + R"(, 0],
         "components": [{"type": "ArrowControl"}], "children": [{"name": "Arrow"}]}]})");
    ball = test->world().Find("Ball");
    rig = test->world().Find("Rig");
    follow = rig->GetComponent<game::AutoFollowCamScript>();
    test->events().Broadcast(game::events::kSetTrsfToCam, ball);
  }

  TestEngine test;
  sb::GameObject* ball = nullptr;
  sb::GameObject* rig = nullptr;
  game::AutoFollowCamScript* follow = nullptr;
};

// 48 units wide and 200 high, as the levels are built.
const std::string kTallMap =
    R"([{"type": "TiledMap", "widthInPixels": 1920, "heightInPixels": 8000}, {"type": "TiledMapStates"}])";
constexpr float kHalfView = 42.633377f;  // a 9:16 screen

struct LimitCase {
  const char* what;
  std::optional<std::string> map;
  float ballY;
  float rigY;
  sb::Vec3 mapScale{1, 1, 1};
};

// One frame of 0.25 s with a follow rate of 5 lands on the goal at once, so each case shows
// where the view settles.
TEST(FollowCamera, ALongFrameLandsOnTheGoalWithinTheMap) {
  const LimitCase cases[] = {
      {"the rig names no map: free follow", std::nullopt, 5000, 5000},
      {"a map object without an imported map: free follow", R"([{"type": "TiledMapStates"}])", -5000, -5000},
      {"inside the map", kTallMap, -100, -100},
      {"above the map: the view's top stays on the map's top", kTallMap, 30, -kHalfView},
      {"below the map: the view's bottom stays on the map's bottom", kTallMap, -300, -200 + kHalfView},
      {"a map object scaled twice as high reaches twice as deep",
       R"([{"type": "TiledMap", "widthInPixels": 1920, "heightInPixels": 8000}, {"type": "TiledMapStates"}])", -500,
       -400 + kHalfView, {1, 2, 1}},
      {"a map shorter than the view: its bottom wins",
       R"([{"type": "TiledMap", "widthInPixels": 1920, "heightInPixels": 1600}, {"type": "TiledMapStates"}])", -10,
       -40 + kHalfView},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    FollowCamera cam({.mapComponents = c.map, .ballY = c.ballY, .mapScale = c.mapScale});
    cam.test.RunFrames(1, 0.25);
    EXPECT_NEAR(cam.rig->Position().y, c.rigY, 1e-3f);
    EXPECT_EQ(cam.rig->Position().x, 0) << "the camera never follows sideways";
  }
}

TEST(FollowCamera, SizesTheViewToTheScreenShapeAndTheBoundsAreaToTheView) {
  struct Screen {
    int width, height;
    float size;
  };
  for (Screen s : {Screen{540, 960, 42.633377f}, Screen{1080, 2340, 51.96f}, Screen{960, 540, 13.4894f}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    FollowCamera cam({.mapComponents = kTallMap, .ballY = -100, .screen = {s.width, s.height}});
    cam.test.RunFrames(1);
    auto* camera = cam.test->world().Find("Rig/Cam")->GetComponent<sb::Camera>();
    EXPECT_NEAR(camera->orthographicSize, s.size, 1e-3f);
    EXPECT_NEAR(cam.follow->m_half_height, -s.size, 1e-3f) << "minus half the view's height";
    EXPECT_NEAR(cam.follow->m_half_width, s.size * s.width / s.height, 1e-3f);
    // The box is refitted in the physics world, not only in its field (Box2D adds a skin).
    auto* bounds = cam.test->world().Find("Rig/Bounds")->GetComponent<sb::BoxCollider2D>();
    const sb::Bounds box = bounds->bounds();
    EXPECT_NEAR(box.Size().x, cam.follow->m_half_width * 2 + 5, 0.05f);
    EXPECT_NEAR(box.Size().y, 5 - cam.follow->m_half_height * 2, 0.05f);
    EXPECT_TRUE(Logged(cam.test, "dedf"));
  }
}

// The first frame puts the camera on the ball; a ball that moves on (here teleported, as a
// portal does) is followed a step at a time.
TEST(FollowCamera, StepsTowardsTheBallOnThePixelGridAndStandsStillWhilePaused) {
  FollowCamera cam({.mapComponents = kTallMap, .ballY = -150});
  cam.test.RunFrames(1, 0.02);
  ASSERT_FLOAT_EQ(cam.rig->Position().y, -150);
  cam.ball->SetPosition({7, -100, 0});
  cam.test.RunFrames(1, 0.02);
  EXPECT_FLOAT_EQ(cam.rig->Position().y, -145) << "a tenth of the way at 5 per second";
  for (int frame = 0; frame < 30; ++frame) {
    cam.test.RunFrames(1, 0.0173);
    const float pixels = cam.rig->Position().y * 40;
    EXPECT_NEAR(pixels, std::round(pixels), 1e-3f) << "frame " << frame;
  }
  const float settled = cam.rig->Position().y;
  cam.test->time().SetTimeScale(0);
  cam.ball->SetPosition({7, -60, 0});
  cam.test.RunFrames(10, 0.02);
  EXPECT_EQ(cam.rig->Position().y, settled);
}

// The start is a placement, not a move: it happens in a paused first frame too. A later
// target (the ball after a restart) is caught up with, not jumped to.
TEST(FollowCamera, StartsOnTheFirstTargetAndCatchesUpWithTheNext) {
  FollowCamera cam({.mapComponents = kTallMap, .ballY = -150});
  cam.test->time().SetTimeScale(0);
  cam.test.RunFrames(1, 0.02);
  EXPECT_FLOAT_EQ(cam.rig->Position().y, -150);
  cam.test->time().SetTimeScale(1);
  cam.ball->SetPosition({7, -100, 0});
  cam.test->events().Broadcast(game::events::kSetTrsfToCam, cam.ball);
  cam.test.RunFrames(1, 0.02);
  EXPECT_FLOAT_EQ(cam.rig->Position().y, -145);
}

TEST(FollowCamera, LooksAheadByHalfTheAim) {
  FollowCamera cam({.mapComponents = kTallMap, .ballY = -100});
  cam.ball->GetComponent<game::ArrowControl>()->Direction = {3, 20, 0};  // a full drag, steeply up
  cam.test.RunFrames(1, 0.25);
  EXPECT_FLOAT_EQ(cam.rig->Position().y, -90);
}

TEST(FollowCamera, RoundsExactHalfPixelsToTheEvenPixel) {
  struct RoundCase {
    float pixelToUnits, coordinate, rounded;
  };
  FollowCamera cam({});
  for (RoundCase c : {RoundCase{2, 0.25f, 0}, RoundCase{2, 0.75f, 1}, RoundCase{2, -0.75f, -1},
                      RoundCase{4, 0.375f, 0.5f}, RoundCase{40, 1.01f, 1}, RoundCase{40, -3.2374f, -3.225f}}) {
    cam.follow->pixelToUnits = c.pixelToUnits;
    EXPECT_FLOAT_EQ(cam.follow->RoundToNearestPixel(c.coordinate), c.rounded)
        << c.coordinate << " at " << c.pixelToUnits << " pixels per unit";
  }
}

// --- The levels as the game runs them.

sb::GameObject* PlayerBall(sb::Engine& engine) { return testing_support::FindRootTagged(engine.world(), "Player"); }

// The ball's whole circle, radius 1, lies inside the camera's pixels.
void ExpectInView(const sb::Camera& camera, sb::Vec3 ball) {
  for (sb::Vec3 edge : {sb::Vec3{-1, 0, 0}, sb::Vec3{1, 0, 0}, sb::Vec3{0, -1, 0}, sb::Vec3{0, 1, 0}}) {
    const sb::Vec3 at = camera.WorldToScreenPoint(ball + edge);
    EXPECT_GE(at.x, 0);
    EXPECT_LE(at.x, camera.PixelWidth());
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.y, camera.PixelHeight());
  }
}

// No sweep from the rig's authored place down to the spawner: the first drawn frame shows
// the ball, with the view already about where it stays while the ball settles.
TEST(FollowCamera, TheFirstFrameOfALevelShowsTheBall) {
  std::vector<std::string> levels = solver::NumberedLevels(std::filesystem::path(SLINGBOUND_ASSETS) / "levels");
  ASSERT_FALSE(levels.empty());
  levels.insert(levels.begin(), "Playground");
  for (const std::string& level : levels) {
    SCOPED_TRACE(level);
    testing_support::ServicesRun run;
    run->scenes().LoadSceneNow(level);
    run.Frames(1);
    const sb::Camera* camera = sb::Camera::Main(run.engine());
    const sb::GameObject* ball = PlayerBall(run.engine());
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(ball, nullptr);
    ExpectInView(*camera, ball->Position());
    const float firstY = camera->gameObject().Position().y;
    run.Frames(29);
    ExpectInView(*camera, ball->Position());
    EXPECT_NEAR(camera->gameObject().Position().y, firstY, 1) << "the view of frame 30";
  }
}

// The levels of the game (the maps named Level_ and a number) are at least as tall as the view
// of a 9:21 phone, so that the view never shows sky beyond the map, and their side walls reach
// the top row.
TEST(FollowCamera, EveryLevelOfTheGameFillsTheViewOfATallPhoneAndIsWalledToItsTop) {
  TestEngine test(std::pair{1080, 2520});
  int levels = 0;
  for (const sb::SceneEntry& entry : test->scenes().Entries()) {
    if (entry.file.extension() != ".tmj" || !entry.name.starts_with("Level_")) continue;
    SCOPED_TRACE(entry.name);
    ++levels;
    test->scenes().LoadSceneNow(entry.name);
    test.RunFrames(1);
    const auto& camera = *test->world().Find("CameraRig")->GetComponent<game::AutoFollowCamScript>();
    EXPECT_GE(camera.m_map_y - camera.m_map_heigth, -2 * camera.m_half_height) << "the map against the view";
    std::ifstream in(test->resources().AssetsRoot() / entry.file);
    const nlohmann::json map = nlohmann::json::parse(in);
    for (const nlohmann::json& layer : map["layers"]) {
      if (layer["name"] != "Ground") continue;
      ASSERT_TRUE(layer["data"].is_array()) << "the test reads a Ground layer saved as a plain list";
      const int width = layer["width"];
      EXPECT_NE(layer["data"][0], 0) << "the left wall in the top row";
      EXPECT_NE(layer["data"][width - 1], 0) << "the right wall in the top row";
    }
  }
  EXPECT_GE(levels, 2);
}

}  // namespace
