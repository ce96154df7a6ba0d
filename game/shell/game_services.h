#pragma once
// The services the host lent the engine, as the game reaches them. A service
// the host did not lend answers like one that has nothing: silent audio, no
// host methods, no store, default random sources. So a screen never checks.

namespace engine {
class AudioEngine;
class Files;
class HostBridge;
class KeyValueStore;
class RandomBits;
class RandomGenerator;
}  // namespace engine

/// The lent audio engine, or a silent one.
engine::AudioEngine& gameAudio();
/// The lent host bridge, or null (then every host method counts as missing).
engine::HostBridge* gameHost();
/// The lent key-value store, or null (reads give defaults, writes are dropped).
engine::KeyValueStore* gameStore();
/// The lent file utilities, or empty ones (no writable directory, no assets).
engine::Files& gameFiles();
/// The shared pseudo-random generator (a default-seeded one if none was lent).
engine::RandomGenerator& gameRandom();
/// The uniform 32-bit source (a default-seeded one if none was lent).
engine::RandomBits& gameRandomBits();
