#pragma once
// The byte layout of one copy of the key-value store. Every field is checked
// on the way in, so a damaged copy is told apart from a good one and never
// half-read:
//   "SKV1"  u32 payload length  u32 CRC-32 of the payload  payload
//   payload: u64 generation, u32 entry count, then per entry
//            u8 type (1 bool, 2 int), u16 key length, key bytes, i32 value
// All numbers little-endian. The generation grows with every write, so the
// newest of several good copies wins.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// One stored value: a bool or an int, never both.
struct StoreValue {
  enum class Type : uint8_t { Bool = 1, Int = 2 };
  Type type = Type::Int;
  int32_t number = 0;  // 0 or 1 for a bool

  bool operator==(const StoreValue&) const = default;
};

using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

/// The contents of one good copy.
struct StoreSnapshot {
  uint64_t generation = 0;
  StoreEntries entries;
};

/// Longest key a copy can hold.
inline constexpr size_t kMaxStoreKeyLength = 0xffff;
/// Largest copy that is read at all; anything bigger is damage.
inline constexpr size_t kMaxStoreFileSize = 4u << 20;

/// The CRC-32 (zlib's, the common reflected 0xEDB88320 one) of `bytes`.
uint32_t crc32(std::string_view bytes);

/// The bytes of a copy holding `snapshot`; every key must fit kMaxStoreKeyLength.
std::string encodeStore(const StoreSnapshot& snapshot);

/// The snapshot held by `bytes`, or nothing when they are not exactly one good copy.
std::optional<StoreSnapshot> decodeStore(std::string_view bytes);

}  // namespace engine
