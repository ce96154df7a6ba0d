#pragma once
// The decode of one picture file, shared by the picture waiting for it and the
// worker making it.
//
// The main thread reads the file and its header (the size is known at once,
// so layout and the picture budget work before any pixel exists); inflating,
// premultiplying and measuring happen on a worker. The whole file is read at
// the load, so the picture is the file as it was then even if it is rewritten
// before the decode (measured on the title's 26 files: 9 us a file read
// whole, 4 for its header alone, about 1 ms a decode).
//
// Whoever needs the pixels first gets them: a decode no worker has begun yet
// is done on the asking thread rather than waited for behind others. A picture
// dropped before its decode began takes its file with it and the worker skips
// it; one dropped while being decoded is freed by the worker when it is done.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/coverage.h"
#include "engine/render/png.h"

namespace engine {

class PictureDecode {
 public:
  /// What the decode gave: the measured pixels, or none and the log line saying why.
  struct Result {
    Bitmap bitmap;
    std::shared_ptr<const Coverage> coverage;
    std::string failure;
  };

  explicit PictureDecode(PngFile file) : file_(std::move(file)) {}

  /// Decodes, unless another thread has begun already; any thread.
  void run();
  /// True once the result is in; never waits.
  bool finished() const;
  /// The result, once: decodes here if nobody has begun, else waits for the one decoding.
  Result take();

 private:
  enum class State { Queued, Running, Finished };

  mutable std::mutex mutex_;
  std::condition_variable finished_;
  State state_ = State::Queued;
  PngFile file_;
  Result result_;
};

/// Starts the engine's picture workers now rather than at the first decode: threads
/// start on the processors their creator may use, so a program that pins its main
/// thread to one core calls this first.
void startPictureWorkers();

/// Hands `decode` to the engine's picture workers.
void decodeInBackground(const std::shared_ptr<PictureDecode>& decode);

}  // namespace engine
