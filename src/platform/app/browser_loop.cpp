/*
 * Runs at most one game frame for each call of the page's animation loop and owns the run until it
 * ends. Step does a frame's work and End releases the run, which tells Frame to delete the loop
 * object.
 */
#include "platform/app/browser_loop.h"

#include <emscripten/emscripten.h>

#include <iostream>

#include "platform/app/application.h"
#include "platform/app/game_run.h"
#include "platform/window/window_system.h"

namespace sb {

namespace {
double NowSeconds() { return emscripten_get_now() / 1000.0; }

// -1 while the page does not hold the frames, else whether this frame may run (taking it).
int TakeFrameFromBudget() {
  return EM_ASM_INT({
    var budget = Module['frameBudget'];
    if (typeof budget !== 'number') return -1;
    if (budget > 0) Module['frameBudget'] = budget - 1;
    return budget > 0 ? 1 : 0;
  });
}

class BrowserLoop {
 public:
  explicit BrowserLoop(std::unique_ptr<GameRun> run)
      : m_run(std::move(run)), m_window(m_run->engine->Get<WindowSystem>()), m_last(NowSeconds()) {
    // The page hidden is time away, which is no game time.
    m_window.AddSuspendListener([this](bool suspended) {
      if (!suspended) m_last = NowSeconds();
    });
  }

  static void Frame(void* self) {
    auto* loop = static_cast<BrowserLoop*>(self);
    loop->Step();
    // Deletion waits until Step has returned, since Step is still running inside the object when
    // End drops the run.
    if (!loop->m_run) delete loop;
  }

 private:
  void Step() {
    try {
      if (TakeFrameFromBudget() == 0 || m_window.Suspended()) {
        // Moving the clock on while frames are held keeps the wait out of the next measured delta.
        m_last = NowSeconds();
        return;
      }
      m_window.PumpEvents();
      Engine& engine = *m_run->engine;
      if (engine.QuitRequested()) return End(kExitOk);
      const double now = NowSeconds();
      const LaunchOptions& options = m_run->options;
      const double delta = FixedStep(options) ? options.dt.value_or(kHeadlessFrameTime) : now - m_last;
      m_last = now;
      engine.Frame(delta);
      if (options.frames && ++m_frames >= *options.frames) End(kExitOk);
    } catch (const std::exception& e) {
      std::cerr << "slingbound: " << e.what() << "\n";
      End(kExitFailure);
    }
  }

  // The loop is cancelled first so that no further frame is scheduled, and the page is told last,
  // when the run is gone. Finish may throw, which turns a good ending into kExitFailure.
  void End(int code) {
    emscripten_cancel_main_loop();
    try {
      if (code == kExitOk) m_run->Finish();
    } catch (const std::exception& e) {
      std::cerr << "slingbound: " << e.what() << "\n";
      code = kExitFailure;
    }
    m_run.reset();
    TellPageRunEnded(code);
  }

  std::unique_ptr<GameRun> m_run;
  // Belongs to the run's engine, so it must not be touched after m_run is reset.
  WindowSystem& m_window;
  double m_last;
  int64_t m_frames = 0;
};
}  // namespace

void TellPageRunEnded(int exitCode) {
  EM_ASM({ if (Module['onGameEnded']) Module['onGameEnded']($0); }, exitCode);
}

void RunInBrowser(std::unique_ptr<GameRun> run) {
  // Frames at the page's own rate (its display's refresh), without pretending main never returns.
  emscripten_set_main_loop_arg(&BrowserLoop::Frame, new BrowserLoop(std::move(run)), 0, false);
}

}  // namespace sb
