#pragma once
// Level scenes: every map assets/levels/NAME.tmj is the scene NAME, built from the level
// template scene (camera rig, canvas, level-wide components) with the map imported into
// the template's root object "Map" (added when the template has none).
#include <filesystem>
#include <memory>
#include <vector>

namespace sb {

class Engine;
class GameObject;

inline constexpr const char* kLevelTemplateScene = "scenes/LevelTemplate.json";
inline constexpr const char* kLevelsFolder = "levels";

std::vector<std::unique_ptr<GameObject>> LoadLevelScene(Engine& engine, const std::filesystem::path& mapFile);

// Adds a scene for each map of the levels folder, in name order. Throws DataError naming the
// map when its name is already a scene's.
void AddLevelScenes(Engine& engine);

}  // namespace sb
