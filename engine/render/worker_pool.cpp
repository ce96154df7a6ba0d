/*
 * Runs jobs in posting order: post() queues one under mutex_ and wakes a thread, work() takes the
 * front one, and the destructor sets stopping_ before joining.
 */
#include "engine/render/worker_pool.h"

#include <utility>

namespace engine {

WorkerPool::WorkerPool(int workers) {
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::post(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs, so post() and the other workers are not held up.
    lock.unlock();
    job();
    job = nullptr;  // what the job held goes before the lock is taken again
    lock.lock();
  }
}

}  // namespace engine
