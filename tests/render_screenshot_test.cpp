// Screenshots: written at the frame asked for, byte-identical across headless runs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "render_fixture.h"
#include "support/test_engine.h"

namespace {

using testing_support::HeadlessOptions;
using testing_support::RenderScene;

// Sprites, a line and a particle burst: everything that draws, with random draws in it.
constexpr const char* kBusyScene = R"({"objects": [
  {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#203040"}]},
  {"name": "Ball", "position": [1, 1, 0], "rotation": 20,
   "components": [{"type": "SpriteRenderer", "sprite": "sprites/balls/PlayerBall_cat.png", "sortingOrder": 2}]},
  {"name": "Tile", "position": [-1, 0, 0], "rotation": 30,
   "components": [{"type": "SpriteRenderer", "sprite": "sprites/ui/fade.png", "color": "#FF000080"}]},
  {"name": "Line", "components": [{"type": "LineRenderer", "positions": [[-2, -2, 0], [2, -1, 0], [2, -3, 0]],
   "startWidth": 0.1, "endWidth": 0.4, "startColor": "#00FF00", "endColor": "#0000FF80"}]},
  {"name": "Fx", "position": [0, -3, 0], "components": [{"type": "ParticleSystem", "burstCount": 30, "startSpeed": 2,
   "gravityModifier": 0.3, "startColor": "#FFFF00", "endColor": "#FF000000", "endSize": 0.05}]}
]})";

// A file that can't be opened gives an empty string, not an error, so callers must check the size
// before trusting that two results are equal.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}


// Each entry pairs a frame number with a file. Frames count from zero, so 5 is the sixth.
sb::LaunchOptions WithShots(const std::filesystem::path& dir) {
  sb::LaunchOptions options = HeadlessOptions(120, 200);
  options.screenshots = {{0, (dir / "first.png").string()}, {5, (dir / "sixth.png").string()}};
  return options;
}

TEST(Screenshot, HeadlessRunsGiveByteIdenticalPictures) {
  auto dirA = testing_support::FreshTempDir("shot-a"), dirB = testing_support::FreshTempDir("shot-b");
  // Both engines are alive together, and separate folders keep one from overwriting the other's
  // pictures.
  RenderScene a(WithShots(dirA)), b(WithShots(dirB));
  a.Load(kBusyScene);
  b.Load(kBusyScene);
  // Any count from 6 up would do: frame 5 must have been drawn for the second picture to exist.
  a.Run(8);
  b.Run(8);
  std::string firstA = ReadBytes(dirA / "first.png"), sixthA = ReadBytes(dirA / "sixth.png");
  // Two missing files would compare equal, so this makes sure a real picture was written first.
  ASSERT_GT(firstA.size(), 100u);
  EXPECT_EQ(firstA, ReadBytes(dirB / "first.png"));
  EXPECT_EQ(sixthA, ReadBytes(dirB / "sixth.png"));
  EXPECT_NE(firstA, sixthA);  // the particles moved between the two frames
  std::filesystem::remove_all(dirA);
  std::filesystem::remove_all(dirB);
}

TEST(Screenshot, FramesCountFromZero) {
  auto dir = testing_support::FreshTempDir("shot-count");
  RenderScene requested(WithShots(dir));
  requested.Load(kBusyScene);
  // Six frames end exactly on frame 5. The particles move between frames, so a count that was off
  // by one would give a different picture.
  requested.Run(6);
  RenderScene direct(HeadlessOptions(120, 200));
  direct.Load(kBusyScene);
  direct.Run(6);  // frames 0 to 5
  // Saves the last frame drawn, here frame 5. Both scenes use the same default seed and size, so
  // the two files can match byte for byte.
  direct.render().SaveScreenshot((direct.dir() / "now.png").string());
  EXPECT_EQ(ReadBytes(dir / "sixth.png"), ReadBytes(direct.dir() / "now.png"));
  std::filesystem::remove_all(dir);
}

TEST(Screenshot, UnwritableFileIsAnErrorNamingIt) {
  RenderScene scene;
  // One frame is drawn first, so there is a picture to save and the path is what fails.
  scene.Run(1);
  try {
    scene.render().SaveScreenshot("/no/such/folder/shot.png");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    // The message matters as well as the type, which is why the exception is caught by hand.
    EXPECT_NE(std::string(e.what()).find("/no/such/folder/shot.png"), std::string::npos) << e.what();
  }
}

}  // namespace
