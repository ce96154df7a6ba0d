/*
 * Tests the binary format of a stored copy from both sides. Snapshots are encoded and decoded
 * again, and payloads built by hand from little, entry and sealed are passed to the decoder.
 * Building the bytes here, without the encoder, allows copies that have a valid checksum but a
 * broken structure.
 */
#include "engine/services/store_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using engine::StoreValue;

namespace {

// Emits the lowest byte first: little(500, 2) gives F4 01. Bits above the requested width are
// dropped.
std::string little(uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xffu);
  return out;
}

// Lays out type, key length, key and value. entry(2, "a", 1) is eight bytes: 02, 01 00, the
// letter, then 01 00 00 00.
std::string entry(uint8_t type, const std::string& key, uint32_t value) {
  return little(type, 1) + little(key.size(), 2) + key + little(value, 4);
}

// A copy around any payload, with a correct length and checksum.
std::string sealed(const std::string& payload) {
  return "SKV1" + little(payload.size(), 4) + little(engine::crc32(payload), 4) + payload;
}

}  // namespace

TEST(StoreFile, Crc32MatchesTheCommonCheckValue) {
  EXPECT_EQ(engine::crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(engine::crc32(""), 0u);
}

TEST(StoreFile, EncodedCopiesDecodeToTheSameSnapshot) {
  // The generation has eight different bytes, so a lost upper half would show. The entries add a
  // negative value, the largest int and a key with an embedded zero byte, which C string handling
  // would cut short.
  const engine::StoreSnapshot snapshot{
      0x0102030405060708ull,
      {{"FIRST_TIME", {StoreValue::Type::Bool, 1}},
       {"HandSpaStrip", {StoreValue::Type::Int, -1}},
       {std::string("nul\0key", 7), {StoreValue::Type::Int, 2147483647}}}};
  const auto decoded = engine::decodeStore(engine::encodeStore(snapshot));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->generation, snapshot.generation);
  EXPECT_EQ(decoded->entries, snapshot.entries);
}

// A correct checksum does not make a copy good: its structure is checked too.
TEST(StoreFile, SealedButMalformedPayloadsAreRefused) {
  const std::string generation = little(1, 8);
  struct Case {
    const char* what;
    std::string payload;
  };
  const Case cases[] = {
      {"count larger than the entries", generation + little(2, 4) + entry(2, "a", 1)},
      {"bytes after the last entry", generation + little(1, 4) + entry(2, "a", 1) + "x"},
      {"the same key twice", generation + little(2, 4) + entry(2, "a", 1) + entry(1, "a", 1)},
      {"a bool that is neither 0 nor 1", generation + little(1, 4) + entry(1, "a", 2)},
      {"an unknown type", generation + little(1, 4) + entry(3, "a", 1)},
      {"a key longer than the payload", generation + little(1, 4) + little(2, 1) +
                                            little(500, 2) + "ab"},
      {"no entry count", generation},
  };
  // The control case: this payload goes through the same sealing and is accepted, so the refusals
  // below come from the payload's structure and not from the header.
  const std::string good = generation + little(1, 4) + entry(2, "a", 1);
  ASSERT_TRUE(engine::decodeStore(sealed(good)).has_value());
  for (const Case& c : cases) {
    EXPECT_FALSE(engine::decodeStore(sealed(c.payload)).has_value()) << c.what;
  }
}

TEST(StoreFile, HeaderMismatchesAreRefused) {
  const std::string good = engine::encodeStore({7, {{"k", {StoreValue::Type::Int, 5}}}});
  std::string wrongMagic = good;
  // The checksum covers the payload only, so it still matches here and the magic alone must cause
  // the refusal.
  wrongMagic[3] = '2';
  std::string longer = good + '\0';
  EXPECT_FALSE(engine::decodeStore(wrongMagic).has_value());
  EXPECT_FALSE(engine::decodeStore(longer).has_value());
  // The header takes 4 + 4 + 4 = 12 bytes, so 11 bytes end inside the checksum field.
  EXPECT_FALSE(engine::decodeStore(good.substr(0, 11)).has_value());
}
