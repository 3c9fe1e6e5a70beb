#pragma once

#include <QList>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/tooling/LanguageCheck.h"
#include "vadilanguage/qt/QtObjectTree.h"
#include "vadilanguage/qt/QtProperty.h"

class QWidget;

namespace VadiLanguage {
class WidgetTranslator;
}

namespace VadiLanguage::lngtool {

// The windows of a plain Qt program drawn in Qt Designer, as QUiLoader makes them of the .ui
// files, with the bridge's WidgetTranslator over them: each entry is written into them by that
// translator, and what it would refuse or skip is said with the reason. The windows are the
// tool's own to write into (shown nowhere) and go with the object.
class TDesignerWindows : public TEntryApplier {
 public:
  // Loads the forms in the order given; raises EFileError for one QUiLoader cannot load. A
  // separator given replaces the translator's own.
  TDesignerWindows(std::span<const std::string> files, const std::string* separator);
  ~TDesignerWindows() override;
  TDesignerWindows(const TDesignerWindows&) = delete;
  TDesignerWindows& operator=(const TDesignerWindows&) = delete;

  std::vector<TEntryVerdict> Apply(std::string_view key, std::string_view value) override;
  // The translator the entries are written by, whose property policy check applies.
  VadiLanguage::WidgetTranslator& Translator();

  // The windows, in the order of the files.
  const std::vector<std::unique_ptr<QWidget>>& Windows() const { return FWindows; }

 private:
  std::string MissingObject(std::string_view key);
  std::string MissingProperty(std::string_view key, const QObject& object, std::string_view name);
  QWidget* WindowNamed(std::string_view name) const;

  std::vector<std::unique_ptr<QWidget>> FWindows;
  std::unique_ptr<VadiLanguage::WidgetTranslator> FTranslator;
  // The bridge's resolver and property finder: a path that reaches nothing here reaches nothing
  // when the translator applies it.
  VadiLanguage::TQtObjectTree FTree;
  VadiLanguage::TQtPropertyFinder FProperties;
};

}  // namespace VadiLanguage::lngtool
