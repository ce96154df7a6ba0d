// The renderer against raw pixman and SDL2's software renderer, each drawing
// the same reference scenes in the same process; the benchmarks run
// interleaved in random order, so a busy machine slows all of them alike.
//
// Busy screen: a 1024 x 768 opaque background and 60 distinct sprite pictures
// of 104 to 136 px (about 43 % of their pixels fully transparent, 24 % opaque,
// the rest in between), each scaled 0.8 to 1.25, 20 of them also turned, 30 at
// an opacity below 255 and 10 tinted with colours of their own, spilling up to
// 40 px past the edges; all chosen from a fixed seed. Layers: the background
// and six full-screen pictures whose alpha comes from sinusoids (wide clear
// areas, some opaque ones, gradients between). Stroke: 200 stamps of a
// 48 x 48 soft brush erasing a 1024 x 768 canvas along a random walk of 6 px
// steps. "Ours" draws each as the game does: nodes through the frame renderer
// or a canvas. The references: pixman bilinear (the background copied with
// SRC, a mask only where an opacity or tint needs one) and SDL2's software
// renderer with linear filtering.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/layer.h"
#include "engine/render/canvas.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/sprite.h"

namespace {

using namespace engine;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprites = 60;
constexpr int kLayers = 6;
constexpr int kBrush = 48;
constexpr int kStamps = 200;

// A fixed-seed source with its own mapping, so every build draws the same scene.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : bits_(seed) {}
  float between(float lo, float hi) {
    // The top 24 bits of a draw divided by 2^24 give a fraction from 0 to just under 1, which a
    // float holds exactly. A draw of 2^31 gives 0.5, so between(80, 255) returns 167.5. The
    // standard fixes mt19937's sequence but not the arithmetic of its distributions, hence the
    // mapping by hand.
    return lo + (hi - lo) * static_cast<float>(bits_() >> 8) / static_cast<float>(1u << 24);
  }
  // Returns 0 to n - 1; n must be above zero, since it is the divisor.
  int below(int n) { return static_cast<int>(bits_() % static_cast<std::uint32_t>(n)); }

 private:
  std::mt19937 bits_;
};

// One sprite's placement, read by all three busy-screen versions. `picture` is an index into
// Reference::sprites, and the defaults describe an unturned, unscaled, fully opaque picture.
struct Placed {
  int picture = 0;
  float x = 0, y = 0;  // centre, target space (y up)
  float degrees = 0;
  float scale = 1;
  std::uint8_t opacity = 255;
  Color3 tint;
};

// Clamps before the cast because converting an out-of-range float to a byte is undefined. The
// callers rely on this: a shaded colour can reach 255 * 1.3, and the brush's alpha goes negative
// in its corners.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

Bitmap backgroundPicture() {
  Bitmap b(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // The divisors fit the picture's size: 1023 / 4 and 767 / 3 are both 255, so each ramp covers
    // the whole byte range without passing it.
    for (int x = 0; x < kWidth; ++x) b.mutView().at(x, y) = packPixel(x / 4, y / 3, 128, 255);
  }
  b.detectOpaque();
  return b;
}

// A blob with an opaque core (radius 0.553 of the half side: 24 % of the
// square) and a soft rim out to 0.852 (57 % not clear), its outline wobbling.
Bitmap spritePicture(Dice& dice) {
  // below(33) gives 0 to 32, so the side is 104 to 136. Every draw advances the one shared
  // generator: adding, dropping or reordering a draw here changes all later pictures, placements
  // and the stroke's walk.
  const int side = 104 + dice.below(33);
  const float r = dice.between(80, 255), g = dice.between(80, 255), b = dice.between(80, 255);
  const float phase = dice.between(0, 6.3f);
  Bitmap out(side, side);
  const float half = side / 2.0f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Measured from the texel's centre and divided by half the side, so both run from about -1
      // to 1 whatever the picture's size.
      const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
      // Five lobes of 4 % around the outline. The factor scales the distance, so the rim ends
      // between 0.852 / 1.04 = 0.82 and 0.852 / 0.96 = 0.89 of the half side and stays inside the
      // square.
      const float wobble = 1 + 0.04f * std::sin(5 * std::atan2(dy, dx) + phase);
      const float d = std::hypot(dx, dy) * wobble;
      // A linear ramp: 1 up to a distance of 0.553, 0 from 0.852 on, and 0.5 halfway at 0.7025.
      const float a = std::clamp((0.852f - d) / (0.852f - 0.553f), 0.0f, 1.0f);
      const float shade = 1 - 0.3f * dy;
      out.mutView().at(x, y) =
          premultiply(channel(r * shade), channel(g * shade), channel(b), channel(a * 255));
    }
  }
  return out;
}

// Sinusoid alpha, clamped: wide clear areas, opaque ones and gradients between.
Bitmap layerPicture(int k) {
  Bitmap out(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const float s = std::sin(x / (60.0f + 17 * k) + k) * std::sin(y / (45.0f + 11 * k) + 2.0f * k);
      // A texel is clear where s is 0.125 or less and opaque from 0.75 up, as 1.6 * 0.75 - 0.2 =
      // 1.
      const float a = std::clamp(1.6f * s - 0.2f, 0.0f, 1.0f);
      // The colours are not clamped, so they limit kLayers: 40 * k is 240 at k = 6 but 280, past a
      // byte, at k = 7.
      out.mutView().at(x, y) = premultiply(40 * k, 255 - 30 * k, 120 + 20 * k, channel(a * 255));
    }
  }
  return out;
}

Bitmap brushPicture() {
  Bitmap out(kBrush, kBrush);
  const float half = kBrush / 2.0f;
  for (int y = 0; y < kBrush; ++y) {
    for (int x = 0; x < kBrush; ++x) {
      const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      // Alpha falls with the square of the distance and reaches zero at 24 px from the centre; the
      // corners lie further out and clamp to 0. Only the alpha matters to the stroke, since both
      // erasing operators ignore the brush's colour.
      out.mutView().at(x, y) = premultiply(255, 255, 255, channel((1 - d * d) * 255));
    }
  }
  return out;
}

// Holds the pictures, placements and brush path that all the renderers draw. The background and
// brush come from their member initialisers and use no random draws; the constructor body fills
// the rest from one generator, so its order of steps is part of the scene.
struct Reference {
  Reference() {
    Dice dice(20261225);
    for (int i = 0; i < kSprites; ++i) sprites.push_back(spritePicture(dice));
    for (int i = 0; i < kSprites; ++i) {
      Placed p;
      p.picture = i;
      const float side = static_cast<float>(sprites[i].width());
      p.scale = dice.between(0.8f, 1.25f);
      // The centre may sit so that up to 40 px of the sprite spill past an edge.
      const float spill = 40 - side * p.scale / 2;
      p.x = dice.between(-spill, kWidth + spill);
      p.y = dice.between(-spill, kHeight + spill);
      // Sprites 0 to 19 are turned, 20 to 49 faded and 45 to 59 tinted, so 45 to 49 are both faded
      // and tinted. The draws are made only for sprites in a range, so moving a bound also shifts
      // the draws of the sprites after it.
      if (i < 20) p.degrees = dice.between(5, 355);
      if (i >= 20 && i < 50) p.opacity = static_cast<std::uint8_t>(dice.between(60, 250));
      if (i >= 45) p.tint = Color3(channel(dice.between(120, 255)), channel(dice.between(120, 255)),
                                   channel(dice.between(120, 255)));
      placed.push_back(p);
    }
    for (int k = 0; k < kLayers; ++k) layers.push_back(layerPicture(k));
    Vec2 at{512, 384};
    for (int i = 0; i < kStamps; ++i) {
      const float turn = dice.between(0, 6.2832f);
      // Staying 30 px from the edges keeps every stamp, 24 px to each side of its centre, wholly
      // on the canvas, so no version has to clip one.
      at.x = std::clamp(at.x + 6 * std::cos(turn), 30.0f, kWidth - 30.0f);
      at.y = std::clamp(at.y + 6 * std::sin(turn), 30.0f, kHeight - 30.0f);
      // Only the stored copy is rounded; the walk itself keeps its fractions. Whole positions with
      // an even brush size put the brush's texels exactly on canvas pixels, and let the pixman
      // version place it by integer offsets.
      walk.push_back({std::round(at.x), std::round(at.y)});
    }
  }
  Bitmap background = backgroundPicture();
  std::vector<Bitmap> sprites;
  std::vector<Placed> placed;
  std::vector<Bitmap> layers;
  Bitmap brush = brushPicture();
  std::vector<Vec2> walk;
};

// Built on the first call and shared from then on. Each benchmark calls it before its timed loop,
// so the building is never measured.
const Reference& reference() {
  static const Reference r;
  return r;
}

// ---- Ours: nodes through the frame renderer ----

// A picture made as the texture cache makes a loaded one.
PictureRef shared(const Bitmap& b) {
  // A clone, so that the node's picture has pixels of its own and the reference stays as built for
  // the other renderers.
  auto picture = std::make_shared<Picture>(Picture{b.clone(), Filter::Bilinear});
  picture->bitmap().detectOpaque();
  picture->measure();
  return picture;
}

std::unique_ptr<Sprite> spriteNode(PictureRef picture, const Placed& p) {
  auto sprite = Sprite::createWithPicture(std::move(picture));
  sprite->setPosition(p.x, p.y);
  sprite->setRotation(p.degrees);
  sprite->setScale(p.scale);
  sprite->setOpacity(p.opacity);
  sprite->setTint(p.tint);
  return sprite;
}

// Placement for a window-sized picture: centred at (512, 384) and unscaled, it covers the frame
// exactly.
Placed centred() {
  Placed p;
  p.x = kWidth / 2.0f, p.y = kHeight / 2.0f;
  return p;
}

// The caller builds the scene and the renderer is made before the loop, so only the drawing is
// timed, with one renderer kept across iterations.
void drawScene(benchmark::State& state, const Scene& scene) {
  FrameRenderer renderer;
  for (auto _ : state) {
    renderer.drawTree(scene);
    benchmark::DoNotOptimize(renderer.frame().data());
  }
}

void BM_Busy_Ours(benchmark::State& state) {
  const Reference& r = reference();
  Scene scene;
  scene.addChild(spriteNode(shared(r.background), centred()));
  for (const Placed& p : r.placed) scene.addChild(spriteNode(shared(r.sprites[p.picture]), p));
  drawScene(state, scene);
}

void BM_Layers_Ours(benchmark::State& state) {
  const Reference& r = reference();
  Scene scene;
  scene.addChild(spriteNode(shared(r.background), centred()));
  for (const Bitmap& layer : r.layers) scene.addChild(spriteNode(shared(layer), centred()));
  drawScene(state, scene);
}

// The canvas is filled once, before the loop, so each iteration erases further into what the last
// one left. BM_Stroke_RawPixman does the same; a reset added to one must be added to the other.
void BM_Stroke_Ours(benchmark::State& state) {
  const Reference& r = reference();
  auto canvas = Canvas::create(kWidth, kHeight);
  canvas->picture()->bitmap() = r.background.clone();
  auto brush = Sprite::createWithPicture(shared(r.brush));
  // Nothing of the brush's colour is added and the canvas is multiplied by one minus the brush's
  // alpha: alpha 255 clears a pixel, alpha 51 leaves 80 % of it.
  brush->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha});
  for (auto _ : state) {
    canvas->begin();
    for (const Vec2& at : r.walk) {
      brush->setPosition(at);
      canvas->drawNode(*brush);
    }
    canvas->end();
    benchmark::DoNotOptimize(canvas->picture()->bitmap().view().data());
  }
}

// ---- Raw pixman ----

struct PixmanImage {
  // Wraps the bitmap's pixels without copying them, so the bitmap must outlive this object. The
  // stride assumes rows packed at 4 bytes a pixel. The const_cast is there because pixman takes a
  // mutable pointer; it writes only to destinations, and those are non-const bitmaps here.
  explicit PixmanImage(const Bitmap& b)
      : image(pixman_image_create_bits(PIXMAN_a8r8g8b8, b.width(), b.height(),
                                       const_cast<std::uint32_t*>(b.view().data()), b.width() * 4)) {}
  ~PixmanImage() { pixman_image_unref(image); }
  // The destructor gives up the one reference held, so a copy would release the same image twice.
  PixmanImage(const PixmanImage&) = delete;
  PixmanImage& operator=(const PixmanImage&) = delete;
  pixman_image_t* image;
};

// Pixman's coordinates are 16.16 fixed point: 0.5 becomes 32768.
pixman_fixed_t fixed(float v) { return pixman_double_to_fixed(v); }

// Frame pixels (rows from the top) to the sprite's texels, and the frame box it covers.
void placeForPixman(const Placed& p, int side, pixman_transform_t& toTexel, PixelRect& box) {
  // Read from right to left: the sprite's centre is moved to the origin, then scaled, turned and
  // moved to its place, so that scaling and turning happen about the centre.
  const Affine toTarget = Affine::translation(p.x, p.y) * Affine::rotation(p.degrees) *
                          Affine::scaling(p.scale, p.scale) * Affine::translation(-side / 2.0f, -side / 2.0f);
  // Turns y up into rows from the top, y becoming 768 - y. It is its own inverse, so the same
  // matrix serves in both directions; `flip` does the same within the sprite's height.
  const Affine rows{1, 0, 0, -1, 0, static_cast<float>(kHeight)};
  const Affine flip{1, 0, 0, -1, 0, static_cast<float>(side)};
  // Pixman looks up a source texel for each destination pixel, so it needs the inverse placement:
  // frame row to target space, back into the sprite, then to its row from the top.
  const Affine m = flip * toTarget.inverted() * rows;
  pixman_transform_init_identity(&toTexel);
  toTexel.matrix[0][0] = fixed(m.a), toTexel.matrix[0][1] = fixed(m.c), toTexel.matrix[0][2] = fixed(m.tx);
  toTexel.matrix[1][0] = fixed(m.b), toTexel.matrix[1][1] = fixed(m.d), toTexel.matrix[1][2] = fixed(m.ty);
  const Rect r = rows.applyToRect(toTarget.applyToRect(Rect(0, 0, side, side)));
  // Rounded outwards so that partly covered edge pixels are kept, then cut to the frame. An
  // unturned 120 px sprite at (20, 384) spans x from -40 to 80 and gives the box {0, 324, 80,
  // 120}. Wholly outside the frame, the width or height would come out zero or negative.
  const int x0 = std::max(0, static_cast<int>(std::floor(r.minX())));
  const int y0 = std::max(0, static_cast<int>(std::floor(r.minY())));
  const int x1 = std::min(kWidth, static_cast<int>(std::ceil(r.maxX())));
  const int y1 = std::min(kHeight, static_cast<int>(std::ceil(r.maxY())));
  box = {x0, y0, x1 - x0, y1 - y0};
}

void BM_Busy_RawPixman(benchmark::State& state) {
  const Reference& r = reference();
  Bitmap frame(kWidth, kHeight);
  PixmanImage dst(frame), back(r.background);
  std::vector<std::unique_ptr<PixmanImage>> sprites;
  // Held by pointer because PixmanImage can be neither copied nor moved, which a growing vector
  // would need.
  for (const Bitmap& b : r.sprites) sprites.push_back(std::make_unique<PixmanImage>(b));
  for (auto _ : state) {
    // SRC overwrites without blending, so this also wipes the previous iteration's sprites from
    // the frame.
    pixman_image_composite32(PIXMAN_OP_SRC, back.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    for (const Placed& p : r.placed) {
      pixman_image_t* sprite = sprites[p.picture]->image;
      pixman_transform_t t;
      PixelRect box;
      // The matrix and box are worked out anew for each sprite inside the timed loop, so they
      // count towards pixman's figure.
      placeForPixman(p, r.sprites[p.picture].width(), t, box);
      if (box.empty()) continue;
      pixman_image_set_transform(sprite, &t);
      pixman_image_set_filter(sprite, PIXMAN_FILTER_BILINEAR, nullptr, 0);
      pixman_image_t* mask = nullptr;
      if (p.opacity != 255 || !(p.tint == Color3::white())) {
        // Multiplies the channel by the opacity, then widens it to pixman's 16 bits: 255 * 257 =
        // 65535. The alpha passes 255 and so becomes the opacity itself.
        const auto wide = [&p](std::uint8_t c) { return static_cast<std::uint16_t>(mulDiv255(c, p.opacity) * 257); };
        const pixman_color_t m{wide(p.tint.r), wide(p.tint.g), wide(p.tint.b), wide(255)};
        mask = pixman_image_create_solid_fill(&m);
        // Without component alpha only the mask's alpha counts, which is enough for plain opacity.
        // A tint needs it on, so that each mask channel scales its own colour channel.
        pixman_image_set_component_alpha(mask, !(p.tint == Color3::white()));
      }
      // The source offset repeats the box's frame position because the transform expects frame
      // coordinates; with 0, 0 the sprite would be sampled from the wrong place.
      pixman_image_composite32(PIXMAN_OP_OVER, sprite, mask, dst.image, box.x, box.y, 0, 0, box.x,
                               box.y, box.width, box.height);
      if (mask) pixman_image_unref(mask);
    }
    benchmark::DoNotOptimize(frame.view().data());
  }
}

void BM_Layers_RawPixman(benchmark::State& state) {
  const Reference& r = reference();
  Bitmap frame(kWidth, kHeight);
  PixmanImage dst(frame), back(r.background);
  std::vector<std::unique_ptr<PixmanImage>> layers;
  for (const Bitmap& b : r.layers) layers.push_back(std::make_unique<PixmanImage>(b));
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, back.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    for (const auto& layer : layers) {
      // No transform or filter is set: the layers are the frame's size and map pixel to pixel.
      pixman_image_composite32(PIXMAN_OP_OVER, layer->image, nullptr, dst.image, 0, 0, 0, 0, 0, 0,
                               kWidth, kHeight);
    }
    benchmark::DoNotOptimize(frame.view().data());
  }
}

void BM_Stroke_RawPixman(benchmark::State& state) {
  const Reference& r = reference();
  Bitmap canvas = r.background.clone();
  PixmanImage dst(canvas), brush(r.brush);
  for (auto _ : state) {
    for (const Vec2& at : r.walk) {
      // From the stamp's centre with y up to its top left corner in rows from the top: (512, 384)
      // becomes (488, 360). The casts lose nothing, as the walk holds whole numbers.
      const int x = static_cast<int>(at.x) - kBrush / 2, y = kHeight - static_cast<int>(at.y) - kBrush / 2;
      // OUT_REVERSE keeps the destination times one minus the source's alpha, the same erasing as
      // the blend factors in BM_Stroke_Ours.
      pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, brush.image, nullptr, dst.image, 0, 0, 0, 0, x, y,
                               kBrush, kBrush);
    }
    benchmark::DoNotOptimize(canvas.view().data());
  }
}

// ---- SDL2's software renderer, linear filtering ----

SDL_Surface* straightSurface(const Bitmap& b) {
  // SDL's blend mode multiplies by alpha itself, so the premultiplied pixels are converted back to
  // straight ones first. The caller must free the returned surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, b.width(), b.height(), 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < b.height(); ++y) {
    // Rows are stepped by the surface's pitch in bytes, which may exceed the width times four.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < b.width(); ++x) {
      const auto c = unpremultiply(b.at(x, y));
      row[x] = (std::uint32_t{c[3]} << 24) | (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
    }
  }
  return surface;
}

class SdlScene {
 public:
  SdlScene() {
    // Set before any texture is made, because SDL reads this hint when it creates a texture;
    // textures made earlier would keep their old filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(frame_);
  }
  ~SdlScene() {
    // The order matters: destroying the renderer would also destroy its textures, and the renderer
    // draws into frame_, so the surface goes last.
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(frame_);
  }
  SdlScene(const SdlScene&) = delete;
  SdlScene& operator=(const SdlScene&) = delete;

  // The texture gets its own copy of the pixels, so the surface can be freed at once. The returned
  // pointer belongs to this object and is valid only as long as it lives.
  SDL_Texture* texture(const Bitmap& b, SDL_BlendMode mode) {
    SDL_Surface* surface = straightSurface(b);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(t, mode);
    textures_.push_back(t);
    return t;
  }
  SDL_Renderer* renderer() const { return renderer_; }
  const void* pixels() const { return frame_->pixels; }

 private:
  SDL_Surface* frame_;
  SDL_Renderer* renderer_;
  std::vector<SDL_Texture*> textures_;
};

void BM_Busy_Sdl2(benchmark::State& state) {
  const Reference& r = reference();
  SdlScene sdl;
  SDL_Texture* back = sdl.texture(r.background, SDL_BLENDMODE_NONE);
  std::vector<SDL_Texture*> sprites;
  for (const Bitmap& b : r.sprites) sprites.push_back(sdl.texture(b, SDL_BLENDMODE_BLEND));
  for (auto _ : state) {
    SDL_RenderCopy(sdl.renderer(), back, nullptr, nullptr);
    for (const Placed& p : r.placed) {
      SDL_Texture* sprite = sprites[p.picture];
      const float size = static_cast<float>(r.sprites[p.picture].width()) * p.scale;
      // SDL wants the top left corner with y down: for p.y = 600 and a size of 100 the top is 768
      // - 600 - 50 = 118. The null centre passed below makes it turn about the rectangle's middle.
      const SDL_FRect rect{p.x - size / 2, kHeight - p.y - size / 2, size, size};
      SDL_SetTextureAlphaMod(sprite, p.opacity);
      SDL_SetTextureColorMod(sprite, p.tint.r, p.tint.g, p.tint.b);
      SDL_RenderCopyExF(sdl.renderer(), sprite, nullptr, &rect, p.degrees, nullptr, SDL_FLIP_NONE);
    }
    // SDL may only queue the copies until a flush; without it their work could fall outside the
    // iteration that asked for it.
    SDL_RenderFlush(sdl.renderer());
    benchmark::DoNotOptimize(sdl.pixels());
  }
}

void BM_Layers_Sdl2(benchmark::State& state) {
  const Reference& r = reference();
  SdlScene sdl;
  SDL_Texture* back = sdl.texture(r.background, SDL_BLENDMODE_NONE);
  std::vector<SDL_Texture*> layers;
  for (const Bitmap& b : r.layers) layers.push_back(sdl.texture(b, SDL_BLENDMODE_BLEND));
  for (auto _ : state) {
    SDL_RenderCopy(sdl.renderer(), back, nullptr, nullptr);
    for (SDL_Texture* layer : layers) SDL_RenderCopy(sdl.renderer(), layer, nullptr, nullptr);
    SDL_RenderFlush(sdl.renderer());
    benchmark::DoNotOptimize(sdl.pixels());
  }
}

constexpr int kRepetitions = 15;

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The repetitions are what produce the median aggregate that MedianReporter collects, and the
// millisecond unit is the one main prints, so neither can change alone.
void configure(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
  b->ComputeStatistics("min", fastest);
}

BENCHMARK(BM_Busy_Ours)->Apply(configure);
BENCHMARK(BM_Busy_RawPixman)->Apply(configure);
BENCHMARK(BM_Busy_Sdl2)->Apply(configure);
BENCHMARK(BM_Layers_Ours)->Apply(configure);
BENCHMARK(BM_Layers_RawPixman)->Apply(configure);
BENCHMARK(BM_Layers_Sdl2)->Apply(configure);
BENCHMARK(BM_Stroke_Ours)->Apply(configure);
BENCHMARK(BM_Stroke_RawPixman)->Apply(configure);

// Keeps each benchmark's median, in milliseconds, for the ratio lines.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Keyed by the bare function name, without the suffixes the library adds for repetitions, so
      // that main can look it up as registered. The time is in the benchmark's own unit.
      if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // A benchmark left out by a filter yields 0; unlike the map's own operator, the lookup adds no
  // entry.
  double operator[](const std::string& name) const {
    const auto found = medians.find(name);
    return found == medians.end() ? 0.0 : found->second;
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  // Interleaved unless the caller says otherwise.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  // Placed right after the program's name, ahead of the caller's flags, so that a later flag of
  // the same name overrides it. Only the pointer is stored, so the string must live until
  // Initialize has read it.
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  MedianReporter m;
  benchmark::RunSpecifiedBenchmarks(&m);
  // A missing or zero reference prints as 0.00 instead of dividing by zero.
  const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("busy median ms: ours %.3f, raw pixman %.3f, sdl2 %.3f\n", m["BM_Busy_Ours"],
              m["BM_Busy_RawPixman"], m["BM_Busy_Sdl2"]);
  std::printf("ratio ours/sdl2 %.2f ours/pixman %.2f\n", ratio(m["BM_Busy_Ours"], m["BM_Busy_Sdl2"]),
              ratio(m["BM_Busy_Ours"], m["BM_Busy_RawPixman"]));
  std::printf("layers median ms: ours %.3f, raw pixman %.3f, sdl2 %.3f\n", m["BM_Layers_Ours"],
              m["BM_Layers_RawPixman"], m["BM_Layers_Sdl2"]);
  std::printf("layers ratio ours/sdl2 %.2f ours/pixman %.2f\n",
              ratio(m["BM_Layers_Ours"], m["BM_Layers_Sdl2"]),
              ratio(m["BM_Layers_Ours"], m["BM_Layers_RawPixman"]));
  std::printf("stroke median ms: ours %.3f, raw pixman %.3f\n", m["BM_Stroke_Ours"], m["BM_Stroke_RawPixman"]);
  std::printf("stroke ratio ours/pixman %.2f\n", ratio(m["BM_Stroke_Ours"], m["BM_Stroke_RawPixman"]));
  benchmark::Shutdown();
  return 0;
}
