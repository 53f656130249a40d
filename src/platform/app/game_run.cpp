#include "platform/app/game_run.h"

namespace sb {

void GameRun::Finish() {
  if (!options.dump.empty()) WriteDump(*engine, options.dump);
  trace.reset();
  engine->Quit();
}

}  // namespace sb
