#pragma once

// Running a program under the fault-injection library (support/faults/FaultInjection.cpp), for the sweeps that
// make each of its calls on a folder's files fail in turn.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace VadiLanguage::test::faults {

// One call the library counted: its number (from 1), what it was ("open", "write", "fsync",
// "fchmod", "fchown", "rename", "close", "unlink", "read") and the file.
struct TCall {
  size_t Number = 0;
  std::string Name;
  std::string Path;
};

// What the fault at a call is: an error's name ("EIO", "ENOSPC", ...), "stop" or "pause" (Faults.h).
struct TFault {
  size_t Call = 0;  // 0: none, the calls are only counted
  std::string What;
};

// How the program is run: the folder whose calls count, and the library's other settings.
struct TFaultSetup {
  std::string Folder = {};
  TFault Fault = {};
  size_t Chunk = 0;        // reads and writes of at most this many bytes; 0: as asked
  bool NoSync = true;      // count fsync without making it
  bool Sanitized = true;   // built by this project, with AddressSanitizer when the tests are
  int User = -1;           // run as this user (and its group), when not -1: the test must be root
};

struct TFaultedRun {
  int Status = -1;       // the exit status, or -1 when a signal ended the program
  bool Stopped = false;  // the library stopped it at the fault
  std::string Out;
  std::string Err;
  std::vector<TCall> Calls;
  std::string Shown() const;  // status and standard error, for a failure's message
};

// A program started under the library; Wait gives its run.
class TFaultedProcess {
 public:
  TFaultedProcess(const std::vector<std::string>& command, const TFaultSetup& setup);
  ~TFaultedProcess();
  TFaultedProcess(const TFaultedProcess&) = delete;
  TFaultedProcess& operator=(const TFaultedProcess&) = delete;

  // Waits until the program has stopped itself at a "pause" fault; false when it ended instead.
  bool WaitUntilPaused();
  void Continue();
  // Whether it has ended, without waiting; it is then waited for by Wait.
  bool HasEnded();
  TFaultedRun Wait();
  // What it has written to standard error so far.
  std::string ErrorsSoFar() const;

 private:
  pid_t FProcess = -1;
  int FStatus = 0;
  bool FEnded = false;
  TTempDir FScratch;  // what the program printed, and the library's list of calls
};

TFaultedRun RunWithFaults(const std::vector<std::string>& command, const TFaultSetup& setup);

// The errors the system really returns for a call of the kind.
std::vector<std::string> ErrorsOf(std::string_view call);

// The faults a sweep gives the nth call (from 0) of its kind: one of its errors, each in turn, so
// that a command that makes several such calls meets each of them; a stop; and for a read or a
// write EINTR, which must be retried.
std::vector<std::string> FaultsFor(std::string_view call, size_t nth);

// The message of an error named as in TFault, as strerror gives it ("No space left on device").
std::string ErrorText(std::string_view what);

// What breaks the order a replacement needs to last through a power cut: each file renamed over
// another was synced after its last write and before the rename, and its folder is synced after.
// Empty when the calls keep it.
std::string DurabilityFault(const std::vector<TCall>& calls);

// Every file and link below folder with its bytes (a link as "-> TARGET"), sorted by name.
std::vector<std::pair<std::string, std::string>> FolderContent(const std::string& folder);

}  // namespace VadiLanguage::test::faults
