#pragma once
// Child processes for the window test: spawned with pipes, talked to line by
// line, waited for. Every wait is on the child (a read or its exit), never on
// a clock.

#include <string>
#include <vector>

namespace salon::host::test {

class Process {
 public:
  /// Starts `argv` (looked up on PATH) with `env` added to this process's environment.
  /// `feedStdin` / `readStdout` make pipes for them; `extraFd`, if >= 0, is given the
  /// write end of a pipe that readExtraLine() reads (for Xvfb's -displayfd).
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          bool feedStdin, bool readStdout, int extraFd = -1);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool started() const { return pid_ > 0; }
  /// The child's process id (to signal it).
  int pid() const { return pid_; }
  /// Writes text to the child's standard input.
  bool write(const std::string& text);
  /// Closes the child's standard input.
  void closeStdin();
  /// One line of the child's standard output (without the newline); empty at its end.
  std::string readLine();
  /// Everything the child writes to standard output until it closes it, blank lines included.
  std::string readAll();
  /// One line from the extra pipe.
  std::string readExtraLine();
  /// Waits for the child to end; its exit status, or -1 if it was killed by a signal.
  int wait();
  /// Ends the child (SIGTERM) and waits for it.
  void stop();

 private:
  static std::string readLineFrom(int fd, std::string& buffer);

  int pid_ = -1;
  int in_ = -1, out_ = -1, extra_ = -1;
  std::string outBuffer_, extraBuffer_;
  bool done_ = false;
};

/// Runs a program to its end; its standard output, and its status in `status`.
std::string runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       int& status);

/// True when `name` is an executable on PATH.
bool onPath(const std::string& name);

}  // namespace salon::host::test
