/*
 * Builds a headless engine with the platform systems and the sandboxed game on it, drives it frame
 * by frame, and gathers what happens in one list. The constructor writes the service script to the
 * data folder, points the launch options at it and hooks the services trace, the event trace and
 * the note sink to one stamping function. A test then loads a scene, queues touches and runs
 * frames; a touch has no effect until frames run. The queries at the end only scan the gathered
 * lines, which stay in the order they arrived.
 */
#include "services_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/setup/game_setup.h"
#include "sandbox/sandbox_components.h"
#include "platform/core/launch_options.h"
#include "platform/app/platform_systems.h"
#include "platform/input/input.h"
#include "platform/input/touch_script.h"
#include "platform/engine/singleton.h"
#include "platform/sdk/sdk_services.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "game/services/appodeal_manager.h"
#include "game/services/gps_manager.h"
#include "support/test_engine.h"

namespace testing_support {

namespace fs = std::filesystem;

ServicesRun::ServicesRun(const std::string& script, fs::path dataFolder, const std::string& ads)
    : m_data(std::move(dataFolder)) {
  // An empty path means a fresh folder that the destructor deletes. A folder handed in is left in
  // place, so a second run on it finds the first one's prefs.db.
  if (m_data.empty()) {
    m_data = FreshTempDir("services");
    m_ownsData = true;
  }
  std::ofstream(m_data / "script.json") << script;
  m_engine = std::make_unique<sb::Engine>(SLINGBOUND_ASSETS);
  m_engine->log().SetEcho(false);
  // Captured lines are what tests read back through log().Captured().
  m_engine->log().SetCapture(true);
  m_engine->SetStore(std::make_unique<sb::KeyValueStore>((m_data / "prefs.db").string(), m_engine->log()));
  sb::LaunchOptions options;
  options.headless = true;
  options.ads = ads;
  options.servicesScript = (m_data / "script.json").string();
  sb::AddPlatformSystems(*m_engine, options);
  sb::InstallGame(*m_engine, sandbox::WithSandbox(game::Setup()));
  m_engine->scenes().LoadBuildList(std::filesystem::path(SLINGBOUND_ASSETS) / "build.json");
  // The lambda holds this, so the object must stay where it is while the engine lives; the
  // unique_ptr member and the declared destructor already rule out copying and moving.
  auto stamp = [this](nlohmann::json line) {
    line["frame"] = m_engine->time().FrameIndex();
    lines.push_back(std::move(line));
  };
  m_engine->Get<sb::SdkServices>().SetTrace(stamp);
  m_engine->events().SetTrace([stamp](const std::string& name, nlohmann::json args) {
    stamp({{"event", name}, {"args", std::move(args)}});
  });
  m_engine->events().SetNoteSink(stamp);
}

ServicesRun::~ServicesRun() {
  // The engine goes first because its store has a file open in the folder removed next. The
  // error_code overload keeps a failed removal from throwing out of a destructor.
  m_engine.reset();
  std::error_code ec;
  if (m_ownsData) fs::remove_all(m_data, ec);
}

void ServicesRun::Frames(int count) {
  for (int i = 0; i < count; ++i) m_engine->Frame(kFrame);
}

void ServicesRun::LoadScene(const std::string& name) {
  m_engine->scenes().LoadSceneNow(name);
  Frames(1);
}

// Throws when no object has the path, so a renamed button fails the test at once and not as a
// press that did nothing.
void ServicesRun::Touch(const std::string& path, int heldFrames) {
  sb::GameObject* object = m_engine->world().Find(path);
  if (!object) throw std::runtime_error("no object " + path);
  auto& input = m_engine->Get<sb::Input>();
  const sb::CanvasScaler scaler{input.ScreenWidth(), input.ScreenHeight()};
  const sb::Vec2 at = scaler.CanvasToScreen(sb::CanvasRectOf(*object, scaler).center);
  // The frame about to run is the first that can see the touch. At frame index 10 with heldFrames
  // 3, the finger goes down in frame 11 and up in frame 14.
  const int64_t frame = m_engine->time().FrameIndex() + 1;
  std::ostringstream lines;
  for (auto [offset, phase] : {std::pair{0, "began"}, std::pair{heldFrames, "ended"}})
    lines << R"({"frame": )" << frame + offset << R"(, "touches": [{"id": 0, "x": )" << at.x << R"(, "y": )" << at.y
          << R"(, "phase": ")" << phase << R"("}]})" << "\n";
  std::istringstream in(lines.str());
  input.UseScript(sb::TouchScript::Parse(in, "touches " + path));
}

bool ServicesRun::RunUntilReleased(double seconds) {
  // The limit counts game time, not real time: 30 seconds is about 1800 frames. A game that is not
  // held runs no frame and returns true.
  for (int i = 0; m_engine->Held() && i < seconds / kFrame; ++i) Frames(1);
  return !m_engine->Held();
}

game::AppodealManager& ServicesRun::Ads() { return *sb::Singleton<game::AppodealManager>(*m_engine); }
game::GPS_manager& ServicesRun::Gps() { return *sb::Singleton<game::GPS_manager>(*m_engine); }

std::vector<std::string> ServicesRun::Notices(const std::string& kind) const {
  std::vector<std::string> out;
  // The default "" lets lines without an "ad" key pass through unmatched, and the second test
  // leaves out the ad's "load" lines.
  for (auto& line : lines)
    if (line.value("ad", "") == kind && line.contains("notice")) out.push_back(line["notice"]);
  return out;
}

int64_t ServicesRun::FrameOf(const std::string& event) const {
  for (auto& line : lines)
    if (line.value("event", "") == event) return line["frame"];
  return -1;
}

int ServicesRun::Count(const std::string& event) const {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (auto& line : lines) n += line.value("event", "") == event;
  return n;
}

}  // namespace testing_support
