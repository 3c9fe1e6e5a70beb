// Cost of a language file per entry, for files of 100 to 100 000 text entries: it must stay flat,
// since the file is read once per operation and every look-up is by hash. Each iteration applies
// the other of two files of the same shape, so that every one reads, parses and writes a file, as
// a language switch does. The counter peak_bytes_per_entry is the translator's heap at its peak
// during an application of the file (sampled in the setter, outside the timed runs), less the heap
// before the first, per entry of the file. With TRANSLATOR_BENCH_POLICY=texts-and-presentation (or
// texts) in the environment the translator applies the files under that property policy, whose cost
// per entry the difference shows; by default under any property, the translator's default.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/translator/VadiLang.h"

namespace {

using namespace VadiLanguage;

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// While set, every setter call notes the heap in use, and the largest seen is kept.
bool SampleHeap = false;
size_t PeakHeap = 0;

class TBenchLabel : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClass() {
    static const TClassInfo info("TBenchLabel", &TComponent::StaticClass(), []() -> std::span<const TPropInfo> {
      static const TPropInfo properties[] = {
          Property<&TBenchLabel::Caption, &TBenchLabel::SetCaption>("Caption", TypeInfoString, pcText),
      };
      return properties;
    });
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }
  const std::string& Caption() const { return FCaption; }
  // Not inlined, so that callgrind shows the setter's own cost apart from the translator's.
  [[gnu::noinline]] void SetCaption(const std::string& value) {
    FCaption = value;
    if (SampleHeap) PeakHeap = std::max(PeakHeap, HeapInUse());
  }

 private:
  std::string FCaption;
};

// A form of count labels and two language files that name each of them once.
class TBenchForm {
 public:
  explicit TBenchForm(int count) : FCount(count), FForm(std::make_unique<TComponent>(Application)) {
    FForm->SetName("frmBench");
    FTranslator = new TVadiLanguage(FForm.get());
    if (const char* policy = std::getenv("TRANSLATOR_BENCH_POLICY")) {
      const std::string name = policy;
      FTranslator->SetPropertyPolicy(name == "texts" ? ppTexts
                                     : name == "texts-and-presentation" ? ppTextsAndPresentation
                                                                        : ppAnyProperty);
    }
    for (int i = 0; i < count; ++i) {
      auto* label = new TBenchLabel(FForm.get());
      label->SetName("Label" + std::to_string(i));
      // Longer than every translation: the captions never grow, and their memory is not counted.
      label->SetCaption("The caption as stored, number " + std::to_string(i));
    }
    for (int f = 0; f < 2; ++f) {
      FPaths[f] = (std::filesystem::temp_directory_path() / ("translator-bench-" + std::to_string(getpid()) + "-" +
                                                             std::to_string(count) + "-" + std::to_string(f) + ".lng"))
                      .string();
      std::ofstream file(FPaths[f]);
      file << "[Translations]\n";
      for (int i = 0; i < count; ++i)
        file << "frmBench.Label" << i << ".Caption=" << (f == 0 ? "Translated" : "Übersetzter") << " text number "
             << i << "\n";
      file.close();
      // Written long ago as far as the translator can tell: it trusts the file's stamp at once.
      const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
      std::filesystem::last_write_time(FPaths[f], longAgo);
    }
  }
  ~TBenchForm() {
    for (const std::string& path : FPaths) std::filesystem::remove(path);
  }

  // The timed operation; callgrind's --toggle-collect='*TimedApply*' counts it alone.
  [[gnu::noinline]] void TimedApply() { Apply(); }

  // The translator's peak heap per entry: measured on a fresh form, before any file was applied.
  double PeakBytesPerEntry() {
    const size_t before = HeapInUse();
    PeakHeap = before;
    SampleHeap = true;
    Apply();
    Apply();
    SampleHeap = false;
    return static_cast<double>(PeakHeap - before) / FCount;
  }

 private:
  int FCount;
  std::unique_ptr<TComponent> FForm;
  TVadiLanguage* FTranslator;
  std::string FPaths[2];
  int FNext = 0;

  void Apply() { FTranslator->ApplyLanguageFile(FPaths[FNext++ % 2]); }
};

void ApplyLanguageFile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TBenchForm form(count);
  const double peak = form.PeakBytesPerEntry();
  for (auto _ : state) form.TimedApply();
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_entry"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.counters["peak_bytes_per_entry"] = peak;
}

BENCHMARK(ApplyLanguageFile)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
