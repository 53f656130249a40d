#pragma once
// Level scenes: every map FOLDER/NAME.tmj of the assets is the scene NAME, built from the
// game's level template scene (camera rig, canvas, level-wide components) with the map
// imported into the template's root object "Map" (added when the template has none).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sb {

class Engine;
class GameObject;
struct SceneEntry;

// Where a game keeps its levels (relative to the assets folder), and what it asks of each.
struct LevelScenes {
  std::filesystem::path templateScene;  // "scenes/LevelTemplate.json"
  std::filesystem::path folder;         // "levels"
  // The component type of the player spawner every level holds exactly one of, inside its
  // map; empty, levels are not checked for one.
  std::string playerSpawner;
};

// Throws DataError naming the map when it is bad or breaks the rules of `levels`.
std::vector<std::unique_ptr<GameObject>> LoadLevelScene(Engine& engine, const LevelScenes& levels,
                                                        const std::filesystem::path& mapFile);

// The files a scene is built from, besides the resources it loads: a level's map, the map's
// tileset files and the level template scene; another scene's own file. Throws DataError
// naming the map when it cannot be read.
std::vector<std::filesystem::path> SceneSourceFiles(Engine& engine, const LevelScenes& levels,
                                                    const SceneEntry& scene);

// Reads ".tmj" scenes as levels and adds a scene for each map of the levels folder, in name
// order. Throws DataError naming the map when its name is already a scene's.
void AddLevelScenes(Engine& engine, const LevelScenes& levels);

}  // namespace sb
