// The counting global operator new of the bench program: every form goes to malloc (or an
// aligned allocation) and adds one to the calling thread's count; every delete frees.
#include "alloc_counter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// One counter for each thread, so raising it needs no lock or atomic, and blocks taken by other
// threads do not show in a benchmark's figure.
thread_local uint64_t t_allocations = 0;

// Null on failure, which the throwing forms turn into std::bad_alloc and the nothrow forms pass
// on. malloc may answer a request for 0 bytes with null, which would look like a failure, so one
// byte is asked for instead. The count goes up before the attempt, so failed requests count too.
void* Take(std::size_t size) {
  ++t_allocations;
  return std::malloc(size ? size : 1);
}

void* TakeAligned(std::size_t size, std::align_val_t alignment) {
  ++t_allocations;
  void* p = nullptr;
  // posix_memalign refuses an alignment below the size of a pointer: with 8-byte pointers, a
  // request for 4 is raised to 8.
  const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
  return posix_memalign(&p, align, size ? size : 1) == 0 ? p : nullptr;
}

}  // namespace

namespace bench_support {
uint64_t ThreadAllocations() { return t_allocations; }
}  // namespace bench_support

void* operator new(std::size_t size) {
  if (void* p = Take(size)) return p;
  throw std::bad_alloc();
}
// Counted once, by the Take inside the scalar form.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* p = TakeAligned(size, alignment)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return TakeAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return TakeAligned(size, alignment);
}

// free accepts blocks from malloc and posix_memalign alike, and null, so the size and alignment
// arguments of the forms below can go unused.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&, std::align_val_t) noexcept { std::free(p); }
