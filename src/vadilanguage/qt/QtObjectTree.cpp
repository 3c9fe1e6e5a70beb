/*
 * Follows the dotted path of an entry from the windows given to Reset down to one object, and
 * leaves the last segment as the property's name. Resolve hands each segment before the last to
 * FindWindow, FindInWindow or FindDescendant, by what the path has reached so far. Only a window
 * has an index; below any other object the children are walked again for each segment. Reset comes
 * before the first Resolve, which finds no window without it.
 */
#include "vadilanguage/qt/QtObjectTree.h"

#include <QWidget>

#include "vadilanguage/qtstrings/QtStrings.h"
#include "vadilanguage/translator/EntryPathSegments.h"

namespace VadiLanguage {

namespace {

bool NameIs(const QObject& object, std::string_view name) {
  const QByteArray objectName = object.objectName().toUtf8();
  return SameText(std::string_view(objectName.constData(), static_cast<size_t>(objectName.size())), name);
}

void IndexDescendants(const QObject& parent, TQtObjectTree::TObjectsByName& index) {
  for (QObject* child : parent.children()) {
    const QString name = child->objectName();
    // try_emplace keeps the first of a name, depth first.
    if (!name.isEmpty()) index.try_emplace(FromQString(name), child);
    // Runs for an unnamed child and for a second one of the same name too, so objects inside a
    // nameless container can still be found.
    IndexDescendants(*child, index);
  }
}

}  // namespace

void TQtObjectTree::Reset(QList<QWidget*> windows) {
  FWindows.clear();
  for (QWidget* window : windows) FWindows.append(window);
  for (auto& [window, index] : FIndexes) index.Fresh = false;
  std::erase_if(FIndexes, [](const auto& entry) { return entry.second.Window == nullptr; });
}

void TQtObjectTree::Index(QObject& window, TIndex& index) {
  index.ByName.clear();
  index.Window = &window;
  index.Fresh = true;
  IndexDescendants(window, index.ByName);
}

QObject* TQtObjectTree::FindDescendant(const QObject& root, std::string_view name) {
  if (name.empty()) return nullptr;
  for (QObject* child : root.children()) {
    if (NameIs(*child, name)) return child;
    if (QObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

bool TQtObjectTree::CanBeNamed(std::string_view name) {
  return !name.empty() && name.find('.') == std::string_view::npos && TrimView(name).size() == name.size();
}

QObject* TQtObjectTree::FindWindow(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const QPointer<QWidget>& window : FWindows)
    if (window != nullptr && NameIs(*window, name)) return window;
  return nullptr;
}

QObject* TQtObjectTree::FindInWindow(QObject& window, std::string_view name) {
  if (name.empty()) return nullptr;
  // A new entry has a null Window, so the first use of a window and a new window at an old address
  // both lead to Index on the next line.
  TIndex& index = FIndexes[&window];
  if (index.Window != &window) Index(window, index);
  // The first value tells whether the name is listed, the second is the object if it passed the
  // checks. {true, nullptr} means listed but astray, which forces a new walk even when the index
  // is fresh.
  const auto find = [&]() -> std::pair<bool, QObject*> {
    const auto found = index.ByName.find(name);
    if (found == index.ByName.end()) return {false, nullptr};
    QObject* object = found->second;
    // Still there, still of that name, still below the window.
    if (object == nullptr || !NameIs(*object, name)) return {true, nullptr};
    const QObject* above = object->parent();
    while (above != nullptr && above != &window) above = above->parent();
    return {true, above == &window ? object : nullptr};
  };
  const auto [listed, object] = find();
  if (object != nullptr) return object;
  // Found astray, or not listed by an index of an earlier file: a fresh walk decides.
  if (!listed && index.Fresh) return nullptr;
  Index(window, index);
  return find().second;
}

TQtEntryTarget TQtObjectTree::Resolve(std::string_view path) {
  // The null node stands for the application, whose children are the windows.
  const TSegmentWalk<QObject> walk = WalkPathSegments<QObject>(
      nullptr, TrimView(path),
      [this](QObject* node, std::string_view segment) -> QObject* {
        if (node == nullptr) return FindWindow(segment);
        // A dialog that is a child of another window is a window itself, so it gets an index of
        // its own.
        if (node->isWidgetType() && static_cast<QWidget*>(node)->isWindow())
          return FindInWindow(*node, segment);
        return FindDescendant(*node, segment);
      },
      [](QObject*, const char*) {});
  if (walk.Node == nullptr) return {};
  return {walk.Node, walk.Segment};
}

}  // namespace VadiLanguage
