#pragma once
// A few threads that run jobs the main thread hands them, oldest first.
//
// The engine's one use is decoding pictures while the main thread goes on
// with its frames: a screen built at a fade's start used to inflate and
// measure all its pictures in that one frame (25 to 30 ms on a desktop
// core, about 100 on a phone). A job shares nothing with the main thread but
// what it guards itself.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  explicit WorkerPool(int workers);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  /// Drops the jobs no worker has begun and waits for the ones under way.
  ~WorkerPool();

  /// Queues `job` to run on one of the workers.
  void post(std::function<void()> job);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace engine
