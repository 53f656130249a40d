#include "platform/engine/engine.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/launch_options.h"

namespace sb {

namespace {
// Headless, nobody listens unless the mix is asked for: nothing is then opened or decoded.
AudioOutputKind OutputFor(const LaunchOptions& options) {
  if (!options.audioOut.empty()) return AudioOutputKind::Loopback;
  return options.headless ? AudioOutputKind::Silent : AudioOutputKind::Device;
}
}  // namespace

void AddAudioSystem(Engine& engine, AudioOutputKind kind) {
  const AudioSystem& audio = engine.AddSystem(std::make_unique<AudioSystem>(engine.log(), engine.time(), kind));
  // Silent, no clip is decoded: the file's header gives the length its players need.
  const double streamLongerThan = audio.OutputKind() == AudioOutputKind::Silent ? 0 : AudioClip::kStreamLongerThan;
  engine.resources().SetLoader<AudioClip>("audio clip", {".ogg", ".wav"}, [streamLongerThan](const std::filesystem::path& file) {
    return LoadAudioClip(file, streamLongerThan);
  });
  engine.registry().Register<AudioSource>("AudioSource");
}

void AddAudioSystem(Engine& engine, const LaunchOptions& options) {
  AddAudioSystem(engine, OutputFor(options));
  if (!options.audioOut.empty()) engine.Get<AudioSystem>().StartCapture(options.audioOut);
}

}  // namespace sb
