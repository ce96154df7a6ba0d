/*
 * Turns a snapshot into one checksummed run of bytes and back. encodeStore builds the payload
 * first, because the header in front of it carries its length and CRC. decodeStore checks size,
 * magic, length and CRC before decodePayload walks the entries with a Reader, and a failure at any
 * step gives up the whole snapshot.
 */
#include "engine/services/store_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cassert>

namespace engine {
namespace {

constexpr std::string_view kMagic = "SKV1";
// Four bytes each for the magic, the payload length and the CRC.
constexpr size_t kHeaderSize = 12;

// Writes the lowest byte first: 0x0102 in two bytes becomes 02 01. Higher bytes that do not fit
// are dropped.
void putLittle(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xffu);
}

// Reads little-endian numbers and byte runs, refusing to run past the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // On failure neither the value nor the read position changes.
  bool number(int size, uint64_t& value) {
    if (bytes_.size() < static_cast<size_t>(size)) return false;
    value = 0;
    for (int i = 0; i < size; ++i) {
      // The cast to unsigned char matters where char is signed: byte 0x80 would otherwise widen to
      // a negative number and set every higher bit.
      value |= uint64_t{static_cast<unsigned char>(bytes_[i])} << (8 * i);
    }
    bytes_.remove_prefix(size);
    return true;
  }

  // The run is a view into the source bytes, not a copy, so it must not outlive them.
  bool run(size_t size, std::string_view& out) {
    if (bytes_.size() < size) return false;
    out = bytes_.substr(0, size);
    bytes_.remove_prefix(size);
    return true;
  }

  size_t left() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
};

bool readEntry(Reader& reader, StoreEntries& entries) {
  uint64_t type = 0, keyLength = 0, number = 0;
  std::string_view key;
  if (!reader.number(1, type) || !reader.number(2, keyLength) || !reader.run(keyLength, key) ||
      !reader.number(4, number)) {
    return false;
  }
  // Goes through uint32_t to get the sign back: ff ff ff ff reads as -1.
  const auto value = static_cast<int32_t>(static_cast<uint32_t>(number));
  if (type == static_cast<uint64_t>(StoreValue::Type::Bool)) {
    if (value != 0 && value != 1) return false;
  } else if (type != static_cast<uint64_t>(StoreValue::Type::Int)) {
    return false;
  }
  const StoreValue stored{static_cast<StoreValue::Type>(type), value};
  // emplace refuses a key that is already there, so a repeated key fails the whole copy.
  return entries.emplace(std::string(key), stored).second;
}

std::optional<StoreSnapshot> decodePayload(std::string_view payload) {
  Reader reader(payload);
  StoreSnapshot snapshot;
  uint64_t count = 0;
  if (!reader.number(8, snapshot.generation) || !reader.number(4, count)) return std::nullopt;
  // Nothing is reserved from the count, so a huge one simply fails at the first entry that runs
  // out of bytes.
  for (uint64_t i = 0; i < count; ++i) {
    if (!readEntry(reader, snapshot.entries)) return std::nullopt;
  }
  // Bytes left over mean that the count and the payload disagree.
  if (reader.left() != 0) return std::nullopt;
  return snapshot;
}

}  // namespace

uint32_t crc32(std::string_view bytes) {
  // zlib takes its length as a uInt: a payload past 4 GiB goes in pieces.
  uLong c = ::crc32(0L, Z_NULL, 0);
  for (std::size_t done = 0; done < bytes.size();) {
    const std::size_t piece = std::min<std::size_t>(bytes.size() - done, 1u << 30);
    // Each piece continues from the CRC so far, which gives the same result as one pass over all
    // the bytes.
    c = ::crc32(c, reinterpret_cast<const Bytef*>(bytes.data() + done), static_cast<uInt>(piece));
    done += piece;
  }
  return static_cast<uint32_t>(c);
}

std::string encodeStore(const StoreSnapshot& snapshot) {
  std::string payload;
  putLittle(payload, snapshot.generation, 8);
  putLittle(payload, snapshot.entries.size(), 4);
  for (const auto& [key, value] : snapshot.entries) {
    assert(key.size() <= kMaxStoreKeyLength);
    putLittle(payload, static_cast<uint8_t>(value.type), 1);
    putLittle(payload, key.size(), 2);
    payload += key;
    putLittle(payload, static_cast<uint32_t>(value.number), 4);
  }
  std::string bytes(kMagic);
  putLittle(bytes, payload.size(), 4);
  putLittle(bytes, crc32(payload), 4);
  return bytes + payload;
}

std::optional<StoreSnapshot> decodeStore(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || bytes.size() > kMaxStoreFileSize) return std::nullopt;
  if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  Reader header(bytes.substr(kMagic.size(), kHeaderSize - kMagic.size()));
  uint64_t length = 0, checksum = 0;
  // These reads cannot fail: the size check above guarantees the eight header bytes they take.
  header.number(4, length);
  header.number(4, checksum);
  const std::string_view payload = bytes.substr(kHeaderSize);
  if (payload.size() != length || crc32(payload) != checksum) return std::nullopt;
  return decodePayload(payload);
}

}  // namespace engine
