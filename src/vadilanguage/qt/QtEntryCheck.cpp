/*
 * Tries single language file entries on real windows and explains in words why one would not work.
 * Apply resolves the path to its targets, picks the first that can take the entry, lets the policy
 * judge it and then applies it through a translator of its own. When no target fits,
 * MissingObject, MissingProperty or NotWritable builds the message, with the nearest name or the
 * valid range where there is one. With putBack set, that translator keeps the designed values and
 * the destructor writes them back, so the windows must still be there for that.
 */
#include "vadilanguage/qt/QtEntryCheck.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QMetaEnum>
#include <QListWidget>
#include <QMetaObject>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/qt/QtDesignedItems.h"
#include "vadilanguage/qt/WidgetTranslator.h"
#include "vadilanguage/qtstrings/QtStrings.h"
#include "vadilanguage/tooling/Nearest.h"
#include "vadilanguage/translator/EntryPathSegments.h"

namespace VadiLanguage {

namespace {

using TKind = TQtProperty::TKind;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string NameOf(const QObject& object) { return FromQString(object.objectName()); }

// The names of the objects below root, in the order the bridge searches them.
void CollectNames(const QObject& root, std::vector<std::string>& names) {
  for (const QObject* child : root.children()) {
    if (!child->objectName().isEmpty()) names.push_back(NameOf(*child));
    CollectNames(*child, names);
  }
}

std::string_view Nearest(std::string_view name, const std::vector<std::string>& names) {
  std::vector<std::string_view> views(names.begin(), names.end());
  return NearestName(name, views);
}

// "Item0 to Item2", or that there are none.
std::string Range(const char* prefix, int count) {
  // Without this a count of 0 would give a range ending in -1. A count of 1 reads "Item0 to
  // Item0".
  if (count <= 0) return std::string("none");
  return prefix + std::string("0 to ") + prefix + std::to_string(count - 1);
}

}  // namespace

TQtEntryCheck::TQtEntryCheck(const QList<QWidget*>& windows, const QString& separator, bool putBack)
    : FTranslator(std::make_unique<WidgetTranslator>()), FPutBack(putBack) {
  // Held as guarded pointers, since a window may be deleted while the check lives; the loops over
  // FWindows skip those that were.
  for (QWidget* window : windows) FWindows.append(window);
  FTranslator->setWindows(windows);
  FTranslator->setStringsSeparator(separator);
  // Has to be set before the first entry is applied, as a value already overwritten could not be
  // kept any more.
  FTranslator->setRestoreDesigned(putBack);
  FTree.Reset(windows);
}

TQtEntryCheck::~TQtEntryCheck() {
  // A file without entries writes back every value kept; the translator's resource file is none.
  if (FPutBack) FTranslator->applyLanguageFile();
}

QWidget* TQtEntryCheck::WindowNamed(std::string_view name) const {
  // Gives the first living window that matches, so of two windows with one name the later is not
  // used to explain a missing object.
  for (const QPointer<QWidget>& window : FWindows)
    if (window != nullptr && SameText(NameOf(*window), name)) return window;
  return nullptr;
}

std::vector<TEntryVerdict> TQtEntryCheck::Apply(std::string_view key, std::string_view value, TValueEscapes escapes) {
  const auto error = [](std::string message) { return std::vector<TEntryVerdict>{TEntryVerdict::Error(std::move(message))}; };
  std::vector<TQtEntryTarget> targets;
  // One path may reach an object in several windows of the same name, so all targets are gathered
  // before any is judged.
  FTree.ResolveEach(key, [&](const TQtEntryTarget& target) { targets.push_back(target); });
  if (targets.empty()) return error(MissingObject(key));
  // What the first window refuses, unless another takes the entry; the policy judges the first that
  // takes it.
  std::string refused;
  // Points into targets, which must not grow from here on.
  const TQtEntryTarget* taken = nullptr;
  TQtProperty takenProperty;
  for (const TQtEntryTarget& target : targets) {
    std::string problem;
    const std::string_view name = target.PropertyName;
    // An empty name is not looked up; the default property stands in and the next line reports the
    // path.
    const TQtProperty property = name.empty() ? TQtProperty() : FProperties.Find(*target.Object, name);
    if (name.empty()) problem = std::string(key) + ": the path names no property after its last dot";
    else if (!property.Exists()) problem = MissingProperty(key, *target.Object, name);
    else if (!property.Writable(*target.Object)) problem = NotWritable(key, *target.Object, property);
    if (problem.empty() && taken == nullptr) {
      taken = &target;
      takenProperty = property;
    }
    // Keeps the first problem only. If the first window lacks the property and the second has it,
    // refused holds the message of the first, but taken is set and the message is dropped.
    if (refused.empty()) refused = std::move(problem);
  }
  if (taken == nullptr) return error(refused);
  std::vector<TEntryVerdict> verdicts;
  // The policy judges the decoded text, so a copy is decoded here; the translator below gets the
  // value as written, together with its escapes.
  std::string bytes(value);
  DecodeValue(bytes, TValueSection::Translations, escapes);
  QObject& object = *taken->Object;
  // The property's present text is the one it was designed with, in windows as loaded; in the
  // program's windows, the text it shows now.
  const auto designed = [&] { return FromQString(takenProperty.ReadText(object, FTranslator->stringsSeparator())); };
  if (std::optional<TEntryVerdict> verdict = PolicyVerdict(key, FTranslator->policy(), [&](const TEntryPolicy& policy) {
        return JudgeQtEntry(policy, object, takenProperty, bytes, designed);
      })) {
    verdicts.push_back(std::move(*verdict));
    // The translator skips what its policy refuses.
    if (verdicts.back().Severity == TFinding::TSeverity::Error) return verdicts;
  }
  // A failure to convert or write becomes a verdict, so one bad entry does not end the check. A
  // milder verdict of the policy stays in front of it.
  try {
    FTranslator->applyEntryValue(key, value, escapes);
  } catch (const std::exception& failure) {
    verdicts.push_back(TEntryVerdict::Error(std::string(key) + ": " + ExceptionMessage(failure)));
  }
  return verdicts;
}

// Explains a property that is known by its kind but cannot be written on this object, mostly
// because its number is out of range. For "TabText5" on three tabs the message ends with "its tabs
// are TabText0 to TabText2".
std::string TQtEntryCheck::NotWritable(std::string_view key, const QObject& object, const TQtProperty& property) {
  const std::string path(key);
  const std::string where = NameOf(object);
  const std::string name = FromQString(property.Name());
  const auto none = [&](const std::string& what, const std::string& there) {
    return path + ": " + where + " has no " + what + " " + Quoted(name) + "; " + there;
  };
  switch (property.Kind()) {
    case TKind::TabText: {
      const auto* tabs = qobject_cast<const QTabWidget*>(&object);
      return none("tab", "its tabs are " + Range("TabText", tabs == nullptr ? 0 : tabs->count()));
    }
    case TKind::Item: {
      int count = 0;
      if (const auto* combo = qobject_cast<const QComboBox*>(&object)) count = combo->count();
      else if (const auto* list = qobject_cast<const QListWidget*>(&object))
        count = TDesignedItems::Of(const_cast<QListWidget&>(*list)).Count();
      return none("item", "its items are " + Range("Item", count));
    }
    case TKind::TreeItem: return none("item", "the numbers of a path are those of the items at each level, from 0");
    case TKind::Cell: {
      const auto* table = qobject_cast<const QTableWidget*>(&object);
      // Rows and columns are told as counts, so the last cell of a table of 3 rows and 2 columns
      // is Cell2,1.
      const int rows = table == nullptr ? 0 : table->rowCount(), columns = table == nullptr ? 0 : table->columnCount();
      return none("cell", "it has " + std::to_string(rows) + " rows and " + std::to_string(columns) + " columns, from Cell0,0");
    }
    case TKind::HeaderLabel: {
      int count = 0;
      if (const auto* table = qobject_cast<const QTableWidget*>(&object)) count = table->columnCount();
      else if (const auto* tree = qobject_cast<const QTreeWidget*>(&object)) count = tree->columnCount();
      return none("column", "its columns are " + Range("HeaderLabel", count));
    }
    case TKind::VerticalHeaderLabel: {
      const auto* table = qobject_cast<const QTableWidget*>(&object);
      return none("row", "its rows are " + Range("VerticalHeaderLabel", table == nullptr ? 0 : table->rowCount()));
    }
    // These belong to the page and not to the tab widget, so they can be set only on an object
    // that is a page.
    case TKind::PageTabText:
    case TKind::PageTabToolTip:
    case TKind::PageTabWhatsThis:
      return path + ": " + Quoted(name) + " is the tab of a page of a tab widget, and " + where + " is no page of one";
    default: return path + ": " + Quoted(name) + " of " + where + " can only be read: a language file cannot change it";
  }
}

// Finds out which segment failed and says what could stand there. The cases are ordered from the
// most certain cause to a mere guess at a misspelt name.
std::string TQtEntryCheck::MissingObject(std::string_view key) {
  const std::string path(key);
  if (TrimView(key).find('.') == std::string_view::npos)
    return path + ": a path names a window, objects below it and a property: Window.object.property";
  // The walk of the bridge's resolver in the first window of the name, to tell which segment names
  // nothing.
  const TSegmentWalk<QObject> walk = WalkPathSegments<QObject>(
      nullptr, TrimView(key),
      [this](QObject* node, std::string_view segment) -> QObject* {
        // The walk starts from null, so the first segment is sought among the windows and each
        // later one below the object found before it.
        if (node == nullptr) return WindowNamed(segment);
        return TQtObjectTree::FindBelow(*node, segment);
      },
      [](QObject*, const char*) {});
  const std::string_view segment = walk.Segment;
  if (segment.empty()) return path + ": an empty segment names no object";
  // Nothing was searched yet, so it was the window's name that failed. The nearest window is
  // suggested; if none is near enough, all living windows are listed.
  if (walk.SearchedIn == nullptr) {
    std::vector<std::string> windows;
    for (const QPointer<QWidget>& window : FWindows)
      if (window != nullptr) windows.push_back(NameOf(*window));
    std::string message = path + ": no window named " + Quoted(segment);
    if (const std::string_view nearest = Nearest(segment, windows); !nearest.empty())
      return message + "; did you mean " + Quoted(nearest) + "?";
    std::string list;
    for (const std::string& window : windows) list += (list.empty() ? "" : ", ") + window;
    return message + "; the windows are " + list;
  }
  const QObject& searched = *walk.SearchedIn;
  const std::string where = NameOf(searched);
  // Catches a path that goes on after a property: in Main.label.text.more, "text" is a property of
  // label and has no objects below it.
  if (FProperties.Find(searched, segment).Exists())
    return path + ": " + Quoted(segment) + " is a property of " + where + ", not an object below it";
  if (const auto* box = qobject_cast<const QDialogButtonBox*>(&searched)) {
    std::string roles;
    const QMetaEnum all = QMetaEnum::fromType<QDialogButtonBox::StandardButtons>();
    // The enum is walked for its key names, because those are what a path can use. NoButton stands
    // for no button, and button() gives null for the ones this box does not have.
    for (int i = 0; i < all.keyCount(); ++i)
      if (all.value(i) != QDialogButtonBox::NoButton &&
          box->button(static_cast<QDialogButtonBox::StandardButton>(all.value(i))) != nullptr)
        roles += (roles.empty() ? "" : ", ") + std::string(all.key(i));
    return path + ": " + where + " has no object and no standard button named " + Quoted(segment) +
           "; its standard buttons are " + (roles.empty() ? std::string("none") : roles);
  }
  std::vector<std::string> names;
  // Takes the names at every depth, since a path may skip the levels between two objects.
  CollectNames(searched, names);
  std::string message = path + ": no object named " + Quoted(segment) + " below " + where;
  if (const std::string_view nearest = Nearest(segment, names); !nearest.empty())
    message += "; did you mean " + Quoted(nearest) + "?";
  return message;
}

std::string TQtEntryCheck::MissingProperty(std::string_view key, const QObject& object, std::string_view name) {
  const std::string path(key);
  // A path that ends at an object lacks its property: Main.ok is answered with the suggestion
  // Main.ok.text.
  if (TQtObjectTree::FindBelow(object, name) != nullptr)
    return path + ": " + Quoted(name) + " is an object, not a property: name one of its properties, " + path + ".text";
  std::string message = path + ": " + object.metaObject()->className() + std::string(" has no property ") + Quoted(name);
  std::vector<std::string> names;
  // The count of the meta-object includes inherited properties, so names such as toolTip are among
  // the candidates.
  for (int i = 0; i < object.metaObject()->propertyCount(); ++i) names.emplace_back(object.metaObject()->property(i).name());
  // These names are no Qt properties and would be missed by the loop above. One with index 0
  // stands for its whole family, and each is offered only if this object has it.
  for (const char* pseudo : {"Items", "Item0", "Cell0,0", "HeaderLabels", "HeaderLabel0", "VerticalHeaderLabels",
                             "VerticalHeaderLabel0", "TabText0", "TabText", "TabToolTip", "TabWhatsThis"})
    if (FProperties.Find(object, pseudo).Exists()) names.emplace_back(pseudo);
  if (const std::string_view nearest = Nearest(name, names); !nearest.empty())
    message += "; did you mean " + Quoted(nearest) + "?";
  return message;
}

}  // namespace VadiLanguage
