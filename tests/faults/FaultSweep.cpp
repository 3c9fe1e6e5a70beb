/*
 * Runs a program with a preloaded library that logs its file calls and can make one of them fail,
 * then turns what the run leaves into values a test can compare. The constructor passes the
 * settings through the environment and sends the output to files in FScratch, which Wait reads
 * once the process is gone. The kernel hands out an end status once, so the waiting methods share
 * FStatus and FEnded: whichever collects the end records it for the others. For a pause the order
 * is WaitUntilPaused, Continue, Wait. The free functions choose the faults and judge the logged
 * calls and the folder's files.
 */
#include "FaultSweep.h"

#include <fcntl.h>
#include <signal.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "support/faults/Faults.h"
#include "vadilanguage/core/FileText.h"

extern char** environ;

namespace VadiLanguage::test::faults {

namespace {

// Whether this test, and so every program of the same build, is built with AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool BuiltSanitized = true;
#else
constexpr bool BuiltSanitized = false;
#endif

std::vector<TCall> ReadCalls(const std::string& log) {
  std::vector<TCall> calls;
  std::istringstream lines(VadiLanguage::ReadFileBytes(log));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    TCall call;
    fields >> call.Number >> call.Name;
    // The path is the rest of the line, so spaces inside it survive: "12 rename /tmp/a b.lng"
    // gives 12, "rename" and "/tmp/a b.lng".
    std::getline(fields >> std::ws, call.Path);
    calls.push_back(call);
  }
  return calls;
}

std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace

std::string TFaultedRun::Shown() const {
  return (Stopped ? std::string("stopped at the fault") : "exit status " + std::to_string(Status)) + "\nstandard output:\n" +
         Out + "standard error:\n" + Err;
}

TFaultedProcess::TFaultedProcess(const std::vector<std::string>& command, const TFaultSetup& setup) {
  std::vector<std::string> variables;
  for (char** each = environ; *each != nullptr; ++each) {
    const std::string_view variable = *each;
    // Inherited values are dropped, or the program would get these names twice, or a setting this
    // run leaves out.
    if (!variable.starts_with("LD_PRELOAD=") && !variable.starts_with("VADI_FAULTS_")) variables.emplace_back(variable);
  }
  // AddressSanitizer's runtime must be the first library of a program built with it.
  const bool sanitized = setup.Sanitized && BuiltSanitized;
  variables.push_back(std::string("LD_PRELOAD=") + (sanitized ? ASAN_RUNTIME ":" : "") + FAULT_LIBRARY);
  variables.push_back(std::string(FolderVariable) + "=" + setup.Folder);
  variables.push_back(std::string(LogVariable) + "=" + FScratch.Path("calls"));
  // Calls are numbered from 1, so 0 sets neither variable and the run only counts.
  if (setup.Fault.Call > 0) {
    variables.push_back(std::string(CallVariable) + "=" + std::to_string(setup.Fault.Call));
    variables.push_back(std::string(FaultVariable) + "=" + setup.Fault.What);
  }
  if (setup.Chunk > 0) variables.push_back(std::string(ChunkVariable) + "=" + std::to_string(setup.Chunk));
  if (setup.NoSync) variables.push_back(std::string(NoSyncVariable) + "=1");

  std::vector<char*> environment;
  // The pointers lead into the strings of variables, which must not grow or change from here until
  // execve.
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  std::vector<std::string> words = command;
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  // Built before the fork, because making a string may allocate, and another thread may hold the
  // allocator's lock at that moment.
  const std::string in = "/dev/null";
  const std::string out = FScratch.Path("out");
  const std::string err = FScratch.Path("err");
  // Only calls that are safe between fork and exec in a process with threads.
  FProcess = fork();
  if (FProcess < 0) throw std::runtime_error(std::string("cannot start a process: ") + std::strerror(errno));
  if (FProcess == 0) {
    const int input = open(in.c_str(), O_RDONLY);
    const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errors = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed setup step in the child reaches the test as exit status 127 from Wait, not as an
    // exception.
    if (input < 0 || output < 0 || errors < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(errors, 2) < 0) _exit(127);
    if (setup.User >= 0) {
      const auto user = static_cast<uid_t>(setup.User);
      // The groups go first: after setuid the process no longer has root's right to change them.
      if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0) _exit(127);
    }
    execve(arguments[0], arguments.data(), environment.data());
    _exit(127);
  }
}

// SIGKILL also ends a paused process, and waitpid collects it so that no zombie stays. This
// happens before FScratch, a member, is destroyed.
TFaultedProcess::~TFaultedProcess() {
  if (!FEnded && FProcess > 0) {
    kill(FProcess, SIGKILL);
    waitpid(FProcess, &FStatus, 0);
  }
}

bool TFaultedProcess::WaitUntilPaused() {
  // Without WUNTRACED a stop would not be reported, and this would block for as long as the
  // program is paused.
  while (waitpid(FProcess, &FStatus, WUNTRACED) < 0)
    if (errno != EINTR) return false;
  if (WIFSTOPPED(FStatus)) return true;
  FEnded = true;
  return false;
}

void TFaultedProcess::Continue() { kill(FProcess, SIGCONT); }

bool TFaultedProcess::HasEnded() {
  // WNOHANG gives 0 while the program runs, which leaves FEnded false. Once it has ended, FStatus
  // keeps the status for Wait.
  if (!FEnded && waitpid(FProcess, &FStatus, WNOHANG) == FProcess) FEnded = !WIFSTOPPED(FStatus);
  return FEnded;
}

TFaultedRun TFaultedProcess::Wait() {
  // Skipped when the end was already collected. A paused program must be continued first, or this
  // waits forever.
  while (!FEnded) {
    if (waitpid(FProcess, &FStatus, 0) < 0 && errno != EINTR) break;
    FEnded = WIFEXITED(FStatus) || WIFSIGNALED(FStatus);
  }
  TFaultedRun run;
  run.Status = WIFEXITED(FStatus) ? WEXITSTATUS(FStatus) : -1;
  // A stop is recognised by its exit status alone; an end by a signal gives -1.
  run.Stopped = run.Status == StopStatus;
  run.Out = VadiLanguage::ReadFileBytes(FScratch.Path("out"));
  run.Err = VadiLanguage::ReadFileBytes(FScratch.Path("err"));
  run.Calls = ReadCalls(FScratch.Path("calls"));
  return run;
}

std::string TFaultedProcess::ErrorsSoFar() const { return VadiLanguage::ReadFileBytes(FScratch.Path("err")); }

// Not for a "pause" fault: nothing here would continue the program.
TFaultedRun RunWithFaults(const std::vector<std::string>& command, const TFaultSetup& setup) {
  TFaultedProcess process(command, setup);
  return process.Wait();
}

// No list may be empty, since FaultsFor takes nth modulo its size.
std::vector<std::string> ErrorsOf(std::string_view call) {
  if (call == "open") return {"EACCES", "ENOSPC", "EIO"};
  if (call == "write") return {"ENOSPC", "EDQUOT", "EIO"};
  if (call == "fsync") return {"EIO", "ENOSPC"};
  if (call == "fchmod" || call == "fchown") return {"EPERM"};
  if (call == "rename") return {"EACCES", "EIO"};
  if (call == "unlink") return {"EACCES"};
  return {"EIO"};
}

std::vector<std::string> FaultsFor(std::string_view call, size_t nth) {
  const std::vector<std::string> errors = ErrorsOf(call);
  // For "open", nth 0, 1, 2 and 3 give EACCES, ENOSPC, EIO and EACCES again.
  std::vector<std::string> faults{errors[nth % errors.size()], "stop"};
  if (call == "read" || call == "write") faults.push_back("EINTR");
  return faults;
}

std::string ErrorText(std::string_view what) {
  static constexpr struct {
    std::string_view Name;
    int Error;
  } errors[] = {{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EACCES", EACCES}, {"EPERM", EPERM}, {"EINTR", EINTR}};
  for (const auto& each : errors)
    if (each.Name == what) return std::strerror(each.Error);
  // A name not in the table, such as "stop", comes back unchanged.
  return std::string(what);
}

// Reports the first rename that breaks the order. With write F, fsync F, rename F, fsync of F's
// folder, the result is empty; without the fsync of F, the message names call 2, the rename. Paths
// are compared as text, so the log must spell a file the same way in each call.
std::string DurabilityFault(const std::vector<TCall>& calls) {
  for (size_t r = 0; r < calls.size(); ++r) {
    if (calls[r].Name != "rename") continue;
    const std::string& file = calls[r].Path;
    // The list's size stands for "no write found"; a rename without an earlier write of that path
    // is not judged.
    size_t lastWrite = calls.size();
    for (size_t i = 0; i < r; ++i)
      if (calls[i].Name == "write" && calls[i].Path == file) lastWrite = i;
    if (lastWrite == calls.size()) continue;
    const bool synced = std::any_of(calls.begin() + static_cast<long>(lastWrite) + 1, calls.begin() + static_cast<long>(r),
                                    [&](const TCall& call) { return call.Name == "fsync" && call.Path == file; });
    if (!synced) return file + " is renamed (call " + std::to_string(calls[r].Number) + ") before it is synced after its last write";
    const std::string folder = FolderOf(file);
    const bool folderSynced = std::any_of(calls.begin() + static_cast<long>(r) + 1, calls.end(),
                                          [&](const TCall& call) { return call.Name == "fsync" && call.Path == folder; });
    if (!folderSynced) return folder + " is not synced after the rename of " + file + " (call " + std::to_string(calls[r].Number) + ")";
  }
  return {};
}

std::vector<std::pair<std::string, std::string>> FolderContent(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> content;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    // Links are tested first because is_regular_file follows them and would give the target's
    // bytes. Folders get no entry, so an empty one goes unseen.
    if (entry.is_symlink()) content.emplace_back(name, "-> " + std::filesystem::read_symlink(entry.path()).string());
    else if (entry.is_regular_file()) content.emplace_back(name, VadiLanguage::ReadFileBytes(entry.path().string()));
  }
  // Directory iteration has no fixed order; sorting lets two results be compared directly.
  std::sort(content.begin(), content.end());
  return content;
}

}  // namespace VadiLanguage::test::faults
