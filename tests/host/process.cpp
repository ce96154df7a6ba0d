/*
 * Starts child programs and talks to them through pipes. The constructor makes the pipes asked
 * for, gives the child one end and keeps the other; reads block until data or the end of the
 * stream comes, and bytes read past a line wait in a buffer for the next call. The child is reaped
 * once, after which done_ bars further signals and waits.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

extern char** environ;

namespace salon::host::test {

namespace {

std::string_view nameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// This process's environment with the given NAME=value entries in place of any inherited
// ones of the same name (a getenv in the child finds the first, so appending is not enough:
// CI sets ASAN_OPTIONS for every test, for one).
std::vector<std::string> withOverrides(const std::vector<std::string>& overrides) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string_view name = nameOf(*e);
    const bool replaced = std::any_of(overrides.begin(), overrides.end(),
                                      [name](const std::string& o) { return nameOf(o) == name; });
    if (!replaced) out.emplace_back(*e);
  }
  out.insert(out.end(), overrides.begin(), overrides.end());
  return out;
}

}  // namespace

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 bool feedStdin, bool readStdout, int extraFd) {
  int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1}, extraPipe[2] = {-1, -1};
  // With O_CLOEXEC the child loses the parent's ends at exec; otherwise it would hold its own
  // input open and not see it end. The dup2 copies made below do not carry the flag.
  if (feedStdin && pipe2(inPipe, O_CLOEXEC) != 0) return;
  if (readStdout && pipe2(outPipe, O_CLOEXEC) != 0) return;
  if (extraFd >= 0 && pipe2(extraPipe, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (feedStdin) posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
  if (readStdout) posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraPipe[1], extraFd);

  std::vector<std::string> envStrings = withOverrides(env);
  // These point into envStrings and argCopy, which must not change or go before the spawn.
  std::vector<char*> envp, args;
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argCopy = argv;
#ifdef SALON_TEST_EMULATOR
  // The cross-built program runs under the emulator, which a child does not inherit,
  // wherever the command names it (after a shell's exec too).
  for (auto it = argCopy.begin(); it != argCopy.end(); ++it)
    if (*it == SALON_BINARY) it = argCopy.insert(it, SALON_TEST_EMULATOR) + 1;
#endif
  for (auto& s : argCopy) args.push_back(s.data());
  args.push_back(nullptr);

  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end, its own reads would not see the end of the output.
  for (int fd : {inPipe[0], outPipe[1], extraPipe[1]})
    if (fd >= 0) close(fd);
  in_ = inPipe[1];
  out_ = outPipe[0];
  extra_ = extraPipe[0];
  signal(SIGPIPE, SIG_IGN);  // a child that died must fail a write, not end the test program
}

Process::~Process() {
  stop();
  for (int fd : {in_, out_, extra_})
    if (fd >= 0) close(fd);
}

bool Process::write(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take part of the text, so the loop goes on from done.
    const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void Process::closeStdin() {
  if (in_ >= 0) close(in_);
  // Makes a second call, and the destructor, skip the closed descriptor.
  in_ = -1;
}

std::string Process::readLineFrom(int fd, std::string& buffer) {
  for (;;) {
    // One read can bring several lines: of "a\nb\nc", "a" is returned and "b\nc" stays buffered.
    if (const auto nl = buffer.find('\n'); nl != std::string::npos) {
      std::string line = buffer.substr(0, nl);
      buffer.erase(0, nl + 1);
      return line;
    }
    char chunk[4096];
    const ssize_t n = fd >= 0 ? read(fd, chunk, sizeof chunk) : 0;
    if (n <= 0) {
      // At the end an unfinished last line is handed out once; later calls give an empty string.
      std::string rest;
      rest.swap(buffer);
      return rest;
    }
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

std::string Process::readLine() { return readLineFrom(out_, outBuffer_); }
std::string Process::readAll() {
  std::string out;
  // Bytes that readLine fetched but did not return come first.
  out.swap(outBuffer_);
  char chunk[4096];
  for (ssize_t n; out_ >= 0 && (n = read(out_, chunk, sizeof chunk)) > 0;)
    out.append(chunk, static_cast<std::size_t>(n));
  return out;
}

std::string Process::readExtraLine() { return readLineFrom(extra_, extraBuffer_); }

int Process::wait() {
  // A second call gives -1, not the earlier status.
  if (pid_ <= 0 || done_) return -1;
  // A child reading its input to the end could not finish while this pipe stayed open.
  closeStdin();
  int status = 0;
  waitpid(pid_, &status, 0);
  done_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Process::stop() {
  // A reaped process id may already belong to another process.
  if (pid_ <= 0 || done_) return;
  kill(pid_, SIGTERM);
  wait();
}

std::string runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       int& status) {
  Process p(argv, env, false, true);
  // Read before waiting: a child that fills the pipe would block and not exit.
  std::string out = p.readAll();
  status = p.wait();
  return out;
}

bool onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  // With <=, an empty last entry counts too: "/bin:" gives "/bin", then "", the current directory.
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace salon::host::test
