/*
 * Puts counting wrappers around the C allocator for SDL, and reports the counter's growth since a
 * BlockCount was made, divided by the iterations run.
 */
#include "block_count.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace bench_support {

namespace {
std::atomic<long> g_sdlBlocks{0};

void* SdlMalloc(size_t size) {
  ++g_sdlBlocks;
  return std::malloc(size);
}
void* SdlCalloc(size_t count, size_t size) {
  ++g_sdlBlocks;
  return std::calloc(count, size);
}
// Counts calls, so a block resized in place adds one too.
void* SdlRealloc(void* block, size_t size) {
  ++g_sdlBlocks;
  return std::realloc(block, size);
}
// If SDL refuses the wrappers, Report leaves its counter out instead of showing a false zero.
const bool kSdlCounted = SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, std::free) == 0;
}  // namespace

long SdlBlocks() { return g_sdlBlocks; }

void BlockCount::Report(benchmark::State& state) const {
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["allocs_per_frame"] = static_cast<double>(own.Count()) / n;
  if (kSdlCounted) state.counters["sdl_allocs_per_frame"] = static_cast<double>(SdlBlocks() - sdlBlocks) / n;
}

}  // namespace bench_support
