#include "platform/app/application.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>

#include "platform/app/engine.h"
#include "platform/app/frame_pacer.h"
#include "platform/app/platform_systems.h"
#include "platform/app/run_record.h"
#include "platform/app/scene_watch.h"
#include "platform/app/services_trace.h"
#include "platform/window/window_system.h"

namespace sb {

namespace fs = std::filesystem;

namespace {

std::string StorePath(const LaunchOptions& options, const GameSetup& setup) {
  if (!options.prefs.empty()) return options.prefs;
  char* folder = SDL_GetPrefPath(setup.name.c_str(), setup.name.c_str());
  if (!folder) throw std::runtime_error(std::string("no folder for the saved progress: ") + SDL_GetError());
  std::string path = std::string(folder) + "prefs.db";
  SDL_free(folder);
  return path;
}

// The progress, the debug log and the services' records all live in the data folder. A game
// that played on without being able to keep them would lose every finish, so it stops here.
void RequireWritableDataFolder(const fs::path& folder) {
  const fs::path shown = folder.empty() ? fs::path(".") : folder;
  if (::access(shown.c_str(), W_OK) == 0) return;
  throw std::runtime_error("cannot write in the data folder " + shown.string() + " (" + std::strerror(errno) +
                           "), where the game keeps its progress; make it writable, or name a store elsewhere "
                           "with --prefs FILE");
}

// The debug log lives in the data folder, beside the store, unless --log names a file.
void OpenDebugLog(Log& log, const LaunchOptions& options, const fs::path& dataFolder) {
  log.SetVerbose(options.verbose);
  if (!options.log.empty()) {
    if (!log.OpenFile(options.log)) throw UsageError("--log: cannot write " + options.log);
    return;
  }
  if (!log.OpenRunLog(dataFolder.empty() ? fs::path(".") : dataFolder))
    log.Warning("no debug log: cannot write in " + dataFolder.string());
}

std::string SceneList(const SceneManager& scenes) {
  std::string list;
  for (auto& e : scenes.Entries()) list += "  " + e.name + "\n";
  return list;
}

// Headless, a frame nobody looks at is not drawn: only the screenshotted ones, unless asked.
bool DrawsFrame(const LaunchOptions& options, int64_t frame) {
  if (!options.headless || options.drawAll) return true;
  return std::any_of(options.screenshots.begin(), options.screenshots.end(),
                     [frame](const ScreenshotRequest& shot) { return shot.frame == frame; });
}

// A recorded run steps frames of a fixed time, so that its replay is the same run; a window
// with a fixed frame time is paced to it, so that play keeps to real time.
void RunLoop(Engine& engine, const LaunchOptions& options, SceneWatch* watch) {
  using Clock = std::chrono::steady_clock;
  const bool fixedStep = options.headless || options.dt.has_value() || !options.record.empty();
  const double fixedDelta = options.dt.value_or(kHeadlessFrameTime);
  WindowSystem& window = engine.Get<WindowSystem>();
  FramePacer pacer(fixedStep ? 1.0 / fixedDelta : window.RefreshRate());
  auto last = Clock::now();
  for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
    window.PumpEvents();
    if (engine.QuitRequested()) break;
    if (window.Suspended()) {
      // In the background no frame runs; the time away is dropped on return.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      last = Clock::now();
      pacer.Restart();
      --frame;
      continue;
    }
    if (watch && watch->PollWhenDue()) last = Clock::now();  // the rebuild's time is no game time
    double delta = fixedDelta;
    if (!fixedStep) {
      auto now = Clock::now();
      delta = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    engine.SetDrawing(DrawsFrame(options, engine.time().FrameCount()));
    engine.Frame(delta);
    if (!window.Headless() && !options.uncapped) pacer.WaitForNextFrame();
  }
}
}  // namespace

fs::path FindAssetsFolder() {
  std::vector<fs::path> candidates;
  if (char* base = SDL_GetBasePath()) {
    fs::path exeDir(base);
    SDL_free(base);
    candidates.push_back(exeDir / "assets");
    candidates.push_back(exeDir / ".." / "assets");
  }
#ifdef SLINGBOUND_SOURCE_ASSETS
  candidates.push_back(SLINGBOUND_SOURCE_ASSETS);
#endif
  for (auto& c : candidates)
    if (fs::is_regular_file(c / "build.json")) return fs::weakly_canonical(c);
  throw std::runtime_error("cannot find the assets folder (looked beside the executable and in its parent)");
}

void InstallGame(Engine& engine, const GameSetup& setup) {
  setup.registerComponents(engine);
  if (!setup.levels.folder.empty()) AddLevelScenes(engine, setup.levels);
}

void PrepareEngine(Engine& engine, const LaunchOptions& options, const GameSetup& setup, const std::string& storePath) {
  engine.random().SetSeed(options.seed);
  engine.SetStore(std::make_unique<KeyValueStore>(storePath, engine.log()));
  AddPlatformSystems(engine, options);
  InstallGame(engine, setup);
  engine.scenes().LoadBuildList(engine.resources().AssetsRoot() / "build.json");
}

int RunApplication(const std::vector<std::string>& args, const GameSetup& setup) {
  LaunchOptions options;
  try {
    options = ParseCommandLine(args);
    CheckOutputFiles(options);
  } catch (const UsageError& e) {
    std::cerr << "slingbound: " << e.what() << "\n(slingbound --help lists the flags)\n";
    return kExitUsage;
  }
  if (options.help) {
    std::cout << UsageText();
    return kExitOk;
  }
  try {
    Engine engine(FindAssetsFolder());
    const std::string storePath = StorePath(options, setup);
    RequireWritableDataFolder(fs::path(storePath).parent_path());
    OpenDebugLog(engine.log(), options, fs::path(storePath).parent_path());
    if (options.uncapped) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    PrepareEngine(engine, options, setup, storePath);
    std::unique_ptr<TraceWriter> trace;
    if (!options.trace.empty()) {
      trace = std::make_unique<TraceWriter>(engine, options.trace);
      TraceServices(engine, *trace);
    }
    const std::string first = options.scene.empty() ? setup.firstScene : options.scene;
    if (!engine.scenes().IsInBuild(first))
      throw UsageError("--scene: no scene \"" + first + "\"; the build has:\n" + SceneList(engine.scenes()));
    engine.scenes().LoadSceneNow(first);
    std::unique_ptr<SceneWatch> watch;
    if (options.watch) watch = std::make_unique<SceneWatch>(engine, setup.levels);
    RunLoop(engine, options, watch.get());
    if (!options.dump.empty()) WriteDump(engine, options.dump);
    trace.reset();
    engine.Quit();
    return kExitOk;
  } catch (const UsageError& e) {
    std::cerr << "slingbound: " << e.what() << "\n";
    return kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "slingbound: " << e.what() << "\n";
    return kExitFailure;
  }
}

}  // namespace sb
