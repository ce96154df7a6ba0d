/*
 * Turns a map of keys and values into property-list text, and that text into a parsed particle
 * description, with base64 and gzip helpers for embedding a texture. Tests usually start from
 * stillParticle, override a few fields, and then write the text to a file or have configOf parse
 * it in memory.
 */
#include "particle_fixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/render/plist.h"

namespace testing_support {

// At 1000 births a second, one sixtieth of a second is already enough for the first particle, and
// the maximum of 1 keeps it alone.
Fields stillParticle() {
  return {
      {"maxParticles", "1"},          {"particleLifespan", "100"},
      {"emissionRate", "1000"},       {"duration", "-1"},
      {"speed", "0"},                 {"startParticleSize", "4"},
      {"finishParticleSize", "-1"},   {"startColorRed", "1"},
      {"startColorGreen", "1"},       {"startColorBlue", "1"},
      {"startColorAlpha", "1"},       {"finishColorRed", "1"},
      {"finishColorGreen", "1"},      {"finishColorBlue", "1"},
      {"finishColorAlpha", "1"},      {"textureFileName", "dot.png"},
  };
}

std::string plistText(const Fields& fields) {
  std::string xml = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n";
  for (const auto& [key, value] : fields) {
    xml += "<key>" + key + "</key>";
    const bool text = key == "textureFileName" || key == "textureImageData";
    // Tested first, so a ready element wins even under a text key. Nothing is escaped: a text
    // value with & or < inside it would give broken XML.
    if (!value.empty() && value[0] == '<') {
      xml += value;
    } else if (text) {
      xml += "<string>" + value + "</string>";
    } else {
      xml += "<real>" + value + "</real>";
    }
    xml += "\n";
  }
  return xml + "</dict></plist>\n";
}

engine::ParticleConfig configOf(const Fields& fields) {
  engine::ParticleConfig config;
  // A failed read is recorded but does not stop the caller, which still gets the config.
  EXPECT_TRUE(engine::readParticleConfig(engine::parsePlist(plistText(fields), "test"), "test",
                                         config));
  return config;
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 because size() - 2 would wrap around on an empty vector. Bytes 1, 2, 3 split
  // into digits 0, 16, 8, 3, giving "AQID".
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    for (int k = 18; k >= 0; k -= 6) out += digits[(v >> k) & 63];
  }
  const std::size_t left = bytes.size() - i;
  if (left > 0) {
    // A single byte 1 ends as "AQ==", and the two bytes 1, 2 as "AQI=".
    const std::uint32_t v = bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0);
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += left > 1 ? digits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& bytes) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // Sized for the worst case, so one Z_FINISH call below can take the whole input.
  std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32);
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace testing_support
