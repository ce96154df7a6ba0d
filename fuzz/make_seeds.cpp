// Writes the small seed corpora the fuzz targets start from:
// make_seeds DIR makes DIR/png, DIR/plist and DIR/font.

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/png.h"
#include "engine/services/store_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Replaces whatever is already at the path. The directory has to exist beforehand, because an
// ofstream creates none; binary mode keeps newline bytes from being translated.
void write(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Encodes a colour ramp as PNG: red grows with x, green with y, and blue stays at 120. The same
// arguments give the same pixels on every run.
Bytes picture(int width, int height, bool opaque) {
  engine::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The varying alpha starts at 0 in the corner and wraps at 256: in the 7 by 5 picture, pixel
      // (6, 4) gets 240 + 100 = 340, stored as 84.
      const unsigned a = opaque ? 255 : (x * 40 + y * 25) % 256;
      bitmap.mutView().at(x, y) = engine::premultiply(x * 30 % 256, y * 50 % 256, 120, a);
    }
  }
  return engine::encodePng(bitmap.view());
}

std::string base64Gzip(const Bytes& bytes) {
  z_stream z{};
  // Window bits of 15 plus 16 make zlib write a gzip header and trailer instead of its own
  // wrapper.
  deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // deflateBound needs the initialised stream. A buffer of at least that size lets the single
  // Z_FINISH call below consume all the input, so no output loop is needed.
  Bytes packed(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32);
  // The cast only satisfies zlib's non-const field; deflate reads the input and does not write to
  // it.
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  deflate(&z, Z_FINISH);
  packed.resize(z.total_out);
  deflateEnd(&z);
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each three bytes become four digits of six bits. A short last group is filled with zero bits
  // and padded: a lone 0x4D gives "TQ==", and two left-over bytes give three digits and one "=".
  for (std::size_t i = 0; i < packed.size(); i += 3) {
    const std::uint32_t v = packed[i] << 16 | (i + 1 < packed.size() ? packed[i + 1] << 8 : 0) |
                            (i + 2 < packed.size() ? packed[i + 2] : 0);
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += i + 1 < packed.size() ? digits[(v >> 6) & 63] : '=';
    out += i + 2 < packed.size() ? digits[v & 63] : '=';
  }
  return out;
}

// The extra text goes in just before the dictionary closes, so it must be empty or made of whole
// key and value pairs, already valid as XML.
std::string description(int emitterType, const std::string& extra) {
  return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>"
         "<key>maxParticles</key><integer>40</integer>"
         "<key>duration</key><real>-1</real>"
         "<key>emitterType</key><integer>" + std::to_string(emitterType) + "</integer>"
         "<key>particleLifespan</key><real>0.5</real>"
         "<key>angle</key><real>90</real><key>angleVariance</key><real>30</real>"
         "<key>speed</key><real>100</real><key>gravityy</key><real>-50</real>"
         "<key>radialAcceleration</key><real>10</real>"
         "<key>tangentialAcceleration</key><real>5</real>"
         "<key>maxRadius</key><real>50</real><key>minRadius</key><real>5</real>"
         "<key>rotatePerSecond</key><real>90</real>"
         "<key>startParticleSize</key><real>10</real>"
         "<key>finishParticleSize</key><real>-1</real>"
         "<key>startColorAlpha</key><real>1</real>"
         "<key>blendFuncSource</key><integer>770</integer>"
         "<key>blendFuncDestination</key><integer>1</integer>"
         "<key>textureFileName</key><string>dot.png</string>" + extra +
         "</dict></plist>\n";
}

Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // This comes before every write. It makes DIR itself when needed, accepts directories that
  // already exist, and throws if one cannot be made.
  for (const char* sub : {"png", "plist", "font", "store"}) std::filesystem::create_directories(dir / sub);
  write(dir / "png/alpha.png", picture(7, 5, false));
  write(dir / "png/opaque.png", picture(3, 9, true));
  // With x and y both 0 the alpha formula gives 0, so this is a single fully transparent pixel.
  write(dir / "png/dot.png", picture(1, 1, false));
  write(dir / "plist/gravity.plist", bytesOf(description(0, "")));
  write(dir / "plist/radius.plist", bytesOf(description(1, "")));
  // Here the texture travels inside the plist, as a PNG that is gzipped and then put into base64.
  write(dir / "plist/embedded.plist",
        bytesOf(description(0, "<key>textureImageData</key><string>" +
                                   base64Gzip(picture(4, 4, false)) + "</string>")));
  // Unlike the emitter descriptions, this one has an array at its root and mixes value kinds,
  // including an empty dictionary.
  write(dir / "plist/kinds.plist",
        bytesOf("<plist><array><true/><false/><integer>-3</integer><real>2.5e3</real>"
                "<string>s</string><data>AAEC</data><date>2020</date><dict/></array></plist>"));
  engine::StoreSnapshot snapshot;
  snapshot.generation = 7;
  snapshot.entries["FIRST_TIME"] = {engine::StoreValue::Type::Bool, 1};
  snapshot.entries["Nail_Art_3"] = {engine::StoreValue::Type::Int, -42};
  const std::string copy = engine::encodeStore(snapshot);
  write(dir / "store/copy.bin", bytesOf(copy));
  // The same encoding without its first 12 bytes, so fuzzing also starts from input that lacks
  // that leading part.
  write(dir / "store/payload.bin", bytesOf(copy.substr(12)));
  std::error_code error;
  // The error_code overload reports failure without throwing. A machine lacking this font still
  // gets the other seeds and exit status 0, with only a message; overwriting lets the tool run
  // again on the same DIR.
  std::filesystem::copy_file("/usr/share/fonts/truetype/humor-sans/Humor-Sans.ttf",
                             dir / "font/humor.ttf",
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) std::fprintf(stderr, "make_seeds: no seed font: %s\n", error.message().c_str());
  return 0;
}
