/*
 * Feeds raw bytes to the picture, property-list, font and store decoders, then puts whatever they
 * accept to use, so the code behind the parsers runs too. Input that a decoder refuses is a normal
 * outcome and ends the work early. Only storeInput returns a verdict, because stored data can be
 * compared with itself after a round trip.
 */
#include "fuzz_entries.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/render/compositor.h"
#include "engine/render/particle_config.h"
#include "engine/render/particle_system.h"
#include "engine/render/plist.h"
#include "engine/render/png.h"
#include "engine/render/text.h"
#include "engine/services/store_file.h"

namespace fuzzing {

using namespace engine;

void pngInput(std::span<const std::uint8_t> bytes) {
  const Bitmap picture = decodePng(bytes, "fuzz.png");
  if (picture.empty()) return;
  Bitmap target(16, 16);
  DrawOptions options;
  options.transform = Affine::rotation(30) * Affine::scaling(0.5f, 0.5f);
  drawPicture(Target{target.mutView()}, picture.view(), options);
  encodePng(picture.view());
}

void plistInput(std::span<const std::uint8_t> bytes) {
  // The view borrows the caller's bytes and has no terminating zero, so its length is the only
  // bound.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const PlistValue root = parsePlist(text, "fuzz.plist");
  ParticleConfig config;
  if (!readParticleConfig(root, "fuzz.plist", config)) return;
  const std::string embedded = root.textAt("textureImageData");
  if (!embedded.empty()) config.texture = decodeEmbeddedPicture(embedded, "fuzz.plist");
  ParticleSystem system(std::move(config), 1, 0);
  for (int i = 0; i < 8; ++i) system.update(1.0f / 60, {});
}

void fontInput(std::span<const std::uint8_t> bytes) {
  // The renderer opens fonts by path and keeps them open by path, so each
  // input gets written to this process's own file and the fonts are closed after.
  static const std::string path = "/tmp/salon-fuzz-font-" + std::to_string(::getpid()) + ".ttf";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  // The text holds two-byte UTF-8 letters and a line break, so one call covers both decoding and
  // multi-line layout.
  renderText(path, 18, Color3::white(), "Salon \xc3\xa9t\xc3\xa9\nAg");
  closeFonts();
  std::remove(path.c_str());
}

namespace {

// Puts the lowest byte first whatever the host's byte order: 0x0102 becomes 02 01 00 00.
std::string littleEndian(std::uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i));
  return out;
}

bool roundTrips(std::string_view bytes) {
  const auto snapshot = decodeStore(bytes);
  // Refused bytes count as a pass; only a snapshot that did decode has to survive.
  if (!snapshot) return true;
  const auto again = decodeStore(encodeStore(*snapshot));
  return again && again->generation == snapshot->generation && again->entries == snapshot->entries;
}

}  // namespace

bool storeInput(std::span<const std::uint8_t> bytes) {
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The frame is a 4-byte tag, the payload's length, its CRC and the payload, so 20 raw bytes
  // become 32. With length and checksum right, arbitrary payloads reach the code that reads the
  // entries.
  const std::string framed = "SKV1" + littleEndian(static_cast<std::uint32_t>(raw.size())) +
                             littleEndian(crc32(raw)) + std::string(raw);
  return roundTrips(raw) && roundTrips(framed);
}

}  // namespace fuzzing
