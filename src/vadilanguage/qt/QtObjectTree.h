#pragma once

#include <QList>
#include <QPointer>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vadilanguage/core/SysUtils.h"

class QObject;
class QWidget;

namespace VadiLanguage {

// Where the path of an entry leads among Qt objects.
struct TQtEntryTarget {
  // The object whose property the path names; null when a segment names no object.
  QObject* Object = nullptr;
  // The last segment, trimmed: the property's name.
  std::string_view PropertyName;
};

// The objects of the windows a language file is applied to, found by the paths of its entries. The
// first segment names one of the windows by objectName; each segment after it names an object
// among all descendants of the one before (not only its children: the objects of a form from
// Designer sit in layouts, splitters and tab pages), the first in creation order when two share a
// name; the last names a property. The segment rules are the translator's. An object whose name
// holds a dot, or starts or ends with a blank, cannot be named.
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

  // The windows of the next file, in their order; the first of the same name wins.
  void Reset(QList<QWidget*> windows);
  TQtEntryTarget Resolve(std::string_view path);
  // Forgets the indexes: names may have changed.
  void Invalidate() { FIndexes.clear(); }

  // The first of root's descendants, depth first in the order of the children (which is the order
  // of creation, for objects that kept their parent), named name in any ASCII letter case.
  static QObject* FindDescendant(const QObject& root, std::string_view name);
  // Whether a path can give the name: not empty, no dot in it, no blank at either end.
  static bool CanBeNamed(std::string_view name);

 private:
  struct TIndex {
    TObjectsByName ByName;
    QPointer<QObject> Window;  // a window destroyed and another made at its address is another
    bool Fresh = false;        // indexed for the present file
  };
  QObject* FindWindow(std::string_view name) const;
  QObject* FindInWindow(QObject& window, std::string_view name);
  static void Index(QObject& window, TIndex& index);

  QList<QPointer<QWidget>> FWindows;
  std::unordered_map<const QObject*, TIndex> FIndexes;
};

}  // namespace VadiLanguage
