// libFuzzer entry point: see fuzzing::fontInput.

#include <cstddef>
#include <cstdint>

#include "engine/services/log.h"
#include "tests/engine/render/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    // A static initialiser runs once per process, so the empty sink is in place before the first
    // input is parsed.
    engine::setLogSink([](std::string_view) {});
    return true;
  }();
  (void)quiet;
  fuzzing::fontInput({data, size});
  return 0;
}
