/*
 * Works out where a player would be from the output's frame count, without playing anything. No
 * call arrives per frame: Settle catches up on the frames since m_since, and the other methods
 * call it before they read or change what the position depends on.
 */
#include "platform/audio/silent_voice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sample_clock.h"
#include "platform/audio/silent_output.h"

namespace sb {

namespace {
constexpr int kFractionBits = 12;
constexpr uint64_t kFractionMask = (1u << kFractionBits) - 1;
constexpr float kMostPitch = 255;
}  // namespace

SilentVoice::SilentVoice(AudioSystem& system, SilentOutput& output, std::string owner)
    : AudioVoice(system, std::move(owner)), m_output(output) {
  ++m_output.m_voices;
}

SilentVoice::~SilentVoice() { --m_output.m_voices; }

// In float as the mixer works it out, so that the rounding is the same.
uint64_t SilentVoice::Step() const {
  // A 22050 Hz clip at pitch 1 gives 0.5, a step of 2048 out of 4096. The result is at least 1, so
  // a playing voice always moves.
  const float pitch = static_cast<float>(m_clip->sampleRate) / static_cast<float>(SampleClock::kSampleRate) * m_pitch;
  if (pitch > kMostPitch) return static_cast<uint64_t>(kMostPitch) << kFractionBits;
  return static_cast<uint64_t>(std::max(1L, std::lrintf(pitch * static_cast<float>(1 << kFractionBits))));
}

void SilentVoice::Settle() const {
  const int64_t now = m_output.Frames();
  if (m_state == State::Playing && m_clip) {
    // With no fraction left over, 3 output frames at step 2048 make 6144: one clip frame on, and
    // 2048 kept for the next call.
    const uint64_t moved = m_fraction + static_cast<uint64_t>(now - m_since) * Step();
    m_position += static_cast<int64_t>(moved >> kFractionBits);
    m_fraction = moved & kFractionMask;
    if (m_position >= m_clip->frames) {
      if (m_loop) {
        // A loop may have been passed several times since the last call: position 250 in a clip of
        // 100 frames becomes 50.
        m_position %= m_clip->frames;
      } else {
        m_state = State::Stopped;
        m_position = 0;
        m_fraction = 0;
      }
    }
  }
  // Moved on in every state, so that time spent paused or stopped is not counted once the voice
  // plays.
  m_since = now;
}

void SilentVoice::SetClip(const std::shared_ptr<const AudioClip>& clip) {
  Stop();
  m_clip = clip;
}

void SilentVoice::SetPitch(float pitch) {
  // The frames already elapsed must be counted at the old pitch.
  Settle();
  m_pitch = pitch;
}

void SilentVoice::SetLooping(bool loop) {
  Settle();
  m_loop = loop;
}

void SilentVoice::Play() {
  Settle();
  m_state = m_clip ? State::Playing : State::Stopped;
  m_position = m_clip ? m_pending : 0;
  m_fraction = 0;
  m_pending = 0;
}

void SilentVoice::Stop() {
  m_state = State::Stopped;
  m_position = 0;
  m_fraction = 0;
  m_pending = 0;
}

void SilentVoice::Pause() {
  Settle();
  if (m_state == State::Playing) m_state = State::Paused;
}

void SilentVoice::Resume() {
  Settle();
  if (m_state == State::Paused) m_state = State::Playing;
}

bool SilentVoice::IsPlaying() const {
  Settle();
  return m_state == State::Playing;
}

int64_t SilentVoice::SampleOffset() const {
  Settle();
  return m_state == State::Stopped ? 0 : m_position;
}

void SilentVoice::SetSampleOffset(int64_t sample) {
  Settle();
  // Kept for the next Play; until then SampleOffset still reports 0.
  if (m_state == State::Stopped) {
    m_pending = sample;
    return;
  }
  m_position = sample;
  m_fraction = 0;
}

}  // namespace sb
