// The readers of a person's file, run once for each open and read of it with that call failing
// (EIO, EACCES; EINTR, which must be retried), the reads cut into pieces so that one fails halfway
// through the file. The translator gives the whole file or the documented empty file, never a part
// of it; check, status and the catalogue reader give their whole result or a clear error that names
// the file and the error, never a result made from a part of the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "FaultSweep.h"
#include "support/TempDir.h"
#include "vadilanguage/core/FileText.h"

namespace VadiLanguage::test::faults {

namespace {

// Its last key is one the template does not have, which check warns of: a check of a part of the
// file would say nothing.
const std::string German =
    "; German\n[Language]\nCode=de\nName=Deutsch\n\n[Translations]\nfrmMain.Caption=Hauptfenster\n"
    "frmMain.btnOpen.Caption=Öffnen\n\n[Custom]\nGreeting=Hallo\nFarewell=Tschüss\n";
const std::string Template =
    "[Translations]\nfrmMain.Caption=Main\nfrmMain.btnOpen.Caption=Open\n\n[Custom]\nGreeting=Hello\n";
const std::string Catalogue =
    "msgid \"\"\nmsgstr \"\"\n\"Language: de\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
    "msgctxt \"[Translations]frmMain.Caption\"\nmsgid \"Main\"\nmsgstr \"Hauptfenster\"\n\n"
    "msgctxt \"[Translations]frmMain.btnOpen.Caption\"\nmsgid \"Open\"\nmsgstr \"Öffnen\"\n";

struct TPaths {
  std::string File;    // the file read, alone in the folder swept
  std::string Inputs;  // the other files, outside it
};

struct TReader {
  const char* Name;
  const char* FileName;
  std::string Text;
  std::function<std::vector<std::string>(const TPaths&)> Command;
  // The translator reads a file it cannot read as an empty file, as documented; the tools say so.
  bool EmptyWhenUnreadable = false;
  const char* Output = nullptr;  // a file the reader writes, in Inputs
};

const std::vector<TReader>& Readers() {
  static const std::vector<TReader> readers{
      {"Translator", "german.lng", German, [](const TPaths& paths) { return std::vector<std::string>{APPLY_PROGRAM, paths.File}; },
       true},
      {"Check", "german.lng", German,
       [](const TPaths& paths) {
         return std::vector<std::string>{LNGTOOL_PROGRAM, "check", "--template", paths.Inputs + "/template.lng", paths.File};
       }},
      {"Status", "german.lng", German,
       [](const TPaths& paths) {
         return std::vector<std::string>{LNGTOOL_PROGRAM, "status", "--template", paths.Inputs + "/template.lng", paths.File};
       }},
      {"PoImport", "german.po", Catalogue,
       [](const TPaths& paths) {
         return std::vector<std::string>{LNGTOOL_PROGRAM, "po", "import", paths.File, "-o", paths.Inputs + "/imported.lng"};
       },
       false, "imported.lng"},
  };
  return readers;
}

// What a run gave: its status, what it printed and the file it wrote.
struct TResult {
  int Status;
  std::string Out;
  std::string Err;
  std::string Written;
  friend bool operator==(const TResult&, const TResult&) = default;
  friend void PrintTo(const TResult& result, std::ostream* out) {
    *out << "status " << result.Status << ", out:\n" << result.Out << "err:\n" << result.Err << "written:\n" << result.Written;
  }
};

class ReadSweepTest : public ::testing::TestWithParam<size_t> {};

TEST_P(ReadSweepTest, EveryReadFailsInTurn) {
  const TReader& reader = Readers()[GetParam()];
  const TTempDir scratch;
  const std::string folder = scratch.Path("work");
  const std::string file = "work/" + std::string(reader.FileName);
  const TPaths paths{scratch.Path(file), scratch.Path("inputs")};
  std::filesystem::create_directory(folder);
  std::filesystem::create_directory(paths.Inputs);
  scratch.Write("inputs/template.lng", Template);
  const std::string output = reader.Output == nullptr ? "" : paths.Inputs + "/" + reader.Output;
  const auto run = [&](const std::string& text, const TFault& fault) {
    scratch.Write(file, text);
    std::filesystem::remove(output.empty() ? paths.Inputs + "/none" : output);
    const TFaultedRun faulted = RunWithFaults(reader.Command(paths), {.Folder = folder, .Fault = fault, .Chunk = 64});
    return std::make_pair(faulted, TResult{faulted.Status, faulted.Out, faulted.Err,
                                           output.empty() ? "" : VadiLanguage::ReadFileBytes(output)});
  };

  const auto [baselineRun, whole] = run(reader.Text, {});
  ASSERT_EQ(whole.Status, 0) << baselineRun.Shown();
  const TResult empty = run("", {}).second;
  ASSERT_NE(whole, empty) << "the file makes no difference, so the sweep could not tell";
  size_t reads = 0;
  for (const TCall& call : baselineRun.Calls) {
    if (call.Path != paths.File || (call.Name != "open" && call.Name != "read")) continue;
    reads += call.Name == "read" ? 1 : 0;
    for (const std::string what : {"EIO", "EACCES", "EINTR"}) {
      if (call.Name == "read" ? what == "EACCES" : what == "EINTR") continue;
      SCOPED_TRACE("call " + std::to_string(call.Number) + " " + call.Name + ": " + what);
      const auto [faulted, result] = run(reader.Text, {call.Number, what});
      if (what == "EINTR" || result == whole) {
        EXPECT_EQ(result, whole) << faulted.Shown();
      } else if (reader.EmptyWhenUnreadable) {
        EXPECT_EQ(result, empty) << faulted.Shown();
      } else {
        EXPECT_EQ(result.Status, 1) << faulted.Shown();
        EXPECT_NE(result.Err.find(paths.File + ": error: cannot read the file: " + ErrorText(what)), std::string::npos)
            << faulted.Shown();
        EXPECT_EQ(result.Written, "") << "a file was written from a part of the one read";
      }
    }
  }
  EXPECT_GT(reads, 2u) << "the file is read in one piece: no read fails halfway";
}

// The translator tries a read that failed again at its next call, also when the file stands
// still: a brief I/O error does not leave the file empty until someone writes it again.
TEST(TranslatorReadTest, AFailedReadIsTriedAgainAtTheNextCall) {
  const TTempDir scratch;
  const std::string folder = scratch.Path("work");
  std::filesystem::create_directory(folder);
  const std::string file = scratch.Write("work/german.lng", German);
  // An hour back: a file changed a moment ago is read again at every call anyway.
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
  const std::vector<std::string> command{APPLY_PROGRAM, file, file};
  const TFaultedRun whole = RunWithFaults(command, {.Folder = folder});
  ASSERT_EQ(whole.Out, "Hauptfenster\nÖffnen\nHallo\n") << whole.Shown();
  const auto read = std::find_if(whole.Calls.begin(), whole.Calls.end(),
                                 [&](const TCall& call) { return call.Name == "read" && call.Path == file; });
  ASSERT_NE(read, whole.Calls.end());
  // The file applied reads as empty, as documented; the free text asked for next is the file's.
  const TFaultedRun faulted = RunWithFaults(command, {.Folder = folder, .Fault = {read->Number, "EIO"}});
  EXPECT_EQ(faulted.Out, "Main\nOpen\nHallo\n") << faulted.Shown();
}

INSTANTIATE_TEST_SUITE_P(Readers, ReadSweepTest, ::testing::Range<size_t>(0, Readers().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return std::string(Readers()[info.param].Name); });

}  // namespace
}  // namespace VadiLanguage::test::faults
