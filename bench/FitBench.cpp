// lngtool check --fit beside lngtool check of the same file, and the demonstration's files and
// pictures as a translator makes them:
//
//   Check/N         lngtool check --forms FORM.dfm FILE.lng, in-process, loading the form included
//   CheckFit/N      the same with --fit: the forms shown on the offscreen platform, every text the
//                   file writes measured, and what grown labels run into
//   DemoFit         lngtool check --fit of the demonstration's four language files together
//   DemoShots       lngtool shots of the demonstration's window in each of its four languages
//
// The form has N labels in a grid; the file gives each a caption a third longer than its designed
// one and a hint: 2 N entries. fit_bench --step check|fit N runs two steps (one of each of two files
// of that shape) inside the [[gnu::noinline]] function Step, for callgrind's --toggle-collect=*Step*.

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "ToolBench.h"
#include "lngtool/tool/Tool.h"

namespace {

// A form of count labels, 100 to a column, and two files that caption and hint each.
struct TFixture {
  explicit TFixture(int count) : Folder("fit-bench-" + std::to_string(count)) {
    std::string form = "object frmBench: TfrmBench\n  Width = 20000\n  Height = 2000\n";
    for (int i = 0; i < count; ++i)
      form += "  object lbl" + std::to_string(i) + ": TLabel\n    Left = " + std::to_string(i / 100 * 150) +
              "\n    Top = " + std::to_string(i % 100 * 18) + "\n    Caption = 'Label " + std::to_string(i) + "'\n  end\n";
    form += "end\n";
    FormFile = Folder.Write("Bench.dfm", form);
    for (int file = 0; file < 2; ++file) {
      std::string text = "[Language]\nCode=de\n[Translations]\n";
      for (int i = 0; i < count; ++i) {
        const std::string path = "frmBench.lbl" + std::to_string(i) + ".";
        text += path + "Caption=Beschriftung " + std::to_string(i + file) + "\n" + path + "Hint=Hinweis " +
                std::to_string(i) + "\n";
      }
      Files[file] = Folder.Write("bench" + std::to_string(file) + ".lng", text);
    }
  }

  bench::TScratchFolder Folder;
  std::string FormFile;
  std::string Files[2];
};

int Run(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  VadiLanguage::lngtool::TToolOutput output{out, err};
  return VadiLanguage::lngtool::RunTool(arguments, output);
}

int Check(const TFixture& fixture, const std::string& file, bool fit) {
  std::vector<std::string> arguments{"check", "--forms", fixture.FormFile, file};
  if (fit) arguments.insert(arguments.begin() + 1, "--fit");
  return Run(arguments);
}

const std::string Demo = DEMO_DIR;
const char* const Languages[] = {"english", "german", "french", "russian"};

void BM_Check(benchmark::State& state) {
  const TFixture fixture(static_cast<int>(state.range(0)));
  int next = 0;
  for (auto _ : state)
    if (Check(fixture, fixture.Files[next ^= 1], false) != 0) state.SkipWithError("check failed");
  state.counters["entries"] = static_cast<double>(state.range(0) * 2);
}

void BM_CheckFit(benchmark::State& state) {
  const TFixture fixture(static_cast<int>(state.range(0)));
  int next = 0;
  for (auto _ : state)
    if (Check(fixture, fixture.Files[next ^= 1], true) != 0) state.SkipWithError("check --fit failed");
  state.counters["entries"] = static_cast<double>(state.range(0) * 2);
}

void BM_DemoFit(benchmark::State& state) {
  std::vector<std::string> arguments{"check", "--fit", "--forms", Demo + "/Main.dfm"};
  for (const char* language : Languages) arguments.push_back(Demo + "/lang/" + language + ".lng");
  for (auto _ : state)
    if (Run(arguments) != 0) state.SkipWithError("check --fit failed");
}

void BM_DemoShots(benchmark::State& state) {
  const bench::TScratchFolder folder("fit-bench-shots");
  for (auto _ : state)
    for (const char* language : Languages)
      if (Run({"shots", "--forms", Demo + "/Main.dfm", "-o", folder.Path(language), Demo + "/lang/" + language + ".lng"}) != 0)
        state.SkipWithError("shots failed");
}

BENCHMARK(BM_Check)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckFit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoShots)->Unit(benchmark::kMillisecond);

[[gnu::noinline]] void Step(const TFixture& fixture, bool fit, int file) { Check(fixture, fixture.Files[file], fit); }

}  // namespace

int main(int argc, char** argv) {
  bench::StartToolPlatform(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "--step") == 0) {
    const std::string kind = argv[2];
    if (kind != "check" && kind != "fit") {
      std::cerr << "fit_bench --step check|fit LABELS\n";
      return 2;
    }
    const TFixture fixture(std::stoi(argv[3]));
    Step(fixture, kind == "fit", 0);
    Step(fixture, kind == "fit", 1);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
