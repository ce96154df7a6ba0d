#pragma once
// Internal: the pixman region inside a ClipMask.

#include <pixman.h>

#include <cstdint>

#include "engine/render/clip_mask.h"

namespace engine {

struct ClipMask::Region {
  Region() { pixman_region32_init(&pixels); }
  ~Region() { pixman_region32_fini(&pixels); }
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;
  pixman_region32_t pixels;
  // ClipMask::fingerprint(), once asked for (a mask never changes after it is made).
  mutable std::uint64_t fingerprint = 0;
};

}  // namespace engine
