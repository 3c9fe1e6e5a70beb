#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/qt/QtObjectTree.h"
#include "vadilanguage/qt/QtProperty.h"
#include "vadilanguage/tooling/LanguageCheck.h"

class QWidget;

namespace VadiLanguage {

class WidgetTranslator;

// What WidgetTranslator does with each entry of [Translations] in windows, said as lngtool check
// says it: each entry is written into them by a translator of the check's own (no slot connected to
// a translator of the program's hears of it), and what it would refuse or skip is said with the
// reason and the names that would work. A path reaches every window of its first segment's name; it
// is good when it is written into one of them.
class TQtEntryCheck : public TEntryApplier {
 public:
  // With putBack, every value the check writes is put back when it goes: the windows are the
  // program's own.
  TQtEntryCheck(const QList<QWidget*>& windows, const QString& separator, bool putBack);
  ~TQtEntryCheck() override;
  TQtEntryCheck(const TQtEntryCheck&) = delete;
  TQtEntryCheck& operator=(const TQtEntryCheck&) = delete;

  std::vector<TEntryVerdict> Apply(std::string_view key, std::string_view value, TValueEscapes escapes) override;
  // The translator the entries are written by, whose property policy the check applies.
  WidgetTranslator& Translator() { return *FTranslator; }

 private:
  std::string MissingObject(std::string_view key);
  std::string MissingProperty(std::string_view key, const QObject& object, std::string_view name);
  std::string NotWritable(std::string_view key, const QObject& object, const TQtProperty& property);
  QWidget* WindowNamed(std::string_view name) const;

  QList<QPointer<QWidget>> FWindows;
  std::unique_ptr<WidgetTranslator> FTranslator;
  bool FPutBack;
  // The bridge's resolver and property finder: a path that reaches nothing here reaches nothing
  // when the translator applies it.
  TQtObjectTree FTree;
  TQtPropertyFinder FProperties;
};

}  // namespace VadiLanguage
