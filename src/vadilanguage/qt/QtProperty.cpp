/*
 * Turns a name from a language file into a handle on one value of a Qt object, and converts
 * between that value and text. TQtProperty::Find settles the kind once; Read, FromText, Write and
 * Writable then branch on it. The handle keeps no object: the caller passes one each time, and it
 * must be of the class the handle was found on. FromText checks the text and throws EConvertError,
 * while Write takes a value from FromText or Read and does not judge it again. TQtPropertyFinder
 * stands in front of Find and keeps the handles per class.
 */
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
#include "vadilanguage/qtstrings/QtStrings.h"
#include "vadilanguage/translator/EntryValue.h"

namespace VadiLanguage {

namespace {

// Being noreturn, it can close FromText without a return after it, and code behind a failed check
// never runs with a half-read value.
[[noreturn]] void NotValid(const QString& text, const QString& typeName) {
  throw EConvertError("'" + FromQString(text) + "' is not a valid " + FromQString(typeName) + " value");
}

// A text of the translator's integer rules, within [low, high].
int64_t IntegerFromText(const QString& text, const char* typeName, int64_t low, int64_t high) {
  // Parsing is into 32 bits whatever the type, so qlonglong and qulonglong properties take no
  // wider numbers than int and uint do.
  int32_t value = 0;
  if (!TryStrToInt(FromQString(text), value)) NotValid(text, typeName);
  // $FFFFFFFF reads as -1, as for every integer: taken as its 32 bits for a type without sign.
  const int64_t wide = low >= 0 ? int64_t{static_cast<uint32_t>(value)} : int64_t{value};
  // $FFFFFFFF for a ushort has become 4294967295 by now, above 65535, and is refused; for a uint
  // it is just the top of the range and passes.
  if (wide < low || wide > high) NotValid(text, typeName);
  return wide;
}

// Comma-separated integers, exactly count of them.
std::vector<int> IntegersFromText(const QString& text, qsizetype count, const char* typeName) {
  // Empty parts are kept and counted: "10,20," has three parts and is refused where two are
  // wanted. Blanks around a number are dropped below, so "10, 20" gives 10 and 20.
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

// For flags this is the name of the flag type, so a bad alignment is reported as no valid
// Qt::Alignment value.
QString EnumTypeName(const QMetaEnum& enumerator) {
  return QString::fromLatin1(enumerator.scope()) + "::" + QString::fromLatin1(enumerator.name());
}

// A key of the enumeration, with or without its scope (Qt::AlignRight, AlignRight, and for a scoped
// enumeration also Qt::Enum::Key), in any ASCII letter case.
bool EnumKeyValue(const QMetaEnum& enumerator, QString key, int& value) {
  key = key.trimmed();
  // The cut is at the last "::", since the scope may hold one itself:
  // Qt::AlignmentFlag::AlignRight gives the scope Qt::AlignmentFlag and the key AlignRight.
  const qsizetype colons = key.lastIndexOf("::");
  if (colons >= 0) {
    const std::string scope = FromQString(key.left(colons));
    const std::string own = enumerator.scope();
    // A flag type and its enumeration can have different names, as Qt::Alignment and
    // Qt::AlignmentFlag do; name() gives the one and enumName() the other, and either is taken. A
    // scope that fits none of the forms refuses the key, even if the key itself exists.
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
    // AlignRight|AlignVCenter gives 0x02 | 0x80 = 0x82. Each part must be a key, so an empty text
    // or a trailing '|' is refused; no flags at all can be written only through a key whose value
    // is 0.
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
  // An empty text ends here too, so an entry cannot clear a shortcut.
  if (sequence.isEmpty()) NotValid(text, "QKeySequence");
  // A key name Qt does not know still counts as a key of the sequence, as Key_unknown, so the test
  // for an empty sequence does not catch it.
  for (int i = 0; i < sequence.count(); ++i)
    if (sequence[i].key() == Qt::Key_unknown) NotValid(text, "QKeySequence");
  return sequence;
}

// The number behind TabText, or -1 when the name has another form. One to four digits are allowed,
// which keeps the result within 0 to 9999 and the sum below from overflowing.
int TabIndex(std::string_view name) {
  constexpr std::string_view prefix = "TabText";
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 4 || !SameText(name.substr(0, prefix.size()), prefix))
    return -1;
  int index = 0;
  for (const char digit : name.substr(prefix.size())) {
    if (digit < '0' || digit > '9') return -1;
    // TabText12 goes 0, 1, 1 * 10 + 2 = 12.
    index = index * 10 + (digit - '0');
  }
  return index;
}

QStringList ItemTexts(const QObject& object) {
  QStringList texts;
  if (const auto* combo = qobject_cast<const QComboBox*>(&object)) {
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  } else if (const auto* list = qobject_cast<const QListWidget*>(&object)) {
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  }
  return texts;
}

QStringList HeaderTexts(const QObject& object, bool vertical) {
  QStringList texts;
  if (const auto* table = qobject_cast<const QTableWidget*>(&object)) {
    const int count = vertical ? table->rowCount() : table->columnCount();
    for (int i = 0; i < count; ++i) {
      const QTableWidgetItem* item = vertical ? table->verticalHeaderItem(i) : table->horizontalHeaderItem(i);
      // A header without an item still gets an entry, an empty one, so that the position in the
      // list stays the column or row number WriteHeaders uses.
      texts << (item != nullptr ? item->text() : QString());
    }
  } else if (const auto* tree = qobject_cast<const QTreeWidget*>(&object)) {
    // A tree has column headers only; vertical plays no part here, and Find gives a tree no
    // VerticalHeaderLabels.
    for (int i = 0; i < tree->columnCount(); ++i) texts << tree->headerItem()->text(i);
  }
  return texts;
}

// Item texts in place, one by one, so that the items keep their data, icons and the selection;
// further lines become new items, and items beyond the lines keep their texts.
void WriteItems(QObject& object, const QStringList& lines) {
  // Lines are matched to items by position alone, so an entry must list them in the order of the
  // items. An empty list changes nothing.
  if (auto* combo = qobject_cast<QComboBox*>(&object)) {
    for (int i = 0; i < lines.size(); ++i) {
      if (i < combo->count()) combo->setItemText(i, lines[i]);
      else combo->addItem(lines[i]);
    }
  } else if (auto* list = qobject_cast<QListWidget*>(&object)) {
    for (int i = 0; i < lines.size(); ++i) {
      if (i < list->count()) list->item(i)->setText(lines[i]);
      else list->addItem(lines[i]);
    }
  }
}

// The headers of the columns (rows) there are: a language file adds none.
void WriteHeaders(QObject& object, const QStringList& lines, bool vertical) {
  if (auto* table = qobject_cast<QTableWidget*>(&object)) {
    // Two lines for three columns write the first two headers and leave the third; a fourth line
    // for three columns is dropped.
    const int count = std::min<int>(vertical ? table->rowCount() : table->columnCount(), static_cast<int>(lines.size()));
    for (int i = 0; i < count; ++i) {
      QTableWidgetItem* item = vertical ? table->verticalHeaderItem(i) : table->horizontalHeaderItem(i);
      // A table has no item for a header nobody has set, though it shows a number there. One is
      // made before the text is set, and the table owns it from then on.
      if (item == nullptr) {
        item = new QTableWidgetItem;
        if (vertical) table->setVerticalHeaderItem(i, item);
        else table->setHorizontalHeaderItem(i, item);
      }
      item->setText(lines[i]);
    }
  } else if (auto* tree = qobject_cast<QTreeWidget*>(&object)) {
    const int count = std::min<int>(tree->columnCount(), static_cast<int>(lines.size()));
    for (int i = 0; i < count; ++i) tree->headerItem()->setText(i, lines[i]);
  }
}

// Being listed decides the category JudgeQtEntry hands to the policy, so adding or moving a name
// changes how entries for it are judged, in every class that has a property of that name.
constexpr std::string_view TextNames[] = {
    "text",           "title",           "windowTitle",  "windowIconText",   "iconText",
    "toolTip",        "statusTip",       "whatsThis",    "placeholderText",  "prefix",
    "suffix",         "specialValueText", "accessibleName", "accessibleDescription", "plainText",
    "html",           "markdown",        "documentTitle", "format",          "labelText",
    "okButtonText",   "cancelButtonText", "informativeText", "detailedText",
};

// A name in neither list counts as behaviour, so a new Qt property falls there until it is entered
// in one of them.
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

// The extern declarations in the header give these constants external linkage. Each span only
// views its array above and holds no copy.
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
  // Declared properties are looked up first, so a class with a Q_PROPERTY named Items hides the
  // pseudo-property of that name.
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
  // qobject_cast also accepts subclasses, so a program's own combo box derived from QComboBox has
  // Items as well.
  const bool items = qobject_cast<const QComboBox*>(&object) != nullptr || qobject_cast<const QListWidget*>(&object) != nullptr;
  const bool table = qobject_cast<const QTableWidget*>(&object) != nullptr;
  const bool headers = table || qobject_cast<const QTreeWidget*>(&object) != nullptr;
  if (items && SameText(name, "Items")) found.FKind = TKind::Items;
  else if (headers && SameText(name, "HeaderLabels")) found.FKind = TKind::HeaderLabels;
  else if (table && SameText(name, "VerticalHeaderLabels")) found.FKind = TKind::VerticalHeaderLabels;
  else if (qobject_cast<const QTabWidget*>(&object) != nullptr && TabIndex(name) >= 0) {
    found.FKind = TKind::TabText;
    // The number is not compared with the tab count here: tabs may come and go while the handle is
    // kept, so Writable, Read and Write each compare it when called.
    found.FIndex = TabIndex(name);
  }
  // Every text Qt keeps outside properties is a text.
  if (found.FKind != TKind::None) found.FCategory = pcText;
  return found;
}

bool TQtProperty::Writable(const QObject& object) const {
  switch (FKind) {
    case TKind::None: return false;
    case TKind::Meta: return FMeta.isWritable();
    // The cast is unchecked; it holds because Find gives the kind TabText to a QTabWidget only.
    case TKind::TabText: return FIndex < static_cast<const QTabWidget&>(object).count();
    default: return true;
  }
}

QString TQtProperty::Name() const {
  switch (FKind) {
    case TKind::None: return {};
    case TKind::Meta: return QString::fromLatin1(FMeta.name());
    case TKind::Items: return "Items";
    case TKind::HeaderLabels: return "HeaderLabels";
    case TKind::VerticalHeaderLabels: return "VerticalHeaderLabels";
    case TKind::TabText: return "TabText" + QString::number(FIndex);
  }
  return {};
}

std::string TQtProperty::Spelling() const {
  return FKind == TKind::Meta ? std::string(FMeta.name()) : FromQString(Name());
}

bool TQtProperty::IsText() const {
  // A Q_PROPERTY of type QStringList is not text by this rule, although FromText can make a value
  // for it.
  return FKind == TKind::Meta ? FMeta.metaType().id() == QMetaType::QString : FKind != TKind::None;
}

QVariant TQtProperty::Read(const QObject& object) const {
  switch (FKind) {
    case TKind::None: return {};
    case TKind::Meta: return FMeta.read(&object);
    // The list kinds read as a QStringList, the same type FromText makes for them, so a value read
    // earlier can be given to Write to restore it.
    case TKind::Items: return ItemTexts(object);
    case TKind::HeaderLabels: return HeaderTexts(object, false);
    case TKind::VerticalHeaderLabels: return HeaderTexts(object, true);
    case TKind::TabText: {
      const auto& tabs = static_cast<const QTabWidget&>(object);
      return FIndex < tabs.count() ? tabs.tabText(FIndex) : QString();
    }
  }
  return {};
}

QString TQtProperty::ReadText(const QObject& object, const QString& separator) const {
  if (!IsText()) return {};
  const QVariant value = Read(object);
  // Only the list kinds get here with a QStringList, as one from a Q_PROPERTY has already been
  // turned away by IsText. Joining with the separator reverses the cut FromText makes.
  if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(separator);
  return value.toString();
}

QVariant TQtProperty::FromText(const QString& text, const QString& separator) const {
  switch (FKind) {
    case TKind::None: return {};
    case TKind::TabText: return text;
    case TKind::Items:
    case TKind::HeaderLabels:
    case TKind::VerticalHeaderLabels: return SplitQtLines(text, separator);
    case TKind::Meta: break;
  }
  // Asked before the switch because an enumeration has a type id of its own, which none of the
  // cases below would match.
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
      // The size counts UTF-16 units, so a character outside the basic plane, such as an emoji,
      // has size 2 and is refused. Nothing is trimmed: a single blank is a valid value.
      if (text.size() != 1) NotValid(text, "QChar");
      return text.front();
    case QMetaType::QUrl: {
      // Strict mode refuses what the tolerant default would repair, such as a stray blank in the
      // address. An empty text is no valid QUrl either.
      const QUrl url(text, QUrl::StrictMode);
      if (!url.isValid()) NotValid(text, "QUrl");
      return url;
    }
    case QMetaType::QColor:
      // Names such as steelblue and forms such as #RRGGBB pass. Without this test a bad name would
      // reach the setter as an invalid QColor.
      if (!QColor::isValidColorName(text)) NotValid(text, "QColor");
      return QColor::fromString(text);
    case QMetaType::QKeySequence: return KeySequenceFromText(text);
    case QMetaType::QSize: {
      // Width, then height: "640,480" gives 640 by 480. The count is checked in IntegersFromText,
      // so the indexes below are within the vector.
      const std::vector<int> v = IntegersFromText(text, 2, "QSize");
      return QSize(v[0], v[1]);
    }
    case QMetaType::QPoint: {
      const std::vector<int> v = IntegersFromText(text, 2, "QPoint");
      return QPoint(v[0], v[1]);
    }
    case QMetaType::QRect: {
      // The order is x, y, width, height: "10,20,300,200" puts the corner at 10,20 and makes it
      // 300 wide, with no right or bottom edge given.
      const std::vector<int> v = IntegersFromText(text, 4, "QRect");
      return QRect(v[0], v[1], v[2], v[3]);
    }
    default: break;
  }
  // A type no text is read as (an icon, a font, a palette, a type of the program's own).
  NotValid(text, QString::fromLatin1(FMeta.typeName()));
}

void TQtProperty::Write(QObject& object, const QVariant& value) const {
  switch (FKind) {
    case TKind::None: return;
    case TKind::Meta: FMeta.write(&object, value); return;
    case TKind::Items: WriteItems(object, value.toStringList()); return;
    case TKind::HeaderLabels: WriteHeaders(object, value.toStringList(), false); return;
    case TKind::VerticalHeaderLabels: WriteHeaders(object, value.toStringList(), true); return;
    case TKind::TabText: {
      auto& tabs = static_cast<QTabWidget&>(object);
      // A tab removed since the lookup makes this a silent no-op.
      if (FIndex < tabs.count()) tabs.setTabText(FIndex, value.toString());
      return;
    }
  }
}

TQtProperty TQtPropertyFinder::Find(const QObject& object, std::string_view name) {
  // The key is the address of the class's QMetaObject, so a subclass with its own Q_OBJECT has its
  // own entry and its redeclared properties are not mixed with those of the base.
  TClassProperties& properties = FClasses[object.metaObject()];
  const auto found = properties.ByName.find(name);
  // A name that names nothing is kept as well, with the kind None, so repeated misses also skip
  // the walk over the properties.
  if (found != properties.ByName.end()) return found->second;
  // What a name names depends on the class alone (whether a tab of that number exists is asked
  // when writing).
  return properties.ByName.emplace(std::string(name), TQtProperty::Find(object, name)).first->second;
}

}  // namespace VadiLanguage
