#pragma once
namespace sb {
class ComponentRegistry;
}
namespace game {
// Sound manager and sound tracks.
void RegisterAudioComponents(sb::ComponentRegistry& registry);
}  // namespace game
