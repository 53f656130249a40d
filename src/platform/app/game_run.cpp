/*
 * Picks fixed or measured frame times and closes a run, dumping state before the engine quits.
 */
#include "platform/app/game_run.h"

namespace sb {

bool FixedStep(const LaunchOptions& options) {
  return options.headless || options.dt.has_value() || !options.record.empty();
}

void GameRun::Finish() {
  if (!options.dump.empty()) WriteDump(*engine, options.dump);
  trace.reset();
  engine->Quit();
}

}  // namespace sb
