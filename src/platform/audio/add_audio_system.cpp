/*
 * Wires sound into the engine: the system itself, the loader that turns .ogg and .wav files into
 * clips, and the AudioSource component for scene data.
 */
#include "platform/app/engine.h"
#include "platform/core/launch_options.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace sb {

void AddAudioSystem(Engine& engine, const LaunchOptions& options) {
  engine.AddSystem(std::make_unique<AudioSystem>(engine.log(), engine.time(), options.headless));
  // The loader leaves the length limit for streaming at its default.
  engine.resources().SetLoader<AudioClip>("audio clip", {".ogg", ".wav"},
                                        [](const std::filesystem::path& file) { return LoadAudioClip(file); });
  engine.registry().Register<AudioSource>("AudioSource");
}

}  // namespace sb
