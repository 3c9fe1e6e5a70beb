// Every writer of a person's file, and the CMake helpers that write a build's generated files, run
// once for each of their file-system calls on the file's folder with that call failing (each error
// the system really gives for it) and once stopped there, as a crash would stop them. After each:
// the file is byte for byte the old one or the whole new one; a failure exits with a status other
// than 0 and a message that names the file and the error; an EINTR is retried and not said; a link
// stays a link; owner, group and permissions stay; and no temporary file is left once the writer
// has run again. A run without faults shows that each new file is synced before it is renamed and
// its folder after.
//
// A writer still to come joins with a row of Writers(): its name, the file it writes, its old text
// and the command line that writes it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "FaultSweep.h"
#include "support/TempDir.h"
#include "vadilanguage/core/FileText.h"

namespace VadiLanguage::test::faults {

namespace {

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

// How the file to be written starts out.
struct TVariant {
  const char* Name;
  VadiLanguage::TTextEncoding Encoding;
  std::string LineEnd;
  bool Linked;      // reached through a link in the folder, to the file in a folder of its own below
  mode_t Mode;
  bool OtherOwner;  // given to nobody:nogroup, when the test may (as root)
};

const TVariant Variants[] = {
    {"Utf8", VadiLanguage::TTextEncoding::Utf8, "\n", false, 0604, false},
    {"Utf16CrLfLinkedOtherOwner", VadiLanguage::TTextEncoding::Utf16LittleEndian, "\r\n", true, 0640, true},
};

// Where a writer's inputs are, and the file it is to write, as its command line names it.
struct TPaths {
  std::string Inputs;
  std::string Target;
  std::string Folder;  // the folder swept
};

struct TWriter {
  const char* Name;
  const char* TargetName;
  std::string OldText;
  std::function<std::vector<std::string>(const TPaths&)> Command;
  // The CMake helpers write a build's own files, which the build makes again: no links, owners or
  // permissions of a person to keep, and no sync (CMake has none). Their scripts cannot catch the
  // errors of every file() call, so a failure may leave the temporary file and the error's words
  // to CMake's message; the next run must still leave none.
  bool BuildOutput = false;
};

const std::string Template =
    "[Translations]\nfrmMain.Caption=Main\nfrmMain.btnOpen.Caption=Open\n\n[Custom]\nGreeting=Hello\n";
const std::string German = "; German\n[Language]\nCode=de\n\n[Translations]\nfrmMain.Caption=Hauptfenster\n";
const std::string Catalogue =
    "msgid \"\"\nmsgstr \"\"\n\"Language: de\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
    "msgctxt \"[Translations]frmMain.Caption\"\nmsgid \"Main\"\nmsgstr \"Hauptfenster\"\n\n"
    "msgctxt \"[Translations]frmMain.btnOpen.Caption\"\nmsgid \"Open\"\nmsgstr \"Öffnen\"\n";
const std::string Form =
    "object frmMain: TForm\n  Caption = 'Main'\n  object btnOpen: TButton\n    Caption = 'Open'\n  end\nend\n";

std::vector<std::string> Lngtool(std::initializer_list<std::string> arguments) {
  std::vector<std::string> command{LNGTOOL_PROGRAM};
  command.insert(command.end(), arguments);
  return command;
}

std::vector<std::string> CMakeScript(const std::string& script, std::initializer_list<std::string> definitions,
                                     std::initializer_list<std::string> arguments = {}) {
  std::vector<std::string> command{CMAKE_PROGRAM};
  command.insert(command.end(), definitions);
  command.push_back("-P");
  command.push_back(std::string(HELPERS_DIR) + "/" + script);
  command.insert(command.end(), arguments);
  return command;
}

const std::vector<TWriter>& Writers() {
  static const std::vector<TWriter> writers{
      {"Update", "german.lng", German,
       [](const TPaths& paths) { return Lngtool({"update", "--template", paths.Inputs + "/template.lng", paths.Target}); }},
      {"PoImport", "german.lng", German,
       [](const TPaths& paths) { return Lngtool({"po", "import", paths.Inputs + "/german.po", "-o", paths.Target}); }},
      {"PoExport", "german.po", "msgid \"\"\nmsgstr \"\"\n\"Language: fr\\n\"\n",
       [](const TPaths& paths) {
         return Lngtool({"po", "export", paths.Inputs + "/german.lng", "--template", paths.Inputs + "/template.lng", "-o",
                         paths.Target});
       }},
      {"Extract", "template.lng", "; an older template\n[Translations]\nfrmMain.Caption=Old\n",
       [](const TPaths& paths) { return Lngtool({"extract", paths.Inputs + "/Main.dfm", "-o", paths.Target}); }},
      {"Pseudo", "pseudo.lng", "; an older pseudo-language\n[Translations]\nfrmMain.Caption=[Ḿȧīƞ o]\n",
       [](const TPaths& paths) { return Lngtool({"pseudo", "--template", paths.Inputs + "/template.lng", "-o", paths.Target}); }},
      {"EditorSave", "german.lng", German,
       [](const TPaths& paths) {
         return std::vector<std::string>{SAVE_ENTRY_PROGRAM, paths.Target, "Translations", "frmMain.Caption", "Hauptfenster neu",
                                         "Hauptfenster"};
       }},
      {"Report", "german.html", "<!DOCTYPE html>\n<p>An older page</p>\n",
       [](const TPaths& paths) {
         return Lngtool({"report", "--template", paths.Inputs + "/template.lng", "-o", paths.Folder, paths.Inputs + "/german.lng"});
       }},
      {"EmbedFile", "MainDescription.h", "// an older header\n",
       [](const TPaths& paths) {
         return CMakeScript("VadiLanguageEmbedFile.cmake", {"-DSOURCE=" + paths.Inputs + "/Main.dfm", "-DHEADER=" + paths.Target,
                                                            "-DNAME=MainDescription", "-DFILE_NAME=Main.dfm"});
       },
       true},
      {"CopyFiles", "german.lng", "; an older copy\n",
       [](const TPaths& paths) {
         return CMakeScript("VadiLanguageCopyFiles.cmake", {"-DFOLDER=" + paths.Folder, "-DTAG=probe"},
                            {paths.Inputs + "/german.lng"});
       },
       true},
  };
  return writers;
}

std::string ReadBytes(const std::string& path) { return VadiLanguage::ReadFileBytes(path); }

// A message with its lines joined by blanks, as CMake breaks long ones.
std::string OneLine(std::string text) {
  std::string joined;
  for (const char c : text) {
    const bool blank = c == '\n' || c == ' ';
    if (!blank || (!joined.empty() && joined.back() != ' ')) joined += blank ? ' ' : c;
  }
  return joined;
}

std::vector<std::string> NamesOf(const std::vector<std::pair<std::string, std::string>>& content) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : content) names.push_back(name);
  return names;
}

// One writer on one variant: its folders, the old file, and what a run without faults writes.
class TSweep {
 public:
  TSweep(const TWriter& writer, const TVariant& variant) : FWriter(writer), FVariant(variant) {
    FPaths.Inputs = FScratch.Path("inputs");
    FPaths.Folder = FScratch.Path("work");
    std::filesystem::create_directory(FPaths.Inputs);
    FScratch.Write("inputs/template.lng", Template);
    FScratch.Write("inputs/german.lng", Encoded(German));
    FScratch.Write("inputs/german.po", Catalogue);
    FScratch.Write("inputs/Main.dfm", Encoded(Form));
    FPaths.Target = FScratch.Path(std::string("work/") + writer.TargetName);
    FRealName = (Linked() ? "work/real/" : "work/") + std::string(writer.TargetName);
    FReal = FScratch.Path(FRealName);
    FOld = Encoded(writer.OldText);
  }

  bool Linked() const { return !FWriter.BuildOutput && FVariant.Linked; }
  bool OtherOwner() const { return !FWriter.BuildOutput && FVariant.OtherOwner && geteuid() == 0; }

  // The folder as the writer first finds it.
  void Reset() const {
    std::filesystem::remove_all(FPaths.Folder);
    std::filesystem::create_directories(FPaths.Folder);
    if (Linked()) {
      std::filesystem::create_directory(FPaths.Folder + "/real");
      std::filesystem::create_symlink(std::string("real/") + FWriter.TargetName, FPaths.Target);
    }
    FScratch.Write(FRealName, FOld);
    if (FWriter.BuildOutput) return;
    chmod(FReal.c_str(), FVariant.Mode);
    if (OtherOwner() && chown(FReal.c_str(), Nobody, NoGroup) != 0) throw std::runtime_error("cannot give the file to nobody");
  }

  TFaultedRun Run(const TFault& fault = {}) const {
    return RunWithFaults(FWriter.Command(FPaths), {.Folder = FPaths.Folder, .Fault = fault, .Chunk = 128, .Sanitized = !FWriter.BuildOutput});
  }

  // What holds after every run, whatever its fault.
  void ExpectKept(const std::string& fresh) const {
    const std::string now = ReadBytes(FReal);
    EXPECT_TRUE(now == FOld || now == fresh) << "the file is neither the old one nor the new one:\n" << now;
    if (FWriter.BuildOutput) return;
    if (Linked()) {
      EXPECT_TRUE(std::filesystem::is_symlink(FPaths.Target)) << "the link is gone";
    }
    struct stat status {};
    ASSERT_EQ(stat(FReal.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, FVariant.Mode);
    if (OtherOwner()) {
      EXPECT_EQ(status.st_uid, Nobody);
      EXPECT_EQ(status.st_gid, NoGroup);
    }
  }

  const TWriter& FWriter;
  const TVariant& FVariant;
  TTempDir FScratch;
  TPaths FPaths;
  std::string FRealName;  // the file written, in FScratch: the target, or the file its link names
  std::string FReal;
  std::string FOld;

 private:
  std::string Encoded(std::string text) const {
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += FVariant.LineEnd.size())
      text.replace(at, 1, FVariant.LineEnd);
    return VadiLanguage::EncodeText(text, FVariant.Encoding);
  }
};

class WriteSweepTest : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {};

TEST_P(WriteSweepTest, EveryCallFailsOrStopsInTurn) {
  const TWriter& writer = Writers()[std::get<0>(GetParam())];
  const TSweep sweep(writer, Variants[std::get<1>(GetParam())]);

  sweep.Reset();
  const TFaultedRun baseline = sweep.Run();
  ASSERT_EQ(baseline.Status, 0) << baseline.Shown();
  const std::string fresh = ReadBytes(sweep.FReal);
  ASSERT_NE(fresh, sweep.FOld) << "the writer changes nothing, so the sweep could not tell";
  sweep.ExpectKept(fresh);
  if (!writer.BuildOutput) {
    EXPECT_EQ(DurabilityFault(baseline.Calls), "");
  }
  const auto written = FolderContent(sweep.FPaths.Folder);
  ASSERT_FALSE(baseline.Calls.empty());

  std::map<std::string, size_t> seen;
  for (const TCall& call : baseline.Calls) {
    for (const std::string& what : FaultsFor(call.Name, seen[call.Name]++)) {
      SCOPED_TRACE("call " + std::to_string(call.Number) + " " + call.Name + " " + call.Path + ": " + what);
      sweep.Reset();
      const TFaultedRun run = sweep.Run({call.Number, what});
      sweep.ExpectKept(fresh);
      const bool isNew = ReadBytes(sweep.FReal) == fresh;
      if (what == "stop") {
        EXPECT_TRUE(run.Stopped) << run.Shown();
      } else if (what == "EINTR") {
        EXPECT_EQ(run.Status, 0) << run.Shown();
        EXPECT_TRUE(isNew);
        EXPECT_EQ(run.Err, baseline.Err);
      } else if (run.Status != 0) {
        const std::string said = OneLine(run.Err);
        EXPECT_NE(said.find(sweep.FPaths.Target), std::string::npos) << run.Shown();
        if (!writer.BuildOutput) {
          EXPECT_NE(said.find(ErrorText(what)), std::string::npos) << run.Shown();
        }
      } else {
        EXPECT_TRUE(isNew) << "a failure that left the old file is not said:\n" << run.Shown();
      }
      // Only a stop, or a failed removal of the temporary file, may leave one; the next run removes it.
      const auto content = FolderContent(sweep.FPaths.Folder);
      if (NamesOf(content) == NamesOf(written)) continue;
      EXPECT_TRUE(what == "stop" || call.Name == "unlink" || writer.BuildOutput) << "a file is left after a failure";
      const TFaultedRun again = sweep.Run();
      EXPECT_EQ(again.Status, 0) << again.Shown();
      EXPECT_EQ(NamesOf(FolderContent(sweep.FPaths.Folder)), NamesOf(written)) << again.Shown();
      EXPECT_EQ(ReadBytes(sweep.FReal), fresh);
      sweep.ExpectKept(fresh);
    }
  }
}

std::string SweepName(const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
  return std::string(Writers()[std::get<0>(info.param)].Name) + Variants[std::get<1>(info.param)].Name;
}

INSTANTIATE_TEST_SUITE_P(Writers, WriteSweepTest,
                         ::testing::Combine(::testing::Range<size_t>(0, Writers().size()),
                                            ::testing::Range<size_t>(0, std::size(Variants))),
                         SweepName);

}  // namespace
}  // namespace VadiLanguage::test::faults
