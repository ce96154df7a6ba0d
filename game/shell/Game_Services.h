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
engine::AudioEngine& Game_Audio();
/// The lent host bridge, or null (then every host method counts as missing).
engine::HostBridge* Game_Host();
/// The lent key-value store, or null (reads give defaults, writes are dropped).
engine::KeyValueStore* Game_Store();
/// The lent file utilities, or empty ones (no writable directory, no assets).
engine::Files& Game_Files();
/// The shared pseudo-random generator (a default-seeded one if none was lent).
engine::RandomGenerator& Game_Random();
/// The uniform 32-bit source (a default-seeded one if none was lent).
engine::RandomBits& Game_Random_Bits();
