/*
 * Loads one level into a headless engine, surveys it once, and then plays it a frame at a time.
 * Two callbacks set before the load turn the engine's trace events and notes into state: the stars
 * and the checkpoint gather over the whole run, while m_notes describes a single frame. Step
 * clears those notes before it runs a frame, so a caller has to read them before the next Step.
 * The survey and the trace name stars through the same function, which lets the stars taken be
 * matched with their places.
 */
#include "solver/level_run.h"

#include <stdlib.h>

#include <array>
#include <sstream>
#include <string_view>

#include "game/setup/game_setup.h"
#include "game/hazards/portal.h"
#include "platform/app/application.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/touch_script.h"
#include "platform/window/window_system.h"
#include "game/player/control_ball.h"
#include "sandbox/sandbox_components.h"
#include "game/stars/star_script.h"

namespace solver {

namespace {

// What moves or fires on a clock of its own, so that the moment of a launch matters.
constexpr std::array<std::string_view, 7> kTimedHazards = {
    "EnemyMoveToPoint", "LaserGun", "GunScript", "SpawnerEnemyBall", "SpikeAnim_1", "SimpleRotate", "PlatformMove"};

// A star is known by its place, as the trace gives it.
std::string StarName(const nlohmann::json& traced) {
  // The dumped JSON text serves as the key, so both sides must pass values of the same form: an
  // object gives its "at" alone, anything else is dumped whole.
  return traced.is_object() ? traced.value("at", nlohmann::json()).dump() : traced.dump();
}

game::ControlBall& Ball(sb::Engine& engine) {
  auto* ball = engine.world().FindComponent<game::ControlBall>(true);
  if (!ball) throw std::runtime_error(engine.scenes().ActiveSceneName() + ": the level has no ball");
  return *ball;
}

}  // namespace

LevelRun::DataFolder::DataFolder() {
  // mkdtemp writes the chosen name over the X's in place, so the string must be modifiable, and it
  // becomes the path only after the folder exists.
  std::string pattern = (std::filesystem::temp_directory_path() / "slingbound-solve-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
  path = pattern;
}

LevelRun::DataFolder::~DataFolder() {
  // With an error code remove_all reports failure without a filesystem exception, which must not
  // leave a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

LevelRun::LevelRun(const std::string& level, const std::filesystem::path& mapFile) : m_level(level) {
  m_engine = std::make_unique<sb::Engine>(sb::FindAssetsFolder());
  m_engine->SetDataFolder(m_dataFolder.path);
  sb::LaunchOptions options;
  options.scene = level;
  options.headless = true;
  sb::PrepareEngine(*m_engine, options, sandbox::WithSandbox(game::Setup()), ":memory:");
  // The map's scene is added before the check below, so its level passes that check like one of
  // the build's own.
  if (!mapFile.empty()) {
    if (m_engine->scenes().IsInBuild(level))
      throw sb::UsageError("--map: the build has a scene \"" + level + "\" already; call the map's level otherwise");
    m_engine->scenes().AddScene(sb::SceneEntry{level, std::filesystem::absolute(mapFile)});
  }
  if (!m_engine->scenes().IsInBuild(level)) throw sb::UsageError("no level \"" + level + "\" in the build");
  // Both callbacks are in place before the scene loads, so events raised during the load are read
  // as well.
  m_engine->events().SetTrace([this](const std::string& event, nlohmann::json args) { ReadTrace(event, args); });
  m_engine->events().SetNoteSink([this](nlohmann::json line) { ReadNote(line); });
  m_engine->scenes().LoadSceneNow(level);
  // The load's warnings are shown once; the copies of this process that play shots stay quiet.
  m_engine->log().SetEcho(false);
  SurveyLevel();
}

// The callbacks write to members declared after m_engine, which are destroyed before it; detaching
// them first keeps the engine's teardown from reaching members already gone.
LevelRun::~LevelRun() {
  m_engine->events().SetTrace(nullptr);
  m_engine->events().SetNoteSink(nullptr);
}

// Stars are keyed by place, so two with the same place name would count as one in StarCount. With
// several portals, the last one visited gives the exit.
void LevelRun::SurveyLevel() {
  std::vector<sb::Component*> components;
  for (const auto& root : m_engine->world().Roots()) root->GetComponentsInChildren(components, true);
  for (sb::Component* c : components) {
    if (auto* star = dynamic_cast<game::StarScript*>(c))
      m_starPlaces[StarName(star->TraceName())] = sb::Vec2(star->gameObject().Position());
    if (dynamic_cast<game::Portal*>(c)) m_exitPortal = sb::Vec2(c->gameObject().Position());
    for (std::string_view timed : kTimedHazards) m_timedHazards = m_timedHazards || c->TypeName() == timed;
  }
}

int64_t LevelRun::NextFrame() const { return m_engine->time().FrameCount(); }

// As a headless run's loop runs a frame that no screenshot asks for.
void LevelRun::Step() {
  m_notes = {};
  m_engine->Get<sb::WindowSystem>().PumpEvents();
  m_engine->SetDrawing(false);
  m_engine->Frame(sb::kHeadlessFrameTime);
}

void LevelRun::ReadTrace(const std::string& event, const nlohmann::json& args) {
  if (event == "TakeStar" && !args.empty()) m_stars.insert(StarName(args[0]));
  if (event == "CheckPoint" && !args.empty() && args[0].is_string()) m_checkpoint = args[0];
  // The flags are only ever raised here, so a later event in the same frame cannot hide a death or
  // a finish.
  m_notes.death = m_notes.death || event == "DestroyPlayer";
  m_notes.finish = m_notes.finish || event == "Finish";
  m_notes.portalTookBall = m_notes.portalTookBall || event == "DisableControl";
}

void LevelRun::ReadNote(const nlohmann::json& line) {
  if (!line.contains("rest")) return;
  const nlohmann::json& rest = line["rest"];
  // When a frame brings several rests, the last one stands.
  m_notes.rest = Rest{{rest["at"][0].get<float>(), rest["at"][1].get<float>()}, rest["grounded"].get<bool>()};
}

void LevelRun::UseScript(const std::vector<std::string>& lines, const std::string& what) {
  // The parser reads a stream, so the lines are joined as if they came from a file, each ending in
  // a newline.
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  std::istringstream in(text);
  m_engine->Get<sb::Input>().UseScript(sb::TouchScript::Parse(in, what, Screen()));
}

bool LevelRun::Paused() const { return m_engine->time().TimeScale() == 0; }

sb::Vec2 LevelRun::Screen() const {
  const sb::Input& input = m_engine->Get<sb::Input>();
  return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

// The ball is looked up on each call, so no reference to it is kept across frames; without a ball
// this throws.
sb::Vec2 LevelRun::BallPosition() const { return sb::Vec2(Ball(*m_engine).gameObject().Position()); }

float LevelRun::TouchScale() const { return Ball(*m_engine).m_scale_arrow; }

}  // namespace solver
