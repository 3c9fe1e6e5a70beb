#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QWidgetList>
#include <memory>
#include <optional>
#include <string_view>

#include "vadilanguage/translator/ApplyState.h"
#include "vadilanguage/translator/EntryPolicy.h"

namespace VadiLanguage {
class TFreeTextListener;
}

namespace VadiLanguage {

// Translates the windows of a plain Qt Widgets program live from the same language files as
// TVadiLanguage, with no tr() and no compiled catalogues: each entry of "Translations" names a
// window by objectName, then objects among its descendants by objectName, then a property
//
//   MainWindow.actionOpen.text=&Öffnen...
//   MainWindow.labelName.alignment=Qt::AlignRight|Qt::AlignVCenter
//   MainWindow.comboColour.Items=Rot|Grün|Blau
//
// Any writable Q_PROPERTY is reached, found by name in any ASCII letter case and converted from the
// text by its type (texts with '~' as tab; integers in decimal or $hex; bool; double; enumerations
// and flags by key names, with or without their scope, joined by '|'; QStringList cut at
// stringsSeparator; QKeySequence; QSize, QPoint and QRect as comma-separated integers; QColor;
// QUrl), and the pseudo-properties Items (of a QComboBox or QListWidget), HeaderLabels and
// VerticalHeaderLabels (of a QTableWidget or QTreeWidget) and TabText<n> (of a QTabWidget). A
// read-only or unknown property, a path that reaches no object and an empty value change nothing;
// a value the property's type cannot take raises VadiLanguage::EConvertError ("'abc' is not a
// valid int value") and stops the file there, as in TVadiLanguage, without the setter being called.
// By default a file writes texts and their presentation only (propertyPolicy).
//
// The "Custom" and "Language" sections are read as TVadiLanguage reads them (customText,
// formatCustomText, pluralText, languageCode, languageName). [Language] Direction=RightToLeft lays
// the windows out right to left.
class WidgetTranslator : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString resourceFile READ resourceFile WRITE setResourceFile NOTIFY resourceFileChanged)
  Q_PROPERTY(bool autoTranslate READ autoTranslate WRITE setAutoTranslate)
  Q_PROPERTY(QString stringsSeparator READ stringsSeparator WRITE setStringsSeparator)
  Q_PROPERTY(bool restoreDesigned READ restoreDesigned WRITE setRestoreDesigned)
  Q_PROPERTY(bool watchFile READ watchFile WRITE setWatchFile)
  Q_PROPERTY(QString languageCode READ languageCode NOTIFY afterTranslation)
  Q_PROPERTY(QString languageName READ languageName NOTIFY afterTranslation)
  Q_PROPERTY(Qt::LayoutDirection layoutDirection READ layoutDirection NOTIFY afterTranslation)
  Q_PROPERTY(PropertyPolicy propertyPolicy READ propertyPolicy WRITE setPropertyPolicy)

 public:
  // Which properties a language file may write (QtPropertyCategory in QtProperty.h tells each
  // property's category; every pseudo-property is a text).
  enum class PropertyPolicy {
    AnyProperty,           // every writable property
    TextsAndPresentation,  // texts and their presentation (the default); no markup or link a
                           // designed text lacks, and no link that is not http or https
    Texts,                 // texts alone, likewise
  };
  Q_ENUM(PropertyPolicy)

  // How many language files may be applied inside one another (a file that sets resourceFile of a
  // translator with autoTranslate on) before the translator refuses to go deeper.
  static constexpr int MaxNesting = TApplyState::MaxNesting;

  explicit WidgetTranslator(QObject* parent = nullptr);
  ~WidgetTranslator() override;

  // The language file, handed unchanged to the INI reader. Setting another applies it at once when
  // autoTranslate is on, and raises what applying it raises.
  QString resourceFile() const;
  void setResourceFile(const QString& fileName);
  bool autoTranslate() const { return m_autoTranslate; }
  void setAutoTranslate(bool on) { m_autoTranslate = on; }
  // Where values for lists (QStringList properties, Items, HeaderLabels) are cut: '|' unless set; a
  // blank one means CR LF, as for TVadiLanguage.
  QString stringsSeparator() const { return m_separator; }
  void setStringsSeparator(const QString& separator);
  // When on, a file applied writes back the designed value of every property an earlier file of
  // this translator changed and this file does not name: the value it had before the first
  // translation touched it, announced through translate() like any other.
  bool restoreDesigned() const { return m_restoreDesigned; }
  void setRestoreDesigned(bool on);
  // When on, the designed value of every property is kept as restoreDesigned keeps it, without being
  // written back: for a tool that shows what a text was designed as (the in-context editor).
  void setKeepDesigned(bool on);
  // The designed value of a property this translator wrote while designed values were kept, as
  // text; null when none was kept for it.
  std::optional<QString> keptDesignedText(const QObject* object, const QString& property) const;
  // Told of each free text read; none by default.
  void setFreeTextListener(TFreeTextListener* listener);
  // Called at the end of the constructor of every translator, when set: how a library a program
  // links (the in-context editor) attaches itself to the program's translators.
  using CreatedHook = void (*)(WidgetTranslator&);
  static void setCreatedHook(CreatedHook hook);
  // When on, resourceFile is applied again shortly after it changes on disk; an error then goes to
  // translationFailed().
  bool watchFile() const { return m_watchFile; }
  void setWatchFile(bool on);

  // Which properties a file may write: TextsAndPresentation unless set. An entry the policy refuses
  // is skipped, entryRefused() is emitted (or, when nothing is connected to it, the message goes to
  // qWarning()), and the file goes on.
  PropertyPolicy propertyPolicy() const;
  void setPropertyPolicy(PropertyPolicy policy);
  // Lets files write propertyName of the objects that inherit className under any policy, whatever
  // its category and value: for the property a program needs beyond the policy.
  void allowProperty(const QString& className, const QString& propertyName);
  const TEntryPolicy& policy() const;

  // The windows the paths' first segments name; none set means QApplication::topLevelWidgets() at
  // the time a file is applied. A window destroyed is dropped.
  QWidgetList windows() const;
  void setWindows(const QWidgetList& windows);
  void addWindow(QWidget* window);

  // The [Language] section of resourceFile; empty when it names none.
  QString languageCode() const;
  QString languageName() const;
  // The direction the last file applied set: right to left when it said so, else left to right.
  Qt::LayoutDirection layoutDirection() const;

  // Applies the "Translations" of resourceFile. A file named here becomes resourceFile first
  // (resourceFileChanged() is emitted, and the file is applied once, whatever autoTranslate says),
  // so that the free texts, their plural rules and the direction all follow the file applied. A
  // failing entry stops the file: the entries before it stay applied, afterTranslation() is not
  // emitted, and the error (a VadiLanguage::Exception) passes on; a slot that calls this catches it,
  // since no exception may pass Qt's event loop.
  void applyLanguageFile(const QString& fileName = QString());
  // Applies one entry, as a file's would be.
  void applyEntry(const QString& path, const QString& value);

  // The value of ident in "Custom" of resourceFile, exactly as read; defaultText when missing.
  QString customText(const QString& ident, const QString& defaultText = QString()) const;
  // The text with its placeholders {0}, {1}, ... filled in from args (integers, floating-point
  // numbers, bools and texts), in libfmt's syntax. A text that cannot be formatted never throws:
  // messageError() hears of it and defaultText is formatted in its place.
  QString formatCustomText(const QString& ident, const QString& defaultText, const QVariantList& args);
  // The text of ident for count by the plural rules of the file's [Language] Code (ident[one],
  // ident[few], ...), as TVadiLanguage::ReadPluralText chooses; and the same formatted, {0} being
  // count.
  QString pluralText(const QString& ident, qint64 count, const QString& defaultOne, const QString& defaultOther) const;
  QString formatPluralText(const QString& ident, qint64 count, const QString& defaultOne, const QString& defaultOther,
                           const QVariantList& args = {});

 signals:
  void resourceFileChanged(const QString& fileName);
  void beforeTranslation();
  // For every entry whose path reaches an object and whose value is not empty, before the value is
  // written: the object, the property's name as the file spells it, its present value when it is
  // text (empty otherwise), and the value to be written, which a slot connected directly may
  // change. A slot may destroy the object or a window; the file goes on without them.
  void translate(QObject* object, const QString& property, const QString& oldValue, QString& newValue);
  void afterTranslation();
  // A free text that could not be formatted: its ident, the text, and what is wrong with it.
  void messageError(const QString& ident, const QString& text, const QString& problem);
  // A file applied because it changed on disk failed with this message.
  void translationFailed(const QString& message);
  // An entry that propertyPolicy refuses, skipped: the object, the property as Qt spells it, and a
  // message naming the file, the line, the entry and the policy.
  void entryRefused(QObject* object, const QString& property, const QString& message);

 private:
  struct Private;
  std::unique_ptr<Private> d;
  bool m_autoTranslate = false;
  bool m_restoreDesigned = false;
  bool m_keepDesigned = false;
  bool m_watchFile = false;
  QString m_separator = QStringLiteral("|");

  // The steps of applying a file, over the served windows: see translator/ApplyFile.h.
  class TApplyTarget;
  // Makes fileName resourceFile, without applying it; false when it was so already.
  bool takeResourceFile(const QString& fileName);
  void updateWatch();
  void reload();
};

}  // namespace VadiLanguage
