#include "vadilanguage/qt/QtProperty.h"

#include <QColor>
#include <QComboBox>
#include <QKeySequence>
#include <QListWidget>
#include <QMetaEnum>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <limits>
#include <vector>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/qt/QtDesignedItems.h"
#include "vadilanguage/qtstrings/QtStrings.h"
#include "vadilanguage/translator/EntryValue.h"

namespace VadiLanguage {

namespace {

[[noreturn]] void NotValid(const QString& text, const QString& typeName) {
  throw EConvertError("'" + FromQString(text) + "' is not a valid " + FromQString(typeName) + " value");
}

// A text of the translator's integer rules, within [low, high].
int64_t IntegerFromText(const QString& text, const char* typeName, int64_t low, int64_t high) {
  int32_t value = 0;
  if (!TryStrToInt(FromQString(text), value)) NotValid(text, typeName);
  // $FFFFFFFF reads as -1, as for every integer: taken as its 32 bits for a type without sign.
  const int64_t wide = low >= 0 ? int64_t{static_cast<uint32_t>(value)} : int64_t{value};
  if (wide < low || wide > high) NotValid(text, typeName);
  return wide;
}

// Comma-separated integers, exactly count of them.
std::vector<int> IntegersFromText(const QString& text, qsizetype count, const char* typeName) {
  const QStringList parts = text.split(',');
  if (parts.size() != count) NotValid(text, typeName);
  std::vector<int> values;
  for (const QString& part : parts) {
    int32_t value = 0;
    if (!TryStrToInt(FromQString(part.trimmed()), value)) NotValid(text, typeName);
    values.push_back(value);
  }
  return values;
}

QString EnumTypeName(const QMetaEnum& enumerator) {
  return QString::fromLatin1(enumerator.scope()) + "::" + QString::fromLatin1(enumerator.name());
}

// A key of the enumeration, with or without its scope (Qt::AlignRight, AlignRight, and for a scoped
// enumeration also Qt::Enum::Key), in any ASCII letter case.
bool EnumKeyValue(const QMetaEnum& enumerator, QString key, int& value) {
  key = key.trimmed();
  const qsizetype colons = key.lastIndexOf("::");
  if (colons >= 0) {
    const std::string scope = FromQString(key.left(colons));
    const std::string own = enumerator.scope();
    if (!SameText(scope, own) && !SameText(scope, own + "::" + enumerator.name()) &&
        !SameText(scope, own + "::" + enumerator.enumName()) && !SameText(scope, enumerator.name()) &&
        !SameText(scope, enumerator.enumName()))
      return false;
    key = key.mid(colons + 2);
  }
  const std::string name = FromQString(key);
  for (int i = 0; i < enumerator.keyCount(); ++i) {
    if (SameText(name, enumerator.key(i))) {
      value = enumerator.value(i);
      return true;
    }
  }
  return false;
}

QVariant EnumFromText(const QMetaProperty& property, const QString& text) {
  const QMetaEnum enumerator = property.enumerator();
  int value = 0;
  if (enumerator.isFlag()) {
    for (const QString& key : text.split('|')) {
      int one = 0;
      if (!EnumKeyValue(enumerator, key, one)) NotValid(text, EnumTypeName(enumerator));
      value |= one;
    }
  } else if (!EnumKeyValue(enumerator, text, value)) {
    NotValid(text, EnumTypeName(enumerator));
  }
  // Of the property's own type, so that the setter receives it as it is.
  QVariant ordinal(value);
  if (!ordinal.convert(property.metaType())) NotValid(text, EnumTypeName(enumerator));
  return ordinal;
}

QKeySequence KeySequenceFromText(const QString& text) {
  const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
  if (sequence.isEmpty()) NotValid(text, "QKeySequence");
  for (int i = 0; i < sequence.count(); ++i)
    if (sequence[i].key() == Qt::Key_unknown) NotValid(text, "QKeySequence");
  return sequence;
}

// The numbers after prefix in name ("Item" in "Item0/2"), cut at separator, as many as count allows
// (0 for any); false when name is no such thing. Names compare without regard to ASCII case.
bool NumbersAfter(std::string_view name, std::string_view prefix, char separator, size_t count, std::vector<int>& numbers) {
  if (name.size() <= prefix.size() || !SameText(name.substr(0, prefix.size()), prefix)) return false;
  numbers.clear();
  std::string_view rest = name.substr(prefix.size());
  while (true) {
    const size_t end = std::min(rest.find(separator), rest.size());
    const std::string_view digits = rest.substr(0, end);
    // Six digits are more items than a form has; more would overflow.
    if (digits.empty() || digits.size() > 6) return false;
    int number = 0;
    for (const char digit : digits) {
      if (digit < '0' || digit > '9') return false;
      number = number * 10 + (digit - '0');
    }
    numbers.push_back(number);
    if (end == rest.size()) break;
    rest.remove_prefix(end + 1);
  }
  return count == 0 || numbers.size() == count;
}

// The tab widget whose page widget is, while it is one of its pages; null otherwise.
QTabWidget* TabsOfPage(const QObject& object) {
  if (!object.isWidgetType()) return nullptr;
  auto& page = const_cast<QWidget&>(static_cast<const QWidget&>(object));
  QWidget* stack = page.parentWidget();
  auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
  return tabs != nullptr && tabs->indexOf(&page) >= 0 ? tabs : nullptr;
}

// Items are numbered as TDesignedItems tells; reading them may number them, which changes nothing
// the program sees.
template <class TWidget>
TDesignedItems& Designed(const TWidget& widget) {
  return TDesignedItems::Of(const_cast<TWidget&>(widget));
}

QStringList ItemTexts(const QObject& object) {
  QStringList texts;
  if (const auto* combo = qobject_cast<const QComboBox*>(&object)) {
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  } else if (const auto* list = qobject_cast<const QListWidget*>(&object)) {
    const TDesignedItems& designed = Designed(*list);
    for (int i = 0; i < designed.Count(); ++i) {
      const QListWidgetItem* item = designed.ListItem(i);
      texts << (item != nullptr ? item->text() : QString());
    }
  }
  return texts;
}

QStringList ColumnTexts(const QTreeWidgetItem& item, int columns) {
  QStringList texts;
  for (int column = 0; column < columns; ++column) texts << item.text(column);
  return texts;
}

const QTableWidgetItem* HeaderItem(const QTableWidget& table, int index, bool vertical) {
  return vertical ? table.verticalHeaderItem(index) : table.horizontalHeaderItem(index);
}

int HeaderCount(const QObject& object, bool vertical) {
  if (const auto* table = qobject_cast<const QTableWidget*>(&object)) return vertical ? table->rowCount() : table->columnCount();
  if (const auto* tree = qobject_cast<const QTreeWidget*>(&object)) return vertical ? 0 : tree->columnCount();
  return 0;
}

QString HeaderText(const QObject& object, int index, bool vertical) {
  if (const auto* table = qobject_cast<const QTableWidget*>(&object)) {
    const QTableWidgetItem* item = HeaderItem(*table, index, vertical);
    return item != nullptr ? item->text() : QString();
  }
  if (const auto* tree = qobject_cast<const QTreeWidget*>(&object)) return tree->headerItem()->text(index);
  return {};
}

QStringList HeaderTexts(const QObject& object, bool vertical) {
  QStringList texts;
  for (int i = 0; i < HeaderCount(object, vertical); ++i) texts << HeaderText(object, i, vertical);
  return texts;
}

void WriteHeader(QObject& object, int index, const QString& text, bool vertical) {
  if (auto* table = qobject_cast<QTableWidget*>(&object)) {
    QTableWidgetItem* item = vertical ? table->verticalHeaderItem(index) : table->horizontalHeaderItem(index);
    if (item == nullptr) {
      item = new QTableWidgetItem;
      if (vertical) table->setVerticalHeaderItem(index, item);
      else table->setHorizontalHeaderItem(index, item);
    }
    item->setText(text);
  } else if (auto* tree = qobject_cast<QTreeWidget*>(&object)) {
    tree->headerItem()->setText(index, text);
  }
}

// The headers of the columns (rows) there are: a language file adds none.
void WriteHeaders(QObject& object, const QStringList& lines, bool vertical) {
  const int count = std::min<int>(HeaderCount(object, vertical), static_cast<int>(lines.size()));
  for (int i = 0; i < count; ++i) WriteHeader(object, i, lines[i], vertical);
}

// Item texts in place, one by one, so that the items keep their data, icons and the selection;
// further lines become new items, and items beyond the lines keep their texts. A list's items go
// by their numbers, however they are sorted now.
void WriteItems(QObject& object, const QStringList& lines, TSortingHold& hold) {
  if (auto* combo = qobject_cast<QComboBox*>(&object)) {
    for (int i = 0; i < lines.size(); ++i) {
      if (i < combo->count()) combo->setItemText(i, lines[i]);
      else combo->addItem(lines[i]);
    }
  } else if (auto* list = qobject_cast<QListWidget*>(&object)) {
    TDesignedItems& designed = Designed(*list);
    hold.Hold(*list);
    for (int i = 0; i < lines.size(); ++i) {
      if (i < designed.Count()) {
        if (QListWidgetItem* item = designed.ListItem(i)) item->setText(lines[i]);
        continue;
      }
      auto* item = new QListWidgetItem(lines[i]);
      list->addItem(item);
      designed.AddListItem(item);
    }
  }
}

QTreeWidgetItem* TreeItem(const QObject& object, const std::vector<int>& path) {
  return Designed(static_cast<const QTreeWidget&>(object)).TreeItem(path);
}

// The cell's item; with create, one made for a cell that has none, in the row the row number
// stands in now.
QTableWidgetItem* CellItem(const QObject& object, const std::vector<int>& cell, bool create) {
  auto& table = const_cast<QTableWidget&>(static_cast<const QTableWidget&>(object));
  if (cell[1] >= table.columnCount()) return nullptr;
  TDesignedItems& designed = Designed(table);
  if (QTableWidgetItem* item = designed.TableItem(cell[0], cell[1])) return item;
  const int row = designed.TableRow(cell[0]);
  if (row >= table.rowCount()) return nullptr;
  if (QTableWidgetItem* item = table.item(row, cell[1]); item != nullptr || !create) return item;
  auto* item = new QTableWidgetItem;
  table.setItem(row, cell[1], item);
  return item;
}

QString PageTabText(const QObject& page, TQtProperty::TKind kind) {
  const QTabWidget* tabs = TabsOfPage(page);
  if (tabs == nullptr) return {};
  const int index = tabs->indexOf(const_cast<QWidget*>(static_cast<const QWidget*>(&page)));
  switch (kind) {
    case TQtProperty::TKind::PageTabToolTip: return tabs->tabToolTip(index);
    case TQtProperty::TKind::PageTabWhatsThis: return tabs->tabWhatsThis(index);
    default: return tabs->tabText(index);
  }
}

void WritePageTab(QObject& page, TQtProperty::TKind kind, const QString& text) {
  QTabWidget* tabs = TabsOfPage(page);
  if (tabs == nullptr) return;
  const int index = tabs->indexOf(static_cast<QWidget*>(&page));
  switch (kind) {
    case TQtProperty::TKind::PageTabToolTip: tabs->setTabToolTip(index, text); return;
    case TQtProperty::TKind::PageTabWhatsThis: tabs->setTabWhatsThis(index, text); return;
    default: tabs->setTabText(index, text); return;
  }
}

constexpr std::string_view TextNames[] = {
    "text",           "title",           "windowTitle",  "windowIconText",   "iconText",
    "toolTip",        "statusTip",       "whatsThis",    "placeholderText",  "prefix",
    "suffix",         "specialValueText", "accessibleName", "accessibleDescription", "plainText",
    "html",           "markdown",        "documentTitle", "format",          "labelText",
    "okButtonText",   "cancelButtonText", "informativeText", "detailedText",
};

constexpr std::string_view PresentationNames[] = {
    "geometry",     "pos",           "size",          "minimumSize",       "maximumSize",     "sizeIncrement",
    "baseSize",     "minimumWidth",  "minimumHeight", "maximumWidth",      "maximumHeight",   "alignment",
    "labelAlignment", "formAlignment", "fieldGrowthPolicy", "rowWrapPolicy", "font",          "layoutDirection",
    "locale",       "shortcut",      "margin",        "indent",            "spacing",         "horizontalSpacing",
    "verticalSpacing", "wordWrap",   "iconSize",      "displayFormat",
};

bool Named(std::span<const std::string_view> names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view each) { return SameText(each, name); });
}

}  // namespace

const std::span<const std::string_view> QtTextProperties = TextNames;
const std::span<const std::string_view> QtPresentationProperties = PresentationNames;

TPropertyCategory QtPropertyCategory(std::string_view name) {
  if (Named(TextNames, name)) return pcText;
  if (Named(PresentationNames, name)) return pcPresentation;
  return pcBehaviour;
}

QStringList SplitQtLines(const QString& text, const QString& separator) {
  QStringList lines;
  for (const std::string& line : SplitLines(FromQString(text), FromQString(separator))) lines << ToQString(line);
  return lines;
}

TQtProperty TQtProperty::Find(const QObject& object, std::string_view name) {
  TQtProperty found;
  const QMetaObject* meta = object.metaObject();
  for (int i = meta->propertyCount() - 1; i >= 0; --i) {
    // From the most derived class: a name that a subclass declares again is the subclass's.
    const QMetaProperty property = meta->property(i);
    if (SameText(name, property.name())) {
      found.FKind = TKind::Meta;
      found.FMeta = property;
      found.FCategory = QtPropertyCategory(property.name());
      return found;
    }
  }
  const bool combo = qobject_cast<const QComboBox*>(&object) != nullptr;
  const bool list = qobject_cast<const QListWidget*>(&object) != nullptr;
  const bool tree = qobject_cast<const QTreeWidget*>(&object) != nullptr;
  const bool table = qobject_cast<const QTableWidget*>(&object) != nullptr;
  // Every text Qt keeps outside properties is a text.
  const auto is = [&](TKind kind) {
    found.FKind = kind;
    found.FCategory = pcText;
    return found;
  };
  if ((combo || list) && SameText(name, "Items")) return is(TKind::Items);
  if ((combo || list) && NumbersAfter(name, "Item", '/', 1, found.FNumbers)) return is(TKind::Item);
  if (tree && NumbersAfter(name, "Item", '/', 0, found.FNumbers)) return is(TKind::TreeItem);
  if (table && NumbersAfter(name, "Cell", ',', 2, found.FNumbers)) return is(TKind::Cell);
  if ((table || tree) && SameText(name, "HeaderLabels")) return is(TKind::HeaderLabels);
  if ((table || tree) && NumbersAfter(name, "HeaderLabel", ',', 1, found.FNumbers)) return is(TKind::HeaderLabel);
  if (table && SameText(name, "VerticalHeaderLabels")) return is(TKind::VerticalHeaderLabels);
  if (table && NumbersAfter(name, "VerticalHeaderLabel", ',', 1, found.FNumbers)) return is(TKind::VerticalHeaderLabel);
  if (qobject_cast<const QTabWidget*>(&object) != nullptr && NumbersAfter(name, "TabText", ',', 1, found.FNumbers))
    return is(TKind::TabText);
  // Any widget may be a page of a tab widget; whether it is one now is asked when writing.
  if (object.isWidgetType()) {
    if (SameText(name, "TabText")) return is(TKind::PageTabText);
    if (SameText(name, "TabToolTip")) return is(TKind::PageTabToolTip);
    if (SameText(name, "TabWhatsThis")) return is(TKind::PageTabWhatsThis);
  }
  found.FNumbers.clear();
  return found;
}

bool TQtProperty::Writable(const QObject& object) const {
  const int first = FNumbers.empty() ? 0 : FNumbers.front();
  switch (FKind) {
    case TKind::None: return false;
    case TKind::Meta: return FMeta.isWritable();
    case TKind::Items:
    case TKind::HeaderLabels:
    case TKind::VerticalHeaderLabels: return true;
    case TKind::Item:
      if (const auto* combo = qobject_cast<const QComboBox*>(&object)) return first < combo->count();
      return Designed(static_cast<const QListWidget&>(object)).ListItem(first) != nullptr;
    case TKind::TreeItem: return TreeItem(object, FNumbers) != nullptr;
    case TKind::Cell: {
      const auto& table = static_cast<const QTableWidget&>(object);
      return FNumbers[1] < table.columnCount() &&
             (CellItem(object, FNumbers, false) != nullptr || Designed(table).TableRow(first) < table.rowCount());
    }
    case TKind::HeaderLabel: return first < HeaderCount(object, false);
    case TKind::VerticalHeaderLabel: return first < HeaderCount(object, true);
    case TKind::PageTabText:
    case TKind::PageTabToolTip:
    case TKind::PageTabWhatsThis: return TabsOfPage(object) != nullptr;
    case TKind::TabText: return first < static_cast<const QTabWidget&>(object).count();
  }
  return false;
}

QString TQtProperty::Name() const {
  const auto numbered = [this](const char* prefix, char separator) {
    QString name = QString::fromLatin1(prefix);
    for (size_t i = 0; i < FNumbers.size(); ++i) name += (i == 0 ? QString() : QString(QChar::fromLatin1(separator))) + QString::number(FNumbers[i]);
    return name;
  };
  switch (FKind) {
    case TKind::None: return {};
    case TKind::Meta: return QString::fromLatin1(FMeta.name());
    case TKind::Items: return "Items";
    case TKind::Item:
    case TKind::TreeItem: return numbered("Item", '/');
    case TKind::Cell: return numbered("Cell", ',');
    case TKind::HeaderLabels: return "HeaderLabels";
    case TKind::HeaderLabel: return numbered("HeaderLabel", ',');
    case TKind::VerticalHeaderLabels: return "VerticalHeaderLabels";
    case TKind::VerticalHeaderLabel: return numbered("VerticalHeaderLabel", ',');
    case TKind::PageTabText: return "TabText";
    case TKind::PageTabToolTip: return "TabToolTip";
    case TKind::PageTabWhatsThis: return "TabWhatsThis";
    case TKind::TabText: return numbered("TabText", ',');
  }
  return {};
}

std::string TQtProperty::Spelling() const {
  return FKind == TKind::Meta ? std::string(FMeta.name()) : FromQString(Name());
}

bool TQtProperty::IsText() const {
  return FKind == TKind::Meta ? FMeta.metaType().id() == QMetaType::QString : FKind != TKind::None;
}

QVariant TQtProperty::Read(const QObject& object) const {
  const int first = FNumbers.empty() ? 0 : FNumbers.front();
  switch (FKind) {
    case TKind::None: return {};
    case TKind::Meta: return FMeta.read(&object);
    case TKind::Items: return ItemTexts(object);
    case TKind::Item: {
      if (const auto* combo = qobject_cast<const QComboBox*>(&object)) return first < combo->count() ? combo->itemText(first) : QString();
      const QListWidgetItem* item = Designed(static_cast<const QListWidget&>(object)).ListItem(first);
      return item != nullptr ? item->text() : QString();
    }
    case TKind::TreeItem: {
      const QTreeWidgetItem* item = TreeItem(object, FNumbers);
      return item != nullptr ? ColumnTexts(*item, static_cast<const QTreeWidget&>(object).columnCount()) : QStringList();
    }
    case TKind::Cell: {
      const QTableWidgetItem* item = CellItem(object, FNumbers, false);
      return item != nullptr ? item->text() : QString();
    }
    case TKind::HeaderLabels: return HeaderTexts(object, false);
    case TKind::HeaderLabel: return first < HeaderCount(object, false) ? HeaderText(object, first, false) : QString();
    case TKind::VerticalHeaderLabels: return HeaderTexts(object, true);
    case TKind::VerticalHeaderLabel: return first < HeaderCount(object, true) ? HeaderText(object, first, true) : QString();
    case TKind::PageTabText:
    case TKind::PageTabToolTip:
    case TKind::PageTabWhatsThis: return PageTabText(object, FKind);
    case TKind::TabText: {
      const auto& tabs = static_cast<const QTabWidget&>(object);
      return first < tabs.count() ? tabs.tabText(first) : QString();
    }
  }
  return {};
}

QString TQtProperty::ReadText(const QObject& object, const QString& separator) const {
  if (!IsText()) return {};
  const QVariant value = Read(object);
  if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(separator);
  return value.toString();
}

QVariant TQtProperty::FromText(const QString& text, const QString& separator) const {
  switch (FKind) {
    case TKind::None: return {};
    case TKind::Items:
    case TKind::HeaderLabels:
    case TKind::VerticalHeaderLabels:
    // A tree's item has a text in each column.
    case TKind::TreeItem: return SplitQtLines(text, separator);
    case TKind::Meta: break;
    default: return text;
  }
  if (FMeta.isEnumType()) return EnumFromText(FMeta, text);
  switch (FMeta.metaType().id()) {
    case QMetaType::QString: return text;
    case QMetaType::QStringList: return SplitQtLines(text, separator);
    case QMetaType::Bool: return EnumValueFromText(TypeInfoBoolean, FromQString(text)) != 0;
    case QMetaType::Int: return static_cast<int>(IntegerFromText(text, "int", INT32_MIN, INT32_MAX));
    case QMetaType::UInt: return static_cast<uint>(IntegerFromText(text, "uint", 0, UINT32_MAX));
    case QMetaType::LongLong: return static_cast<qlonglong>(IntegerFromText(text, "qlonglong", INT32_MIN, INT32_MAX));
    case QMetaType::ULongLong: return static_cast<qulonglong>(IntegerFromText(text, "qulonglong", 0, UINT32_MAX));
    case QMetaType::Short: return QVariant::fromValue(static_cast<short>(IntegerFromText(text, "short", INT16_MIN, INT16_MAX)));
    case QMetaType::UShort:
      return QVariant::fromValue(static_cast<ushort>(IntegerFromText(text, "ushort", 0, UINT16_MAX)));
    case QMetaType::Double: return FloatFromText(TypeInfoDouble, FromQString(text));
    case QMetaType::Float: return static_cast<float>(FloatFromText(TypeInfoDouble, FromQString(text)));
    case QMetaType::QChar:
      if (text.size() != 1) NotValid(text, "QChar");
      return text.front();
    case QMetaType::QUrl: {
      const QUrl url(text, QUrl::StrictMode);
      if (!url.isValid()) NotValid(text, "QUrl");
      return url;
    }
    case QMetaType::QColor:
      if (!QColor::isValidColorName(text)) NotValid(text, "QColor");
      return QColor::fromString(text);
    case QMetaType::QKeySequence: return KeySequenceFromText(text);
    case QMetaType::QSize: {
      const std::vector<int> v = IntegersFromText(text, 2, "QSize");
      return QSize(v[0], v[1]);
    }
    case QMetaType::QPoint: {
      const std::vector<int> v = IntegersFromText(text, 2, "QPoint");
      return QPoint(v[0], v[1]);
    }
    case QMetaType::QRect: {
      const std::vector<int> v = IntegersFromText(text, 4, "QRect");
      return QRect(v[0], v[1], v[2], v[3]);
    }
    default: break;
  }
  // A type no text is read as (an icon, a font, a palette, a type of the program's own).
  NotValid(text, QString::fromLatin1(FMeta.typeName()));
}

void TQtProperty::Write(QObject& object, const QVariant& value, TSortingHold* hold) const {
  TSortingHold own;
  TSortingHold& sorting = hold != nullptr ? *hold : own;
  const int first = FNumbers.empty() ? 0 : FNumbers.front();
  switch (FKind) {
    case TKind::None: return;
    case TKind::Meta: FMeta.write(&object, value); return;
    case TKind::Items: WriteItems(object, value.toStringList(), sorting); return;
    case TKind::Item:
      if (auto* combo = qobject_cast<QComboBox*>(&object)) {
        if (first < combo->count()) combo->setItemText(first, value.toString());
      } else if (QListWidgetItem* item = Designed(static_cast<QListWidget&>(object)).ListItem(first)) {
        sorting.Hold(static_cast<QListWidget&>(object));
        item->setText(value.toString());
      }
      return;
    case TKind::TreeItem:
      if (QTreeWidgetItem* item = TreeItem(object, FNumbers)) {
        auto& tree = static_cast<QTreeWidget&>(object);
        sorting.Hold(tree);
        const QStringList columns = value.toStringList();
        // The columns there are: a language file adds none.
        for (int column = 0; column < std::min<int>(tree.columnCount(), static_cast<int>(columns.size())); ++column)
          item->setText(column, columns[column]);
      }
      return;
    case TKind::Cell:
      sorting.Hold(static_cast<QTableWidget&>(object));
      if (QTableWidgetItem* item = CellItem(object, FNumbers, true)) item->setText(value.toString());
      return;
    case TKind::HeaderLabels: WriteHeaders(object, value.toStringList(), false); return;
    case TKind::HeaderLabel:
      if (first < HeaderCount(object, false)) WriteHeader(object, first, value.toString(), false);
      return;
    case TKind::VerticalHeaderLabels: WriteHeaders(object, value.toStringList(), true); return;
    case TKind::VerticalHeaderLabel:
      if (first < HeaderCount(object, true)) WriteHeader(object, first, value.toString(), true);
      return;
    case TKind::PageTabText:
    case TKind::PageTabToolTip:
    case TKind::PageTabWhatsThis: WritePageTab(object, FKind, value.toString()); return;
    case TKind::TabText: {
      auto& tabs = static_cast<QTabWidget&>(object);
      if (first < tabs.count()) tabs.setTabText(first, value.toString());
      return;
    }
  }
}

TQtProperty TQtPropertyFinder::Find(const QObject& object, std::string_view name) {
  TClassProperties& properties = FClasses[object.metaObject()];
  const auto found = properties.ByName.find(name);
  if (found != properties.ByName.end()) return found->second;
  // What a name names depends on the class alone (whether a tab of that number exists is asked
  // when writing).
  return properties.ByName.emplace(std::string(name), TQtProperty::Find(object, name)).first->second;
}

}  // namespace VadiLanguage
