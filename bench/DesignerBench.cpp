// The Designer example's window (examples/designer/OrderWindow.ui, compiled here by uic) switched
// between German, Russian, Arabic and English, ours and the mainstream Qt way, each side in a
// process of its own, and the program's start on both sides.
//
//   designer_bench [--runs R] [--no-callgrind]     everything: times, then instructions, the table
//   designer_bench --side ours|qt --only S|P [--n STEPS] [--warmup STEPS] [--rounds R]
//                                                  one side's switches, one RESULT line per variant
//   designer_bench --start ours|qt                 one start: the window built in German, shown and
//                                                  painted, then the program ends
//
// Ours: the window as uic builds it (setupUi), and a WidgetTranslator that applies the next
// language file of the example from disk (applyLanguageFile with its full path) and formats the
// status line's plural text. The Qt way, as uic writes it for tr(): a fresh QTranslator loaded from
// the next .qm on disk (built here by lrelease from .ts files carrying the same texts as the
// language files, plural forms and layout direction included), the old one removed, the new one
// installed, LanguageChange delivered, and retranslateUi() plus the status line's tr() with %n run
// from changeEvent(). Both cycle German, Russian, Arabic and English and read a file at every step.
// S: the switch alone, the window settling untimed after each step (two processEvents() calls).
// P: the switch and the two processEvents() calls, timed: laid out and painted.

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTranslator>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "QtBenchSteps.h"
#include "Statistics.h"
#include "ui_OrderWindow.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/qt/WidgetTranslator.h"
#include "vadilanguage/translator/EntryValue.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* Languages[] = {"german", "russian", "arabic", "english"};
constexpr const char* Codes[] = {"de", "ru", "ar", "en"};
constexpr int Items = 3;  // the rows of the order table, which the status line counts

using bench::DateBack;
using bench::Settle;
using bench::TimedStep;


fs::path Beside(const std::string& name) { return fs::path(VadiLanguage::RunningProgramPath()).parent_path() / name; }

std::string Xml(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&') escaped += "&amp;";
    else if (c == '<') escaped += "&lt;";
    else if (c == '>') escaped += "&gt;";
    else escaped += c;
  }
  return escaped;
}

// The .ts file of a language with the texts of its language file: each source is the English
// file's text for the same key, items and headers one message per piece; the status line's plural
// forms as one numerus message; and the layout direction Qt reads from a translator.
void WriteTs(const fs::path& ts, const VadiLanguage::TIniDocument& english, const VadiLanguage::TIniDocument& language, const char* code) {
  std::ofstream file(ts);
  file << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"" << code
       << "\">\n<context>\n    <name>OrderWindow</name>\n";
  const auto message = [&file](std::string_view source, std::string_view translation) {
    file << "    <message>\n        <source>" << Xml(source) << "</source>\n        <translation>" << Xml(translation)
         << "</translation>\n    </message>\n";
  };
  const VadiLanguage::TIniDocument::TSection* sources = english.FindSection("Translations");
  const VadiLanguage::TIniDocument::TSection* translations = language.FindSection("Translations");
  for (const VadiLanguage::TIniDocument::TEntry& entry : sources->Entries) {
    const VadiLanguage::TIniDocument::TEntry* translated = translations->Find(entry.Key);
    if (translated == nullptr) continue;
    const bool lists = entry.Key.ends_with("Items") || entry.Key.ends_with("HeaderLabels");
    const std::vector<std::string> from = VadiLanguage::SplitLines(entry.Value, lists ? "|" : "");
    const std::vector<std::string> to = VadiLanguage::SplitLines(translated->Value, lists ? "|" : "");
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) message(from[i], to[i]);
  }
  // The forms in the order Qt's plural rules number them for each of these languages.
  const VadiLanguage::TIniDocument::TSection* custom = language.FindSection("Custom");
  std::vector<std::string> forms;
  const std::string_view code_(code);
  const std::vector<std::string> categories =
      code_ == "ru" ? std::vector<std::string>{"one", "few", "many"}
      : code_ == "ar" ? std::vector<std::string>{"zero", "one", "two", "few", "many", "other"}
                      : std::vector<std::string>{"one", "other"};
  file << "    <message numerus=\"yes\">\n        <source>%n item(s) in the order</source>\n        <translation>\n";
  for (const std::string& category : categories) {
    const VadiLanguage::TIniDocument::TEntry* form = custom->Find("OrderStatus[" + category + "]");
    std::string text = form != nullptr ? std::string(form->Value) : "%n";
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, "%n");
    file << "            <numerusform>" << Xml(text) << "</numerusform>\n";
  }
  file << "        </translation>\n    </message>\n</context>\n";
  file << "<context>\n    <name>QGuiApplication</name>\n";
  message("QT_LAYOUT_DIRECTION", code_ == "ar" ? "RTL" : "LTR");
  file << "</context>\n</TS>\n";
}

// The window as uic builds it; the Qt way also retranslates it on LanguageChange.
class TWindow : public QMainWindow {
 public:
  explicit TWindow(bool retranslates) : FRetranslates(retranslates) {
    FUi.setupUi(this);
    if (FRetranslates) ShowStatus();
  }
  const Ui::OrderWindow& Ui() const { return FUi; }
  void ShowStatus() {
    statusBar()->showMessage(QCoreApplication::translate("OrderWindow", "%n item(s) in the order", nullptr, Items));
  }

 protected:
  void changeEvent(QEvent* event) override {
    if (FRetranslates && event->type() == QEvent::LanguageChange) {
      FUi.retranslateUi(this);
      ShowStatus();
    }
    QMainWindow::changeEvent(event);
  }

 private:
  Ui::OrderWindow FUi;
  bool FRetranslates;
};

class TSide {
 public:
  virtual ~TSide() = default;
  virtual void Switch(int i) = 0;
  virtual const TWindow& Window() const = 0;
};

class TOurSide : public TSide {
 public:
  explicit TOurSide(const fs::path& directory) : FWindow(false) {
    for (const char* language : Languages) {
      const fs::path file = directory / (std::string(language) + ".lng");
      fs::copy_file(Beside(std::string(language) + ".lng"), file);
      DateBack(file);
      FFiles.push_back(QString::fromStdString(file.string()));
    }
    FTranslator.setWindows({&FWindow});
    FWindow.show();
  }
  // As a language menu does it: the file named, then applied; the free text read from it.
  void Switch(int i) override {
    FTranslator.setResourceFile(FFiles[i % 4]);
    FTranslator.applyLanguageFile();
    FWindow.statusBar()->showMessage(
        FTranslator.formatPluralText("OrderStatus", Items, "{0} item in the order", "{0} items in the order"));
  }
  const TWindow& Window() const override { return FWindow; }

 private:
  QList<QString> FFiles;
  TWindow FWindow;
  VadiLanguage::WidgetTranslator FTranslator;
};

// The .qm files of the four languages, built by lrelease into directory.
QList<QString> BuildCatalogues(const fs::path& directory) {
  const std::shared_ptr<VadiLanguage::TIniDocument> english =
      std::make_shared<VadiLanguage::TIniDocument>(VadiLanguage::DecodeText(VadiLanguage::ReadFileBytes(Beside("english.lng").string())));
  QList<QString> files;
  for (int l = 0; l < 4; ++l) {
    const VadiLanguage::TIniDocument language(VadiLanguage::DecodeText(VadiLanguage::ReadFileBytes(Beside(std::string(Languages[l]) + ".lng").string())));
    const fs::path ts = directory / (std::string(Languages[l]) + ".ts");
    WriteTs(ts, *english, language, Codes[l]);
    const fs::path qm = fs::path(ts).replace_extension(".qm");
    const std::string command = std::string(LRELEASE) + " -silent '" + ts.string() + "' -qm '" + qm.string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    DateBack(qm);
    files.push_back(QString::fromStdString(qm.string()));
  }
  return files;
}

class TQtSide : public TSide {
 public:
  explicit TQtSide(const fs::path& directory) : FFiles(BuildCatalogues(directory)), FWindow(true) { FWindow.show(); }
  void Switch(int i) override {
    FCatalogues.To(FFiles[i % 4]);
  }
  const TWindow& Window() const override { return FWindow; }

 private:
  QList<QString> FFiles;
  TWindow FWindow;
  bench::TCatalogueSwitch FCatalogues;
};

// What a switch to language l must show on either side.
std::string Shown(const TWindow& window) {
  const Ui::OrderWindow& ui = window.Ui();
  return (QStringList{window.windowTitle(), ui.actionQuit->text(), ui.comboDelivery->itemText(2),
                      ui.tableOrder->horizontalHeaderItem(1)->text(), ui.tabWidget->tabText(1),
                      window.statusBar()->currentMessage(),
                      QString::number(QApplication::layoutDirection() == Qt::RightToLeft ||
                                      window.layoutDirection() == Qt::RightToLeft)})
      .join("|")
      .toStdString();
}

struct TOptions {
  std::string Side;
  std::string Start;
  std::string Only = "SP";
  int Steps = 1000;
  int Warmup = 100;
  int Rounds = 3;
  int Runs = 3;
  bool Callgrind = true;
};

std::unique_ptr<TSide> MakeSide(const std::string& side, const fs::path& directory) {
  if (side == "ours") return std::make_unique<TOurSide>(directory);
  return std::make_unique<TQtSide>(directory);
}

int RunSide(const TOptions& options, int argc, char* argv[]) {
  QApplication application(argc, argv);
  char pattern[] = "/tmp/designer-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path directory = pattern;
  int result = 0;
  {
    const std::unique_ptr<TSide> side = MakeSide(options.Side, directory);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    // Both sides show the same texts after each language; the other side's are printed for the
    // parent to compare.
    for (int l = 0; l < 4; ++l) {
      side->Switch(l);
      Settle();
      std::printf("SHOWN %s %s\n", Codes[l], Shown(side->Window()).c_str());
    }
    for (char variant : options.Only) {
      const bool settled = variant == 'P';
      const std::function<void(int)> step = [&](int i) {
        side->Switch(i);
        if (settled) Settle();
      };
      std::vector<double> means;
      TSummary last{};
      for (int round = 0; round < options.Rounds; ++round) {
        for (int i = 0; i < options.Warmup; ++i) {
          step(i);
          if (!settled) Settle();
        }
        std::vector<double> microseconds;
        for (int i = 0; i < options.Steps; ++i) {
          const auto start = Clock::now();
          TimedStep(step, i);
          microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
          if (!settled) Settle();
        }
        last = Summarise(microseconds);
        means.push_back(last.Mean);
      }
      std::sort(means.begin(), means.end());
      std::printf("RESULT %s %c %.1f %.1f %.1f\n", options.Side.c_str(), variant, means[means.size() / 2], last.Median,
                  last.P95);
      std::fflush(stdout);
    }
  }
  fs::remove_all(directory);
  return result;
}

// A start as a user's program makes it: the window built in German, shown, painted; then the end.
// The Qt way's catalogue is built beforehand by the parent (a program ships its .qm files).
int RunStart(const std::string& side, int argc, char* argv[]) {
  QApplication application(argc, argv);
  const std::string folder = std::getenv("DESIGNER_BENCH_FILES") != nullptr ? std::getenv("DESIGNER_BENCH_FILES") : "";
  if (side == "ours") {
    TWindow window(false);
    VadiLanguage::WidgetTranslator translator;
    translator.setWindows({&window});
    translator.setResourceFile(QString::fromStdString(folder + "/german.lng"));
    translator.applyLanguageFile();
    window.statusBar()->showMessage(
        translator.formatPluralText("OrderStatus", Items, "{0} item in the order", "{0} items in the order"));
    window.show();
    Settle();
    std::printf("%s\n", window.windowTitle().toStdString().c_str());
  } else {
    QTranslator translator;
    if (!translator.load(QString::fromStdString(folder + "/german.qm"))) return 1;
    QCoreApplication::installTranslator(&translator);
    TWindow window(true);
    window.show();
    Settle();
    std::printf("%s\n", window.windowTitle().toStdString().c_str());
  }
  return 0;
}

using bench::Output;

using bench::Self;

// Instructions in the timed steps of one side and variant (200 steps), or of one whole start.
double CountInstructions(const std::string& arguments, bool whole, double per) {
  const std::string out = "/tmp/designer-bench-" + std::to_string(getpid()) + ".cg";
  const std::string command = std::string("valgrind --tool=callgrind ") + (whole ? "" : "--toggle-collect='*TimedStep*' ") +
                              "--callgrind-out-file='" + out + "' '" + Self() + "' " + arguments + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    return 0;
  }
  double instructions = 0;
  std::ifstream file(out);
  for (std::string line; std::getline(file, line);)
    if (line.starts_with("summary:")) instructions = std::atof(line.c_str() + 8) / per;
  std::remove(out.c_str());
  return instructions;
}

// Microseconds from fork to the end of one start.
double TimeStart(const std::string& side) {
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
    const std::string self = Self();
    execl(self.c_str(), self.c_str(), "--start", side.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const double microseconds = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? microseconds : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

int RunAll(const TOptions& options) {
  // Switch times, the sides alternating over the runs; each figure the median over the runs.
  std::map<std::string, std::map<char, std::vector<double>>> means, medians;
  std::map<std::string, std::string> shown;
  for (int run = 1; run <= options.Runs; ++run) {
    for (const char* side : {"ours", "qt"}) {
      std::fprintf(stderr, "== switches, run %d of %d: %s\n", run, options.Runs, side);
      const std::string output = Output("'" + Self() + "' --side " + side + " --only " + options.Only + " 2>/dev/null");
      if (output.empty()) {
        std::fprintf(stderr, "failed: %s\n", side);
        return 1;
      }
      std::istringstream lines(output);
      std::string texts;
      for (std::string line; std::getline(lines, line);) {
        char sideName[8];
        char variant;
        double mean, median, p95;
        if (std::sscanf(line.c_str(), "RESULT %7s %c %lf %lf %lf", sideName, &variant, &mean, &median, &p95) == 5) {
          means[side][variant].push_back(mean);
          medians[side][variant].push_back(median);
        } else if (line.starts_with("SHOWN ")) {
          texts += line + "\n";
        }
      }
      shown[side] = texts;
    }
  }
  if (shown["ours"] != shown["qt"]) {
    std::fprintf(stderr, "the two sides show different texts:\nours:\n%sthe Qt way:\n%s", shown["ours"].c_str(),
                 shown["qt"].c_str());
    return 1;
  }

  // Starts: the files beside a program, the Qt way's catalogue built once.
  char pattern[] = "/tmp/designer-bench-start-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path directory = pattern;
  fs::copy_file(Beside("german.lng"), directory / "german.lng");
  BuildCatalogues(directory);
  setenv("DESIGNER_BENCH_FILES", directory.c_str(), 1);
  std::map<std::string, std::vector<double>> starts;
  std::fprintf(stderr, "== starts: 21 of each side, alternating\n");
  for (int i = 0; i < 21; ++i)
    for (const char* side : {"ours", "qt"}) starts[side].push_back(TimeStart(side));

  std::map<std::string, std::map<char, double>> instructions;
  std::map<std::string, double> startInstructions;
  if (options.Callgrind) {
    std::fprintf(stderr, "== instructions: callgrind\n");
    for (const char* side : {"ours", "qt"}) {
      for (char variant : options.Only)
        instructions[side][variant] = CountInstructions(
            std::string("--side ") + side + " --only " + variant + " --rounds 1 --n 200 --warmup 8", false, 200);
      startInstructions[side] = CountInstructions(std::string("--start ") + side, true, 1);
    }
  }
  fs::remove_all(directory);

  const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  std::printf("\nthe Designer example's window; ours / the Qt way; instructions (callgrind), then microseconds"
              " (the median of %d runs; mean: the median of 3 round means of 1000 switches)\n\n",
              options.Runs);
  std::printf("%-36s %12s %12s %6s | %9s %9s %6s | %9s %9s %6s\n", "", "ours Ir", "Qt Ir", "ratio", "ours mean",
              "Qt mean", "ratio", "ours med", "Qt med", "ratio");
  for (char variant : options.Only) {
    const char* what = variant == 'S' ? "S: switch, texts written" : "P: switch, laid out and painted";
    const double oursMean = Median(means["ours"][variant]), qtMean = Median(means["qt"][variant]);
    const double oursMedian = Median(medians["ours"][variant]), qtMedian = Median(medians["qt"][variant]);
    std::printf("%-36s %12.0f %12.0f %6.2f | %9.1f %9.1f %6.2f | %9.1f %9.1f %6.2f\n", what, instructions["ours"][variant],
                instructions["qt"][variant], ratio(instructions["ours"][variant], instructions["qt"][variant]), oursMean,
                qtMean, ratio(oursMean, qtMean), oursMedian, qtMedian, ratio(oursMedian, qtMedian));
  }
  const double oursStart = Median(starts["ours"]), qtStart = Median(starts["qt"]);
  std::printf("%-36s %12.0f %12.0f %6.2f | %9s %9s %6s | %9.0f %9.0f %6.2f\n", "start: built in German, painted",
              startInstructions["ours"], startInstructions["qt"], ratio(startInstructions["ours"], startInstructions["qt"]),
              "", "", "", oursStart, qtStart, ratio(oursStart, qtStart));
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  bench::InstallQuietMessages();
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    if (arg == "--side" && more) options.Side = argv[++i];
    else if (arg == "--start" && more) options.Start = argv[++i];
    else if (arg == "--only" && more) options.Only = argv[++i];
    else if (arg == "--n" && more) options.Steps = std::atoi(argv[++i]);
    else if (arg == "--warmup" && more) options.Warmup = std::atoi(argv[++i]);
    else if (arg == "--rounds" && more) options.Rounds = std::atoi(argv[++i]);
    else if (arg == "--runs" && more) options.Runs = std::atoi(argv[++i]);
    else if (arg == "--no-callgrind") options.Callgrind = false;
    else {
      std::fprintf(stderr,
                   "usage: %s [--runs R] [--no-callgrind]\n"
                   "       %s --side ours|qt [--only S|P|SP] [--n STEPS] [--warmup STEPS] [--rounds R]\n"
                   "       %s --start ours|qt\n",
                   argv[0], argv[0], argv[0]);
      return 2;
    }
  }
  if (!options.Start.empty()) return RunStart(options.Start, argc, argv);
  if (!options.Side.empty()) return RunSide(options, argc, argv);
  return RunAll(options);
}
