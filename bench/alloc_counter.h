#pragma once
// Heap blocks taken through operator new, counted on the calling thread: the bench program
// replaces the global operator new, so a benchmark can tell how many allocations one frame of
// the game makes. Memory SDL or other C libraries take with malloc is not counted.
//   bench_support::AllocationWindow window;
//   engine.Frame(kFrame);
//   state.counters["allocs_per_frame"] = window.Count();
#include <cstdint>

namespace bench_support {

// operator new calls made on this thread since it started.
uint64_t ThreadAllocations();

// The calls made on this thread since the window was opened (or last restarted).
class AllocationWindow {
 public:
  AllocationWindow() : m_start(ThreadAllocations()) {}
  void Restart() { m_start = ThreadAllocations(); }
  uint64_t Count() const { return ThreadAllocations() - m_start; }

 private:
  uint64_t m_start;
};

}  // namespace bench_support
