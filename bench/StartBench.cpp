// Times a program's start from the outside, the same way for any program: from just before fork and
// exec to the first line it writes to standard output, and to its exit, with its peak resident
// memory and its processor time as the kernel reports them to wait4 (the figures /usr/bin/time -v
// shows). Standard output is a pseudo-terminal, so that the C library writes each line as soon as
// it ends instead of at exit; standard error goes to /dev/null. Nothing is loaded into the program.
//
//   start_bench [--runs K] [--warmup W] [--exit-status S] [-- program [arguments...]]
//
// Without a program it starts start_window from its own directory: the demonstration window,
// which writes its first line right after its window is first painted. Every run must end by
// exiting with status S (default 0), the program's own normal end; a run that ends otherwise (a
// crash, a signal, an error) stops the measurement.

#include <fcntl.h>
#include "Statistics.h"
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vadilanguage/core/SysUtils.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TRun {
  double FirstLineMs = -1;
  double ExitMs = 0;
  double CpuMs = 0;
  long PeakKb = 0;
  int Status = 0;
  std::string FirstLine;
};

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double CpuMilliseconds(const rusage& usage) {
  return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
         usage.ru_stime.tv_usec / 1e3;
}

bool RunOnce(const std::vector<char*>& command, TRun& run) {
  int terminal = -1;
  const auto start = Clock::now();
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) {
    std::perror("forkpty");
    return false;
  }
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    execvp(command[0], command.data());
    _exit(127);
  }
  std::string line;
  bool lineDone = false;
  char buffer[4096];
  while (true) {
    const ssize_t count = read(terminal, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;  // EIO once the program and everything it started closed the terminal
    if (lineDone) continue;
    const char* end = static_cast<const char*>(std::memchr(buffer, '\n', static_cast<size_t>(count)));
    line.append(buffer, end != nullptr ? static_cast<size_t>(end - buffer) : static_cast<size_t>(count));
    if (end != nullptr) {
      run.FirstLineMs = Milliseconds(Clock::now() - start);
      lineDone = true;
    }
  }
  rusage usage{};
  if (wait4(pid, &run.Status, 0, &usage) != pid) {
    std::perror("wait4");
    return false;
  }
  run.ExitMs = Milliseconds(Clock::now() - start);
  close(terminal);
  run.CpuMs = CpuMilliseconds(usage);
  run.PeakKb = usage.ru_maxrss;
  std::erase(line, '\r');
  run.FirstLine = line;
  return true;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--runs K] [--warmup W] [--exit-status S] [-- program [arguments...]]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  int runs = 21;
  int warmup = 3;
  int exitStatus = 0;
  std::vector<char*> command;
  std::string defaultProgram;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--warmup") && i + 1 < argc) warmup = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--exit-status") && i + 1 < argc) exitStatus = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--")) {
      command.assign(argv + i + 1, argv + argc);
      break;
    } else return Usage(argv[0]);
  }
  if (runs < 1 || warmup < 0) return Usage(argv[0]);
  if (command.empty()) {
    defaultProgram = VadiLanguage::ExtractFilePath(VadiLanguage::RunningProgramPath()) + "start_window";
    command.push_back(defaultProgram.data());
  }
  command.push_back(nullptr);

  std::vector<TRun> measured;
  for (int i = 0; i < warmup + runs; ++i) {
    TRun run;
    if (!RunOnce(command, run)) return 1;
    if (run.FirstLineMs < 0) {
      std::fprintf(stderr, "%s wrote no line (wait status %d)\n", command[0], run.Status);
      return 1;
    }
    if (!WIFEXITED(run.Status) || WEXITSTATUS(run.Status) != exitStatus) {
      std::fprintf(stderr, "%s did not end with exit status %d (wait status %d)\n", command[0], exitStatus, run.Status);
      return 1;
    }
    if (i >= warmup) measured.push_back(run);
  }

  std::vector<double> firstLine, toExit, cpu, peak;
  for (const TRun& run : measured) {
    firstLine.push_back(run.FirstLineMs);
    toExit.push_back(run.ExitMs);
    cpu.push_back(run.CpuMs);
    peak.push_back(static_cast<double>(run.PeakKb));
  }
  std::printf("start of");
  for (char* const* word = command.data(); *word != nullptr; ++word) std::printf(" %s", *word);
  std::printf("\n  %d runs after %d untimed; exit status %d; first line \"%s\"\n", runs, warmup,
              WIFEXITED(measured.back().Status) ? WEXITSTATUS(measured.back().Status) : -1,
              measured.back().FirstLine.c_str());
  std::printf("  %-34s %10s %10s %10s\n", "", "median", "mean", "min");
  const auto print = [](const char* name, const TSummary& summary) {
    std::printf("  %-34s %10.1f %10.1f %10.1f\n", name, summary.Median, summary.Mean, summary.Min);
  };
  print("exec to first line (ms)", Summarise(firstLine));
  print("exec to exit (ms)", Summarise(toExit));
  print("processor time, user + system (ms)", Summarise(cpu));
  print("peak resident memory (KiB)", Summarise(peak));
  return 0;
}
