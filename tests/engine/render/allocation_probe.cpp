// Watches every heap request in the test process, C libraries included, so a
// test can show that hostile input never makes anyone ask for a huge block.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "support.h"

#if defined(__SANITIZE_ADDRESS__)
#define SALON_PROBE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SALON_PROBE_ASAN 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define SALON_PROBE_TSAN 1
#endif

#if defined(SALON_PROBE_ASAN) || defined(SALON_PROBE_TSAN)

// ThreadSanitizer owns malloc as AddressSanitizer does; only the latter is given a ceiling.
#ifdef SALON_PROBE_ASAN
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=64"; }
#endif

namespace testing_support {
void resetLargestAllocation() {}
std::size_t largestAllocation() { return 0; }
bool allocationProbeActive() { return false; }
}  // namespace testing_support

#else

namespace {
std::atomic<std::size_t> largest{0};

void note(std::size_t size) {
  std::size_t seen = largest.load(std::memory_order_relaxed);
  while (size > seen && !largest.compare_exchange_weak(seen, size)) {
  }
}
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t size) {
  note(size);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  note(count != 0 && size > SIZE_MAX / count ? SIZE_MAX : count * size);
  return __libc_calloc(count, size);
}
void* realloc(void* old, std::size_t size) {
  note(size);
  return __libc_realloc(old, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  note(size);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  note(size);
  void* block = __libc_memalign(alignment, size);
  if (!block) return 12;  // ENOMEM
  *out = block;
  return 0;
}
}

namespace testing_support {
void resetLargestAllocation() { largest.store(0); }
std::size_t largestAllocation() { return largest.load(); }
bool allocationProbeActive() { return true; }
}  // namespace testing_support

#endif
