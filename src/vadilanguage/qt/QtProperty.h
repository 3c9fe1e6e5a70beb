#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/translator/EntryPolicy.h"

namespace VadiLanguage {

// A property of a Qt object as a language file names it: a Q_PROPERTY of its class (found by name
// in any ASCII letter case), or one of the texts Qt keeps outside properties:
//   Items                 the items of a QComboBox or QListWidget, cut at the separator
//   HeaderLabels          the column headers of a QTableWidget or QTreeWidget
//   VerticalHeaderLabels  the row headers of a QTableWidget
//   TabText<n>            the text of tab n (from 0) of a QTabWidget
// Anything else names nothing, and a file that names it changes nothing.
class TQtProperty {
 public:
  enum class TKind { None, Meta, Items, HeaderLabels, VerticalHeaderLabels, TabText };

  // What name names on object; Kind() is None when nothing.
  static TQtProperty Find(const QObject& object, std::string_view name);

  TKind Kind() const { return FKind; }
  bool Exists() const { return FKind != TKind::None; }
  // A Q_PROPERTY that can only be read, or a tab beyond the last, is as good as none.
  bool Writable(const QObject& object) const;
  // The name as Qt spells it, for the events.
  QString Name() const;
  // Tells properties of one object apart, for the designed values kept.
  int Key() const { return FKind == TKind::Meta ? FMeta.propertyIndex() : -1 - (static_cast<int>(FKind) << 20) - FIndex; }
  // True for a Q_PROPERTY of type QString and for the pseudo-properties, whose value is text.
  bool IsText() const;
  // What the property is for: QtPropertyCategory of a Q_PROPERTY's name; text for every
  // pseudo-property.
  TPropertyCategory Category() const { return FCategory; }
  // The name as Qt spells it, in UTF-8, for messages.
  std::string Spelling() const;

  // The present value, and the same as text (lines joined by separator; empty when the value is no
  // text).
  QVariant Read(const QObject& object) const;
  QString ReadText(const QObject& object, const QString& separator) const;
  // The value text gives the property's type. Raises EConvertError "'<text>' is not a valid
  // <type> value" for a text the type cannot take; the setter is never called with one.
  QVariant FromText(const QString& text, const QString& separator) const;
  // Writes a value FromText or Read gave.
  void Write(QObject& object, const QVariant& value) const;

 private:
  TKind FKind = TKind::None;
  QMetaProperty FMeta;
  int FIndex = 0;
  TPropertyCategory FCategory = pcBehaviour;
};

// The category of a Q_PROPERTY by its name, in any ASCII letter case, whatever its class: text
// (text, title, windowTitle, toolTip, statusTip, whatsThis, placeholderText, prefix, suffix,
// accessibleName, ...), presentation (geometry and sizes, alignments, font, layoutDirection,
// shortcut, margins and spacing, wordWrap, ...), or state and behaviour (everything else: checked,
// enabled, visible, readOnly, echoMode, value, currentIndex, styleSheet, openExternalLinks, source,
// windowFlags, inputMask, objectName, textFormat, ...). The lists are QtTextProperties and
// QtPresentationProperties.
TPropertyCategory QtPropertyCategory(std::string_view name);
extern const std::span<const std::string_view> QtTextProperties;
extern const std::span<const std::string_view> QtPresentationProperties;

// Why policy would refuse value (UTF-8, its '~' already tabs) for property of object; designed()
// gives the property's designed text, asked for only when the value may hold markup. Nothing when
// it would not, or when the property cannot be written.
template <class TDesigned>
std::optional<TEntryRefusal> JudgeQtEntry(const TEntryPolicy& policy, const QObject& object, const TQtProperty& property,
                                          std::string_view value, TDesigned&& designed) {
  if (policy.Passes(property.Category(), value) || !property.Writable(object)) return std::nullopt;
  const std::string name = property.Spelling();
  return policy.Judge(
      property.Category(), object.metaObject()->className(), name, value,
      [&](std::string_view className) { return object.inherits(std::string(className).c_str()); }, designed);
}

// Finds the properties of objects by name, keeping the Q_PROPERTYs found for each class: a file
// names the same few properties of many objects of a few classes.
class TQtPropertyFinder {
 public:
  TQtProperty Find(const QObject& object, std::string_view name);

 private:
  struct TClassProperties {
    std::unordered_map<std::string, TQtProperty, TTextHash, TTextEqual> ByName;
  };
  std::unordered_map<const QMetaObject*, TClassProperties> FClasses;
};

// The lines of a value cut at separator, by the translator's rules for lists of lines.
QStringList SplitQtLines(const QString& text, const QString& separator);

}  // namespace VadiLanguage
