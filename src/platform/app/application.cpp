#include "platform/app/application.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/app/frame_pacer.h"
#include "platform/app/game_run.h"
#include "platform/app/platform_systems.h"
#include "platform/app/services_trace.h"
#include "platform/window/window_system.h"
#ifdef __EMSCRIPTEN__
#include "platform/app/browser_loop.h"
#endif

namespace sb {

namespace fs = std::filesystem;

namespace {

// The path given by --prefs wins and is used as it is. Otherwise SDL supplies a per-user folder
// ending in a separator, so the file name can be appended directly; the string belongs to the
// caller and is released with SDL_free.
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
  // A store path without a folder, such as "prefs.db", leaves dataFolder empty, and the log then
  // goes to the working directory. Failing here only warns, whereas a --log file that cannot be
  // opened ends the run.
  if (!log.OpenRunLog(dataFolder.empty() ? fs::path(".") : dataFolder))
    log.Warning("no debug log: cannot write in " + dataFolder.string());
}

// In a web page the page hears how a run ended here too, since nothing reads main's exit code.
int Ended(int exitCode) {
#ifdef __EMSCRIPTEN__
  TellPageRunEnded(exitCode);
#endif
  return exitCode;
}

std::string SceneList(const SceneManager& scenes) {
  std::string list;
  for (auto& e : scenes.Entries()) list += "  " + e.name + "\n";
  return list;
}

// The store, the facilities, the game and its first scene.
std::unique_ptr<GameRun> StartRun(const LaunchOptions& options, const GameSetup& setup) {
  auto run = std::make_unique<GameRun>();
  run->options = options;
  run->engine = std::make_unique<Engine>(FindAssetsFolder());
  Engine& engine = *run->engine;
  const std::string storePath = StorePath(options, setup);
  RequireWritableDataFolder(fs::path(storePath).parent_path());
  OpenDebugLog(engine.log(), options, fs::path(storePath).parent_path());
  if (options.uncapped) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  PrepareEngine(engine, options, setup, storePath);
  if (!options.trace.empty()) {
    run->trace = std::make_unique<TraceWriter>(engine, options.trace);
    TraceServices(engine, *run->trace);
  }
  const std::string first = options.scene.empty() ? setup.firstScene : options.scene;
  if (!engine.scenes().IsInBuild(first))
    throw UsageError("--scene: no scene \"" + first + "\"; the build has:\n" + SceneList(engine.scenes()));
  engine.scenes().LoadSceneNow(first);
  if (options.watch) run->watch = std::make_unique<SceneWatch>(engine, setup.levels);
  return run;
}

#ifndef __EMSCRIPTEN__
// Headless, a frame nobody looks at is not drawn: only the screenshotted ones, unless asked.
bool DrawsFrame(const LaunchOptions& options, int64_t frame) {
  if (!options.headless || options.drawAll) return true;
  return std::any_of(options.screenshots.begin(), options.screenshots.end(),
                     [frame](const ScreenshotRequest& shot) { return shot.frame == frame; });
}

// A window with a fixed frame time is paced to it, so that play keeps to real time.
void RunLoop(Engine& engine, const LaunchOptions& options, SceneWatch* watch) {
  using Clock = std::chrono::steady_clock;
  const bool fixedStep = FixedStep(options);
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
#endif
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
  // Only a folder that holds build.json counts, and the first match wins: beside the executable,
  // then its parent, then the source tree if compiled in.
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
    return Ended(kExitUsage);
  }
  if (options.help) {
    std::cout << UsageText();
    return kExitOk;
  }
  try {
    std::unique_ptr<GameRun> run = StartRun(options, setup);
#ifdef __EMSCRIPTEN__
    // The page's animation frames carry the run on after this returns.
    RunInBrowser(std::move(run));
#else
    RunLoop(*run->engine, options, run->watch.get());
    run->Finish();
#endif
    return kExitOk;
  } catch (const UsageError& e) {
    std::cerr << "slingbound: " << e.what() << "\n";
    return Ended(kExitUsage);
  } catch (const std::exception& e) {
    std::cerr << "slingbound: " << e.what() << "\n";
    return Ended(kExitFailure);
  }
}

}  // namespace sb
