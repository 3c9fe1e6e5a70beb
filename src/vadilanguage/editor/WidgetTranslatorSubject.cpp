/*
 * Turns the live windows of a WidgetTranslator into editable texts named by path, and carries
 * edits back to them. TextsOf builds the paths from object names; Restore, Check and DesignedOf
 * resolve a path again against the windows of that moment, so they do nothing or report it when
 * the object has gone. Preview goes through the translator's own entry code, while Restore writes
 * the property directly. Designed texts come from what the translator keeps, so keeping is on from
 * construction to destruction. Free texts arrive through the listener and collect in a log.
 */
#include "vadilanguage/editor/WidgetTranslatorSubject.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/qt/QtObjectTree.h"
#include "vadilanguage/qt/QtProperty.h"
#include "vadilanguage/qt/WidgetTranslator.h"
#include "vadilanguage/qt/WindowTexts.h"
#include "vadilanguage/qtstrings/QtStrings.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/translator/LanguageFileWords.h"

namespace VadiLanguage {

namespace {

// The texts of an object besides the text Q_PROPERTYs: the items of a list.
constexpr std::string_view ListTexts = "Items";

}  // namespace

TWidgetTranslatorSubject::TWidgetTranslatorSubject(WidgetTranslator& translator) : FTranslator(translator), FAlive(&translator) {
  FTranslator.setKeepDesigned(true);
  FTranslator.setFreeTextListener(this);
}

TWidgetTranslatorSubject::~TWidgetTranslatorSubject() {
  // When the translator went first, the reference dangles and must not be touched; the QPointer is
  // what tells.
  if (FAlive == nullptr) return;
  FTranslator.setFreeTextListener(nullptr);
  FTranslator.setKeepDesigned(false);
}

std::string TWidgetTranslatorSubject::ResourceFile() const {
  // A file that wrote resourceFile left its designed value kept, as it does for every property.
  if (FTranslator.keptDesignedText(&FTranslator, QStringLiteral("resourceFile")))
    throw EFileError(FromQString(FTranslator.resourceFile()), 0,
                     "a language file named this file (it set the translator's resourceFile): the editor writes only a "
                     "file the program applies itself");
  return FromQString(FTranslator.resourceFile());
}

std::string TWidgetTranslatorSubject::PathOf(const QObject& object) const {
  const std::string name = FromQString(object.objectName());
  // A dot separates the segments of a path, so a name holding one could not be told from two
  // names.
  if (name.empty() || name.find('.') != std::string::npos) return {};
  // With two objects named "ok" below the window Main, only the one the search finds first gets
  // the path "Main.ok"; the other gets an empty path, and so no texts, unless a further window
  // reaches it. Nesting between the window and the object does not show in the path.
  for (QWidget* window : Windows()) {
    const std::string windowName = FromQString(window->objectName());
    if (windowName.empty()) continue;
    if (window == &object) return windowName;
    // The path reaches the first object of the name below the window, as the bridge finds it.
    if (TQtObjectTree::FindDescendant(*window, name) == &object) return windowName + "." + name;
  }
  return {};
}

std::vector<TEditorText> TWidgetTranslatorSubject::TextsOf(const QObject& object) const {
  std::vector<TEditorText> texts;
  const std::string path = PathOf(object);
  if (path.empty()) return texts;
  const QString separator = FTranslator.stringsSeparator();
  std::vector<std::string_view> names(QtTextProperties.begin(), QtTextProperties.end());
  names.push_back(ListTexts);
  for (std::string_view name : names) {
    // The isWidgetType() test of the title comes before the cast to QWidget, which would be
    // invalid for an action or another plain object.
    const TQtProperty property = TQtProperty::Find(object, name);
    // A window's title belongs to the window alone.
    if (!property.Exists() || !property.Writable(object) || (name == "windowTitle" && !object.isWidgetType()) ||
        (name == "windowTitle" && !static_cast<const QWidget&>(object).isWindow()))
      continue;
    const QString shown = property.ReadText(object, separator);
    // Empty when no language file or preview has changed the property, in which case the shown
    // text is still the designed one.
    const std::optional<QString> designed = FTranslator.keptDesignedText(&object, property.Name());
    // Only texts that show something, or that a file changed: the many empty tips are noise.
    if (shown.isEmpty() && !designed) continue;
    const std::string propertyName = FromQString(property.Name());
    texts.push_back({path + "." + propertyName, propertyName,
                     designed ? std::optional<std::string>(FromQString(*designed)) : std::nullopt, FromQString(shown)});
  }
  return texts;
}

void TWidgetTranslatorSubject::Preview(const TEditorText& text, const std::string& value) {
  // The translator keeps the designed value as it writes, so a later TextsOf gives it beside the
  // previewed text.
  FTranslator.applyEntry(ToQString(text.Path), ToQString(value));
}

namespace {

// The object and property a path of the served windows reaches, as the bridge resolves it.
std::pair<QObject*, TQtProperty> Resolve(const std::vector<QWidget*>& windows, const std::string& path) {
  // Built anew for each path, so that windows opened or closed since the last call are taken into
  // account.
  TQtObjectTree tree;
  tree.Reset(QList<QWidget*>(windows.begin(), windows.end()));
  const TQtEntryTarget target = tree.Resolve(path);
  if (target.Object == nullptr) return {nullptr, {}};
  return {target.Object, TQtProperty::Find(*target.Object, target.PropertyName)};
}

}  // namespace

void TWidgetTranslatorSubject::Restore(const TEditorText& text) {
  // Written as it is, also when empty, which an entry never writes.
  const auto [object, property] = Resolve(Windows(), text.Path);
  // Shown was read with the translator's separator and is split with it again here: a separator
  // changed in between would cut a list at other places.
  if (object != nullptr && property.Writable(*object))
    property.Write(*object, property.FromText(ToQString(text.Shown), FTranslator.stringsSeparator()));
}

void TWidgetTranslatorSubject::ApplyAgain() { FTranslator.applyLanguageFile(); }

std::vector<std::string> TWidgetTranslatorSubject::Check(const std::string& section, const std::string& path,
                                                         const std::string& value, const std::optional<std::string>& designed) {
  // Only entries for properties need the live windows. For another section ResourceFile() may
  // throw, when a language file set the translator's resourceFile, and the exception goes on to
  // the caller.
  if (section != TLanguageFileWords::TranslationsSection) return CheckEntry(ResourceFile(), section, path, value, designed, {});
  const auto [object, property] = Resolve(Windows(), path);
  if (object == nullptr) return {path + ": reaches no object of the program's windows"};
  if (!property.Exists()) return {path + ": names no property of " + object->metaObject()->className()};
  // What the translator's property policy says of the entry, as check says it.
  const std::optional<TEntryVerdict> verdict = PolicyVerdict(path, FTranslator.policy(), [&](const TEntryPolicy& policy) {
    // The designed text is looked up only if the judgement asks for it, and counts as empty when
    // the path gives none.
    return JudgeQtEntry(policy, *object, property, value, [&] { return DesignedOf(path).value_or(""); });
  });
  // A refused entry is reported alone; a milder verdict is kept and the value is still tried
  // below.
  if (verdict && verdict->Severity == TFinding::TSeverity::Error) return {verdict->Message};
  std::vector<std::string> findings;
  if (verdict) findings.push_back(verdict->Message);
  try {
    // Converts without writing, for the sake of the exception a value the property cannot take may
    // raise.
    property.FromText(ToQString(value), FTranslator.stringsSeparator());
  } catch (const std::exception& error) {
    findings.push_back(path + ": " + error.what());
  }
  return findings;
}

std::vector<QWidget*> TWidgetTranslatorSubject::Windows() const {
  // A translator given no windows serves all top-level widgets of the application, hidden ones
  // included.
  const QWidgetList windows = FTranslator.windows().isEmpty() ? QApplication::topLevelWidgets() : FTranslator.windows();
  return {windows.begin(), windows.end()};
}

TWindowTexts TWidgetTranslatorSubject::ShownTextsOf(QWidget& window, std::vector<QWidget*>& pictures) const {
  pictures = PictureWidgets(window);
  return ShownTexts(window);
}

std::optional<std::string> TWidgetTranslatorSubject::DesignedOf(const std::string& path) const {
  const auto [object, property] = Resolve(Windows(), path);
  if (object == nullptr || !property.Exists()) return std::nullopt;
  // The kept text goes first because the property may show a translation by now; with nothing
  // kept, the text shown stands for the designed one.
  if (std::optional<QString> kept = FTranslator.keptDesignedText(object, property.Name())) return FromQString(*kept);
  return FromQString(property.ReadText(*object, FTranslator.stringsSeparator()));
}

void TWidgetTranslatorSubject::FreeTextRead(const std::string& Ident, const int64_t* Count, const std::string& Default,
                                            const std::string& Text, std::span<const TMessageArg> Args) {
  // Count is a pointer that may be null, so its number is copied into an optional, and the
  // arguments are logged as texts. The language code is stored with each read, since the language
  // may change later.
  FFreeTexts.Add(Ident, Count == nullptr ? std::nullopt : std::optional<int64_t>(*Count), Default, Text,
                 TFreeTextLog::ArgumentTexts(Args), FromQString(FTranslator.languageCode()));
}

}  // namespace VadiLanguage
