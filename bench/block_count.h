#pragma once
// Heap blocks per timed iteration: the program's own (operator new, alloc_counter.h) and SDL's,
// counted through SDL_SetMemoryFunctions, which this file's program installs before SDL
// allocates anything.
//   const BlockCount blocks;
//   for (auto _ : state) engine.Frame(kFrame);
//   blocks.Report(state);  // counters allocs_per_frame and sdl_allocs_per_frame
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

namespace bench_support {

// SDL's heap blocks taken since the program started.
long SdlBlocks();

struct BlockCount {
  AllocationWindow own;
  long sdlBlocks = SdlBlocks();
  void Report(benchmark::State& state) const;
};

}  // namespace bench_support
