#pragma once
// The game as a player starts it, headless on a 540 × 960 phone screen: the project's assets,
// a store file that a second run can open again (a restart), a chosen system language. Taps
// land on widgets by their scene paths, through the touch script as a finger would.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace testing_support {

class FrontEnd {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // `prefs` empty: a fresh store of its own.
  explicit FrontEnd(std::string lang = "en", std::filesystem::path prefs = {});
  ~FrontEnd();
  sb::Engine& engine() { return *m_engine; }
  sb::Engine* operator->() { return m_engine.get(); }
  sb::KeyValueStore& store() { return m_engine->store(); }

  // Loads a scene of the build and runs its first frame.
  void Load(const std::string& scene);
  void RunFrames(int count);
  void RunSeconds(double seconds);
  // Runs until `scene` is the active one; false after `seconds` without it.
  bool RunUntilScene(const std::string& scene, double seconds);
  sb::GameObject& Find(const std::string& path);
  bool IsShown(const std::string& path);
  // A finger down on the middle of the widget in the next frame and up in the one after.
  void Tap(const std::string& path);
  // Plays scripted touches whose frames count from the next frame.
  void PlayTouches(const std::string& lines);
  // Plays the level's recorded solution from the next frame on.
  void PlaySolution(const std::string& level);
  void PressKey(int sdlKeycode);
  int Count(const std::string& event) const;
  bool Logged(const std::string& line) const;

  std::vector<std::string> events;  // every broadcast, by name, in order

 private:
  std::filesystem::path m_dir;
  std::unique_ptr<sb::Engine> m_engine;
};

}  // namespace testing_support
