// lngtool check of a language file against the forms it is meant for, beside applying the same
// file to the same forms: check writes every entry through the translator too, and besides reads
// the file for its own findings. Forms of 1 000 and 10 000 labels, files of 10 entries a label
// (10 000 and 100 000 entries), the properties of several kinds. Each iteration takes the other of
// two files of the same shape, so that both sides read and parse a file every time, as a switch of
// languages does.
//
//   Apply/N         TVadiLanguage::ApplyLanguageFile on the loaded form
//   CheckFile/N     the same file read and checked against the loaded form (CheckLanguageFile)
//   CheckCommand/N  all of lngtool check --forms FORM.dfm FILE.lng, loading the form included
//
// check_bench --step apply|check|command N runs two steps (one of each file) inside the
// [[gnu::noinline]] function Step, for callgrind's --toggle-collect=*Step*: its count is that of
// the two.

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "ScratchFolder.h"
#include "ToolBench.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/LanguageCheck.h"
#include "lngtool/tool/Tool.h"
#include "lngtool/forms/ToolForms.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/form/FormLoader.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/VisualClasses.h"

namespace {

constexpr const char* Properties[] = {"Caption", "Hint", "Left", "Top", "Width", "Height", "Visible", "Enabled", "Tag",
                                      "ShowHint"};

// A form of count labels, and two language files that write ten properties of each.
struct TFixture {
  explicit TFixture(int count) : Folder("check-bench-" + std::to_string(count)) {
    std::string form = "object frmBench: TfrmBench\n  object VadiLanguage1: TVadiLanguage\n  end\n";
    for (int i = 0; i < count; ++i)
      form += "  object lbl" + std::to_string(i) + ": TLabel\n    Caption = 'Label " + std::to_string(i) + "'\n  end\n";
    form += "end\n";
    Description = form;
    FormFile = Folder.Write("Bench.dfm", form);
    for (int file = 0; file < 2; ++file) {
      std::string text = "[Language]\nCode=de\n[Translations]\n";
      for (int i = 0; i < count; ++i) {
        const std::string path = "frmBench.lbl" + std::to_string(i) + ".";
        const std::string n = std::to_string(i % 500 + file);
        const char* truth = (i + file) % 2 == 0 ? "True" : "False";
        const std::string values[] = {"Beschriftung " + n, "Hinweis " + n, n, n, std::to_string(40 + file),
                                      std::to_string(13 + file), truth, truth, n, truth};
        for (size_t p = 0; p < std::size(Properties); ++p) text += path + Properties[p] + "=" + values[p] + "\n";
      }
      Files[file] = Folder.Write("bench" + std::to_string(file) + ".lng", text);
    }
  }

  bench::TScratchFolder Folder;
  std::string Description;
  std::string FormFile;
  std::string Files[2];
};

// The form as the tool loads it, and its translator.
struct TLoaded {
  explicit TLoaded(const TFixture& fixture) : Form(std::make_unique<VadiLanguage::TForm>(VadiLanguage::Application)) {
    VadiLanguage::LoadComponent(*Form, fixture.Description, fixture.FormFile, {.AnyRootClass = true, .BindEvents = false});
    Translator = dynamic_cast<VadiLanguage::TVadiLanguage*>(Form->FindComponent("VadiLanguage1"));
  }
  std::unique_ptr<VadiLanguage::TForm> Form;
  VadiLanguage::TVadiLanguage* Translator;
};

void Apply(TLoaded& loaded, const std::string& file) { loaded.Translator->ApplyLanguageFile(file); }

size_t CheckFile(TLoaded& loaded, const std::string& file) {
  const VadiLanguage::TIniDocument document(VadiLanguage::ReadDecodedFile(file).Text);
  VadiLanguage::TFindings findings;
  VadiLanguage::CheckLanguageFile(file, document, {.Translator = loaded.Translator}, findings);
  return findings.All().size();
}

int CheckCommand(const TFixture& fixture, const std::string& file) {
  std::ostringstream out;
  std::ostringstream err;
  VadiLanguage::lngtool::TToolOutput output{out, err};
  const std::vector<std::string> arguments{"check", "--forms", fixture.FormFile, file};
  return VadiLanguage::lngtool::RunTool(arguments, output);
}

void BM_Apply(benchmark::State& state) {
  const TFixture fixture(static_cast<int>(state.range(0)));
  TLoaded loaded(fixture);
  int next = 0;
  for (auto _ : state) Apply(loaded, fixture.Files[next ^= 1]);
  state.counters["entries"] = static_cast<double>(state.range(0) * 10);
}

void BM_CheckFile(benchmark::State& state) {
  const TFixture fixture(static_cast<int>(state.range(0)));
  TLoaded loaded(fixture);
  int next = 0;
  for (auto _ : state)
    if (CheckFile(loaded, fixture.Files[next ^= 1]) != 0) state.SkipWithError("the file has findings");
  state.counters["entries"] = static_cast<double>(state.range(0) * 10);
}

void BM_CheckCommand(benchmark::State& state) {
  const TFixture fixture(static_cast<int>(state.range(0)));
  int next = 0;
  for (auto _ : state)
    if (CheckCommand(fixture, fixture.Files[next ^= 1]) != 0) state.SkipWithError("check failed");
  state.counters["entries"] = static_cast<double>(state.range(0) * 10);
}

BENCHMARK(BM_Apply)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckCommand)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The step callgrind counts; the command loads forms of its own, so loaded is null for it.
[[gnu::noinline]] void Step(const std::string& kind, const TFixture& fixture, TLoaded* loaded, int file) {
  if (kind == "apply") Apply(*loaded, fixture.Files[file]);
  else if (kind == "check") CheckFile(*loaded, fixture.Files[file]);
  else CheckCommand(fixture, fixture.Files[file]);
}

}  // namespace

int main(int argc, char** argv) {
  bench::StartToolPlatform(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "--step") == 0) {
    const std::string kind = argv[2];
    if (kind != "apply" && kind != "check" && kind != "command") {
      std::cerr << "check_bench --step apply|check|command COMPONENTS\n";
      return 2;
    }
    const TFixture fixture(std::stoi(argv[3]));
    std::unique_ptr<TLoaded> loaded = kind == "command" ? nullptr : std::make_unique<TLoaded>(fixture);
    Step(kind, fixture, loaded.get(), 0);
    Step(kind, fixture, loaded.get(), 1);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
