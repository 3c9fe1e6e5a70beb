#pragma once

// What the fault-injection library (FaultInjection.cpp, preloaded into a program) and the tests
// that start programs under it (FaultSweep.h) agree on: the variables that tell the library what to
// do, and the status a program it stops exits with.

namespace VadiLanguage::test::faults {

// The folder whose files count: a call on a path in it (or on it), or on a descriptor opened so.
inline constexpr char FolderVariable[] = "VADI_FAULTS_FOLDER";
// A file outside the folder that gets a line "NUMBER CALL PATH" for every call counted, as it starts.
inline constexpr char LogVariable[] = "VADI_FAULTS_LOG";
// The number of the call (1 for the first counted) that the fault hits; none when unset or 0.
inline constexpr char CallVariable[] = "VADI_FAULTS_AT";
// What happens at that call: an error's name (EIO, ENOSPC, EDQUOT, EACCES, EPERM, EINTR), for which
// the call fails without doing anything (close and fclose still release the descriptor, as on
// Linux); "stop", for which the process ends there with _exit(StopStatus), flushing nothing, as a
// crash or a kill would end it; or "pause", for which it stops itself (SIGSTOP) and makes the call
// once it is continued.
inline constexpr char FaultVariable[] = "VADI_FAULTS_WITH";
// At most this many bytes a read or write of a counted descriptor moves at once, as a pipe, a
// network file system or a signal may make it: calls that read or write less than asked.
inline constexpr char ChunkVariable[] = "VADI_FAULTS_CHUNK";
// When "1", fsync and fdatasync of counted descriptors are counted but not made: sweeps on a real
// disk take seconds instead of minutes, and judge durability by the order of the calls instead.
inline constexpr char NoSyncVariable[] = "VADI_FAULTS_NO_SYNC";

inline constexpr int StopStatus = 86;

}  // namespace VadiLanguage::test::faults
