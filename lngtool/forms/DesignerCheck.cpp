/*
 * Loads Qt Designer forms into real widgets and tries language file entries on them, giving a
 * reason for each one refused. The constructor loads the windows and gives the same list to the
 * translator and to the object tree, so both search the same objects. Apply resolves a key to an
 * object and a property, asks the translator's policy and then lets the translator write the
 * value. When the key leads nowhere, MissingObject or MissingProperty works out which part failed
 * and suggests a near name.
 */
#include "lngtool/forms/DesignerCheck.h"

#include <QFile>
#include <QMetaObject>
#include <QTabWidget>
#include <QUiLoader>
#include <QWidget>

#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/Nearest.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/qt/WidgetTranslator.h"
#include "vadilanguage/qtstrings/QtStrings.h"
#include "vadilanguage/translator/EntryPathSegments.h"
#include "vadilanguage/translator/EntryValue.h"

namespace VadiLanguage::lngtool {

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string NameOf(const QObject& object) { return FromQString(object.objectName()); }

// The names of the objects below root, in the order the bridge searches them.
void CollectNames(const QObject& root, std::vector<std::string>& names) {
  // An object comes before those below it. One without a name is left out, but its children are
  // still visited, since they can have names.
  for (const QObject* child : root.children()) {
    if (!child->objectName().isEmpty()) names.push_back(NameOf(*child));
    CollectNames(*child, names);
  }
}

// The result is a view, so the caller has to keep names alive while using it. It is empty when no
// name is near enough.
std::string_view Nearest(std::string_view name, const std::vector<std::string>& names) {
  std::vector<std::string_view> views(names.begin(), names.end());
  return NearestName(name, views);
}

}  // namespace

TDesignerWindows::TDesignerWindows(std::span<const std::string> files, const std::string* separator)
    : FTranslator(std::make_unique<VadiLanguage::WidgetTranslator>()) {
  QUiLoader loader;
  // These plain pointers own nothing. FWindows owns the widgets, and moving a unique_ptr into it
  // leaves the widget where it is, so the pointers stay valid.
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
  // Called once all the forms are loaded, so that the translator knows every window before the
  // first entry is applied.
  FTranslator->setWindows(windows);
  if (separator != nullptr) FTranslator->setStringsSeparator(ToQString(*separator));
  FTree.Reset(windows);
}

// Defined here because the header only declares QWidget and WidgetTranslator, and deleting them
// needs the full types. Members go in reverse order of declaration, so the translator is destroyed
// before the windows it works on.
TDesignerWindows::~TDesignerWindows() = default;

// Compares names in any letter case and takes the first match in the order of the files; null when
// there is none.
QWidget* TDesignerWindows::WindowNamed(std::string_view name) const {
  for (const std::unique_ptr<QWidget>& window : FWindows)
    if (VadiLanguage::SameText(NameOf(*window), name)) return window.get();
  return nullptr;
}

// An empty result means that the entry was written and there is nothing to say about it. Problems
// with the path or the property return at once with a single error, before anything is written.
std::vector<TEntryVerdict> TDesignerWindows::Apply(std::string_view key, std::string_view value) {
  const auto error = [](std::string message) { return std::vector<TEntryVerdict>{TEntryVerdict::Error(std::move(message))}; };
  const VadiLanguage::TQtEntryTarget target = FTree.Resolve(key);
  if (target.Object == nullptr) return error(MissingObject(key));
  const std::string path(key);
  const std::string_view name = target.PropertyName;
  // Reached by a key such as frmMain.btnOpen. with a dot at its end: the object is found, but no
  // property follows.
  if (name.empty()) return error(path + ": the path names no property after its last dot");
  const VadiLanguage::TQtProperty property = FProperties.Find(*target.Object, name);
  if (!property.Exists()) return error(MissingProperty(key, *target.Object, name));
  QObject& object = *target.Object;
  // A property can exist and still refuse a value. A tab text does so when its number is past the
  // last page: with three tabs the message offers TabText0 to TabText2.
  if (!property.Writable(object)) {
    const std::string where = NameOf(object);
    if (property.Kind() == VadiLanguage::TQtProperty::TKind::TabText) {
      const auto* tabs = qobject_cast<const QTabWidget*>(&object);
      return error(path + ": " + where + " has no tab " + Quoted(name) + "; its tabs are TabText0 to TabText" +
                   std::to_string(tabs == nullptr ? -1 : tabs->count() - 1));
    }
    return error(path + ": " + Quoted(FromQString(property.Name())) + " of " + where +
                 " can only be read: a language file cannot change it");
  }
  std::vector<TEntryVerdict> verdicts;
  // The copy with its tildes turned into tabs is for the policy's judgement only; the translator
  // below gets the value as it was given.
  std::string bytes(value);
  VadiLanguage::TildesToTabs(bytes);
  // The windows are as loaded: a property's present text is the one it was designed with.
  const auto designed = [&] { return FromQString(property.ReadText(object, FTranslator->stringsSeparator())); };
  // The designed text is passed as a function, so it is read only if the judgement needs it. This
  // must happen before applyEntry, which replaces that text in the widget.
  if (std::optional<TEntryVerdict> verdict = PolicyVerdict(key, FTranslator->policy(), [&](const TEntryPolicy& policy) {
        return VadiLanguage::JudgeQtEntry(policy, object, property, bytes, designed);
      })) {
    verdicts.push_back(std::move(*verdict));
    // The translator skips what its policy refuses.
    if (verdicts.back().Severity == TFinding::TSeverity::Error) return verdicts;
  }
  // A value the translator rejects by throwing becomes an error of this entry, so the caller can
  // go on with the next one.
  try {
    FTranslator->applyEntry(ToQString(path), ToQString(value));
  } catch (const std::exception& failure) {
    verdicts.push_back(TEntryVerdict::Error(path + ": " + VadiLanguage::ExceptionMessage(failure)));
  }
  return verdicts;
}

VadiLanguage::WidgetTranslator& TDesignerWindows::Translator() { return *FTranslator; }

// Called after the resolver found no object. It walks the path again to learn where the search
// stopped.
std::string TDesignerWindows::MissingObject(std::string_view key) {
  const std::string path(key);
  if (VadiLanguage::TrimView(key).find('.') == std::string_view::npos)
    return path + ": a path names a window, objects below it and a property: Window.object.property";
  // The walk of the bridge's resolver, to tell which segment names nothing.
  const VadiLanguage::TSegmentWalk<QObject> walk = VadiLanguage::WalkPathSegments<QObject>(
      nullptr, VadiLanguage::TrimView(key),
      [this](QObject* node, std::string_view segment) -> QObject* {
        // A null node stands for the level above all windows: the first segment is looked up among
        // the windows, and each later one below the object found before it.
        if (node == nullptr) return WindowNamed(segment);
        return VadiLanguage::TQtObjectTree::FindDescendant(*node, segment);
      },
      [](QObject*, const char*) {});
  const std::string_view segment = walk.Segment;
  // Two dots in a row cause this, as in frmMain..text.
  if (segment.empty()) return path + ": an empty segment names no object";
  // With nothing searched yet, the first segment failed, so the message is about windows. If no
  // window has a near name, all of them are listed.
  if (walk.SearchedIn == nullptr) {
    std::vector<std::string> windows;
    for (const std::unique_ptr<QWidget>& window : FWindows) windows.push_back(NameOf(*window));
    std::string message = path + ": no window named " + Quoted(segment);
    if (const std::string_view nearest = Nearest(segment, windows); !nearest.empty())
      return message + "; did you mean " + Quoted(nearest) + "?";
    std::string list;
    for (const std::string& window : windows) list += (list.empty() ? "" : ", ") + window;
    return message + "; the windows are " + list;
  }
  const QObject& searched = *walk.SearchedIn;
  const std::string where = NameOf(searched);
  // Tried before a near name is looked for. In frmMain.btnOpen.text.x the segment text is a
  // property of btnOpen, and a guess at a similar object would mislead.
  if (FProperties.Find(searched, segment).Exists())
    return path + ": " + Quoted(segment) + " is a property of " + where + ", not an object below it";
  std::vector<std::string> names;
  CollectNames(searched, names);
  std::string message = path + ": no object named " + Quoted(segment) + " below " + where;
  if (const std::string_view nearest = Nearest(segment, names); !nearest.empty())
    message += "; did you mean " + Quoted(nearest) + "?";
  return message;
}

std::string TDesignerWindows::MissingProperty(std::string_view key, const QObject& object, std::string_view name) {
  const std::string path(key);
  // For frmMain.btnOpen the resolver takes btnOpen as a property of frmMain. As an object of that
  // name exists, the message suggests frmMain.btnOpen.text.
  if (VadiLanguage::TQtObjectTree::FindDescendant(object, name) != nullptr)
    return path + ": " + Quoted(name) + " is an object, not a property: name one of its properties, " + path + ".text";
  std::string message = path + ": " + object.metaObject()->className() + std::string(" has no property ") + Quoted(name);
  std::vector<std::string> names;
  // Qt counts inherited properties here as well, so those of the base classes are among the
  // suggestions.
  for (int i = 0; i < object.metaObject()->propertyCount(); ++i) names.emplace_back(object.metaObject()->property(i).name());
  // These names are not in Qt's own property list but are understood by the property finder. Each
  // is suggested only if the finder has it for this object, so a label is not offered TabText0.
  for (const char* pseudo : {"Items", "HeaderLabels", "VerticalHeaderLabels", "TabText0"})
    if (FProperties.Find(object, pseudo).Exists()) names.emplace_back(pseudo);
  if (const std::string_view nearest = Nearest(name, names); !nearest.empty())
    message += "; did you mean " + Quoted(nearest) + "?";
  return message;
}

}  // namespace VadiLanguage::lngtool
