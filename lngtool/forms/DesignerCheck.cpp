#include "lngtool/forms/DesignerCheck.h"

#include <QFile>
#include <QUiLoader>
#include <QWidget>

#include "vadilanguage/qt/QtEntryCheck.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/qt/WidgetTranslator.h"
#include "vadilanguage/qtstrings/QtStrings.h"

namespace VadiLanguage::lngtool {

TDesignerWindows::TDesignerWindows(std::span<const std::string> files, const std::string* separator) {
  QUiLoader loader;
  QList<QWidget*> windows;
  for (const std::string& file : files) {
    ReadDecodedFile(file);  // missing, irregular and unreadable files raise here
    QFile device(ToQString(file));
    if (!device.open(QIODevice::ReadOnly))
      throw EFileError(file, 0, "cannot read the file: " + FromQString(device.errorString()));
    std::unique_ptr<QWidget> window(loader.load(&device));
    if (window == nullptr) throw EFileError(file, 0, "Qt's form loader cannot load it: " + FromQString(loader.errorString()));
    windows.append(window.get());
    FWindows.push_back(std::move(window));
  }
  const QString ownSeparator = separator != nullptr ? ToQString(*separator) : VadiLanguage::WidgetTranslator().stringsSeparator();
  FCheck = std::make_unique<VadiLanguage::TQtEntryCheck>(windows, ownSeparator, false);
}

TDesignerWindows::~TDesignerWindows() = default;

std::vector<TEntryVerdict> TDesignerWindows::Apply(std::string_view key, std::string_view value, TValueEscapes escapes) {
  return FCheck->Apply(key, value, escapes);
}

VadiLanguage::WidgetTranslator& TDesignerWindows::Translator() { return FCheck->Translator();
}

}  // namespace VadiLanguage::lngtool
