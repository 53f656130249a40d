#pragma once
// Simple particle effects: a burst and/or steady emission over `duration`, particles flying
// out from the object in a cone around its up axis, shrinking or growing and changing colour
// over their life, pulled by gravity. Random draws come from engine.random(), so headless
// runs repeat. Particles live in world space and advance in scaled time.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/sprite.h"
#include "platform/scene/fields.h"

namespace sb {

class ParticleSystem : public Renderer2D {
 public:
  // What an effect may ask for (docs/reliability.md); more is refused when it is created.
  static constexpr int kMaxParticles = 10000;
  static constexpr float kMaxRate = 100000;  // particles per second

  float duration = 1;        // seconds of one emission cycle
  bool looping = false;      // start a new cycle when one ends
  bool playOnAwake = true;   // play each time the object is enabled
  float rateOverTime = 10;   // particles per second during a cycle
  int burstCount = 0;        // particles at the start of each cycle
  int maxParticles = 100;
  float startLifetime = 1;   // seconds
  float startSpeed = 3;      // world units per second
  float spreadAngle = 360;   // degrees of the emission cone around the object's up axis
  float startSize = 0.2f;    // world units
  float endSize = 0.2f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  float gravityModifier = 0;  // times 9.81 units/s² downwards
  std::shared_ptr<const Sprite> sprite;  // null draws plain squares

  static void Fields(FieldList<ParticleSystem>& f) {
    f("duration", &ParticleSystem::duration)("looping", &ParticleSystem::looping)(
        "playOnAwake", &ParticleSystem::playOnAwake)("rateOverTime", &ParticleSystem::rateOverTime)(
        "burstCount", &ParticleSystem::burstCount)("maxParticles", &ParticleSystem::maxParticles)(
        "startLifetime", &ParticleSystem::startLifetime)("startSpeed", &ParticleSystem::startSpeed)(
        "spreadAngle", &ParticleSystem::spreadAngle)("startSize", &ParticleSystem::startSize)(
        "endSize", &ParticleSystem::endSize)("startColor", &ParticleSystem::startColor)(
        "endColor", &ParticleSystem::endColor)("gravityModifier", &ParticleSystem::gravityModifier)(
        "sprite", &ParticleSystem::sprite)("sortingOrder", &ParticleSystem::sortingOrder);
  }

  // Starts a new cycle (a burst first); particles already flying keep flying.
  void Play();
  // Stops emitting; flying particles finish their lives.
  void Stop();
  // Stops emitting and removes every particle at once.
  void Clear();
  // Still playing: emitting, or particles still alive.
  bool IsAlive() const { return m_emitting || !m_particles.empty(); }
  bool IsEmitting() const { return m_emitting; }
  int ParticleCount() const { return static_cast<int>(m_particles.size()); }

  void Render(DrawContext& context) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
  };
  void CheckSettings() const;
  void Emit(int count);
  void AdvanceEmission(float dt);
  void AdvanceParticles(float dt);

  std::vector<Particle> m_particles;
  bool m_emitting = false;
  float m_cycleTime = 0;
  float m_emitDebt = 0;  // fractional particles owed by the rate
};

}  // namespace sb
