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

std::uint32_t little(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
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
  int pipeEnds[2];
  // Close-on-exec, so that espeak-ng runs started by other threads never hold this pipe open.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return fail(line, "no pipe for espeak-ng");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

  const std::string pitch = std::to_string(voice.pitch);
  const std::string speed = std::to_string(voice.speed);
  std::vector<std::string> args = {"espeak-ng", "-v", voice.name, "-p", pitch,
                                   "-s", speed, "--stdout", "--", line};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "espeak-ng", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string wav;
  if (spawned == 0) {
    char buffer[16384];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) wav.append(buffer, std::size_t(n));
  }
  close(pipeEnds[0]);
  if (spawned != 0) return fail(line, "cannot run espeak-ng");
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fail(line, "espeak-ng failed");
  if (!parseWav(wav, out) || out.samples.empty()) return fail(line, "espeak-ng gave no sound");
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
    synth::normalise(s, 0.9);
    synth::declick(s);
    return writeMp3(target, s, 64);
  };
  return a;
}

}  // namespace assetgen
