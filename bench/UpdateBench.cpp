// lngtool update of a language file, beside the translator applying the same file, like for like:
// files of 10 000 and 100 000 entries, each naming one of ten text properties of forms of 1 000
// and 10 000 components (the components of translator_bench, with ten texts each). The template
// has every key with its designed text; the file has the record of a designed text above each
// translation, lacks one key in a hundred, has one in a hundred that the template does not, and
// one in a hundred of its records is of an older designed text, so every update adds, moves and
// marks lines and writes the file.
//   UpdateFile: the whole command as a translator runs it, in-process: both files read, checked as
//     text and parsed, the update, the encoding, the atomic write with its fsync calls; the file
//     is put back untimed before each run.
//   UpdateText: the update of the text alone, on the parsed template (what the command adds to
//     reading the files).
//   StatusFile: lngtool status of the same file, in-process: both files read, checked as text and
//     parsed, each key counted, the table printed.
//   ApplyLanguageFile: ApplyLanguageFile of the same file to the forms, alternating with a twin
//     file as translator_bench does, so that every application reads and parses its file.
// callgrind --toggle-collect='*Timed*' counts the timed operations alone.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "vadilanguage/tooling/LanguageFileUpdate.h"
#include "lngtool/tool/Tool.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/translator/VadiLang.h"

namespace {

using namespace VadiLanguage;

constexpr int TextsPerComponent = 10;

class TBenchPanel : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClass() {
    static const TClassInfo info("TBenchPanel", &TComponent::StaticClass(), []() -> std::span<const TPropInfo> {
      static const TPropInfo properties[] = {
          Property<&TBenchPanel::Text<0>, &TBenchPanel::SetText<0>>("Text0", TypeInfoString),
          Property<&TBenchPanel::Text<1>, &TBenchPanel::SetText<1>>("Text1", TypeInfoString),
          Property<&TBenchPanel::Text<2>, &TBenchPanel::SetText<2>>("Text2", TypeInfoString),
          Property<&TBenchPanel::Text<3>, &TBenchPanel::SetText<3>>("Text3", TypeInfoString),
          Property<&TBenchPanel::Text<4>, &TBenchPanel::SetText<4>>("Text4", TypeInfoString),
          Property<&TBenchPanel::Text<5>, &TBenchPanel::SetText<5>>("Text5", TypeInfoString),
          Property<&TBenchPanel::Text<6>, &TBenchPanel::SetText<6>>("Text6", TypeInfoString),
          Property<&TBenchPanel::Text<7>, &TBenchPanel::SetText<7>>("Text7", TypeInfoString),
          Property<&TBenchPanel::Text<8>, &TBenchPanel::SetText<8>>("Text8", TypeInfoString),
          Property<&TBenchPanel::Text<9>, &TBenchPanel::SetText<9>>("Text9", TypeInfoString),
      };
      return properties;
    });
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }
  template <int I>
  const std::string& Text() const {
    return FTexts[I];
  }
  template <int I>
  void SetText(const std::string& value) {
    FTexts[I] = value;
  }

 private:
  std::string FTexts[TextsPerComponent];
};

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("update-bench-" + std::to_string(getpid()) + "-" + name)).string();
}

std::string Key(int entry) {
  return "frmBench.Panel" + std::to_string(entry / TextsPerComponent) + ".Text" + std::to_string(entry % TextsPerComponent);
}

// The template, the file to update, and its twin for the translator, of entries keys.
struct TBenchFiles {
  explicit TBenchFiles(int entries) {
    std::string designed = "[Translations]\n";
    std::string translated = "; German\n[Language]\nCode=de\n\n[Translations]\n";
    std::string twin = translated;
    for (int i = 0; i < entries; ++i) {
      designed += Key(i) + "=Designed text number " + std::to_string(i) + "\n";
      // Each translation with the record of the designed text it was made from, one in a hundred of
      // an older text, which update marks for review.
      const std::string made = (i % 100 == 25 ? "Older text number " : "Designed text number ") + std::to_string(i);
      if (i % 100 != 1) translated += ";= " + made + "\n" + Key(i) + "=Übersetzter Text Nummer " + std::to_string(i) + "\n";
      if (i % 100 == 50) translated += ";= Old text\nfrmBench.Gone" + std::to_string(i) + ".Caption=Alter Text\n";
      twin += Key(i) + "=Translated text number " + std::to_string(i) + "\n";
    }
    Template = TempPath(std::to_string(entries) + "-template.lng");
    File = TempPath(std::to_string(entries) + "-file.lng");
    Twin = TempPath(std::to_string(entries) + "-twin.lng");
    Bytes = translated;
    TemplateText = designed;
    Write(Template, designed);
    Write(File, translated);
    Write(Twin, twin);
  }
  ~TBenchFiles() {
    for (const std::string& path : {Template, File, Twin}) std::filesystem::remove(path);
  }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    // Written long ago as far as the translator can tell: it trusts the file's stamp at once.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }

  std::string Template, File, Twin, Bytes, TemplateText;
};

// Runs one command of the tool in-process: update or status.
[[gnu::noinline]] int TimedRunTool(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  VadiLanguage::lngtool::TToolOutput output{out, err};
  return VadiLanguage::lngtool::RunTool(arguments, output);
}

[[gnu::noinline]] std::string TimedUpdateText(const std::string& text, const TIniDocument& templateFile) {
  return VadiLanguage::UpdateLanguageText(text, templateFile, "\n").Text;
}

void UpdateFile(benchmark::State& state) {
  const TBenchFiles files(static_cast<int>(state.range(0)));
  const std::vector<std::string> arguments{"update", "--template", files.Template, files.File};
  for (auto _ : state) {
    state.PauseTiming();
    TBenchFiles::Write(files.File, files.Bytes);
    state.ResumeTiming();
    if (TimedRunTool(arguments) != 0) state.SkipWithError("lngtool update failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void UpdateText(benchmark::State& state) {
  const TBenchFiles files(static_cast<int>(state.range(0)));
  const TIniDocument templateFile(files.TemplateText);
  for (auto _ : state) benchmark::DoNotOptimize(TimedUpdateText(files.Bytes, templateFile));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void StatusFile(benchmark::State& state) {
  const TBenchFiles files(static_cast<int>(state.range(0)));
  const std::vector<std::string> arguments{"status", "--template", files.Template, files.File};
  for (auto _ : state)
    if (TimedRunTool(arguments) != 0) state.SkipWithError("lngtool status failed");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

[[gnu::noinline]] void TimedApply(TVadiLanguage& translator, const std::string& path) { translator.ApplyLanguageFile(path); }

void ApplyLanguageFile(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  const TBenchFiles files(entries);
  const auto form = std::make_unique<TComponent>(Application);
  form->SetName("frmBench");
  auto* translator = new TVadiLanguage(form.get());
  for (int i = 0; i < entries / TextsPerComponent; ++i) (new TBenchPanel(form.get()))->SetName("Panel" + std::to_string(i));
  int next = 0;
  for (auto _ : state) TimedApply(*translator, next++ % 2 == 0 ? files.File : files.Twin);
  state.SetItemsProcessed(state.iterations() * entries);
}

BENCHMARK(UpdateFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateText)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(StatusFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ApplyLanguageFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
