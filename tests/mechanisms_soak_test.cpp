// The Mechanisms level left running for 100 000 frames with a seeded random launch every few
// seconds: every saw, laser, gun, spawner and mechanism goes on working and nothing piles up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "game/core/game_events.h"
#include "platform/input/input.h"
#include "platform/input/touch_script.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

constexpr double kFrame = 1.0 / 60;
constexpr int kFrames = 100000;
constexpr int kFramesBetweenLaunches = 150;
// As a headless run draws only the frames it screenshots; drawing's caches still meet every
// object in play and are held to the same flat memory.
constexpr int kFramesBetweenDrawn = 10;
// Enough for every pool to have met its busiest moment. The run starts with the ball thrown
// down at the floor, hard enough for an impact sparkle, so that the sparkle's pool does not
// wait for a random launch to strike that hard.
constexpr int kSettleFrames = 30000;
constexpr float kHardThrow = 90;  // units a second; a sparkle takes an impact above 70

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

size_t CountObjects(const sb::GameObject& object) {
  size_t n = 1;
  for (auto& child : object.Children()) n += CountObjects(*child);
  return n;
}

struct Snapshot {
  size_t objects = 0;
  long residentKiB = 0;
};

class MechanismsRun {
 public:
  MechanismsRun() {
    test->log().SetCapture(false);
    test->events().SetTrace([this](const std::string& name, const nlohmann::json&) {
      if (name == game::events::kDestroyPlayer) ++deaths;
    });
    test->scenes().LoadSceneNow("Mechanisms");
    test.RunFrames(1, kFrame);
    ball = testing_support::FindRootTagged(test->world(), "Player");
    ball->GetComponent<sb::Rigidbody2D>()->SetVelocity({0, -kHardThrow});
    m_camera = test->world().Find("CameraRig/Main Camera")->GetComponent<sb::Camera>();
  }

  // A drag of a random length and direction from the middle of the screen, as a player's.
  void Launch() {
    std::uniform_real_distribution<float> angle(0.2f, 2.94f), length(3, 20);
    const float a = angle(m_random), units = length(m_random);
    const sb::ViewTransform view = m_camera->View();
    const float pixels = units * view.PixelsPerUnit();
    const float cx = view.width / 2.f, cy = view.height / 2.f;
    const long frame = test->time().FrameIndex() + 1;
    std::ostringstream line;
    line << R"({"frame": )" << frame << R"(, "drag": {"from": [)" << cx << ", " << cy << "], \"to\": ["
         << cx - std::cos(a) * pixels << ", " << cy - std::sin(a) * pixels << R"(], "frames": 8}})";
    std::istringstream in(line.str());
    test->Get<sb::Input>().UseScript(sb::TouchScript::Parse(in, "soak.jsonl"));
    ++launches;
  }

  void RunFrame(long frame) {
    if (!ball->ActiveInHierarchy()) test->events().Broadcast(game::events::kRestart);
    if (frame % kFramesBetweenLaunches == 0) Launch();
    test->SetDrawing(frame % kFramesBetweenDrawn == 0);
    test.RunFrames(1, kFrame);
    highest = std::max(highest, ball->Position().y);
  }

  Snapshot Take() {
    Snapshot s;
    for (auto& root : test->world().Roots()) s.objects += CountObjects(*root);
    s.residentKiB = ResidentKiB();
    return s;
  }

  // A small target of the phone's shape: the view is a phone's, drawing it costs little.
  TestEngine test{std::pair{36, 64}};
  sb::GameObject* ball = nullptr;
  int deaths = 0;
  int launches = 0;
  float highest = -1e9f;

 private:
  std::mt19937 m_random{20261224};
  sb::Camera* m_camera = nullptr;
};

TEST(MechanismsSoak, HundredThousandFramesOfPlayKeepObjectsPoolsAndMemoryFlat) {
  MechanismsRun run;
  ASSERT_NE(run.ball, nullptr);
  const float start = run.ball->Position().y;
  Snapshot settled, middle;
  for (long frame = 1; frame <= kFrames; ++frame) {
    run.RunFrame(frame);
    if (frame == kSettleFrames) settled = run.Take();
    if (frame == (kFrames + kSettleFrames) / 2) middle = run.Take();
  }
  const Snapshot end = run.Take();
  std::printf("soak: %d launches, %d deaths, highest %.1f above the start; objects %zu / %zu / %zu; "
              "resident %ld / %ld / %ld KiB\n",
              run.launches, run.deaths, run.highest - start, settled.objects, middle.objects, end.objects,
              settled.residentKiB, middle.residentKiB, end.residentKiB);
  EXPECT_GT(run.deaths, 0) << "the ball met the hazards";
  EXPECT_GT(run.highest - start, 10) << "the ball was in play";
  EXPECT_EQ(end.objects, settled.objects) << "pools neither grow nor leak objects";
  EXPECT_LT(end.residentKiB - settled.residentKiB, 4096) << "no growth of the heap";
  EXPECT_EQ(run.test->time().TimeScale(), 1);
}

}  // namespace
