/*
 * Three ways of moving a background are tested by loading small scenes, stepping the engine and
 * reading back sprite bounds or texture offsets. Rig places a camera view by hand, so that the
 * sliding picture can be compared with the edges of the map. Strip drives a wrapping picture by a
 * body's speed. Both helpers run one frame after loading, so a test starts from components that
 * have already updated once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

constexpr float kMapHeight = 300;  // 12000 pixels at 40 to the unit
constexpr float kPicture = 200;    // the world backgrounds are 54 x 200 units

// A camera rig over a map whose top is y = 0, with the background inside the rig. The rig
// follows nothing, so a test moves it by hand.
std::string RigScene(const std::string& mapComponents, float pictureScaleY) {
  // The JSON is cut in two places to insert the picture's vertical scale and the map object's
  // components, the two things that decide whether there is anything to slide.
  return R"({"objects": [
    {"name": "CameraRig", "components": [{"type": "AutoFollowCamScript", "m_tiled_map_transform": "Map"}],
     "children": [
       {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 30}]},
       {"name": "Background", "position": [0, 0, 10], "scale": [1, )" +
         std::to_string(pictureScaleY) + R"(, 1], "components": [
         {"type": "SpriteRenderer", "sprite": "sprites/backgrounds/bg_world_1.png"}, {"type": "MoveBackground"}]}]},
    {"name": "Map", "components": [)" + mapComponents + R"(]}
  ]})";
}
const std::string kMap =
    R"({"type": "TiledMap", "widthInPixels": 1920, "heightInPixels": 12000}, {"type": "TiledMapStates"})";

class Rig {
 public:
  Rig(std::optional<std::pair<int, int>> screen, const std::string& map = kMap, float pictureScaleY = 1)
      : test(screen) {
    test.LoadSceneJson("Rig", RigScene(map, pictureScaleY));
    test.RunFrames(1);
  }
  // orthographicSize is half the view's height, hence the doubling. It is read from the camera
  // each time because the view depends on the screen.
  float ViewHeight() { return sb::Camera::Main(test.engine())->orthographicSize * 2; }
  sb::GameObject& Background() { return *test->world().Find("CameraRig/Background"); }
  // The rig with the view's top edge at `viewTop`, after the next physics step.
  void ViewTopAt(float viewTop) {
    // The rig sits at the view's centre, half a height below its top: with a view of 100 units, a
    // top at -50 puts the rig at -100. The x of 24 is the middle of the 48-unit map.
    test->world().Find("CameraRig")->SetPosition({24, viewTop - ViewHeight() / 2, 0});
    test.RunFrames(1);
  }
  // World bounds include the picture's scale, so the edges stay right for the scaled cases too.
  float PictureTop() { return Background().GetComponent<sb::SpriteRenderer>()->WorldBounds().Max().y; }
  float PictureBottom() { return Background().GetComponent<sb::SpriteRenderer>()->WorldBounds().Min().y; }

  TestEngine test;
};

// Measured once the follow camera has sized the view for the screen, which a taller screen
// makes taller than the scene's own 60 units.
TEST(MoveBackground, ShowsThePicturesTopAtTheMapsTopAndItsBottomAtTheMapsBottom) {
  for (auto screen : {std::pair{540, 960}, std::pair{540, 1200}}) {
    SCOPED_TRACE(std::to_string(screen.second) + " pixels high");
    Rig rig(screen);
    const float h = rig.ViewHeight();
    ASSERT_GT(h, 80);
    rig.ViewTopAt(0);
    EXPECT_NEAR(rig.PictureTop(), 0, 1e-3f);
    // The view's bottom now rests on the map's bottom, the other end of its travel.
    rig.ViewTopAt(-kMapHeight + h);
    EXPECT_NEAR(rig.PictureBottom(), -kMapHeight, 1e-3f);

    // In between the picture lags the camera by a steady share: it slides (200 - h) while the
    // view travels (300 - h).
    rig.ViewTopAt(-50);
    // Measured relative to the rig, because the rig itself moves 50 units between the two
    // readings.
    const float at50 = rig.Background().Position().y - rig.test->world().Find("CameraRig")->Position().y;
    rig.ViewTopAt(-100);
    const float at100 = rig.Background().Position().y - rig.test->world().Find("CameraRig")->Position().y;
    // With a view of 100 units the picture slides 100 while the view travels 200, so 50 units of
    // travel shift it by 25. The shift is upwards in the rig, as the camera goes down.
    EXPECT_NEAR(at100 - at50, 50 * (kPicture - h) / (kMapHeight - h), 1e-3f);
  }
}

// The level template's own background, over the Playground's 280-unit map: the view starts
// at the map's bottom, where the picture's bottom is.
TEST(MoveBackground, TheLevelsBackgroundMeetsTheMapsBottomWhereTheBallStarts) {
  TestEngine test;
  test->scenes().LoadSceneNow("Playground");
  // Two seconds of play pass before anything is measured, so the comparison is made with a running
  // level and not with its first frame.
  test.RunFrames(120, 1.0 / 60);
  auto& picture = *test->world().Find("CameraRig/Background")->GetComponent<sb::SpriteRenderer>();
  sb::Camera& camera = *sb::Camera::Main(test.engine());
  EXPECT_NEAR(camera.ViewBounds().Min().y, -280, 0.2f);
  // The picture is compared with the view's actual bottom and not with -280, so the camera's
  // looser tolerance does not weaken this check.
  EXPECT_NEAR(picture.WorldBounds().Min().y, camera.ViewBounds().Min().y, 0.01f);
}

// A world's background placed in the map rather than in the rig joins the rig and slides there.
TEST(MoveBackground, APlacedBackgroundJoinsTheCameraRig) {
  TestEngine test;
  test.LoadSceneJson("Rig", R"({"objects": [
    {"name": "CameraRig", "components": [{"type": "AutoFollowCamScript", "m_tiled_map_transform": "Map"}],
     "children": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]},
    {"name": "Map", "components": [)" + kMap + R"(], "children": [
      {"name": "Objects", "children": [{"template": "Prefabs/Backgrounds/World2", "name": "Sky", "position": [7, -90]}]}]}
  ]})");
  test.RunFrames(1);
  // The scene puts the object under Map/Objects, so finding it under the rig proves that it was
  // given a new parent.
  sb::GameObject* sky = test->world().Find("CameraRig/Sky");
  ASSERT_NE(sky, nullptr);
  const float h = sb::Camera::Main(test.engine())->orthographicSize * 2;
  // Puts the view's top at y = 0, where the picture's top must be as well, although it was placed
  // at -90.
  test->world().Find("CameraRig")->SetPosition({24, -h / 2, 0});
  test.RunFrames(1);
  EXPECT_NEAR(sky->GetComponent<sb::SpriteRenderer>()->WorldBounds().Max().y, 0, 1e-3f);
  EXPECT_FLOAT_EQ(sky->Position().x, 24) << "centred on the view";
}

struct StillCase {
  const char* what;
  std::string map;
  float pictureScaleY;
};

TEST(MoveBackground, StandsStillWhereThereIsNothingToSlideAgainst) {
  // The first two cases each lack one of the map's two components. In the others the sizes rule
  // sliding out: scale 1.5 makes the picture 300 units, the map's own height, and 0.3 makes it 60.
  const StillCase cases[] = {
      {"a map object without TiledMapStates", R"({"type": "TiledMap", "widthInPixels": 1920, "heightInPixels": 12000})", 1},
      {"a map object without an imported map", R"({"type": "TiledMapStates"})", 1},
      {"a picture as tall as the map", kMap, kMapHeight / kPicture},
      {"a picture shorter than the view", kMap, 0.3f},
  };
  for (const StillCase& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig(std::nullopt, c.map, c.pictureScaleY);
    for (float top : {0.f, -120.f, -200.f}) {
      rig.ViewTopAt(top);
      // Exact equality with the authored position, since in these cases the picture must simply
      // ride along with the rig.
      EXPECT_EQ(rig.Background().LocalPosition(), sb::Vec3(0, 0, 10));
    }
  }
}

TEST(MoveBackground, APictureExactlyAsTallAsTheViewStaysOnIt) {
  // The first rig only measures the view, so that the second can scale its picture to the same
  // height. This is the edge between sliding and standing still, where the room to slide is zero.
  Rig probe(std::nullopt);
  Rig rig(std::nullopt, kMap, probe.ViewHeight() / kPicture);
  for (float top : {0.f, -120.f, -200.f}) {
    rig.ViewTopAt(top);
    // A tolerance is needed because std::to_string writes the scale with six decimals, so the
    // picture's height is only nearly that of the view.
    EXPECT_NEAR(rig.Background().LocalPosition().y, 0, 1e-4f);
  }
}

// A 54-unit strip and its copy, driven by a body's horizontal speed.
class Strip {
 public:
  explicit Strip(bool withTarget) {
    // The body has no gravity, so it keeps the horizontal speed that it is given. Without a target
    // the key is left out of the JSON altogether.
    test.LoadSceneJson("Strip", std::string(R"({"objects": [
      {"name": "Body", "components": [{"type": "Rigidbody2D", "gravityScale": 0}]},
      {"name": "Strip", "position": [5, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/backgrounds/bg_world_1.png"},
        {"type": "ScrollBackground", "speed": 0.5)") + (withTarget ? R"(, "target": "Body")" : "") + "}]}]}");
    test.RunFrames(1);
  }
  sb::GameObject& Picture() { return *test->world().Find("Strip"); }
  // The scene gives the strip no children, so child 0 is the copy that the component made while
  // loading.
  sb::GameObject& Copy() { return *Picture().GetChild(0); }
  void Drive(float vx) { test->world().Find("Body")->GetComponent<sb::Rigidbody2D>()->SetVelocity({vx, 0}); }

  TestEngine test;
};

TEST(ScrollBackground, AnEndlessStripWrapsWithNoSeam) {
  for (float vx : {40.f, -40.f}) {
    SCOPED_TRACE(vx > 0 ? "the body runs right" : "the body runs left");
    Strip strip(true);
    ASSERT_EQ(strip.Picture().ChildCount(), 1u);
    EXPECT_EQ(strip.Copy().GetComponent<sb::SpriteRenderer>()->sprite->path, "sprites/backgrounds/bg_world_1.png");
    strip.Drive(vx);
    float travelled = 0, previous = strip.Picture().Position().x;
    bool wrapped = false;
    // At half of 40 units per second the strip moves 0.4 a frame, 160 units in all. That is almost
    // three widths of 54, so it wraps in either direction.
    for (int frame = 0; frame < 400; ++frame) {  // 8 s: 160 units of strip travel
      strip.test.RunFrames(1);
      const float x = strip.Picture().Position().x;
      // The picture stays within one width to the left of its start, from -49 to 5, with a little
      // slack for rounding.
      ASSERT_GE(x, 5 - 54 - 1e-3f) << "frame " << frame;
      ASSERT_LE(x, 5 + 1e-3f) << "frame " << frame;
      // The copy's left edge meets the picture's right edge.
      ASSERT_NEAR(strip.Copy().GetComponent<sb::SpriteRenderer>()->WorldBounds().Min().x,
                  strip.Picture().GetComponent<sb::SpriteRenderer>()->WorldBounds().Max().x, 1e-3f);
      // An ordinary step is 0.4 and a wrap is a jump of nearly 54, so 10 separates them clearly.
      // The wrapping step is left out of the sum, and the tolerance below has room for three such
      // steps.
      if (std::fabs(x - previous) > 10) wrapped = true;
      else travelled += x - previous;
      previous = x;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_NEAR(travelled, -vx * 0.5f * 8, 0.5f * std::fabs(vx) * 0.02f * 3 + 1e-2f)
        << "against the body at half its speed";
    EXPECT_EQ(strip.Copy().ChildCount(), 0u) << "the copy does not copy itself";
  }
}

TEST(ScrollBackground, WithoutATargetNothingMoves) {
  Strip strip(false);
  strip.test.RunFrames(100);
  EXPECT_FLOAT_EQ(strip.Picture().Position().x, 5);
  // The copy is made even when nothing drives the strip.
  EXPECT_EQ(strip.Picture().ChildCount(), 1u);
}

TEST(OffsetSprite, ScrollsTheTextureAndKeepsTheOffsetWithinOne) {
  for (float speed : {0.7f, -0.7f}) {
    SCOPED_TRACE(speed);
    TestEngine test;
    test.LoadSceneJson("Offset", R"({"objects": [{"name": "Band", "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/backgrounds/bg_world_3.png"},
      {"type": "OffsetSprite", "m_speed_offset": )" + std::to_string(speed) + "}]}]}");
    auto& renderer = *test->world().Find("Band")->GetComponent<sb::SpriteRenderer>();
    float previous = 0;
    int wraps = 0;
    // Each frame adds 0.7 * 0.02 = 0.014, so 200 frames cover 2.8 texture widths and must wrap at
    // least twice.
    for (int frame = 0; frame < 200; ++frame) {
      test.RunFrames(1);
      const float offset = renderer.textureOffset.x;
      ASSERT_GE(offset, 0);
      ASSERT_LE(offset, 1);
      // A change of more than half is a wrap. At negative speed the first step can go from 0 to
      // about 0.986 and is counted here as well. The very first frame is otherwise exempt from the
      // step check, as there is no earlier reading to compare with.
      if (std::fabs(offset - previous) > 0.5f) ++wraps;
      else if (frame > 0) {
        ASSERT_NEAR(offset - previous, speed * 0.02f, 1e-4f) << "frame " << frame;
      }
      previous = offset;
    }
    EXPECT_GE(wraps, 2);
    test->time().SetTimeScale(0);
    test.RunFrames(10);
    // The reading is taken after ten frames at time scale 0, so a last step still under way when
    // the scale changed would not count as movement.
    const float paused = renderer.textureOffset.x;
    test.RunFrames(10);
    EXPECT_FLOAT_EQ(renderer.textureOffset.x, paused) << "stands still while paused";
  }
}

}  // namespace
