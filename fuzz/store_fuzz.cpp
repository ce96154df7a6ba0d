// libFuzzer entry point: see fuzzing::storeInput; a failed round trip aborts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/engine/render/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!fuzzing::storeInput({data, size})) std::abort();
  return 0;
}
