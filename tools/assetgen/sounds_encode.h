#pragma once
// Turning sounds into the game's files: MP3 through libmp3lame, and spoken
// lines through Festival with its HTS voice of a young woman (cmu_us_slt_arctic_hts),
// whose output is the same for the same text and settings.

#include <filesystem>
#include <functional>
#include <string>

#include "tools/assetgen/asset_list.h"
#include "tools/assetgen/sounds_synth.h"

namespace assetgen {

// Encodes mono constant-bit-rate MP3 with a LAME info frame (so players that
// read it skip the encoder delay) and no ID3 tag; false and a message on failure.
bool writeMp3(const std::filesystem::path& target, const synth::Sound& sound, int kbps = 96);

// How a line is said: `pace` is the speaking rate against the voice's own (below
// 1 slower), and `semitones` lifts pitch and timbre together, brighter and
// younger, by playing the voice back faster; the voice is asked to speak that
// much slower, so the pace holds.
struct Voice {
  double pace = 1.0;
  double semitones = 0;
};

// Speaks `line` with Festival into `out` at the game's sample rate; false and a
// message on stderr when the program or the voice is missing or fails. The line
// reaches Festival as a quoted Scheme string on its input, never through a shell.
bool speak(const std::string& line, const Voice& voice, synth::Sound& out);

// Parses a 16-bit PCM mono WAV as Festival writes it to a pipe: the "data"
// chunk runs to the end of the bytes when its size says more.
bool parseWav(const std::string& bytes, synth::Sound& out);

// A sound asset: `make` synthesises it, the file is its MP3.
Asset soundAsset(std::string file, std::string what, std::function<synth::Sound()> make,
                 int kbps = 96);
// A spoken line, with its ends trimmed of silence and its speech level set to
// the one all lines share.
Asset spokenAsset(std::string file, std::string line, const Voice& voice);

}  // namespace assetgen
