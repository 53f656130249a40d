// Particle effects: whether they still play, as pooled effects that return themselves rely on.
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "render_fixture.h"

namespace {

using testing_support::RenderScene;

// The fields are JSON members pasted in after the type, so they need no braces and no trailing
// comma. The returned reference belongs to the scene and must not outlive it.
sb::ParticleSystem& Effect(RenderScene& scene, const std::string& fields) {
  scene.Load(R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem", )" + fields + "}]}]}");
  return *scene.Find("Fx").GetComponent<sb::ParticleSystem>();
}

TEST(Particles, BurstPlaysUntilTheLastParticleDies) {
  RenderScene scene;
  auto& fx = Effect(scene, R"("duration": 0.5, "burstCount": 12, "rateOverTime": 0, "startLifetime": 1)");
  EXPECT_TRUE(fx.IsAlive());
  // The burst is already out after loading, before any frame has run.
  EXPECT_EQ(fx.ParticleCount(), 12);
  scene.Run(30);  // 0.6 s: no longer emitting, particles still flying
  EXPECT_FALSE(fx.IsEmitting());
  EXPECT_TRUE(fx.IsAlive());
  // 51 frames of 0.02 s make 1.02 s, just past the 1 s lifetime of particles born at the start.
  scene.Run(21);  // past 1 s
  EXPECT_FALSE(fx.IsAlive());
  EXPECT_EQ(fx.ParticleCount(), 0);
}

TEST(Particles, RateEmitsOverTheDurationAndCapsAtMaxParticles) {
  RenderScene scene;
  auto& fx = Effect(scene, R"("duration": 1, "rateOverTime": 50, "startLifetime": 5, "maxParticles": 1000)");
  scene.Run(25);  // half a second
  // 0.5 s at 50 a second is 25; the margin of one allows for rounding at a frame's edge.
  EXPECT_NEAR(fx.ParticleCount(), 25, 1);
  // 1.5 s have now passed, but emission ended at 1 s with 50 out, and none has reached its 5 s
  // lifetime.
  scene.Run(50);
  EXPECT_NEAR(fx.ParticleCount(), 50, 1);

  RenderScene capped;
  auto& small = Effect(capped, R"("rateOverTime": 1000, "burstCount": 500, "maxParticles": 40)");
  capped.Run(5);
  EXPECT_EQ(small.ParticleCount(), 40);
}

TEST(Particles, StopPlayAndLooping) {
  RenderScene scene;
  auto& fx = Effect(scene, R"("duration": 0.2, "looping": true, "burstCount": 3, "rateOverTime": 0, "startLifetime": 0.1)");
  scene.Run(100);  // a looping effect never ends by itself
  EXPECT_TRUE(fx.IsAlive());
  fx.Stop();
  // 0.2 s is twice the particle lifetime, so whatever was in flight at the Stop has died.
  scene.Run(10);
  EXPECT_FALSE(fx.IsAlive());
  fx.Play();
  EXPECT_TRUE(fx.IsAlive());
  EXPECT_EQ(fx.ParticleCount(), 3);
}

TEST(Particles, PlayOnAwakeReplaysEachTimeThePooledObjectIsEnabled) {
  RenderScene scene;
  auto& fx = Effect(scene, R"("duration": 0.1, "burstCount": 4, "rateOverTime": 0, "startLifetime": 0.1)");
  scene.Run(20);
  EXPECT_FALSE(fx.IsAlive());
  scene.Find("Fx").SetActive(false);
  // No frame runs before the check, so enabling the object must itself restart the effect.
  scene.Find("Fx").SetActive(true);
  EXPECT_TRUE(fx.IsAlive());

  RenderScene still;
  auto& idle = Effect(still, R"("playOnAwake": false, "burstCount": 4)");
  EXPECT_FALSE(idle.IsAlive());
}

TEST(Particles, SameSeedSameParticles) {
  // Despite the name this returns the pixels of the whole view, which stand in for the positions.
  // Each call builds a new engine, so no random state carries over.
  auto positionsAfter = [](uint32_t seed) {
    auto options = testing_support::HeadlessOptions(64, 64);
    options.seed = seed;
    RenderScene scene(options);
    scene.Load(R"({"objects": [
      {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 4}]},
      {"name": "Fx", "components": [{"type": "ParticleSystem", "burstCount": 40, "startSpeed": 4, "startLifetime": 2}]}
    ]})");
    scene.Run(10);
    std::vector<sb::Rgba8> pixels;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) pixels.push_back(scene.ScreenPixel(x, y));
    return pixels;
  };
  EXPECT_EQ(positionsAfter(7), positionsAfter(7));
  // Without this, two blank pictures would satisfy the check above.
  EXPECT_NE(positionsAfter(7), positionsAfter(8));
}

}  // namespace
