#include "engine/render/picture.h"

#include "engine/render/picture_decode.h"
#include "engine/services/log.h"

namespace engine {

Picture::Picture(std::shared_ptr<PictureDecode> decode, int width, int height, Size standIn)
    : standIn(standIn),
      decode_(std::move(decode)),
      decodedSize_(static_cast<float>(width), static_cast<float>(height)) {}

bool Picture::takeDecodedIfDone() {
  if (decode_ && !decode_->finished()) return false;
  settle();
  return true;
}

void Picture::takeDecoded() const {
  PictureDecode::Result result = decode_->take();
  // Clearing decode_ makes every later settle() do nothing, which matters because take() moves its
  // result out and can give it only once.
  decode_.reset();
  if (!result.failure.empty()) logf("%s", result.failure.c_str());
  bitmap_ = std::move(result.bitmap);
  coverage_ = std::move(result.coverage);
}

Size pictureSize(const Picture& picture) {
  if (picture.decoding()) return picture.decodedSize_;
  if (picture.bitmap_.empty()) return picture.standIn;
  return {static_cast<float>(picture.bitmap_.width()), static_cast<float>(picture.bitmap_.height())};
}

}  // namespace engine
