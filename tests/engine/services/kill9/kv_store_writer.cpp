// Writes ever larger values into a key-value store until it is killed, and
// checks a store after a kill. scripts/kill9-store drives it.
//
//   kv_store_writer write DIR         safe store: prints each acknowledged value
//   kv_store_writer check DIR ACK     exit 0 intact and holding ACK or ACK + 1,
//                                     1 damaged, 2 an acknowledged value lost;
//                                     prints "<value> <1 if a write was cut short>"
//   kv_store_writer write-naive DIR   the same, rewriting one text file in place
//   kv_store_writer check-naive DIR ACK

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/services/key_value_store.h"

namespace {

// Enough other keys that a copy spans a few hundred bytes, like the game's.
constexpr int kFillerKeys = 40;
constexpr const char* kCounter = "counter";

std::string fillerKey(int i) { return "Nail_finger_filler_" + std::to_string(i); }

// One write(2) per value, so the reader sees whole lines only.
void acknowledge(long value) {
  const std::string line = std::to_string(value) + "\n";
  if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) std::exit(3);
}

int writeSafe(const std::string& dir) {
  engine::KeyValueStore store(dir);
  for (int i = 0; i < kFillerKeys; ++i) {
    if (store.getInt(fillerKey(i), -1) != i) store.setInt(fillerKey(i), i);
  }
  for (long value = store.getInt(kCounter) + 1;; ++value) {
    if (store.setInt(kCounter, static_cast<int>(value))) acknowledge(value);
  }
}

int verdict(long value, long acknowledged, bool cutShort) {
  std::printf("%ld %d\n", value, cutShort ? 1 : 0);
  if (value < acknowledged) return 2;
  return value > acknowledged + 1 ? 1 : 0;
}

int checkSafe(const std::string& dir, long acknowledged) {
  engine::KeyValueStore store(dir);
  for (const std::string& path : {store.path(), store.backupPath()}) {
    if (::access(path.c_str(), F_OK) == 0 && !engine::KeyValueStore::isIntactCopy(path)) {
      std::printf("damaged %s\n", path.c_str());
      return 1;
    }
  }
  const long value = store.getInt(kCounter);
  for (int i = 0; value > 0 && i < kFillerKeys; ++i) {
    if (store.getInt(fillerKey(i), -1) != i) return 1;
  }
  return verdict(value, acknowledged, ::access(store.temporaryPath().c_str(), F_OK) == 0);
}

std::string naivePath(const std::string& dir) { return dir + "/naive_store.txt"; }

std::string naiveText(long value) {
  std::string text = std::string(kCounter) + "=" + std::to_string(value) + "\n";
  for (int i = 0; i < kFillerKeys; ++i) text += fillerKey(i) + "=" + std::to_string(i) + "\n";
  return text + "end\n";
}

// The counter of a complete naive file, or -1 when it is missing, cut or garbled.
long readNaive(const std::string& dir) {
  std::ifstream in(naivePath(dir), std::ios::binary);
  if (!in) return -1;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  long value = -1;
  if (std::sscanf(text.c_str(), "counter=%ld", &value) != 1) return -1;
  return text == naiveText(value) ? value : -1;
}

int writeNaive(const std::string& dir) {
  for (long value = std::max(readNaive(dir), 0L) + 1;; ++value) {
    std::FILE* file = std::fopen(naivePath(dir).c_str(), "w");
    if (file == nullptr) continue;
    const std::string text = naiveText(value);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) == 0 && written) acknowledge(value);
  }
}

int checkNaive(const std::string& dir, long acknowledged) {
  const bool neverWritten = ::access(naivePath(dir).c_str(), F_OK) != 0 && acknowledged == 0;
  const long value = neverWritten ? 0 : readNaive(dir);
  if (value < 0) {
    std::printf("damaged %s\n", naivePath(dir).c_str());
    return 1;
  }
  return verdict(value, acknowledged, false);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  const std::string dir = argc > 2 ? argv[2] : "";
  const long acknowledged = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 0;
  if (mode == "write") return writeSafe(dir);
  if (mode == "check" && argc > 3) return checkSafe(dir, acknowledged);
  if (mode == "write-naive") return writeNaive(dir);
  if (mode == "check-naive" && argc > 3) return checkNaive(dir, acknowledged);
  std::fprintf(stderr, "usage: %s write|check|write-naive|check-naive DIR [ACK]\n", argv[0]);
  return 64;
}
