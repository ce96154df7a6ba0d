/*
 * Decides whether an asset file is usable by reading its contents, not just its name. checkFile
 * picks a checker by extension; that checker stops at the first problem and gives the reason in
 * why, or sets ok and adds what it measured, such as a picture's size or a sound's length. The
 * checkers share no state, so each call stands alone.
 */
#include "tests/assets/validate.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <spng.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <vector>

namespace assets_test {

namespace {

Check fail(std::string why) {
  Check c;
  c.why = std::move(why);
  return c;
}

Check passed() {
  Check c;
  c.ok = true;
  return c;
}

std::vector<unsigned char> readAll(const std::filesystem::path& file) {
  std::ifstream f(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

// Decodes the whole image, since a good header says nothing about the pixel data after it. spng
// reads from the caller's buffer, so data is declared before ctx and outlives it.
Check checkPng(const std::filesystem::path& file) {
  const std::vector<unsigned char> data = readAll(file);
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
  spng_set_image_limits(ctx.get(), 8192, 8192);
  spng_set_chunk_limits(ctx.get(), 1 << 26, 1 << 26);
  spng_set_png_buffer(ctx.get(), data.data(), data.size());
  spng_ihdr ihdr{};
  if (int e = spng_get_ihdr(ctx.get(), &ihdr)) return fail(spng_strerror(e));
  std::size_t size = 0;
  if (int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) return fail(spng_strerror(e));
  std::vector<unsigned char> pixels(size);
  if (int e = spng_decode_image(ctx.get(), pixels.data(), size, SPNG_FMT_RGBA8, 0))
    return fail(spng_strerror(e));
  Check c = passed();
  c.width = static_cast<int>(ihdr.width);
  c.height = static_cast<int>(ihdr.height);
  return c;
}

Check checkPlist(const std::filesystem::path& file) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
  if (!parsed) return fail(std::string("XML: ") + parsed.description());
  const pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) return fail("no <plist><dict>");
  std::set<std::string> keys;
  Check c = passed();
  // Keys and values alternate as siblings: next_sibling() is the value, next_sibling("key") skips
  // over it to the next key. A key followed directly by another key, or by nothing, has no value.
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    const pugi::xml_node value = key.next_sibling();
    if (!value || std::string(value.name()) == "key") return fail(std::string("no value for ") + key.text().get());
    keys.insert(key.text().get());
    if (std::string(key.text().get()) == "textureFileName") c.texture = value.text().get();
  }
  for (const char* needed : {"maxParticles", "duration", "emitterType", "particleLifespan",
                             "startParticleSize", "startColorAlpha", "blendFuncSource",
                             "blendFuncDestination"})
    if (!keys.count(needed)) return fail(std::string("missing key ") + needed);
  return c;
}

namespace {

// Length in bytes and samples of the MPEG audio frame whose header is at p, 0 if none.
struct Frame {
  std::size_t bytes = 0;
  int samples = 0;
  int rate = 0;
};

Frame mpegFrame(const unsigned char* p) {
  if (p[0] != 0xff || (p[1] & 0xe0) != 0xe0) return {};
  const int version = (p[1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  const int layer = (p[1] >> 1) & 3;    // 1 = layer III
  const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
  // Besides rejecting other layers, this keeps the lookups below in range: rateIndex 3 would run
  // past kRate1, and bitrateIndex 15 past both bitrate tables. Index 0 is the free format, whose
  // header does not give the bitrate.
  if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return {};
  static constexpr int kRate1[] = {44100, 48000, 32000};
  static constexpr int kBitrate1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr int kBitrate2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  const bool v1 = version == 3;
  const int rate = kRate1[rateIndex] / (v1 ? 1 : version == 2 ? 2 : 4);
  const int kbps = v1 ? kBitrate1[bitrateIndex] : kBitrate2[bitrateIndex];
  const int samples = v1 ? 1152 : 576;
  // For MPEG-1 at 128 kbit/s and 44100 Hz: 1152 / 8 = 144, then 144 * 128 * 1000 / 44100 = 417
  // rounded down, or 418 with padding.
  return {static_cast<std::size_t>(samples / 8 * kbps * 1000 / rate + padding), samples, rate};
}

}  // namespace

Check checkMp3(const std::filesystem::path& file) {
  const std::vector<unsigned char> d = readAll(file);
  std::size_t at = 0;
  // The ID3v2 size holds seven bits per byte and leaves out the tag's 10-byte header: size bytes
  // 0, 0, 2, 1 give 2 * 128 + 1 = 257, so audio starts at 267. A size past the end skips the loop
  // below and fails on the frame count.
  if (d.size() >= 10 && d[0] == 'I' && d[1] == 'D' && d[2] == '3')
    at = 10 + ((d[6] & 0x7f) << 21 | (d[7] & 0x7f) << 14 | (d[8] & 0x7f) << 7 | (d[9] & 0x7f));
  std::size_t end = d.size();
  if (end >= 128 && d[end - 128] == 'T' && d[end - 127] == 'A' && d[end - 126] == 'G') end -= 128;
  int frames = 0;
  double seconds = 0;
  // Frames must follow one another without a gap, since each length gives the next header's place.
  // The condition keeps the bytes mpegFrame reads inside the audio.
  while (at + 4 <= end) {
    const Frame f = mpegFrame(&d[at]);
    if (f.bytes == 0) return fail("no MPEG frame at byte " + std::to_string(at));
    if (at + f.bytes > end) return fail("truncated frame at byte " + std::to_string(at));
    at += f.bytes;
    seconds += double(f.samples) / f.rate;
    ++frames;
  }
  if (frames < 2) return fail("fewer than two audio frames");
  Check c = passed();
  c.seconds = seconds;
  return c;
}

Check checkTtf(const std::filesystem::path& file) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) return fail("FreeType does not start");
  FT_Face face = nullptr;
  // Set beforehand so that a failed open still reaches FT_Done_FreeType; the glyph loop uses
  // break, not return, for the same reason. The face is closed before its library.
  Check c = fail("FreeType cannot open it");
  if (!FT_New_Face(lib, file.c_str(), 0, &face)) {
    c = passed();
    for (char ch : std::string("0123456789%Loading.")) {
      if (FT_Get_Char_Index(face, static_cast<FT_ULong>(ch)) == 0) {
        c = fail(std::string("no glyph for '") + ch + "'");
        break;
      }
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  return c;
}

// The extension is compared as written, so ".PNG" counts as an unknown type.
Check checkFile(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  if (!std::filesystem::is_regular_file(file)) return fail("missing");
  if (ext == ".png") return checkPng(file);
  if (ext == ".plist") return checkPlist(file);
  if (ext == ".mp3") return checkMp3(file);
  if (ext == ".ttf") return checkTtf(file);
  return fail("unknown type " + ext);
}

}  // namespace assets_test
