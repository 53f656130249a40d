/*
 * Simulates and draws short-lived particles as square quads in world space. Play starts a cycle
 * with a burst; each Update then moves the living particles before emitting new ones, so a new
 * particle is first drawn at its origin with age 0. Stop ends emission but lets living particles
 * finish, while Clear removes them as well. Settings are checked once in Awake.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/draw_context.h"

namespace sb {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Awake() {
  CheckSettings();
  m_particles.reserve(static_cast<size_t>(maxParticles));
}

void ParticleSystem::CheckSettings() const {
  auto fail = [this](const std::string& message) { throw DataError(gameObject().Path(), "", "ParticleSystem: " + message); };
  const std::string most = std::to_string(kMaxParticles);
  if (maxParticles < 0 || maxParticles > kMaxParticles)
    fail("maxParticles must be from 0 to " + most + ", found " + std::to_string(maxParticles));
  if (burstCount < 0 || burstCount > kMaxParticles)
    fail("burstCount must be from 0 to " + most + ", found " + std::to_string(burstCount));
  // Written as a negated range so that NaN, which fails every comparison, is rejected too; the
  // duration check does the same.
  if (!(rateOverTime >= 0 && rateOverTime <= kMaxRate))
    fail("rateOverTime must be from 0 to " + std::to_string(int(kMaxRate)) + " a second, found " +
         std::to_string(rateOverTime));
  if (!(duration > 0)) fail("duration must be above 0, found " + std::to_string(duration));
}

void ParticleSystem::OnEnable() {
  Renderer2D::OnEnable();
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Clear();
  Renderer2D::OnDisable();
}

// Restarts the cycle without removing particles that are still alive; those count towards
// maxParticles when the burst is emitted.
void ParticleSystem::Play() {
  m_emitting = true;
  m_cycleTime = 0;
  m_emitDebt = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { m_emitting = false; }

void ParticleSystem::Clear() {
  m_emitting = false;
  m_particles.clear();
}

void ParticleSystem::Update() {
  float dt = engine().time().DeltaTime();
  AdvanceParticles(dt);
  if (m_emitting) AdvanceEmission(dt);
}

void ParticleSystem::AdvanceParticles(float dt) {
  const Vec2 pull{0, -kGravity * gravityModifier * dt};
  for (Particle& p : m_particles) {
    p.age += dt;
    // Velocity changes before position, so gravity already counts in this step: with dt 0.1 and a
    // modifier of 1, a particle at rest gains -0.981 and moves -0.0981.
    p.velocity += pull;
    p.position += p.velocity * dt;
  }
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::AdvanceEmission(float dt) {
  m_cycleTime += dt;
  // Never more than the effect can hold, however long the frame was.
  m_emitDebt = std::min(m_emitDebt + rateOverTime * dt, static_cast<float>(kMaxParticles));
  // Only whole particles are emitted and the fraction carries over: at 10 a second and dt 0.25 the
  // debt is 2.5, so 2 come out and 0.5 stays; the next such frame emits 3.
  int due = static_cast<int>(m_emitDebt);
  m_emitDebt -= static_cast<float>(due);
  Emit(due);
  if (m_cycleTime < duration) return;
  if (!looping) {
    m_emitting = false;
    return;
  }
  // Keeps the overshoot so cycles don't drift: with a duration of 1, a time of 1.2 goes on from
  // 0.2. The division relies on duration being above 0.
  m_cycleTime = std::fmod(m_cycleTime, duration);
  Emit(burstCount);
}

void ParticleSystem::Emit(int count) {
  const Vec2 origin = gameObject().Position();
  const float up = gameObject().Rotation() + 90.f;
  Random& random = engine().random();
  // Whatever does not fit under maxParticles is dropped, not emitted later, since the debt has
  // already been reduced.
  for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
    // Zero rotation points up, at 90 degrees; a spread of 30 then picks angles from 75 to 105.
    float angle = (up + random.Range(-spreadAngle * 0.5f, spreadAngle * 0.5f)) * kDeg2Rad;
    Vec2 direction{std::cos(angle), std::sin(angle)};
    // Position and velocity are in world space, so particles already emitted do not follow the
    // object when it moves or turns.
    m_particles.push_back({origin, direction * startSpeed, 0, startLifetime});
  }
}

void ParticleSystem::Render(DrawContext& context) {
  const Texture* texture = sprite ? sprite->texture.get() : nullptr;
  std::array<Vec2, 4> uv{};
  if (texture) {
    const PixelRect& r = sprite->rect;
    float u0 = r.x / texture->Width(), u1 = (r.x + r.w) / texture->Width();
    // Texture rows run downwards, so the quad's lower corners take the larger v.
    float v0 = (r.y + r.h) / texture->Height(), v1 = r.y / texture->Height();
    uv = {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
  }
  for (const Particle& p : m_particles) {
    float life = p.age / p.lifetime;
    float half = Lerp(startSize, endSize, life) * 0.5f;
    Color c = Color::Lerp(startColor, endColor, life);
    Vec2 lo = p.position - Vec2{half, half}, hi = p.position + Vec2{half, half};
    context.DrawWorldQuad(texture, {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}, uv, {c, c, c, c});
  }
}

}  // namespace sb
