#pragma once
// Level scenes: every map assets/levels/NAME.tmj is the scene NAME, built from the level
// template scene (camera rig, canvas, level-wide components) with the map imported into
// the template's root object "Map" (added when the template has none).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/system.h"

namespace sb {

class Engine;
class GameObject;

// What the game asks of every level it loads: exactly one player spawner, inside the map.
// The game names the spawner's component type; left empty, levels are not checked for one.
class LevelSceneRules : public System {
 public:
  std::string playerSpawner;
};

inline constexpr const char* kLevelTemplateScene = "scenes/LevelTemplate.json";
inline constexpr const char* kLevelsFolder = "levels";

// Throws DataError naming the map when it is bad or breaks the LevelSceneRules.
std::vector<std::unique_ptr<GameObject>> LoadLevelScene(Engine& engine, const std::filesystem::path& mapFile);

// Adds a scene for each map of the levels folder, in name order. Throws DataError naming the
// map when its name is already a scene's.
void AddLevelScenes(Engine& engine);

}  // namespace sb
