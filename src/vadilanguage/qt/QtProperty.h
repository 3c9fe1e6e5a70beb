#pragma once

#include <QMetaProperty>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vadilanguage/core/SysUtils.h"

class QObject;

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
};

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
