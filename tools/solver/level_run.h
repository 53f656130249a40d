#pragma once
// A level played in-process as `slingbound --scene NAME --headless` plays it on a fresh
// install: seed 1, frames of 1/60 s, a 540 x 960 screen, the local ad network, a store that
// starts empty (kept in memory, so that copies of the process never share it) and the local
// services' files in a fresh folder of its own, removed at the end. What the
// solver learns of the run comes from its trace: the stars taken (by their place), the
// checkpoint taken, a death, the finish, and where the ball came to rest.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace sb {
class Engine;
}

namespace solver {

struct Rest {
  sb::Vec2 at;
  bool grounded = false;
};

// What the trace said during the last frame.
struct FrameNotes {
  bool death = false;
  bool finish = false;
  bool portalTookBall = false;  // the exit portal took the ball: the finish follows
  std::optional<Rest> rest;
};

class LevelRun {
 public:
  // `mapFile`, when given, is played as the level of that name, which the build must not have.
  // Throws sb::UsageError when the build has no such scene, sb::DataError for a bad map.
  explicit LevelRun(const std::string& level, const std::filesystem::path& mapFile = {});
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  sb::Engine& engine() { return *m_engine; }
  const std::string& Level() const { return m_level; }
  // The frame the next Step runs, counted as --input and the trace count them.
  int64_t NextFrame() const;
  // One frame, as the game's main loop runs it.
  void Step();
  const FrameNotes& Notes() const { return m_notes; }
  // Since the level's start.
  const std::set<std::string>& StarsTaken() const { return m_stars; }
  const std::string& CheckpointTaken() const { return m_checkpoint; }

  // From the next frame on, touches come from these --input lines (parsed as the game parses
  // them); throws sb::DataError naming `what` and the line for a bad one.
  void UseScript(const std::vector<std::string>& lines, const std::string& what);

  bool Paused() const;  // a panel stopped the game (time scale 0)
  sb::Vec2 Screen() const;
  sb::Vec2 BallPosition() const;
  // Touch pixels per drag unit, as the ball's control reads them.
  float TouchScale() const;
  // Read from the level as it was loaded; stars by the names StarsTaken gives them.
  int StarCount() const { return static_cast<int>(m_starPlaces.size()); }
  const std::map<std::string, sb::Vec2>& StarPlaces() const { return m_starPlaces; }
  std::optional<sb::Vec2> ExitPortal() const { return m_exitPortal; }
  bool HasTimedHazards() const { return m_timedHazards; }

 private:
  void ReadTrace(const std::string& event, const nlohmann::json& args);
  void ReadNote(const nlohmann::json& line);
  void SurveyLevel();

  // A fresh folder, removed with what is in it once the engine is gone.
  struct DataFolder {
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    std::filesystem::path path;
  };

  std::string m_level;
  DataFolder m_dataFolder;
  std::unique_ptr<sb::Engine> m_engine;
  FrameNotes m_notes;
  std::set<std::string> m_stars;
  std::string m_checkpoint;
  std::map<std::string, sb::Vec2> m_starPlaces;
  std::optional<sb::Vec2> m_exitPortal;
  bool m_timedHazards = false;
};

}  // namespace solver
