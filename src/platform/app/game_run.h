#pragma once
// One run of the game once started: the engine with its facilities and first scene, and what
// the run leaves behind when it ends. A window's loop or a web page's frames carry it.
#include <memory>

#include "platform/engine/engine.h"
#include "platform/app/run_record.h"
#include "platform/app/scene_watch.h"
#include "platform/core/launch_options.h"

namespace sb {

// A run without a window, or with --dt, or recorded, steps frames of a fixed time, so that
// running it again is the same run.
bool FixedStep(const LaunchOptions& options);

struct GameRun {
  LaunchOptions options;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<TraceWriter> trace;  // after the engine: closed before it
  std::unique_ptr<SceneWatch> watch;   // --watch

  // A run that ends well: the dump is written, the trace closed, the engine quits (the store
  // commits). A run that fails is only destroyed, which quits the engine too.
  void Finish();
};

}  // namespace sb
