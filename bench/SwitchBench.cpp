// A live language switch of the demonstration window, built from its stored description and shown
// offscreen, timed the way the Qt Linguist yardstick times its QTranslator switch: 200 untimed
// warm-up steps and then N steps of one variant, each on its own with steady_clock, cycling german,
// french, russian and english. A step is what the radio buttons do: the handler applies the
// language file beside the program by its full path and reads the message from it, both from disk.
//
//   switch_bench [--n N] [--rounds R] [--only S|P] [--diag] [--callgrind]
//
// S: the switch alone; the texts are written, layout and paint are still pending. After each step
//    the window settles untimed (two processEvents() calls), so that every switch starts from a
//    laid-out, painted window.
// P: the switch, then two processEvents() calls: layout and repaint are settled.
// --callgrind runs each variant with 200 steps under callgrind, collecting only inside TimedStep,
// and prints the instructions per step.

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "Statistics.h"
#include "demo/Main.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/IniFile.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/QtBackend.h"
#include "vadilanguage/visual/RadioButton.h"

namespace {

using Clock = std::chrono::steady_clock;
using VadiLanguage::Application;

struct TLanguage {
  const char* File;
  VadiLanguage::TRadioButton* TfrmMain::*Button;
};
// The switch cycle.
const TLanguage Languages[] = {
    {"german.lng", &TfrmMain::rbGerman},
    {"french.lng", &TfrmMain::rbFrench},
    {"russian.lng", &TfrmMain::rbRussian},
    {"english.lng", &TfrmMain::rbEnglish},
};

TfrmMain* Form = nullptr;

// What the radio button of language i % 4 does when it becomes checked.
void SwitchTo(int i) {
  const TLanguage& language = Languages[i % 4];
  Form->rbEnglishClick(Form->*language.Button);
}

// Lets the window settle as the event loop would: the first pass delivers what the switch posted,
// the second lays out and repaints.
void Settle() {
  QApplication::processEvents();
  QApplication::processEvents();
}

// The offscreen platform warns at every change of the window's minimum size; printing that would
// be timed, so that one message is dropped, as the yardstick drops it.
QtMessageHandler DefaultHandler = nullptr;
void MessageFilter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.contains(QLatin1String("propagateSizeHints"))) return;
  DefaultHandler(type, context, message);
}

// Every timed step runs inside this function, so that callgrind's --toggle-collect='*TimedStep*'
// counts the timed steps only.
[[gnu::noinline]] void TimedStep(const std::function<void(int)>& step, int i) { step(i); }

// Microseconds for each of n steps, after warmup untimed ones; after(i), if given, runs untimed
// after each step.
std::vector<double> TimeSteps(int n, int warmup, const std::function<void(int)>& step,
                              const std::function<void(int)>& after) {
  for (int i = 0; i < warmup; ++i) {
    step(i);
    if (after) after(i);
  }
  std::vector<double> microseconds;
  microseconds.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto start = Clock::now();
    TimedStep(step, i);
    microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (after) after(i);
  }
  return microseconds;
}

// Counts the events that reach the window and the widgets inside it, by type (diagnostics only).
class TEventCounter : public QObject {
 public:
  explicit TEventCounter(QWidget* root) : FRoot(root) {}
  std::map<int, long> Counts;
  long Total = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched->isWidgetType() && (watched == FRoot || FRoot->isAncestorOf(static_cast<QWidget*>(watched)))) {
      ++Counts[event->type()];
      ++Total;
    }
    return false;
  }

 private:
  QWidget* FRoot;
};

// Every entry of the file's Translations shows in the window, and the message is the file's.
bool WindowShows(const std::string& path, int& entryCount) {
  VadiLanguage::TStringList entries;
  VadiLanguage::TIniFile file(path);
  file.ReadSectionValues("Translations", entries);
  entryCount = entries.Count();
  if (entryCount == 0) return false;
  for (int i = 0; i < entries.Count(); ++i) {
    std::string rest = entries.Names(i);
    VadiLanguage::TComponent* component = Application;
    while (!VadiLanguage::TVadiLanguage::IsLastSegment(rest)) {
      std::string segment;
      VadiLanguage::TVadiLanguage::TakeFirstSegment(rest, segment);
      component = component != nullptr ? component->FindComponent(segment) : nullptr;
    }
    if (VadiLanguage::TVadiLanguage::ReadPropertyText(component, rest) != entries.ValueFromIndex(i)) return false;
  }
  return Form->ClickMessage() == file.ReadString("Custom", "MessageText", "");
}

// As the program's main block ends: the forms go one at a time while Qt still runs, then the backend.
void FreeForms() {
  while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
  Application->SetBackend(nullptr);
}

// Runs this program under callgrind for each variant and prints the instructions per timed step.
int RunUnderCallgrind(const std::vector<char>& variants) {
  constexpr int steps = 200;
  const std::string self = Application->ExeName();
  std::printf("instructions per timed step, callgrind, %d steps after 200 warm-up steps:\n", steps);
  for (char variant : variants) {
    const std::string out = "/tmp/switch-bench-callgrind-" + std::to_string(getpid()) + "-" + variant + ".out";
    const std::string command = "valgrind --tool=callgrind --toggle-collect='*TimedStep*' --callgrind-out-file='" +
                                out + "' '" + self + "' --only " + variant + " --n " + std::to_string(steps) +
                                " --rounds 1 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "failed: %s\n", command.c_str());
      return 1;
    }
    std::ifstream file(out);
    std::string line;
    long long total = -1;
    while (std::getline(file, line))
      if (line.starts_with("summary:")) total = std::atoll(line.c_str() + line.find(':') + 1);
    std::remove(out.c_str());
    if (total < 0) {
      std::fprintf(stderr, "no totals in %s\n", out.c_str());
      return 1;
    }
    std::printf("%c %14.0f\n", variant, static_cast<double>(total) / steps);
  }
  return 0;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--n N] [--rounds R] [--only S|P] [--diag] [--callgrind]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  int n = 2000;
  int rounds = 3;
  bool diag = false;
  bool callgrind = false;
  char only = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--n") && i + 1 < argc) n = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i][0];
    else if (!std::strcmp(argv[i], "--diag")) diag = true;
    else if (!std::strcmp(argv[i], "--callgrind")) callgrind = true;
    else return Usage(argv[0]);
  }
  if (n < 4 || rounds < 1) return Usage(argv[0]);
  std::vector<char> letters = {'S', 'P'};
  if (only != 0) std::erase_if(letters, [only](char letter) { return letter != only; });
  if (letters.empty()) return Usage(argv[0]);

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  DefaultHandler = qInstallMessageHandler(MessageFilter);
  int qtArgc = 1;
  Application->SetBackend(VadiLanguage::CreateQtBackend(qtArgc, argv));
  Application->Initialize();
  Form = Application->CreateForm<TfrmMain>();
  QWidget* window = Form->Widget();

  TEventCounter firstShow(window);
  if (diag) qApp->installEventFilter(&firstShow);
  Form->Show();
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  if (diag) qApp->removeEventFilter(&firstShow);

  // Self-check: every language shows every text of its file, and the message of its file.
  const std::string directory = VadiLanguage::ExtractFilePath(Application->ExeName());
  for (int l = 0; l < 4; ++l) {
    SwitchTo(l);
    int entries = 0;
    const bool ok = WindowShows(directory + Languages[l].File, entries);
    std::printf("check %s: %d entries shown, title \"%s\" %s\n", Languages[l].File, entries, Form->Caption().c_str(),
                ok ? "ok" : "FAILED");
    if (!ok) {
      FreeForms();
      return 1;
    }
  }

  if (callgrind) {
    const int result = RunUnderCallgrind(letters);
    FreeForms();
    return result;
  }

  std::printf("Qt %s, platform %s, %d logical CPUs, N=%d switches per round, %d rounds\n", qVersion(),
              qPrintable(QGuiApplication::platformName()), QThread::idealThreadCount(), n, rounds);
  if (diag)
    std::printf("first show and 10 passes: %ld paint events, %ld events in all\n", firstShow.Counts[QEvent::Paint],
                firstShow.Total);

  const auto settleAfter = [](int) { Settle(); };
  struct TVariant {
    char Letter;
    const char* Name;
    std::function<void(int)> Step;   // timed
    std::function<void(int)> After;  // untimed, may be empty
  };
  std::vector<TVariant> variants = {
      {'S', "S switch: ApplyLanguageFile + ReadCustomText (no layout/paint)", SwitchTo, settleAfter},
      {'P', "P switch + processEvents() x2 (layout + repaint, settled)",
       [](int i) {
         SwitchTo(i);
         Settle();
       },
       nullptr},
  };
  std::erase_if(variants, [&letters](const TVariant& variant) {
    return std::find(letters.begin(), letters.end(), variant.Letter) == letters.end();
  });

  if (diag) {
    std::printf("\nevents reaching the window tree per timed step (200 steps each); a third pass after it:\n");
    for (const TVariant& variant : variants) {
      SwitchTo(3);
      Settle();
      TEventCounter counter(window);
      TEventCounter third(window);
      for (int i = 0; i < 200; ++i) {
        qApp->installEventFilter(&counter);
        variant.Step(i);
        qApp->removeEventFilter(&counter);
        if (variant.After) variant.After(i);
        qApp->installEventFilter(&third);
        QApplication::processEvents();
        qApp->removeEventFilter(&third);
      }
      const auto per = [&counter](QEvent::Type type) { return static_cast<double>(counter.Counts[type]) / 200.0; };
      std::printf("  %-66s ActionChanged %.1f, LayoutRequest %.1f, UpdateRequest %.2f, Paint %.1f, Resize %.1f,"
                  " Move %.1f, all %.1f; third pass %.2f\n",
                  variant.Name, per(QEvent::ActionChanged), per(QEvent::LayoutRequest), per(QEvent::UpdateRequest),
                  per(QEvent::Paint), per(QEvent::Resize), per(QEvent::Move),
                  static_cast<double>(counter.Total) / 200.0, static_cast<double>(third.Total) / 200.0);
    }
  }

  std::printf("\n%-66s %10s %10s %10s\n", "variant (microseconds per step)", "mean", "median", "p95");
  for (const TVariant& variant : variants) {
    std::vector<double> roundMeans;
    TSummary last{};
    for (int r = 0; r < rounds; ++r) {
      SwitchTo(3);
      Settle();
      last = Summarise(TimeSteps(n, 200, variant.Step, variant.After));
      roundMeans.push_back(last.Mean);
    }
    std::sort(roundMeans.begin(), roundMeans.end());
    std::printf("%-66s %10.1f %10.1f %10.1f\n", variant.Name, roundMeans[roundMeans.size() / 2], last.Median,
                last.P95);
    if (rounds > 1) {
      std::printf("%-66s", "    round means:");
      for (double mean : roundMeans) std::printf(" %.1f", mean);
      std::printf("\n");
    }
  }
  std::printf("\nmean = median of the round means; median and p95 are of the last round's steps\n");

  FreeForms();
  return 0;
}
