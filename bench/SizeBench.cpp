// A language switch on windows of 10, 100, 1 000 and 10 000 labels, ours and the mainstream Qt way,
// each measured the same way in a process of its own (an installed QTranslator sends LanguageChange
// to every window of its process, ours included).
//
//   size_bench [--quick] [--runs R] [--no-callgrind] [--sizes 10,100,...] [--only S|P|SP]
//                                                  every size and both sides: times (R runs, the
//                                                  sides alternating, default 3), then instructions
//                                                  with callgrind, then the table
//   size_bench --side ours|qt --controls N [--only S|P] [--n STEPS] [--warmup STEPS] [--rounds R]
//                                                  one side and size, one line per variant
//
// Ours: a TForm of N TLabel, named frmSize and Label0..., and a TVadiLanguage; a step applies the
// next language file from disk (ApplyLanguageFile with its full path). The Qt way: a QWidget of N
// QLabel whose retranslateUi() sets every text through tr(); a step loads a fresh QTranslator from
// the next .qm on disk (built by lrelease), removes the old one, installs the new one and delivers
// LanguageChange. Both cycle German, French, Russian and English, and both read a file at every
// step; the labels have the same font, the same geometry and plain text on both sides.
// S: the switch alone, the window settling untimed after each step (two processEvents() calls).
// P: the switch and the two processEvents() calls, timed: laid out and painted.

#include <QApplication>
#include <QLabel>
#include <QTranslator>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QtSizeWindow.h"
#include "SizeTexts.h"
#include "ChildProcess.h"
#include "QtBenchSteps.h"
#include "Statistics.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/Font.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/Label.h"
#include "vadilanguage/visual/QtBackend.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using VadiLanguage::Application;

using bench::DateBack;
using bench::Settle;
using bench::TimedStep;

// The bytes the C library's allocator has handed out and not had back.
size_t HeapInUse() {
  // Large blocks are mapped on their own and are missing from uordblks, so hblkhd is added to it;
  // otherwise a big table or vector would not show in the heap per control.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// A running total for the whole process, of faults served without disk access; a caller takes the
// difference of two readings.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}


// One side of the comparison: builds its window, switches it to language i % 4, reads a text.
class TSide {
 public:
  // Virtual because RunSide holds either side through a TSide pointer, and deleting it must take
  // the window down.
  virtual ~TSide() = default;
  // Takes a running step number, not a language index: each side reduces it modulo 4, so step 5
  // shows language 1.
  virtual void Switch(int i) = 0;
  virtual std::string Text(int k) const = 0;
};

// Writes its four language files first, then builds the form whose names the keys in those files
// address. Label k has the same index in the file, in the form and in FLabels, which is what lets
// RunSide check each text.
class TOurSide : public TSide {
 public:
  TOurSide(int count, const fs::path& directory) {
    for (int l = 0; l < TSizeTexts::LanguageCount; ++l) {
      FFiles.push_back((directory / (std::string(TSizeTexts::Languages[l]) + ".lng")).string());
      std::ofstream file(FFiles.back());
      file << "; size_bench, " << count << " labels\n[Translations]\n";
      for (int k = 0; k < count; ++k)
        file << "frmSize.Label" << k << ".Caption=" << TSizeTexts::Translated(l, k) << "\n";
      // Closed before it is dated back: text still in the stream's buffer would be written at the
      // close and set the file's time to now again.
      file.close();
      DateBack(FFiles.back());
    }
    FForm = Application->CreateForm<VadiLanguage::TForm>();
    // This name and the Label names below must spell the keys written above,
    // frmSize.Label7.Caption for k = 7; otherwise no caption changes and RunSide's check of the
    // texts fails.
    FForm->SetName("frmSize");
    FForm->SetBounds(0, 0, 1000, 700);
    for (int k = 0; k < count; ++k) {
      auto* label = new VadiLanguage::TLabel(FForm);
      label->SetName("Label" + std::to_string(k));
      // Keeps the cell's size whatever the caption's length, matching the fixed geometry of the
      // QLabels on the other side.
      label->SetAutoSize(false);
      label->SetParent(FForm);
      const TSizeTexts::TCell cell = TSizeTexts::Cell(k, count);
      label->SetBounds(cell.Left, cell.Top, cell.Width, cell.Height);
      // The same text that the Qt side keeps as its source, so both windows start out alike before
      // the first switch.
      label->SetCaption(TSizeTexts::Stored(k));
      FLabels.push_back(label);
    }
    FTranslator = new VadiLanguage::TVadiLanguage(FForm);
    FForm->Show();
  }
  ~TOurSide() override { delete FForm; }

  void Switch(int i) override { FTranslator->ApplyLanguageFile(FFiles[static_cast<size_t>(i % 4)]); }
  std::string Text(int k) const override { return FLabels[static_cast<size_t>(k)]->Caption(); }

 private:
  std::vector<std::string> FFiles;
  VadiLanguage::TForm* FForm;
  std::vector<VadiLanguage::TLabel*> FLabels;
  VadiLanguage::TVadiLanguage* FTranslator;
};

// Writes one .ts source per language, has it compiled to .qm, and only then builds the window. The
// members go in reverse order, so FCatalogues, declared last, removes its translator from the
// application before the window is destroyed.
class TQtSide : public TSide {
 public:
  TQtSide(int count, const fs::path& directory) {
    for (int l = 0; l < TSizeTexts::LanguageCount; ++l) {
      const fs::path ts = directory / (std::string(TSizeTexts::Languages[l]) + ".ts");
      std::ofstream file(ts);
      // The context name must equal the one TQtSizeWindow passes to translate(), and each source
      // below must equal the stored text: the lookup uses both, and gives the source text back
      // when it finds nothing.
      file << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\""
           << TSizeTexts::Languages[l] << "\">\n<context>\n    <name>SizeWindow</name>\n";
      for (int k = 0; k < count; ++k)
        file << "    <message>\n        <source>" << TSizeTexts::Stored(k) << "</source>\n        <translation>"
             << TSizeTexts::Translated(l, k) << "</translation>\n    </message>\n";
      file << "</context>\n</TS>\n";
      // lrelease is a process of its own and reads the file from disk, so the buffered text must
      // be out before it starts.
      file.close();
      FFiles.push_back(QString::fromStdString(fs::path(ts).replace_extension(".qm").string()));
      const std::string command = std::string(LRELEASE) + " -silent '" + ts.string() + "' -qm '" +
                                  FFiles.back().toStdString() + "'";
      // Nothing in RunSide catches this, so the process ends before it prints a RESULT line, and
      // RunAll sees empty output and stops.
      if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
      DateBack(FFiles.back().toStdString());
    }
    FWindow = std::make_unique<TQtSizeWindow>(count);
    // The font our labels have: the class library's default font, as the visual classes make it.
    FWindow->setFont(VadiLanguage::ToQFont(VadiLanguage::TFont()));
    FWindow->show();
  }

  void Switch(int i) override {
    FCatalogues.To(FFiles[i % 4]);
  }
  std::string Text(int k) const override { return FWindow->Text(k).toStdString(); }

 private:
  QList<QString> FFiles;
  std::unique_ptr<TQtSizeWindow> FWindow;
  bench::TCatalogueSwitch FCatalogues;
};

// Serves both ways of running: an empty Side means the whole table, a filled one a single
// measurement. Zero for Steps or Warmup means that RunSide derives the number from the number of
// controls.
struct TOptions {
  std::string Side;
  int Controls = 0;
  std::string Only = "SP";
  int Steps = 0;
  int Warmup = 0;
  int Rounds = 3;
  bool Quick = false;
  int Runs = 3;
  bool Callgrind = true;
  std::vector<int> Sizes = {10, 100, 1000, 10000};
};

// Fewer steps for bigger windows, to keep the running time in bounds: 10 and 100 controls give
// 2000 steps (40000 and 4000, capped), 1000 give 400, and 10000 give 40.
int StepsFor(int controls) { return std::clamp(400000 / controls, 40, 2000); }

// One side and one size: a line "RESULT side variant controls mean median p95 faults-per-step".
int RunSide(const TOptions& options, int argc, char* argv[]) {
  // Only a default, so a platform chosen in the environment still holds. It must be set before the
  // backend is created, since Qt reads it when the application object is made.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  bench::InstallQuietMessages();
  Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  Application->Initialize();

  // mkdtemp writes the final name over the X's, hence an array and not a pointer to a literal.
  // Each process gets its own folder, so the callgrind jobs that run at the same time do not
  // overwrite each other's language files.
  char pattern[] = "/tmp/size-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path directory = pattern;
  int result = 0;
  {
    // Read after the application is up, so that the platform's own memory stays out of the heap
    // per control. The block around it ends the side's life before the folder is removed and the
    // backend is taken away.
    const size_t heapBefore = HeapInUse();
    std::unique_ptr<TSide> side;
    if (options.Side == "ours") side = std::make_unique<TOurSide>(options.Controls, directory);
    else side = std::make_unique<TQtSide>(options.Controls, directory);
    // Lets the showing, first layout and first paint finish before any switch is made.
    for (int i = 0; i < 10; ++i) QApplication::processEvents();

    // Each language shows on every label.
    for (int l = 0; l < TSizeTexts::LanguageCount; ++l) {
      // Showing each language once serves two ends: it proves that the switch really changes the
      // labels, and it brings the heap to the state that is measured after this loop.
      side->Switch(l);
      Settle();
      for (int k = 0; k < options.Controls; ++k) {
        if (side->Text(k) != TSizeTexts::Translated(l, k)) {
          std::fprintf(stderr, "%s, %s: label %d shows \"%s\"\n", options.Side.c_str(), TSizeTexts::Languages[l], k,
                       side->Text(k).c_str());
          // The break leaves only the loop over the labels, so each language reports its first
          // wrong label. A result of 1 then keeps the timing below from running, and no RESULT
          // line is printed for a side that shows wrong texts.
          result = 1;
          break;
        }
      }
    }
    // What the window, its controls and the translator hold once every language was shown.
    const double heapPerControl =
        (static_cast<double>(HeapInUse()) - static_cast<double>(heapBefore)) / options.Controls;
    const int steps = options.Steps > 0 ? options.Steps : StepsFor(options.Controls);
    // A tenth of the steps but at least 8, which is two rounds through the four languages: 2000
    // steps give 200, while 40 steps would give 4 and are raised to 8.
    const int warmup = options.Warmup > 0 ? options.Warmup : std::max(8, steps / 10);
    // The variants run one after the other on the same window, in the order of the letters, and
    // print a RESULT line each.
    for (char variant : options.Only) {
      if (result != 0) break;
      const bool settled = variant == 'P';
      // For P the settling is part of the step and so is timed and counted; for S it is left to
      // the loops below, which do it outside the measurement.
      const std::function<void(int)> step = [&](int i) {
        side->Switch(i);
        if (settled) Settle();
      };
      std::vector<double> means;
      TSummary last{};
      long faults = 0;
      for (int round = 0; round < options.Rounds; ++round) {
        // Calls step directly and not through TimedStep, so that callgrind, which collects only
        // inside TimedStep, leaves the warm-up out of its count.
        for (int i = 0; i < warmup; ++i) {
          step(i);
          if (!settled) Settle();
        }
        std::vector<double> microseconds;
        faults = 0;
        for (int i = 0; i < steps; ++i) {
          // The fault count is read before the clock starts and again after it has stopped, so the
          // cost of getrusage is in no measured time.
          const long faultsBefore = MinorFaults();
          const auto start = Clock::now();
          TimedStep(step, i);
          microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
          faults += MinorFaults() - faultsBefore;
          // Finishes the layout and paint that the switch left pending; without it the next timed
          // switch would meet a window that still has work waiting.
          if (!settled) Settle();
        }
        last = Summarise(microseconds);
        means.push_back(last.Mean);
      }
      // The mean reported is the middle one of the rounds, which keeps one disturbed round out: of
      // 90, 95 and 140 it is 95. With an even number of rounds it is the upper of the middle two.
      // Median, P95 and faults come from the last round alone.
      std::sort(means.begin(), means.end());
      // RunAll reads this line back with sscanf and drops it unless all eight values after RESULT
      // convert, so a change of fields or their order must be made in both places. The last value
      // is the heap per control.
      std::printf("RESULT %s %c %d %.1f %.1f %.1f %.2f %.0f\n", options.Side.c_str(), variant, options.Controls,
                  means[means.size() / 2], last.Median, last.P95, static_cast<double>(faults) / steps, heapPerControl);
      std::fflush(stdout);
    }
  }
  fs::remove_all(directory);
  while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
  // Comes last, once the side and the application's remaining components are gone.
  Application->SetBackend(nullptr);
  return result;
}

using bench::Output;

// One cell of the table. The times, faults and heap come from plain runs, the instruction counts
// from separate runs under callgrind; a figure that was not measured stays 0, which the ratios and
// exponents take as absent.
struct TFigures {
  double Mean = 0, Median = 0, P95 = 0, Faults = 0;
  double Heap = 0;  // bytes of heap per control, the window built and every language shown
  double Instructions = 0;
  double Setters = 0;  // ours, S: the instructions of the property setters the translator called
};
// By side, variant and size.
using TTable = std::map<std::string, std::map<char, std::map<int, TFigures>>>;

using bench::Self;

// The program calls itself for each measurement, so that neither side's windows or translators
// exist in the other's process. The path is quoted for the shell; extra is passed on as it stands.
std::string SideCommand(const std::string& side, int controls, const std::string& extra) {
  return "'" + Self() + "' --side " + side + " --controls " + std::to_string(controls) + " " + extra;
}

// The instructions per timed step of one side, size and variant, with callgrind.
TFigures CountInstructions(const std::string& side, char variant, int controls) {
  // Counts vary far less than times, so fewer steps do: 10 controls give 200, 100 give 80, 1000
  // give 8, and 10000 give 0, raised to 4. Each of these is a whole number of rounds through the
  // four languages, so that no language weighs more than another.
  const int steps = std::clamp(8000 / controls, 4, 200);
  // Process id, side, variant and size together make the name unique among the jobs that run at
  // once.
  const std::string out = "/tmp/size-bench-" + std::to_string(getpid()) + "-" + side + variant +
                          std::to_string(controls) + ".cg";
  // One round only, since the sum over all timed steps is divided by steps below. The child's
  // RESULT line is thrown away: times taken under valgrind say nothing about the real ones.
  const std::string command = "valgrind --tool=callgrind --toggle-collect='*TimedStep*' --callgrind-out-file='" + out +
                              "' " +
                              SideCommand(side, controls,
                                          std::string("--only ") + variant + " --rounds 1 --n " +
                                              std::to_string(steps) + " --warmup 4") +
                              " >/dev/null 2>&1";
  TFigures figures;
  if (std::system(command.c_str()) != 0) {
    // The figures go back as zeros and the rest of the table is still printed.
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    return figures;
  }
  std::ifstream file(out);
  // The 8 skips the word "summary:" itself. A total of 1600000 over 8 steps gives 200000
  // instructions per switch.
  for (std::string line; std::getline(file, line);)
    if (line.starts_with("summary:")) figures.Instructions = std::atof(line.c_str() + 8) / steps;
  if (side == "ours" && variant == 'S') {
    // Inclusive cost counts a function together with what it calls, so the one line for SetCaption
    // holds the setter's whole share.
    const std::string annotated = Output("callgrind_annotate --inclusive=yes '" + out + "' 2>/dev/null");
    std::istringstream lines(annotated);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("VadiLanguage::TControl::SetCaption(") == std::string::npos) continue;
      // The count is printed with separators and followed by a bracket, as in "1,200,000
      // (75.00%)". Cutting at the first bracket and keeping the digits gives 1200000, which over 8
      // steps is 150000.
      std::string number;
      for (char c : line.substr(0, line.find('(')))
        if (c >= '0' && c <= '9') number += c;
      figures.Setters = std::atof(number.c_str()) / steps;
      break;
    }
  }
  std::remove(out.c_str());
  return figures;
}

// The power of N with which a cost grows: from 10 to 100 labels, a cost going from 2000 to 20000
// gives 1, linear growth, and one going to 200000 gives 2. A missing figure gives 0 instead of the
// logarithm of zero.
double Exponent(double low, double high, int from, int to) {
  return low > 0 && high > 0 ? std::log(high / low) / std::log(static_cast<double>(to) / from) : 0;
}

// Works in three stages: child processes give the times one at a time, callgrind jobs add the
// instructions, and then the table is printed. The times must be finished before the jobs start,
// as the load of the jobs would disturb them.
int RunAll(const TOptions& options) {
  TTable table;
  // Each figure is the median over the runs; the two sides alternate, so that a change in the
  // machine's load meets both.
  std::map<std::string, std::map<char, std::map<int, std::vector<TFigures>>>> runs;
  const int runCount = options.Quick ? 1 : options.Runs;
  for (int run = 1; run <= runCount; ++run) {
    std::fprintf(stderr, "== times, run %d of %d: each size, ours and the Qt way one after the other\n", run,
                 runCount);
    for (int controls : options.Sizes) {
      for (const char* side : {"ours", "qt"}) {
        std::string extra = "--only " + options.Only;
        // A fifth of the usual steps but at least 20: 10 controls get 400, and 10000 get 20, since
        // a fifth of 40 is only 8.
        if (options.Quick) extra += " --rounds 1 --n " + std::to_string(std::max(20, StepsFor(controls) / 5));
        std::fprintf(stderr, "   %s, %d controls\n", side, controls);
        const std::string output = Output(SideCommand(side, controls, extra) + " 2>/dev/null");
        // Only the output is looked at, not an exit code: a child that fails before timing prints
        // no RESULT line.
        if (output.empty()) {
          std::fprintf(stderr, "failed: %s, %d controls\n", side, controls);
          return 1;
        }
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
          // Room for the seven characters that %7s admits and the closing zero.
          char sideName[8];
          char variant;
          int count;
          TFigures figures;
          if (std::sscanf(line.c_str(), "RESULT %7s %c %d %lf %lf %lf %lf %lf", sideName, &variant, &count,
                          &figures.Mean, &figures.Median, &figures.P95, &figures.Faults, &figures.Heap) == 8)
            runs[sideName][variant][count].push_back(figures);
        }
      }
    }
  }
  for (auto& [side, variants] : runs)
    for (auto& [variant, sizes] : variants)
      for (auto& [controls, figures] : sizes) {
        // Takes the field as a member pointer, so one function serves all five figures. The list
        // is never empty, because an entry in runs exists only once a figure was added to it.
        auto median = [&figures](double TFigures::*field) {
          std::vector<double> values;
          for (const TFigures& each : figures) values.push_back(each.*field);
          std::sort(values.begin(), values.end());
          return values[values.size() / 2];
        };
        TFigures& kept = table[side][variant][controls];
        // Each figure gets a median of its own, so one row may combine values from different runs.
        kept.Mean = median(&TFigures::Mean);
        kept.Median = median(&TFigures::Median);
        kept.P95 = median(&TFigures::P95);
        kept.Faults = median(&TFigures::Faults);
        kept.Heap = median(&TFigures::Heap);
      }
  if (options.Callgrind) {
    std::fprintf(stderr, "== instructions: callgrind, several at a time\n");
    // Instruction counts hardly depend on the machine's load, so these jobs may overlap where the
    // times may not. Each starts at once on its own thread; the default sizes with both variants
    // make 16.
    std::vector<std::future<void>> jobs;
    for (int controls : options.Sizes)
      for (const char* side : {"ours", "qt"})
        for (char variant : options.Only)
          jobs.push_back(std::async(std::launch::async, [&table, side = std::string(side), variant, controls] {
            const TFigures counted = CountInstructions(side, variant, controls);
            TFigures& figures = table[side][variant][controls];
            // Fills in only the two counted figures and leaves those from the timed runs as they
            // are.
            figures.Instructions = counted.Instructions;
            figures.Setters = counted.Setters;
          }));
    // Waits for each job, and passes on an exception thrown in one, before the table is read.
    for (auto& job : jobs) job.get();
  }

  std::printf("\nwindows of N labels; ours / the Qt way; instructions per switch (callgrind), then microseconds"
              " (each the median of %d runs; mean: the median of 3 round means), then minor page faults per"
              " switch, then bytes of heap per label (the window built, every language shown once)\n",
              options.Quick ? 1 : options.Runs);
  for (char variant : options.Only) {
    std::printf("\n%c: %s\n", variant,
                variant == 'S' ? "the switch alone (texts written; layout and paint pending)"
                               : "the switch, laid out and painted (two processEvents() calls)");
    std::printf("%7s %13s %13s %6s | %9s %9s %6s | %9s %9s %6s | %8s %8s | %7s %7s %6s\n", "N", "ours Ir", "Qt Ir",
                "ratio", "ours mean", "Qt mean", "ratio", "ours med", "Qt med", "ratio", "faults", "Qt flt", "heap B",
                "Qt B", "ratio");
    for (int controls : options.Sizes) {
      // The [] creates a row of zeros for a size without figures, so the at() calls further down
      // find an entry for each size instead of throwing.
      const TFigures& ours = table["ours"][variant][controls];
      const TFigures& qt = table["qt"][variant][controls];
      // Below 1 means that ours costs less; 0 stands for a missing Qt figure.
      auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
      std::printf("%7d %13.0f %13.0f %6.2f | %9.1f %9.1f %6.2f | %9.1f %9.1f %6.2f | %8.2f %8.2f | %7.0f %7.0f %6.2f\n",
                  controls, ours.Instructions, qt.Instructions, ratio(ours.Instructions, qt.Instructions), ours.Mean,
                  qt.Mean, ratio(ours.Mean, qt.Mean), ours.Median, qt.Median, ratio(ours.Median, qt.Median),
                  ours.Faults, qt.Faults, ours.Heap, qt.Heap, ratio(ours.Heap, qt.Heap));
    }
    std::printf("growth exponent of the instructions (log of the ratio of two sizes over log of their ratio):\n");
    // Compares each size with the one before it in the order given, so a single size prints no
    // line here.
    for (size_t i = 1; i < options.Sizes.size(); ++i) {
      const int from = options.Sizes[i - 1];
      const int to = options.Sizes[i];
      const auto& ours = table["ours"][variant];
      const auto& qt = table["qt"][variant];
      std::printf("  %d to %d: ours %.2f, Qt %.2f; time (mean): ours %.2f, Qt %.2f\n", from, to,
                  Exponent(ours.at(from).Instructions, ours.at(to).Instructions, from, to),
                  Exponent(qt.at(from).Instructions, qt.at(to).Instructions, from, to),
                  Exponent(ours.at(from).Mean, ours.at(to).Mean, from, to),
                  Exponent(qt.at(from).Mean, qt.at(to).Mean, from, to));
    }
    // With just two sizes this line would repeat the one above.
    if (options.Sizes.size() > 2) {
      const int from = options.Sizes.front();
      const int to = options.Sizes.back();
      const auto& ours = table["ours"][variant];
      const auto& qt = table["qt"][variant];
      std::printf("  %d to %d, all sizes: ours %.2f, Qt %.2f; time (mean): ours %.2f, Qt %.2f\n", from, to,
                  Exponent(ours.at(from).Instructions, ours.at(to).Instructions, from, to),
                  Exponent(qt.at(from).Instructions, qt.at(to).Instructions, from, to),
                  Exponent(ours.at(from).Mean, ours.at(to).Mean, from, to),
                  Exponent(qt.at(from).Mean, qt.at(to).Mean, from, to));
    }
  }
  // Needs the callgrind figures of S, the only variant for which Setters is filled.
  if (options.Callgrind && options.Only.find('S') != std::string::npos) {
    std::printf("\nours, S, per label: all instructions, the setter (TControl::SetCaption and what it calls), and"
                " the translator's own (the rest)\n");
    for (int controls : options.Sizes) {
      // With 200000 instructions per switch on 1000 labels, 150000 of them in the setter, the row
      // reads 200, 150 and 50.
      const TFigures& ours = table["ours"]['S'][controls];
      std::printf("%7d %9.0f %9.0f %9.0f\n", controls, ours.Instructions / controls, ours.Setters / controls,
                  (ours.Instructions - ours.Setters) / controls);
    }
  }
  return 0;
}

// Returns 2, so that a wrong command line can be told from a failed measurement, which returns 1.
int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--quick] [--runs R] [--no-callgrind] [--sizes N,N,...] [--only S|P|SP]\n"
               "       %s --side ours|qt --controls N [--only S|P|SP] [--n STEPS] [--warmup STEPS] [--rounds R]\n",
               program, program);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but stands last matches no branch below and ends in the usage
    // text.
    const bool hasValue = i + 1 < argc;
    if (arg == "--side" && hasValue) options.Side = argv[++i];
    else if (arg == "--controls" && hasValue) options.Controls = std::atoi(argv[++i]);
    else if (arg == "--only" && hasValue) options.Only = argv[++i];
    else if (arg == "--n" && hasValue) options.Steps = std::atoi(argv[++i]);
    else if (arg == "--warmup" && hasValue) options.Warmup = std::atoi(argv[++i]);
    else if (arg == "--rounds" && hasValue) options.Rounds = std::atoi(argv[++i]);
    else if (arg == "--quick") options.Quick = true;
    else if (arg == "--runs" && hasValue) options.Runs = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--no-callgrind") options.Callgrind = false;
    else if (arg == "--sizes" && hasValue) {
      // A given list replaces the default sizes instead of adding to them.
      options.Sizes.clear();
      std::istringstream sizes(argv[++i]);
      for (std::string size; std::getline(sizes, size, ',');) options.Sizes.push_back(std::atoi(size.c_str()));
    } else return Usage(argv[0]);
  }
  // Letters other than S and P are refused here because RunSide would treat them as S. At least
  // one round is needed, as the middle of the round means is read from a list that must not be
  // empty.
  if (options.Only.find_first_not_of("SP") != std::string::npos || options.Rounds < 1) return Usage(argv[0]);
  if (options.Side.empty()) return RunAll(options);
  // The number of controls is a divisor in StepsFor and in the heap per control, so zero must not
  // get through.
  if ((options.Side != "ours" && options.Side != "qt") || options.Controls < 1) return Usage(argv[0]);
  return RunSide(options, argc, argv);
}
