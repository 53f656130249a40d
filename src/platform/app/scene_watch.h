#pragma once
// --watch: the running scene is built again, as a fresh start, when a file it was built from
// changes on disk: a level's map, the map's tilesets and the level template scene, and every
// template, picture or sound the game has read. The store is left as it is. A bad file is an
// error naming the file and the place, and the scene goes on as it was.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/tilemap/level_scene.h"

namespace sb {

class Engine;

class SceneWatch {
 public:
  SceneWatch(Engine& engine, LevelScenes levels);

  // Looks at the files a few times a second of real time: a save (Tiled writes a new file
  // and renames it over the old) shows well within a second. Call it between frames; true
  // when the scene was built again.
  bool PollWhenDue();
  // Looks now; true when the scene was built again.
  bool Poll();

 private:
  struct Stamp {
    bool exists = false;
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::filesystem::path& file);
  // Starts watching the files of the active scene, as they are now.
  void Follow(const std::string& scene);
  std::vector<std::filesystem::path> WatchedFiles() const;
  std::vector<std::filesystem::path> ChangedFiles();
  bool Reload(const std::vector<std::filesystem::path>& changed);

  Engine& m_engine;
  LevelScenes m_levels;
  std::string m_scene;  // whose files m_sources lists
  std::vector<std::filesystem::path> m_sources;
  std::map<std::filesystem::path, Stamp> m_stamps;
  std::chrono::steady_clock::time_point m_nextPoll;
};

}  // namespace sb
