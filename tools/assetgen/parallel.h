#pragma once
// Runs independent pieces of work on several threads. Each piece writes its
// own file, so the order in which they finish never shows in the output.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace assetgen {

inline unsigned defaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

// Calls work(i) for every i in [0, count) on up to `jobs` threads.
template <typename Work>
void parallelFor(std::size_t count, unsigned jobs, Work work) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> pool;
  for (unsigned j = 1; j < std::min<std::size_t>(jobs, count); ++j) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
}

}  // namespace assetgen
