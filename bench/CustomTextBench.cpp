// Cost of one free text read from a language file of 2 000 [Custom] entries: the file is parsed once
// and kept while it stays as it was, so a call is a look at the file's stamp and a hash look-up.
// For comparison, the same read from a file that changes before every call, which must be read and
// parsed again, and the formatted and plural reads.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/translator/VadiLang.h"

namespace {

using namespace VadiLanguage;

constexpr int EntryCount = 2000;

// A translator whose ResourceFile has EntryCount free texts, dated back so that its stamp is
// trusted at once.
class TBenchFile {
 public:
  TBenchFile() : FForm(std::make_unique<TComponent>(Application)) {
    FForm->SetName("frmCustomBench");
    Translator = new TVadiLanguage(FForm.get());
    FPath = (std::filesystem::temp_directory_path() / ("custom-bench-" + std::to_string(getpid()) + ".lng")).string();
    std::ofstream file(FPath);
    file << "[Language]\nCode=ru\n[Custom]\n";
    for (int i = 0; i < EntryCount; ++i) file << "Text" << i << "=Free text number " << i << " of {0}\n";
    file << "Files[one]={0} файл\nFiles[few]={0} файла\nFiles[many]={0} файлов\nFiles[other]={0} файла\n";
    file.close();
    Age();
    Translator->SetResourceFile(FPath);
  }
  ~TBenchFile() { std::filesystem::remove(FPath); }

  void Age() const {
    const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    utimensat(AT_FDCWD, FPath.c_str(), times, 0);
  }
  // Changes the file's stamp, so that the next call reads it again.
  void Touch(long nanoseconds) const {
    const timespec times[2] = {{1'000'000'000, nanoseconds}, {1'000'000'000, nanoseconds}};
    utimensat(AT_FDCWD, FPath.c_str(), times, 0);
  }

  TVadiLanguage* Translator;

 private:
  std::unique_ptr<TComponent> FForm;
  std::string FPath;
};

void ReadCustomText(benchmark::State& state) {
  TBenchFile file;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(file.Translator->ReadCustomText("Text" + std::to_string(i), "default"));
    i = (i + 1) % EntryCount;
  }
}

void ReadCustomTextOfAChangingFile(benchmark::State& state) {
  TBenchFile file;
  long stamp = 0;
  for (auto _ : state) {
    state.PauseTiming();
    file.Touch(++stamp % 1'000'000'000);
    state.ResumeTiming();
    benchmark::DoNotOptimize(file.Translator->ReadCustomText("Text1000", "default"));
  }
}

void FormatCustomText(benchmark::State& state) {
  TBenchFile file;
  for (auto _ : state) benchmark::DoNotOptimize(file.Translator->FormatCustomText("Text1000", "{0}", "Backup"));
}

void FormatPluralText(benchmark::State& state) {
  TBenchFile file;
  int64_t count = 0;
  for (auto _ : state) benchmark::DoNotOptimize(file.Translator->FormatPluralText("Files", ++count, "{0} file", "{0} files"));
}

BENCHMARK(ReadCustomText);
BENCHMARK(ReadCustomTextOfAChangingFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(FormatCustomText);
BENCHMARK(FormatPluralText);

}  // namespace

BENCHMARK_MAIN();
