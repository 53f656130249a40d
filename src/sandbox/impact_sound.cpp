/*
 * Turns a collision's relative speed into the volume of the audio source found in Awake; without a
 * source, hits are ignored.
 */
#include "sandbox/impact_sound.h"

#include "platform/engine/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collision_2d.h"

namespace sandbox {

void ImpactSound::Awake() { m_source = GetComponent<sb::AudioSource>(); }

void ImpactSound::OnCollisionEnter2D(const sb::Collision2D& collision) {
  float speed = collision.relativeVelocity.Magnitude();
  if (!m_source || speed < minSpeed) return;
  // With the defaults, speed 6 plays at 0.5 and 12 or more at 1.
  m_source->SetVolume(sb::Clamp01(speed / fullSpeed));
  m_source->Play();
  engine().events().Broadcast("Impact", gameObject().name(), speed);
}

}  // namespace sandbox
