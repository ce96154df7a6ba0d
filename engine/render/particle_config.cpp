/*
 * Turns a parsed property list into a ParticleConfig the simulation can run on, and turns a
 * picture packed as text inside such a list into a bitmap. readParticleConfig() wraps the root in
 * a Reader, which makes each number finite and bounded, then picks the emitter mode and reads the
 * motion fields of that mode alone. decodeEmbeddedPicture() is a separate path in stages, from
 * base64 to packed bytes to PNG bytes to pixels, and the first stage that fails ends it with null.
 */
#include "engine/render/particle_config.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/png.h"
#include "engine/services/log.h"

namespace engine {
namespace {

// Any number a file gives is finite and no larger than this in size, so no
// later sum or product of a few of them can overflow a float.
constexpr double kLargestMagnitude = 1e6;

// NaN and infinity give the fallback, while a finite number is cut to the range: 1e9 becomes 1e6.
double sane(double v, double fallback) {
  if (!std::isfinite(v)) return fallback;
  return std::clamp(v, -kLargestMagnitude, kLargestMagnitude);
}

// Typed access to the root dict. It keeps a reference, so the PlistValue must outlive it.
class Reader {
 public:
  explicit Reader(const PlistValue& root) : root_(root) {}

  float num(const char* key, double fallback = 0) const {
    return static_cast<float>(sane(root_.numberAt(key, fallback), fallback));
  }
  float atLeastZero(const char* key, double fallback = 0) const {
    return std::max(0.0f, num(key, fallback));
  }
  // Joins prefix and channel into the key, such as startColorRed, and clamps the value to 0-1.
  // Variances pass through here too, so a negative one becomes 0.
  ColorF colour(const std::string& prefix, ColorF fallback) const {
    auto channel = [&](const char* suffix, float f) {
      return std::clamp(num((prefix + suffix).c_str(), f), 0.0f, 1.0f);
    };
    return {channel("Red", fallback.r), channel("Green", fallback.g), channel("Blue", fallback.b),
            channel("Alpha", fallback.a)};
  }
  // Tells an absent key from one that holds 0, which num() with its default fallback cannot.
  bool has(const char* key) const { return root_.find(key) != nullptr; }
  bool flag(const char* key) const {
    const PlistValue* v = root_.find(key);
    return v && v->boolean();
  }

 private:
  const PlistValue& root_;
};

// Our pixels are premultiplied, so a source factor of "source alpha" (how a
// description written for straight-alpha textures asks for plain "over" or
// additive light) is already in the pixel: multiplying again would darken
// every soft edge.
BlendFunc blendFrom(const Reader& r, const std::string& name) {
  const auto src = blendFactorFromGl(static_cast<int>(r.num("blendFuncSource", 1)));
  const auto dst = blendFactorFromGl(static_cast<int>(r.num("blendFuncDestination", 0x303)));
  // One unknown factor drops the pair, so a known factor is not combined with a guess for the
  // other.
  if (!src || !dst) {
    logf("particles: %s: unknown blend factor, drawing over", name.c_str());
    return BlendFunc::over();
  }
  BlendFunc blend{*src, *dst};
  if (blend.source == BlendFactor::SourceAlpha) blend.source = BlendFactor::One;
  return blend;
}

void readGravity(const Reader& r, ParticleConfig& c) {
  c.gravity = {r.num("gravityx"), r.num("gravityy")};
  c.speed = r.num("speed");
  c.speedVariance = r.num("speedVariance");
  c.radialAccel = r.num("radialAcceleration");
  c.radialAccelVariance = r.num("radialAccelVariance");
  c.tangentialAccel = r.num("tangentialAcceleration");
  c.tangentialAccelVariance = r.num("tangentialAccelVariance");
  c.rotationIsDir = r.flag("rotationIsDir");
}

// The file's maximum is where a particle starts and its minimum where it ends. A missing minRadius
// reads as 0, the emitter itself; a negative one makes initRadius() hold the start radius.
void readRadius(const Reader& r, ParticleConfig& c) {
  c.startRadius = r.num("maxRadius");
  c.startRadiusVariance = r.num("maxRadiusVariance");
  c.endRadius = r.num("minRadius");
  c.endRadiusVariance = r.num("minRadiusVariance");
  c.rotatePerSecond = r.num("rotatePerSecond");
  c.rotatePerSecondVariance = r.num("rotatePerSecondVariance");
}

}  // namespace

// Fills a local config and moves it out at the end, so `out` is untouched when this returns false.
bool readParticleConfig(const PlistValue& root, const std::string& name, ParticleConfig& out) {
  if (root.kind() != PlistValue::Kind::Dict) {
    logf("particles: %s is not a particle description", name.c_str());
    return false;
  }
  const Reader r(root);
  ParticleConfig c;
  const float wanted = r.atLeastZero("maxParticles");
  if (wanted > kMaxParticlesPerEffect) {
    logf("particles: %s asks for %.0f particles, keeping %d", name.c_str(), wanted,
         kMaxParticlesPerEffect);
  }
  // Cut while still a float, then converted: 1e6 becomes 5000, and 20.7 becomes 20.
  c.maxParticles = static_cast<int>(std::min<float>(wanted, kMaxParticlesPerEffect));
  c.mode = r.num("emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
  c.duration = r.num("duration", -1);
  c.life = r.atLeastZero("particleLifespan");
  c.lifeVariance = r.num("particleLifespanVariance");
  // A file without a rate gets the one that keeps about maxParticles alive: 100 particles living 2
  // seconds need 50 a second. A lifespan of 0 would divide by zero, so it gives rate 0, at which
  // ParticleSystem::update() emits nothing.
  c.emissionRate = r.has("emissionRate") ? r.atLeastZero("emissionRate")
                   : c.life > 0          ? static_cast<float>(c.maxParticles) / c.life
                                         : 0.0f;
  c.angle = r.num("angle");
  c.angleVariance = r.num("angleVariance");
  c.startSize = r.num("startParticleSize");
  c.startSizeVariance = r.num("startParticleSizeVariance");
  // The fallback is -1 rather than 0 because emit() takes a negative end size as "keep the start
  // size"; 0 would shrink the particles away.
  c.endSize = r.num("finishParticleSize", -1);
  c.endSizeVariance = r.num("finishParticleSizeVariance");
  c.startColor = r.colour("startColor", {1, 1, 1, 1});
  c.startColorVariance = r.colour("startColorVariance", {0, 0, 0, 0});
  c.endColor = r.colour("finishColor", {1, 1, 1, 1});
  c.endColorVariance = r.colour("finishColorVariance", {0, 0, 0, 0});
  c.startSpin = r.num("rotationStart");
  c.startSpinVariance = r.num("rotationStartVariance");
  c.endSpin = r.num("rotationEnd");
  c.endSpinVariance = r.num("rotationEndVariance");
  c.sourcePosition = {r.num("sourcePositionx"), r.num("sourcePositiony")};
  c.positionVariance = {r.num("sourcePositionVariancex"), r.num("sourcePositionVariancey")};
  // Has to end up in 0-2, since ParticleNode::create() casts it straight to ParticlePositionType.
  c.positionType = std::clamp(static_cast<int>(r.num("positionType")), 0, 2);
  c.blend = blendFrom(r, name);
  if (c.mode == EmitterMode::Gravity) {
    readGravity(r, c);
  } else {
    readRadius(r, c);
  }
  c.textureFile = root.textAt("textureFileName");
  out = std::move(c);
  return true;
}

namespace {

int base64Digit(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
  if (ch >= '0' && ch <= '9') return ch - '0' + 52;
  if (ch == '+') return 62;
  if (ch == '/') return 63;
  return -1;
}

// Whitespace is skipped (property lists wrap long data); '=' ends the data.
bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& out) {
  std::uint32_t bits = 0;
  int count = 0;
  out.reserve(text.size() / 4 * 3);
  for (char ch : text) {
    if (ch == '=') break;
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    const int digit = base64Digit(ch);
    if (digit < 0) return false;
    // Each digit adds 6 bits, and a byte leaves as soon as 8 are waiting. For "TW" the digits 19
    // and 22 make 1238 in 12 bits; shifted right by 4 that is 77, with 4 bits kept for the next
    // byte. Older bits are cut off by the cast, and leftover bits at the end are dropped.
    bits = (bits << 6) | static_cast<std::uint32_t>(digit);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<std::uint8_t>(bits >> count));
    }
  }
  return true;
}

// Inflates a gzip or zlib stream, refusing to grow past `limit` bytes.
bool inflateBounded(std::span<const std::uint8_t> in, std::size_t limit,
                    std::vector<std::uint8_t>& out) {
  z_stream z{};
  // 15 is the largest window, and adding 32 makes zlib detect a gzip or zlib header by itself.
  if (inflateInit2(&z, 15 + 32) != Z_OK) return false;
  // Frees zlib's state on each return below; it is made only after the init has succeeded.
  const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, inflateEnd);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  std::array<std::uint8_t, 16384> chunk;
  for (;;) {
    z.next_out = chunk.data();
    z.avail_out = chunk.size();
    const int status = inflate(&z, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) return false;
    const std::size_t produced = chunk.size() - z.avail_out;
    // Checked before the copy, so `out` never exceeds the limit and a tiny stream that inflates
    // hugely costs at most one extra chunk.
    if (out.size() + produced > limit) return false;
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
    if (status == Z_STREAM_END) return true;
    if (produced == 0 && z.avail_in == 0) return false;  // truncated stream
  }
}

}  // namespace

PictureRef decodeEmbeddedPicture(const std::string& base64, const std::string& name) {
  std::vector<std::uint8_t> packed;
  if (!decodeBase64(base64, packed)) {
    logf("particles: %s: embedded picture is not base64", name.c_str());
    return nullptr;
  }
  std::vector<std::uint8_t> png;
  if (!inflateBounded(packed, kMaxEmbeddedPictureBytes, png)) {
    logf("particles: %s: embedded picture is broken or too large", name.c_str());
    return nullptr;
  }
  Bitmap bitmap = decodePng(png, name);
  if (bitmap.empty()) return nullptr;  // decodePng has logged why
  auto picture = std::make_shared<Picture>();
  picture->bitmap() = std::move(bitmap);
  return picture;
}

}  // namespace engine
