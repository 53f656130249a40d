/*
 * Multiplies the player's own volume by its group's gain and passes the product to the concrete
 * voice's SetGain each time either is set.
 */
#include "platform/audio/audio_voice.h"

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"

namespace sb {

AudioVoice::AudioVoice(AudioSystem& system, std::string owner) : m_system(system), m_owner(std::move(owner)) {}

// The voice calls back into the system here, so the system must outlive it.
AudioVoice::~AudioVoice() { m_system.Forget(this); }

Log& AudioVoice::log() const { return m_system.m_log; }

void AudioVoice::SetVolume(float volume) {
  m_volume = volume;
  ApplyGain();
}

void AudioVoice::SetGroup(std::string_view name) {
  m_group = nullptr;
  if (!name.empty()) {
    m_group = m_system.FindGroup(name);
    if (!m_group) log().Line(m_owner + ": no output group \"" + std::string(name) + "\"; playing ungrouped");
  }
  ApplyGain();
}

void AudioVoice::ApplyGain() { SetGain(m_volume * (m_group ? m_group->Gain() : 1.f)); }

}  // namespace sb
