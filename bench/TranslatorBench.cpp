// Cost of a language file per entry, for files of 100 to 100 000 text entries: it must stay flat,
// since the file is read once per operation and every look-up is by hash.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/translator/VadiLang.h"

namespace {

using namespace rad;

class TBenchLabel : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClass() {
    static const TClassInfo info("TBenchLabel", &TComponent::StaticClass(), []() -> std::span<const TPropInfo> {
      static const TPropInfo properties[] = {
          Property<&TBenchLabel::Caption, &TBenchLabel::SetCaption>("Caption", TypeInfoString),
      };
      return properties;
    });
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value) { FCaption = value; }

 private:
  std::string FCaption;
};

// A form of count labels and a language file that names each of them once.
class TBenchForm {
 public:
  explicit TBenchForm(int count) : FForm(std::make_unique<TComponent>(Application)) {
    FForm->SetName("frmBench");
    FTranslator = new TVadiLanguage(FForm.get());
    FPath = (std::filesystem::temp_directory_path() / ("translator-bench-" + std::to_string(getpid()) + "-" +
                                                       std::to_string(count) + ".lng"))
                .string();
    std::ofstream file(FPath);
    file << "[Translations]\n";
    for (int i = 0; i < count; ++i) {
      auto* label = new TBenchLabel(FForm.get());
      label->SetName("Label" + std::to_string(i));
      file << "frmBench.Label" << i << ".Caption=Translated text number " << i << "\n";
    }
  }
  ~TBenchForm() { std::filesystem::remove(FPath); }

  void Apply() { FTranslator->ApplyLanguageFile(FPath); }

 private:
  std::unique_ptr<TComponent> FForm;
  TVadiLanguage* FTranslator;
  std::string FPath;
};

void ApplyLanguageFile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TBenchForm form(count);
  for (auto _ : state) form.Apply();
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_entry"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

BENCHMARK(ApplyLanguageFile)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
