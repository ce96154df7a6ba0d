#pragma once
// Turning sounds into the game's files: MP3 through libmp3lame, and spoken
// lines through the espeak-ng program.

#include <filesystem>
#include <functional>
#include <string>

#include "tools/assetgen/asset_list.h"
#include "tools/assetgen/sounds_synth.h"

namespace assetgen {

// Encodes mono constant-bit-rate MP3 with a LAME info frame (so players that
// read it skip the encoder delay) and no ID3 tag; false and a message on failure.
bool writeMp3(const std::filesystem::path& target, const synth::Sound& sound, int kbps = 96);

// How espeak-ng says a line: its voice name, pitch (0-99), speed (words per minute).
struct Voice {
  std::string name = "en-us+f4";
  int pitch = 70;
  int speed = 150;
};

// Speaks `line` with espeak-ng into `out` (its own sample rate); false and a
// message on stderr when the program is missing or fails. The line goes to
// the program as one argument, never through a shell.
bool speak(const std::string& line, const Voice& voice, synth::Sound& out);

// Parses a 16-bit PCM mono WAV as espeak-ng writes it to a pipe (whose sizes
// may be unknown): the "data" chunk runs to the end of the bytes.
bool parseWav(const std::string& bytes, synth::Sound& out);

// A sound asset: `make` synthesises it, the file is its MP3.
Asset soundAsset(std::string file, std::string what, std::function<synth::Sound()> make,
                 int kbps = 96);
// A spoken line, with its ends trimmed of silence and its level evened out.
Asset spokenAsset(std::string file, std::string line, const Voice& voice);

}  // namespace assetgen
