#pragma once
// The main loop in a web page: each of the page's animation frames runs one frame of the
// game, since a loop of its own would freeze the page.
#include <memory>

namespace sb {

struct GameRun;

// Takes the run over and returns at once. When the run ends (a quit, --frames, a failure)
// the page hears of it through Module.onGameEnded(exit code).
//
// The page may hold the frames: while Module.frameBudget is a number, a frame runs only when
// it is above 0, and takes one from it (tests send their touches in given frames this way).
void RunInBrowser(std::unique_ptr<GameRun> run);
// Module.onGameEnded(exitCode), also for a run that fails before its first frame.
void TellPageRunEnded(int exitCode);

}  // namespace sb
