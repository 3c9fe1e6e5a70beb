#pragma once

#include <QList>
#include <QWidget>
#include <QPointer>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/EntryPathSegments.h"

class QObject;

namespace VadiLanguage {

// Where the path of an entry leads among Qt objects.
struct TQtEntryTarget {
  // The object whose property the path names; null when a segment names no object.
  QObject* Object = nullptr;
  // The last segment, trimmed: the property's name.
  std::string_view PropertyName;
};

// The objects of the windows a language file is applied to, found by the paths of its entries. The
// first segment names a kind of window by objectName: every window of that name (a program may
// show several windows of one form at once) gets the entry. Each segment after it names an object
// among all descendants of the one before (not only its children: the objects of a form from
// Designer sit in layouts, splitters and tab pages), the first in creation order when two share a
// name, or below a QDialogButtonBox one of its standard buttons by the name of its role (Save,
// Cancel, RestoreDefaults), which has no objectName; the last names a property. The segment rules
// are the translator's. An object whose name holds a dot, or starts or ends with a blank, cannot be
// named.
//
// The descendants of each window are indexed by name the first time a path names the window, and
// the index is kept from one file to the next: one walk over a window's tree serves all of its
// entries, also those of the next file. What the index finds is checked (still there, still of
// that name, still below the window) and the window indexed again when it is not, and when a name
// is not in the index, once per file: objects created, renamed, moved or destroyed since are found
// as a fresh walk would find them.
class TQtObjectTree {
 public:
  // A window's descendants by objectName, in any ASCII letter case: the first of each name.
  using TObjectsByName = std::unordered_map<std::string, QPointer<QObject>, TTextHash, TTextEqual>;

  // The windows of the next file, in their order.
  void Reset(QList<QWidget*> windows);
  // Calls each(target) for every object the path leads to, one in each window of the first
  // segment's name, in the order of the windows; not at all when it leads nowhere.
  template <class TEach>
  void ResolveEach(std::string_view path, const TEach& each);
  // Forgets the indexes: names may have changed.
  void Invalidate() { FIndexes.clear(); }

  // The first of root's descendants, depth first in the order of the children (which is the order
  // of creation, for objects that kept their parent), named name in any ASCII letter case.
  static QObject* FindDescendant(const QObject& root, std::string_view name);
  // What a segment after a window's names below node: a descendant, else, below a
  // QDialogButtonBox, the standard button of that role.
  static QObject* FindBelow(const QObject& node, std::string_view name);
  // The standard button of a button box by the name of its role, in any ASCII letter case; null
  // when the box has none of it.
  static QObject* StandardButton(const QObject& box, std::string_view role);
  static bool NameIs(const QObject& object, std::string_view name);
  // Whether a path can give the name: not empty, no dot in it, no blank at either end.
  static bool CanBeNamed(std::string_view name);

 private:
  struct TIndex {
    TObjectsByName ByName;
    QPointer<QObject> Window;  // a window destroyed and another made at its address is another
    bool Fresh = false;        // indexed for the present file
  };
  QObject* FindInWindow(QObject& window, std::string_view name);
  static void Index(QObject& window, TIndex& index);

  QList<QPointer<QWidget>> FWindows;
  std::unordered_map<const QObject*, TIndex> FIndexes;
};

template <class TEach>
void TQtObjectTree::ResolveEach(std::string_view path, const TEach& each) {
  path = TrimView(path);
  const size_t dot = path.find('.');
  if (dot == std::string_view::npos) return;  // a window's name alone names no property
  const std::string_view windowName = TrimView(path.substr(0, dot));
  const std::string_view rest = TrimView(path.substr(dot + 1));
  if (windowName.empty()) return;
  // A copy: an entry may apply another file, which resets the windows.
  const QList<QPointer<QWidget>> windows = FWindows;
  for (const QPointer<QWidget>& window : windows) {
    // A slot of the entry in the window before may have destroyed this one.
    if (window == nullptr || !NameIs(*window, windowName)) continue;
    const TSegmentWalk<QObject> walk = WalkPathSegments<QObject>(
        window.data(), rest,
        [this](QObject* node, std::string_view segment) -> QObject* {
          // Below a window, its index; below anything else, a walk over its descendants.
          if (node->isWidgetType() && static_cast<QWidget*>(node)->isWindow()) return FindInWindow(*node, segment);
          return FindBelow(*node, segment);
        },
        [](QObject*, const char*) {});
    if (walk.Node != nullptr) each(TQtEntryTarget{walk.Node, walk.Segment});
  }
}

}  // namespace VadiLanguage
