// The cost of one free text: read, formatted and chosen by plural form from a language file of 2 000
// [Custom] texts, ours (TVadiLanguage), the Qt bridge (WidgetTranslator) and, where Qt's lrelease
// is found, the mainstream Qt way (QCoreApplication::translate() with a QTranslator loaded from a
// .qm file made from the same texts), all three in one process, their rounds alternating.
//
//   custom_text_bench [--calls N] [--rounds R] [--no-callgrind]
//                            every case and side: the median time per call over R rounds of N calls
//                            each (default 20 000 x 15), the sides taking turns round by round, then
//                            the instructions per call with callgrind, then the table
//   custom_text_bench --files DIR --only SIDE --case CASE [--calls N] [--rounds R]
//                            one side and case on the files of DIR; a line "RESULT side case ns"
//
// Cases: read (each of the 2 000 texts in turn), format (one text with one text argument), plural
// (the plural text of counts 0 to 999 formatted, in Russian's four forms), plural-large (counts from
// a million on, beyond the categories kept for small counts) and, ours alone, changing (the file's
// times changed before every call, so that each call reads and parses it again).
//
// Before anything is timed, each side makes every call of its case once, untimed, and the files
// have stood unchanged for longer than the translator waits before it trusts a watch of the file.
// The texts each side returns are compared once: the three must agree.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "Statistics.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/IniFileCache.h"
#include "vadilanguage/translator/VadiLang.h"

#ifdef CUSTOM_TEXT_BENCH_QT
#include <QApplication>
#include <QTranslator>

#include "vadilanguage/qt/WidgetTranslator.h"
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace VadiLanguage;

constexpr int TextCount = 2000;
constexpr int SmallCounts = 1000;
constexpr int64_t LargeCounts = 1'000'000;

std::string Ident(int i) { return "Text" + std::to_string(i); }
std::string Translated(int i) { return "Free text number " + std::to_string(i) + " of "; }

// Every call of a case runs inside this function: callgrind's --toggle-collect='*TimedCalls*'
// counts it and nothing else.
[[gnu::noinline]] void TimedCalls(const std::function<void(int)>& call, int from, int count) {
  for (int i = from; i < from + count; ++i) call(i);
}

size_t Sink = 0;  // what the calls returned, so that no call is left out

// One side's calls, by case; each takes the number of the call.
struct TSide {
  virtual ~TSide() = default;
  // The text the case's call number i gives, for the comparison of the sides.
  virtual std::string Text(const std::string& kase, int i) = 0;
  virtual std::function<void(int)> Call(const std::string& kase) = 0;
};

class TOurSide : public TSide {
 public:
  explicit TOurSide(const std::string& file) : FForm(std::make_unique<TComponent>(Application)) {
    FForm->SetName("frmCustomBench");
    FTranslator = new TVadiLanguage(FForm.get());
    FTranslator->SetResourceFile(file);
    for (int i = 0; i < TextCount; ++i) FIdents.push_back(Ident(i));
    FFile = file;
  }

  std::string Text(const std::string& kase, int i) override {
    if (kase == "read") return FTranslator->ReadCustomText(FIdents[i % TextCount], FDefault);
    if (kase == "format") return FTranslator->FormatCustomText(FIdents[1000], "{0}", FBackup);
    const int64_t count = kase == "plural" ? i % SmallCounts : LargeCounts + i;
    return FTranslator->FormatPluralText(FFiles, count, FOne, FOther);
  }

  std::function<void(int)> Call(const std::string& kase) override {
    if (kase == "read")
      return [this](int i) { Sink += FTranslator->ReadCustomText(FIdents[i % TextCount], FDefault).size(); };
    if (kase == "format")
      return [this](int) { Sink += FTranslator->FormatCustomText(FIdents[1000], "{0}", FBackup).size(); };
    if (kase == "plural")
      return [this](int i) { Sink += FTranslator->FormatPluralText(FFiles, i % SmallCounts, FOne, FOther).size(); };
    if (kase == "plural-large")
      return [this](int i) { Sink += FTranslator->FormatPluralText(FFiles, LargeCounts + i, FOne, FOther).size(); };
    // The times change before every call, inside the timed loop: a system call beside a read of the
    // whole file.
    return [this](int i) {
      const timespec times[2] = {{1'000'000'000, i % 1'000'000'000}, {1'000'000'000, i % 1'000'000'000}};
      utimensat(AT_FDCWD, FFile.c_str(), times, 0);
      Sink += FTranslator->ReadCustomText(FIdents[1000], FDefault).size();
    };
  }

 private:
  std::unique_ptr<TComponent> FForm;
  TVadiLanguage* FTranslator;
  std::vector<std::string> FIdents;
  std::string FFile;
  const std::string FDefault = "default", FBackup = "Backup", FFiles = "Files", FOne = "{0} file",
                    FOther = "{0} files";
};

#ifdef CUSTOM_TEXT_BENCH_QT
class TBridgeSide : public TSide {
 public:
  explicit TBridgeSide(const std::string& file) {
    FTranslator.setResourceFile(QString::fromStdString(file));
    for (int i = 0; i < TextCount; ++i) FIdents.push_back(QString::fromStdString(Ident(i)));
  }

  std::string Text(const std::string& kase, int i) override {
    if (kase == "read") return FTranslator.customText(FIdents[i % TextCount], FDefault).toStdString();
    if (kase == "format") return FTranslator.formatCustomText(FIdents[1000], FFormat, FArgs).toStdString();
    const int64_t count = kase == "plural" ? i % SmallCounts : LargeCounts + i;
    return FTranslator.formatPluralText(FFiles, count, FOne, FOther).toStdString();
  }

  std::function<void(int)> Call(const std::string& kase) override {
    if (kase == "read")
      return [this](int i) { Sink += FTranslator.customText(FIdents[i % TextCount], FDefault).size(); };
    if (kase == "format")
      return [this](int) { Sink += FTranslator.formatCustomText(FIdents[1000], FFormat, FArgs).size(); };
    if (kase == "plural")
      return [this](int i) { Sink += FTranslator.formatPluralText(FFiles, i % SmallCounts, FOne, FOther).size(); };
    return [this](int i) { Sink += FTranslator.formatPluralText(FFiles, LargeCounts + i, FOne, FOther).size(); };
  }

 private:
  WidgetTranslator FTranslator;
  QList<QString> FIdents;
  const QString FDefault = QStringLiteral("default"), FFormat = QStringLiteral("{0}"), FFiles = QStringLiteral("Files"),
                FOne = QStringLiteral("{0} file"), FOther = QStringLiteral("{0} files");
  const QVariantList FArgs{QStringLiteral("Backup")};
};

class TQtSide : public TSide {
 public:
  explicit TQtSide(const std::string& catalogue) {
    if (!FTranslator.load(QString::fromStdString(catalogue))) {
      std::fprintf(stderr, "cannot load %s\n", catalogue.c_str());
      std::exit(1);
    }
    QCoreApplication::installTranslator(&FTranslator);
    for (int i = 0; i < TextCount; ++i) FSources.push_back(QByteArray::fromStdString(Ident(i)));
  }
  ~TQtSide() override { QCoreApplication::removeTranslator(&FTranslator); }

  std::string Text(const std::string& kase, int i) override {
    // The catalogue's placeholder is Qt's own; the texts are compared in ours.
    if (kase == "read")
      return QCoreApplication::translate("Custom", FSources[i % TextCount].constData())
          .replace(QStringLiteral("%1"), QStringLiteral("{0}"))
          .toStdString();
    if (kase == "format") return QCoreApplication::translate("Custom", FSources[1000].constData()).arg(FBackup).toStdString();
    const int count = kase == "plural" ? i % SmallCounts : static_cast<int>(LargeCounts) + i;
    return QCoreApplication::translate("Custom", "%n file(s)", nullptr, count).toStdString();
  }

  std::function<void(int)> Call(const std::string& kase) override {
    if (kase == "read")
      return [this](int i) { Sink += QCoreApplication::translate("Custom", FSources[i % TextCount].constData()).size(); };
    if (kase == "format")
      return [this](int) { Sink += QCoreApplication::translate("Custom", FSources[1000].constData()).arg(FBackup).size(); };
    if (kase == "plural")
      return [](int i) { Sink += QCoreApplication::translate("Custom", "%n file(s)", nullptr, i % SmallCounts).size(); };
    return [](int i) {
      Sink += QCoreApplication::translate("Custom", "%n file(s)", nullptr, static_cast<int>(LargeCounts) + i).size();
    };
  }

 private:
  QTranslator FTranslator;
  QList<QByteArray> FSources;
  const QString FBackup = QStringLiteral("Backup");
};
#endif

// The language file and, where lrelease is, the catalogue of the same texts, in folder; written
// with their times set back, and then left until the translator trusts a watch of them.
void WriteFiles(const fs::path& folder) {
  std::ofstream file(folder / "russian.lng");
  file << "[Language]\nCode=ru\n[Custom]\n";
  for (int i = 0; i < TextCount; ++i) file << Ident(i) << '=' << Translated(i) << "{0}\n";
  file << "Files[one]={0} файл\nFiles[few]={0} файла\nFiles[many]={0} файлов\nFiles[other]={0} файла\n";
  file.close();
  const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  utimensat(AT_FDCWD, (folder / "russian.lng").c_str(), times, 0);
#ifdef CUSTOM_TEXT_BENCH_QT
  std::ofstream ts(folder / "russian.ts");
  ts << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"ru\">\n"
        "<context>\n    <name>Custom</name>\n";
  for (int i = 0; i < TextCount; ++i)
    ts << "    <message>\n        <source>" << Ident(i) << "</source>\n        <translation>" << Translated(i)
       << "%1</translation>\n    </message>\n";
  ts << "    <message numerus=\"yes\">\n        <source>%n file(s)</source>\n        <translation>\n"
        "            <numerusform>%n файл</numerusform>\n            <numerusform>%n файла</numerusform>\n"
        "            <numerusform>%n файлов</numerusform>\n        </translation>\n    </message>\n";
  ts << "</context>\n</TS>\n";
  ts.close();
  const std::string command = std::string(LRELEASE) + " -silent '" + (folder / "russian.ts").string() + "' -qm '" +
                              (folder / "russian.qm").string() + "'";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
#endif
  std::this_thread::sleep_for(std::chrono::nanoseconds(TIniFileCache::SettleNanoseconds) + std::chrono::milliseconds(200));
}

std::vector<std::string> SidesFor(const std::string& kase) {
  if (kase == "changing") return {"ours"};
#ifdef CUSTOM_TEXT_BENCH_QT
  return {"ours", "bridge", "qt"};
#else
  return {"ours"};
#endif
}

std::unique_ptr<TSide> MakeSide(const std::string& side, const fs::path& folder) {
#ifdef CUSTOM_TEXT_BENCH_QT
  if (side == "bridge") return std::make_unique<TBridgeSide>((folder / "russian.lng").string());
  if (side == "qt") return std::make_unique<TQtSide>((folder / "russian.qm").string());
#endif
  return std::make_unique<TOurSide>((folder / "russian.lng").string());
}

// How many calls of a case make a round: the file read again at every call is slow.
int CallsFor(const std::string& kase, int calls) { return kase == "changing" ? std::max(1, calls / 100) : calls; }

// The median over rounds of the time per call, in nanoseconds, of each side, their rounds taking
// turns. Each side first makes its calls once, untimed.
std::map<std::string, double> Time(const std::vector<std::string>& sides, const std::string& kase,
                                   const fs::path& folder, int calls, int rounds) {
  std::vector<std::unique_ptr<TSide>> made;
  std::vector<std::function<void(int)>> steps;
  for (const std::string& side : sides) {
    made.push_back(MakeSide(side, folder));
    steps.push_back(made.back()->Call(kase));
    for (int i = 0; i < calls; ++i) steps.back()(i);
  }
  std::vector<std::vector<double>> perCall(sides.size());
  for (int round = 0; round < rounds; ++round) {
    for (size_t s = 0; s < sides.size(); ++s) {
      const auto start = Clock::now();
      TimedCalls(steps[s], round * calls, calls);
      perCall[s].push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls);
    }
  }
  std::map<std::string, double> medians;
  for (size_t s = 0; s < sides.size(); ++s) medians[sides[s]] = Summarise(perCall[s]).Median;
  return medians;
}

// The instructions per call of one side and case: this program again under callgrind, counting
// inside TimedCalls alone, after the untimed calls.
double CountInstructions(const std::string& side, const std::string& kase, const fs::path& folder, int calls) {
  const std::string out = (folder / (side + "-" + kase + ".cg")).string();
  const std::string command = "valgrind --tool=callgrind --toggle-collect='*TimedCalls*' --callgrind-out-file='" + out +
                              "' '" + bench::Self() + "' --files '" + folder.string() + "' --only " + side +
                              " --case " + kase + " --calls " + std::to_string(calls) +
                              " --rounds 1 >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    return 0;
  }
  std::ifstream file(out);
  double total = 0;
  for (std::string line; std::getline(file, line);)
    if (line.starts_with("summary:")) total = std::atof(line.c_str() + 8);
  std::remove(out.c_str());
  return total / calls;
}

const std::vector<std::string> Cases = {"read", "format", "plural", "plural-large", "changing"};

// The texts of the sides agree for each case.
bool SidesAgree(const fs::path& folder) {
  bool agree = true;
  for (const std::string kase : {"read", "format", "plural", "plural-large"}) {
    const std::vector<std::string> sides = SidesFor(kase);
    std::vector<std::unique_ptr<TSide>> made;
    for (const std::string& side : sides) made.push_back(MakeSide(side, folder));
    for (int i : {0, 1, 2, 5, 11, 21, 22, 25, 1000, 1999}) {
      const std::string expected = made[0]->Text(kase, i);
      for (size_t s = 1; s < made.size(); ++s) {
        const std::string text = made[s]->Text(kase, i);
        if (text == expected) continue;
        std::fprintf(stderr, "%s, call %d: ours \"%s\", %s \"%s\"\n", kase.c_str(), i, expected.c_str(),
                     sides[s].c_str(), text.c_str());
        agree = false;
      }
    }
  }
  return agree;
}

int RunAll(int calls, int rounds, bool callgrind) {
  char pattern[] = "/tmp/custom-text-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path folder = pattern;
  std::fprintf(stderr, "== writing the files and letting them stand\n");
  WriteFiles(folder);
  if (!SidesAgree(folder)) {
    fs::remove_all(folder);
    return 1;
  }
  std::map<std::string, std::map<std::string, double>> times, instructions;
  for (const std::string& kase : Cases) {
    std::fprintf(stderr, "== times: %s\n", kase.c_str());
    times[kase] = Time(SidesFor(kase), kase, folder, CallsFor(kase, calls), rounds);
  }
  if (callgrind) {
    for (const std::string& kase : Cases)
      for (const std::string& side : SidesFor(kase)) {
        std::fprintf(stderr, "== instructions: %s, %s\n", side.c_str(), kase.c_str());
        instructions[kase][side] = CountInstructions(side, kase, folder, kase == "changing" ? 20 : 2000);
      }
  }
  fs::remove_all(folder);

  std::printf("\nper call: instructions (callgrind), then nanoseconds (the median of %d rounds of %d calls,"
              " the sides taking turns); ratios to the Qt way\n",
              rounds, calls);
  std::printf("%-13s %9s %9s %9s %6s %6s | %9s %9s %9s %6s %6s\n", "case", "ours Ir", "bridge Ir", "Qt Ir", "ours",
              "bridge", "ours ns", "bridge ns", "Qt ns", "ours", "bridge");
  for (const std::string& kase : Cases) {
    auto figure = [](std::map<std::string, double>& row, const char* side) {
      const auto found = row.find(side);
      return found == row.end() ? 0.0 : found->second;
    };
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const double ours = figure(instructions[kase], "ours"), bridge = figure(instructions[kase], "bridge"),
                 qt = figure(instructions[kase], "qt");
    const double oursNs = figure(times[kase], "ours"), bridgeNs = figure(times[kase], "bridge"),
                 qtNs = figure(times[kase], "qt");
    std::printf("%-13s %9.0f %9.0f %9.0f %6.2f %6.2f | %9.1f %9.1f %9.1f %6.2f %6.2f\n", kase.c_str(), ours, bridge, qt,
                ratio(ours, qt), ratio(bridge, qt), oursNs, bridgeNs, qtNs, ratio(oursNs, qtNs), ratio(bridgeNs, qtNs));
  }
  return 0;
}

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--calls N] [--rounds R] [--no-callgrind]\n"
               "       %s --files DIR --only ours|bridge|qt --case read|format|plural|plural-large|changing"
               " [--calls N] [--rounds R]\n",
               program, program);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  int calls = 20000, rounds = 15;
  bool callgrind = true;
  std::string files, only, kase;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--calls" && hasValue) calls = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--rounds" && hasValue) rounds = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--no-callgrind") callgrind = false;
    else if (arg == "--files" && hasValue) files = argv[++i];
    else if (arg == "--only" && hasValue) only = argv[++i];
    else if (arg == "--case" && hasValue) kase = argv[++i];
    else return Usage(argv[0]);
  }
#ifdef CUSTOM_TEXT_BENCH_QT
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
#endif
  if (files.empty()) return RunAll(calls, rounds, callgrind);
  const std::vector<std::string> sides = SidesFor(kase);
  if (std::find(Cases.begin(), Cases.end(), kase) == Cases.end() ||
      std::find(sides.begin(), sides.end(), only) == sides.end())
    return Usage(argv[0]);
  const double nanoseconds = Time({only}, kase, files, calls, rounds)[only];
  std::printf("RESULT %s %s %.1f\n", only.c_str(), kase.c_str(), nanoseconds);
  return 0;
}
