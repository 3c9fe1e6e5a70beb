#pragma once

// What the benchmarks that switch Qt windows share: a quiet offscreen platform, the settle after a
// step, the function callgrind counts, and language files dated back.

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace bench {

// The offscreen platform's note on size hints is no finding of a benchmark; every other message
// goes to Qt's own handler.
inline QtMessageHandler& DefaultMessageHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}
inline void QuietSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.contains(QLatin1String("propagateSizeHints"))) return;
  DefaultMessageHandler()(type, context, message);
}
inline void InstallQuietMessages() { DefaultMessageHandler() = qInstallMessageHandler(QuietSizeHintNotes); }

// Lays out and paints what a step left pending.
inline void Settle() {
  QApplication::processEvents();
  QApplication::processEvents();
}

// Every timed step runs inside this function: callgrind's --toggle-collect='*TimedStep*' counts it.
[[gnu::noinline]] inline void TimedStep(const std::function<void(int)>& step, int i) { step(i); }

// Files written now would be read again at every request until the 2 s in which a change could
// hide are over: these are dated an hour back.
inline void DateBack(const std::filesystem::path& path) {
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

// The mainstream way's switch: a fresh QTranslator loaded from the next .qm file in place of the
// last one, and the LanguageChange events delivered, which run each window's retranslateUi().
class TCatalogueSwitch {
 public:
  TCatalogueSwitch() = default;
  TCatalogueSwitch(const TCatalogueSwitch&) = delete;
  TCatalogueSwitch& operator=(const TCatalogueSwitch&) = delete;
  ~TCatalogueSwitch() {
    if (FCurrent != nullptr) QCoreApplication::removeTranslator(FCurrent.get());
  }

  void To(const QString& file) {
    auto next = std::make_unique<QTranslator>();
    if (!next->load(file)) std::abort();
    if (FCurrent != nullptr) QCoreApplication::removeTranslator(FCurrent.get());
    QCoreApplication::installTranslator(next.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    FCurrent = std::move(next);
  }

 private:
  std::unique_ptr<QTranslator> FCurrent;
};

}  // namespace bench
