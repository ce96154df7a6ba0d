// The device host's own share of a frame: copying the drawn 1024 x 768 window
// into the host's buffer as RGBA bytes, once per frame, beside the frame's
// drawing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/pixel.h"
#include "host/android/device_session.h"

namespace {

void BM_CopyFrameToHostBuffer(benchmark::State& state) {
  engine::Bitmap frame(1024, 768);
  engine::BitmapMutView pixels = frame.mutView();
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      pixels.at(x, y) = engine::packPixel(x & 0xff, y & 0xff, (x ^ y) & 0xff, 255);
  std::vector<std::uint8_t> out(salon::android::DeviceSession::kFrameBytes);
  for (auto _ : state) {
    salon::android::copyFrameBytes(frame.view(), out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(out.size()));
}
BENCHMARK(BM_CopyFrameToHostBuffer)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes copied as they are.
void BM_PlainCopyOfTheSameBytes(benchmark::State& state) {
  std::vector<std::uint8_t> in(salon::android::DeviceSession::kFrameBytes, 7);
  std::vector<std::uint8_t> out(in.size());
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainCopyOfTheSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
