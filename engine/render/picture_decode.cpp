#include "engine/render/picture_decode.h"

#include <algorithm>
#include <utility>

#include "engine/render/worker_pool.h"

namespace engine {
namespace {

// Two workers decode a screen's pictures within a fade's first half while
// leaving a phone's other cores to the main thread and the audio.
WorkerPool& pictureWorkers() {
  static WorkerPool pool(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 2u)));
  return pool;
}

}  // namespace

void PictureDecode::run() {
  {
    const std::lock_guard lock(mutex_);
    if (state_ != State::Queued) return;
    state_ = State::Running;
  }
  // Only the thread that set Running touches the file and the result until Finished.
  Result result;
  result.bitmap = decodePngFile(file_, result.failure);
  if (!result.bitmap.empty())
    result.coverage = std::make_shared<const Coverage>(measureCoverage(result.bitmap.view()));
  file_ = {};
  {
    const std::lock_guard lock(mutex_);
    result_ = std::move(result);
    state_ = State::Finished;
  }
  finished_.notify_all();
}

bool PictureDecode::finished() const {
  const std::lock_guard lock(mutex_);
  return state_ == State::Finished;
}

PictureDecode::Result PictureDecode::take() {
  run();
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return state_ == State::Finished; });
  return std::move(result_);
}

void startPictureWorkers() { pictureWorkers(); }

void decodeInBackground(const std::shared_ptr<PictureDecode>& decode) {
  pictureWorkers().post([weak = std::weak_ptr<PictureDecode>(decode)] {
    if (const auto held = weak.lock()) held->run();
  });
}

}  // namespace engine
