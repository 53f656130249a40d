/*
 * Renders the mix on demand instead of to a sound card. Advance asks the sample clock how many
 * frames are due and renders them in chunks; while a capture is open, each chunk is also written
 * to its file.
 */
#include "platform/audio/loopback_output.h"

#include <algorithm>

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

namespace sb {

namespace {

constexpr int kChunkFrames = 1024;

// Float output: OpenAL Soft dithers integer output, which would turn silence into noise.
const ALCint kLoopbackAttributes[] = {
    ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
    ALC_FREQUENCY, LoopbackOutput::kSampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};

}  // namespace

LoopbackOutput::LoopbackOutput(Log& log)
    : AlOutput(alcLoopbackOpenDeviceSOFT(nullptr), kLoopbackAttributes, "a loopback sound device", log),
      m_chunk(static_cast<size_t>(kChunkFrames) * kChannels) {}

LoopbackOutput::~LoopbackOutput() { StopCapture(); }

void LoopbackOutput::Advance(double seconds) {
  // For example, 0.05 s is 2205 frames, rendered as 1024, 1024 and 157.
  for (int64_t left = m_clock.Advance(seconds); left > 0; left -= kChunkFrames)
    Render(static_cast<int>(std::min<int64_t>(left, kChunkFrames)));
}

// At most kChunkFrames frames, which is all m_chunk has room for.
void LoopbackOutput::Render(int frames) {
  MakeCurrent();
  alcRenderSamplesSOFT(Device(), m_chunk.data(), frames);
  if (m_capture) sf_writef_float(m_capture, m_chunk.data(), frames);
}

void LoopbackOutput::StartCapture(const std::filesystem::path& file) {
  // Closes a capture already running, so its handle is not lost when m_capture is replaced.
  StopCapture();
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = kChannels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  m_capture = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!m_capture)
    throw AudioOutputError("cannot write the sound capture " + file.string() + ": " + sf_strerror(nullptr));
  // A mix louder than full scale is clipped when converted to 16 bits; without this it could wrap
  // around.
  sf_command(m_capture, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

void LoopbackOutput::StopCapture() {
  if (m_capture) sf_close(m_capture);
  m_capture = nullptr;
}

}  // namespace sb
