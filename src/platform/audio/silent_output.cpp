/*
 * Hands out voices until kMostVoices exist at once; SilentVoice itself counts m_voices up and
 * down, so destroying one makes room for another.
 */
#include "platform/audio/silent_output.h"

#include "platform/audio/silent_voice.h"
#include "platform/core/log.h"

namespace sb {

std::unique_ptr<AudioVoice> SilentOutput::NewVoice(AudioSystem& system, const std::string& owner) {
  if (m_voices >= kMostVoices) {
    m_log.Line(owner + ": no sound player left (" + std::to_string(kMostVoices) + " play at most); it stays silent");
    return nullptr;
  }
  return std::make_unique<SilentVoice>(system, *this, owner);
}

}  // namespace sb
