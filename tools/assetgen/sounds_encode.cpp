#include "tools/assetgen/sounds_encode.h"

#include <lame/lame.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <vector>

#include "tools/assetgen/loudness.h"

extern char** environ;

namespace assetgen {

namespace {

struct LameCloser {
  void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

bool fail(const std::string& what, const char* why) {
  std::cerr << "assetgen: " << what << ": " << why << "\n";
  return false;
}

// Cuts what lies before the first and after the last sample louder than `floor`.
void trimSilence(synth::Sound& s, float floor = 0.01f) {
  auto loud = [floor](float v) { return std::fabs(v) > floor; };
  const auto first = std::find_if(s.samples.begin(), s.samples.end(), loud);
  const auto last = std::find_if(s.samples.rbegin(), s.samples.rend(), loud).base();
  if (first >= last) return;
  s.samples = std::vector<float>(first, last);
}

// Every line at the same speech level, -17 dB of full scale, a little above the
// music; a spoken line's peaks stand 12 to 16 dB above that, and a line whose
// peaks would pass -1 dB is turned down to that instead of being clipped.
void setSpeechLevel(synth::Sound& s) {
  const double rms = speechRms(s.samples, s.rate);
  float peak = 0;
  for (float v : s.samples) peak = std::max(peak, std::fabs(v));
  if (rms <= 0 || peak <= 0) return;
  const double gain = std::min(std::pow(10.0, -17.0 / 20) / rms, std::pow(10.0, -1.0 / 20) / peak);
  for (float& v : s.samples) v = static_cast<float>(v * gain);
}

std::uint32_t little(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// A Scheme string literal of `text`.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

// Festival's commands: the voice, its speaking rate (the HTS engine's "-r"), the
// line, and its WAV on stdout.
std::string festivalScript(const std::string& line, double pace) {
  return "(voice_cmu_us_slt_arctic_hts)\n"
         "(set! hts_engine_params (cons (list \"-r\" " + std::to_string(pace) +
         ") hts_engine_params))\n"
         "(utt.save.wave (SynthText " + quoted(line) + ") \"-\" 'riff)\n";
}

// Runs `festival --pipe` with `script` on its input and collects its output.
bool runFestival(const std::string& script, std::string& output) {
  int in[2], out[2];
  // Close-on-exec, so that runs started by other threads never hold these pipes open.
  if (pipe2(in, O_CLOEXEC) != 0) return false;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<std::string> args = {"festival", "--pipe"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "festival", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  // The script is far smaller than a pipe's buffer, so writing it all first cannot block.
  bool ok = spawned == 0 &&
            write(in[1], script.data(), script.size()) == static_cast<ssize_t>(script.size());
  close(in[1]);
  if (spawned == 0) {
    char buffer[16384];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) output.append(buffer, std::size_t(n));
  }
  close(out[0]);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// `in` played `speed` times faster, at `rate` samples a second (cubic interpolation).
synth::Sound resampled(const synth::Sound& in, int rate, double speed) {
  synth::Sound out;
  out.rate = rate;
  const double step = speed * in.rate / rate;
  const auto at = [&in](long i) {
    return i < 0 || i >= static_cast<long>(in.samples.size()) ? 0.0f : in.samples[std::size_t(i)];
  };
  for (std::size_t k = 0; k * step < double(in.samples.size()); ++k) {
    const double pos = k * step;
    const long i = static_cast<long>(pos);
    const double t = pos - i;
    const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    const double v = p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 +
                                                     t * (3 * (p1 - p2) + p3 - p0)));
    out.samples.push_back(static_cast<float>(v));
  }
  return out;
}
}  // namespace

bool writeMp3(const std::filesystem::path& target, const synth::Sound& sound, int kbps) {
  if (sound.samples.empty()) return fail(target.string(), "no samples");
  // lame fills shared tables while it starts up; the generator encodes on several threads.
  static std::mutex starting;
  std::unique_lock<std::mutex> lock(starting);
  std::unique_ptr<lame_global_flags, LameCloser> gf(lame_init());
  if (!gf) return fail(target.string(), "lame_init failed");
  lame_set_num_channels(gf.get(), 1);
  lame_set_mode(gf.get(), MONO);
  lame_set_in_samplerate(gf.get(), sound.rate);
  lame_set_out_samplerate(gf.get(), sound.rate);
  lame_set_brate(gf.get(), kbps);
  lame_set_quality(gf.get(), 5);
  lame_set_bWriteVbrTag(gf.get(), 1);
  lame_set_write_id3tag_automatic(gf.get(), 0);
  if (lame_init_params(gf.get()) < 0) return fail(target.string(), "lame rejected the settings");
  lock.unlock();

  const int count = static_cast<int>(sound.samples.size());
  // The size lame's documentation asks for: 1.25 x samples + 7200.
  std::vector<unsigned char> mp3(static_cast<std::size_t>(count) * 5 / 4 + 7200);
  int used = lame_encode_buffer_ieee_float(gf.get(), sound.samples.data(), sound.samples.data(),
                                           count, mp3.data(), static_cast<int>(mp3.size()));
  if (used < 0) return fail(target.string(), "lame could not encode");
  const int tail = lame_encode_flush(gf.get(), mp3.data() + used,
                                     static_cast<int>(mp3.size()) - used);
  if (tail < 0) return fail(target.string(), "lame could not flush");
  used += tail;
  // The first frame lame wrote is a placeholder for the info frame it knows only now.
  const std::size_t tag = lame_get_lametag_frame(gf.get(), mp3.data(), mp3.size());
  if (tag == 0 || tag > static_cast<std::size_t>(used)) return fail(target.string(), "no info frame");

  std::ofstream out(target, std::ios::binary);
  out.write(reinterpret_cast<const char*>(mp3.data()), used);
  return out.good() ? true : fail(target.string(), "cannot write");
}

bool parseWav(const std::string& bytes, synth::Sound& out) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return false;
  }
  bool format = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t size = little(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      if (body + 16 > bytes.size()) return false;
      const bool pcm16mono = little(bytes, body, 2) == 1 && little(bytes, body + 2, 2) == 1 &&
                             little(bytes, body + 14, 2) == 16;
      if (!pcm16mono) return false;
      out.rate = static_cast<int>(little(bytes, body + 4, 4));
      format = out.rate > 0;
    } else if (id == "data") {
      if (!format) return false;
      const std::size_t end = std::min<std::size_t>(bytes.size(), body + std::size_t{size});
      out.samples.clear();
      for (std::size_t i = body; i + 1 < end; i += 2) {
        const auto v = static_cast<std::int16_t>(little(bytes, i, 2));
        out.samples.push_back(v / 32768.0f);
      }
      return true;
    }
    at = body + size + (size & 1);
  }
  return false;
}

bool speak(const std::string& line, const Voice& voice, synth::Sound& out) {
  const double lift = std::pow(2.0, voice.semitones / 12);
  std::string wav;
  if (!runFestival(festivalScript(line, voice.pace / lift), wav)) return fail(line, "festival failed");
  synth::Sound said;
  if (!parseWav(wav, said) || said.samples.empty()) return fail(line, "festival gave no sound");
  out = resampled(said, synth::kRate, lift);
  return true;
}

Asset soundAsset(std::string file, std::string what, std::function<synth::Sound()> make,
                 int kbps) {
  Asset a{std::move(file), AssetKind::Sound, std::move(what), 0, 0, nullptr};
  a.make = [make = std::move(make), kbps](const std::filesystem::path& target) {
    return writeMp3(target, make(), kbps);
  };
  return a;
}

Asset spokenAsset(std::string file, std::string line, const Voice& voice) {
  Asset a{std::move(file), AssetKind::Sound, "spoken: \"" + line + "\"", 0, 0, nullptr};
  a.make = [line, voice](const std::filesystem::path& target) {
    synth::Sound s;
    if (!speak(line, voice, s)) return false;
    trimSilence(s);
    setSpeechLevel(s);
    synth::declick(s);
    return writeMp3(target, s, 64);
  };
  return a;
}

}  // namespace assetgen
