/*
 * Runs the whole game without a window and drives it from a test one frame at a time. Waiting
 * always comes down to RunFrames, which hands the engine steps of kFrame, so a test's seconds are
 * counted in frames and not by the wall clock. Input enters as a touch script or a hand-made SDL
 * event; results are read from the object tree, the store, the captured log and the event names
 * gathered by the trace.
 */
#include "frontend_fixture.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/setup/game_setup.h"
#include "platform/core/launch_options.h"
#include "platform/app/platform_systems.h"
#include "platform/input/input.h"
#include "platform/input/touch_script.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/rect_transform.h"
#include "support/recorded_solution.h"
#include "support/test_engine.h"

namespace testing_support {

FrontEnd::FrontEnd(std::string lang, std::filesystem::path prefs) : m_dir(FreshTempDir("frontend")) {
  m_engine = std::make_unique<sb::Engine>(SLINGBOUND_ASSETS);
  m_engine->log().SetEcho(false);
  m_engine->log().SetCapture(true);
  // A store of its own lies in m_dir and goes with the fixture; a path passed in is left on disk,
  // which is what lets a second FrontEnd open it.
  if (prefs.empty()) prefs = m_dir / "prefs.db";
  m_engine->SetStore(std::make_unique<sb::KeyValueStore>(prefs.string(), m_engine->log()));
  sb::LaunchOptions launch;
  launch.headless = true;
  launch.size = std::pair<int, int>{540, 960};
  launch.lang = std::move(lang);
  sb::AddPlatformSystems(*m_engine, launch);
  sb::InstallGame(*m_engine, game::Setup());
  m_engine->scenes().LoadBuildList(std::filesystem::path(SLINGBOUND_ASSETS) / "build.json");
  m_engine->events().SetTrace([this](const std::string& name, const nlohmann::json&) { events.push_back(name); });
}

FrontEnd::~FrontEnd() {
  // The engine goes before the directory, since its store file may lie there. The error code keeps
  // a failed removal from throwing out of the destructor.
  m_engine->Quit();
  m_engine.reset();
  std::error_code ec;
  std::filesystem::remove_all(m_dir, ec);
}

void FrontEnd::Load(const std::string& scene) {
  m_engine->scenes().LoadSceneNow(scene);
  RunFrames(1);
}

void FrontEnd::RunFrames(int count) {
  for (int i = 0; i < count; ++i) m_engine->Frame(kFrame);
}

// Adding 0.5 rounds to the nearest frame, so 0.6 s is 36 frames even if the division comes out
// just under 36.
void FrontEnd::RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }

bool FrontEnd::RunUntilScene(const std::string& scene, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
    if (m_engine->scenes().ActiveSceneName() == scene) return true;
    RunFrames(1);
  }
  return m_engine->scenes().ActiveSceneName() == scene;
}

sb::GameObject& FrontEnd::Find(const std::string& path) {
  sb::GameObject* found = m_engine->world().Find(path);
  if (!found) throw std::runtime_error("no object " + path + " in " + m_engine->scenes().ActiveSceneName());
  return *found;
}

bool FrontEnd::IsShown(const std::string& path) { return Find(path).ActiveInHierarchy(); }

void FrontEnd::PlayTouches(const std::string& lines) {
  std::istringstream in(lines);
  // Frame 0 of the lines is placed at the engine's current frame count.
  m_engine->Get<sb::Input>().UseScript(ScriptFrom(in, "test touches", m_engine->time().FrameCount()));
}

void FrontEnd::PlaySolution(const std::string& level) {
  m_engine->Get<sb::Input>().UseScript(RecordedSolution(level, m_engine->time().FrameCount()));
}

void FrontEnd::Tap(const std::string& path) {
  const sb::CanvasScaler scaler = m_engine->Get<sb::CanvasSystem>().Scaler();
  const sb::Vec2 at = scaler.CanvasToScreen(sb::CanvasRectOf(Find(path), scaler).center);
  const std::string point = "\"x\": " + std::to_string(at.x) + ", \"y\": " + std::to_string(at.y);
  PlayTouches("{\"frame\": 0, \"touches\": [{" + point + ", \"phase\": \"began\"}]}\n" +
              "{\"frame\": 1, \"touches\": [{" + point + ", \"phase\": \"ended\"}]}\n");
  // Two frames play both the press and the release, so the tap is over on return, but not the
  // animations it starts.
  RunFrames(2);
}

void FrontEnd::PressKey(int sdlKeycode) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = sdlKeycode;
  m_engine->Get<sb::Input>().HandleEvent(event);
  RunFrames(1);
}

int FrontEnd::Count(const std::string& event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

bool FrontEnd::Logged(const std::string& line) const {
  // Only a whole line matches, not a part of one, and lines stay until the capture is cleared.
  const auto& lines = m_engine->log().Captured();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace testing_support
