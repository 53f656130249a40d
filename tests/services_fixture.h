#pragma once
// A game engine whose local services follow a service script: the project's assets, a data
// folder (fresh, or one the test keeps across runs to play a "next start"), the game's
// components, frames of 1/60 s. Every services trace line, every broadcast event and every
// note of the game is kept, stamped with its frame, in one list, so tests can read their order.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

namespace game {
class AppodealManager;
class GPS_manager;
}  // namespace game

namespace testing_support {

class ServicesRun {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit ServicesRun(const std::string& script = "{}", std::filesystem::path dataFolder = {},
                       const std::string& ads = "local");
  ~ServicesRun();
  sb::Engine& engine() { return *m_engine; }
  sb::Engine* operator->() { return m_engine.get(); }
  const std::filesystem::path& DataFolder() const { return m_data; }

  void Frames(int count);
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  void LoadScene(const std::string& name);
  // A finger down on the middle of the canvas object at `path` in the next frame and up
  // `heldFrames` later, as the touch script plays it; runs no frame.
  void Touch(const std::string& path, int heldFrames = 1);
  // Runs frames until the game is no longer held (at most `seconds`); false if it stays held.
  bool RunUntilReleased(double seconds = 30);

  game::AppodealManager& Ads();
  game::GPS_manager& Gps();

  // The kept lines: {"frame", "ad", "notice" | "load"}, {"frame", "analytics"}, {"frame", "event", "args"},
  // {"frame", "rest"}.
  std::vector<nlohmann::json> lines;
  // The ad notices of one kind ("interstitial", "rewarded") in order.
  std::vector<std::string> Notices(const std::string& kind) const;
  // The frame of the first broadcast of an event, -1 when none.
  int64_t FrameOf(const std::string& event) const;
  int Count(const std::string& event) const;

 private:
  std::filesystem::path m_data;
  bool m_ownsData = false;
  std::unique_ptr<sb::Engine> m_engine;
};

}  // namespace testing_support
