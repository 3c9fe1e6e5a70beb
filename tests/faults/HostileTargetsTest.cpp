// The files a person points a writing command at that a careless writer loses or gives away, each
// given to every command of lngtool that writes a person's file (the program itself, as the person
// runs it): a full disk, another owner, a link to a file not there yet, a link of another user in
// /tmp, what stopped writes left, other names (hard links), two writers at once.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "FaultSweep.h"
#include "support/TempDir.h"
#include "vadilanguage/core/FileText.h"

namespace VadiLanguage::test::faults {

namespace {

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

const std::string Template = "[Translations]\nfrmMain.Caption=Main\nfrmMain.btnOpen.Caption=Open\n";
const std::string Catalogue =
    "msgid \"\"\nmsgstr \"\"\n\"Language: de\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
    "msgctxt \"[Translations]frmMain.Caption\"\nmsgid \"Main\"\nmsgstr \"Hauptfenster\"\n";
const std::string Form = "object frmMain: TForm\n  Caption = 'Main'\nend\n";
// What every target holds before: a language file that each command replaces with something else.
const std::string Old = "[Translations]\nfrmMain.Caption=Alt\n";

struct TCommand {
  const char* Name;
  std::function<std::vector<std::string>(const TTempDir& inputs, const std::string& target, bool breakLinks)> Arguments;
  bool Creates;  // writes a file that is not there yet (update only changes one that is)
};

std::vector<std::string> With(std::vector<std::string> arguments, bool breakLinks) {
  if (breakLinks) arguments.push_back("--break-hard-links");
  return arguments;
}

const TCommand Commands[] = {
    {"update",
     [](const TTempDir& inputs, const std::string& target, bool breakLinks) {
       return With({"update", "--template", inputs.Path("template.lng"), target}, breakLinks);
     },
     false},
    {"po import",
     [](const TTempDir& inputs, const std::string& target, bool breakLinks) {
       return With({"po", "import", inputs.Path("german.po"), "-o", target}, breakLinks);
     },
     true},
    {"po export",
     [](const TTempDir& inputs, const std::string& target, bool breakLinks) {
       return With({"po", "export", inputs.Path("german.lng"), "--template", inputs.Path("template.lng"), "-o", target}, breakLinks);
     },
     true},
    {"extract",
     [](const TTempDir& inputs, const std::string& target, bool breakLinks) {
       return With({"extract", inputs.Path("Main.dfm"), "-o", target}, breakLinks);
     },
     true},
};

// The line every command prints for an error of the file it writes.
std::string ErrorLine(const std::string& finding) { return finding + "\n"; }

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : FolderContent(folder)) names.push_back(name);
  return names;
}

class HostileTargetsTest : public ::testing::Test {
 protected:
  HostileTargetsTest() {
    Inputs.Write("template.lng", Template);
    Inputs.Write("german.lng", "[Translations]\nfrmMain.Caption=Hauptfenster\n");
    Inputs.Write("german.po", Catalogue);
    Inputs.Write("Main.dfm", Form);
    std::filesystem::create_directory(Folder());
  }

  std::string Folder() const { return Inputs.Path("work"); }
  std::string Target() const { return Folder() + "/target.lng"; }

  // Empties the folder and writes the old target.
  void Reset() const {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directory(Folder());
    Inputs.Write("work/target.lng", Old);
  }

  TFaultedRun Run(const TCommand& command, const std::string& target, const TFaultSetup& setup = {}, bool breakLinks = false) const {
    std::vector<std::string> arguments{LNGTOOL_PROGRAM};
    for (std::string& each : command.Arguments(Inputs, target, breakLinks)) arguments.push_back(std::move(each));
    return RunWithFaults(arguments, setup);
  }

  TTempDir Inputs;
};

TEST_F(HostileTargetsTest, AFullDiskLeavesTheOldFileAndSaysSo) {
  for (const TCommand& command : Commands) {
    SCOPED_TRACE(command.Name);
    Reset();
    // The first write of the new file is the one the full disk refuses.
    const TFaultedRun counted = Run(command, Target(), {.Folder = Folder()});
    Reset();
    const auto write = std::find_if(counted.Calls.begin(), counted.Calls.end(), [](const TCall& call) { return call.Name == "write"; });
    ASSERT_NE(write, counted.Calls.end());
    const TFaultedRun run = Run(command, Target(), {.Folder = Folder(), .Fault = {write->Number, "ENOSPC"}});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, ErrorLine(Target() + ": error: cannot write: No space left on device"));
    EXPECT_EQ(VadiLanguage::ReadFileBytes(Target()), Old);
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"target.lng"});
  }
}

// A real full disk: a small file system that the catalogue does not fit.
TEST_F(HostileTargetsTest, ACatalogueTooBigForARealSmallFileSystem) {
  const std::string mounted = Inputs.Path("small");
  std::filesystem::create_directory(mounted);
  if (mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=128k") != 0)
    GTEST_SKIP() << "mounting a small file system needs root and mount rights: " << std::strerror(errno);
  const struct TMounted {
    const std::string& Folder;
    ~TMounted() { umount(Folder.c_str()); }
  } unmount{mounted};
  std::string keys = "[Translations]\n";
  for (int i = 0; i < 5'000; ++i) keys += "frmMain.Button" + std::to_string(i) + ".Caption=Knopf " + std::to_string(i) + "\n";
  Inputs.Write("german.lng", keys);
  Inputs.Write("template.lng", keys);
  const std::string catalogue = mounted + "/g.po";
  Inputs.Write("small/g.po", Old);
  const TFaultedRun run = Run(Commands[2], catalogue);
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, catalogue + ": error: cannot write: No space left on device\n");
  EXPECT_EQ(VadiLanguage::ReadFileBytes(catalogue), Old);
  EXPECT_EQ(Names(mounted), std::vector<std::string>{"g.po"});
}

TEST_F(HostileTargetsTest, AFileOfAnotherOwnerKeepsItsOwnerGroupAndPermissions) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  for (const TCommand& command : Commands) {
    SCOPED_TRACE(command.Name);
    Reset();
    ASSERT_EQ(chown(Target().c_str(), Nobody, NoGroup), 0);
    chmod(Target().c_str(), 0640);
    const TFaultedRun run = Run(command, Target());
    EXPECT_EQ(run.Status, 0) << run.Shown();
    EXPECT_NE(VadiLanguage::ReadFileBytes(Target()), Old);
    struct stat status {};
    ASSERT_EQ(stat(Target().c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, Nobody);
    EXPECT_EQ(status.st_gid, NoGroup);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
  }
}

TEST_F(HostileTargetsTest, AnOwnerThatCannotBeKeptLeavesTheFileAsItWas) {
  if (geteuid() != 0) GTEST_SKIP() << "running as another user needs root";
  if (RunWithFaults({LNGTOOL_PROGRAM, "--version"}, {.User = static_cast<int>(Nobody)}).Status != 0)
    GTEST_SKIP() << "nobody cannot run lngtool from this build folder";
  // Another user may write the file and its folder, but cannot give a new file root's name.
  chmod(Inputs.Path("").c_str(), 0755);
  for (const TCommand& command : Commands) {
    SCOPED_TRACE(command.Name);
    Reset();
    chmod(Folder().c_str(), 0777);
    chmod(Target().c_str(), 0666);
    const TFaultedRun run = Run(command, Target(), {.User = static_cast<int>(Nobody)});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, ErrorLine(Target() + ": error: cannot keep the file's owner and group (user 0, group 0): "
                                                     "Operation not permitted"));
    EXPECT_EQ(VadiLanguage::ReadFileBytes(Target()), Old);
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"target.lng"});
  }
}

TEST_F(HostileTargetsTest, ALinkToAFileNotThereYetWritesThatFile) {
  for (const TCommand& command : Commands) {
    if (!command.Creates) continue;
    SCOPED_TRACE(command.Name);
    Reset();
    std::filesystem::remove(Target());
    std::filesystem::create_directory(Folder() + "/real");
    std::filesystem::create_symlink("real/new.lng", Target());
    const TFaultedRun run = Run(command, Target());
    EXPECT_EQ(run.Status, 0) << run.Shown();
    EXPECT_TRUE(std::filesystem::is_symlink(Target()));
    EXPECT_FALSE(VadiLanguage::ReadFileBytes(Folder() + "/real/new.lng").empty());
  }
}

// The kernel's protected_symlinks: in a folder anyone may write to that sticks, a link is followed
// only when it belongs to the follower or to the folder's owner.
TEST_F(HostileTargetsTest, ALinkOfAnotherUserInASharedFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "a link of another user needs root";
  const std::string victim = Inputs.Path("victim.lng");
  for (const TCommand& command : Commands) {
    SCOPED_TRACE(command.Name);
    Reset();
    Inputs.Write("victim.lng", Old);
    chmod(Folder().c_str(), 01777);
    std::filesystem::remove(Target());
    std::filesystem::create_symlink(victim, Target());
    ASSERT_EQ(lchown(Target().c_str(), Nobody, NoGroup), 0);
    const TFaultedRun run = Run(command, Target());
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, ErrorLine(Target() + ": error: cannot follow the link " + Target() +
                                              ": it belongs to another user (uid 65534) in " + Folder() +
                                              ", a folder anyone may write to, and could name any file (the rule of "
                                              "protected_symlinks)"));
    EXPECT_EQ(VadiLanguage::ReadFileBytes(victim), Old);

    // One of the folder's owner is followed.
    ASSERT_EQ(lchown(Target().c_str(), 0, 0), 0);
    const TFaultedRun owned = Run(command, Target());
    EXPECT_EQ(owned.Status, 0) << owned.Shown();
    EXPECT_NE(VadiLanguage::ReadFileBytes(victim), Old);
  }
}

TEST_F(HostileTargetsTest, LeftoversOfStoppedWritesAreRemovedWhenTheirWriterIsGone) {
  // A process id that no process has: one that has ended.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const std::string stopped = ".target.lng.lngtool-" + std::to_string(ended) + "-AbCd12";
  const std::string running = ".target.lng.lngtool-" + std::to_string(getpid()) + "-EfGh34";
  const std::string earlier = ".target.lng.lngtool-Xy12Zw";
  const std::string another = ".other.lng.lngtool-" + std::to_string(ended) + "-IjKl56";
  for (const TCommand& command : Commands) {
    SCOPED_TRACE(command.Name);
    Reset();
    for (const std::string& name : {stopped, running, earlier, another}) Inputs.Write("work/" + name, "part of a file");
    // The writer that still runs holds the lock of its file.
    const int held = open((Folder() + "/" + running).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const TFaultedRun run = Run(command, Target());
    close(held);
    EXPECT_EQ(run.Status, 0) << run.Shown();
    EXPECT_NE(run.Err.find(Target() + ": note: removed " + Folder() + "/" + stopped + ", left by a write of this file that was stopped\n"),
              std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find(Target() + ": warning: " + Folder() + "/" + earlier +
                           " may be left by an earlier lngtool that was stopped while it wrote this file; remove it when no "
                           "lngtool is running\n"),
              std::string::npos)
        << run.Err;
    std::vector<std::string> kept{another, earlier, running, "target.lng"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(Folder()), kept);
  }
}

TEST_F(HostileTargetsTest, AFileWithOtherNamesIsRefusedUnlessTheLinkMayBreak) {
  for (const TCommand& command : Commands) {
    SCOPED_TRACE(command.Name);
    Reset();
    const std::string other = Folder() + "/other.lng";
    std::filesystem::create_hard_link(Target(), other);
    const TFaultedRun refused = Run(command, Target());
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, ErrorLine(Target() + ": error: the file has 2 names (hard links), and the others would "
                                                         "keep the old text: --break-hard-links writes this name alone"));
    EXPECT_EQ(VadiLanguage::ReadFileBytes(Target()), Old);

    const TFaultedRun broken = Run(command, Target(), {}, true);
    EXPECT_EQ(broken.Status, 0) << broken.Shown();
    EXPECT_NE(VadiLanguage::ReadFileBytes(Target()), Old);
    EXPECT_EQ(VadiLanguage::ReadFileBytes(other), Old);
  }
}

// The first update is held just before it renames its new file over the old one; the second,
// started then, must wait for it and update what it wrote, never write over it.
TEST_F(HostileTargetsTest, TwoUpdatesAtOnceTakeTurns) {
  const std::string first = Inputs.Write("first.lng", "[Translations]\nfrmMain.Caption=Main\nfrmMain.btnFirst.Caption=First\n");
  const std::string second = Inputs.Write("second.lng", "[Translations]\nfrmMain.Caption=Main\nfrmMain.btnSecond.Caption=Second\n");
  const auto update = [&](const std::string& templatePath) {
    return std::vector<std::string>{LNGTOOL_PROGRAM, "update", "--template", templatePath, Target()};
  };
  // What the two give one after the other.
  Reset();
  ASSERT_EQ(RunWithFaults(update(first), {}).Status, 0);
  ASSERT_EQ(RunWithFaults(update(second), {}).Status, 0);
  const std::string both = VadiLanguage::ReadFileBytes(Target());

  Reset();
  const TFaultedRun counted = RunWithFaults(update(first), {.Folder = Folder()});
  const auto rename = std::find_if(counted.Calls.begin(), counted.Calls.end(), [](const TCall& call) { return call.Name == "rename"; });
  ASSERT_NE(rename, counted.Calls.end());
  Reset();
  TFaultedProcess held(update(first), {.Folder = Folder(), .Fault = {rename->Number, "pause"}});
  ASSERT_TRUE(held.WaitUntilPaused());
  TFaultedProcess waiting(update(second), {});
  // Until the second has said, to the line's end, that it waits, or has ended without waiting,
  // which is the fault. A loaded machine may hand the line over in pieces.
  const auto saidALine = [&] { const std::string said = waiting.ErrorsSoFar(); return !said.empty() && said.back() == '\n'; };
  for (int tries = 0; tries < 3000 && !saidALine() && !waiting.HasEnded(); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(waiting.ErrorsSoFar(), Target() + ": note: waiting for another writer of this file to finish\n");
  held.Continue();
  const TFaultedRun firstRun = held.Wait();
  const TFaultedRun secondRun = waiting.Wait();
  EXPECT_EQ(firstRun.Out, Target() + ": updated\n");
  EXPECT_EQ(secondRun.Out, Target() + ": updated\n");
  EXPECT_EQ(VadiLanguage::ReadFileBytes(Target()), both);
}

}  // namespace
}  // namespace VadiLanguage::test::faults
