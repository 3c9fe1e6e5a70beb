#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <span>
#include <vector>

#include "vadilanguage/core/Namespace.h"

class QListWidget;
class QListWidgetItem;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace VadiLanguage {

// The numbers a language file gives the items of a list widget, the items of a tree widget (at
// each level) or the rows of a table widget: the order drawn, or, where the widget sorts itself,
// the ascending order of the designed texts (of the first column), items of one text in the order
// drawn. A widget that sorts itself has lost the order drawn before any file reaches it (Qt's form
// loader sorts a list while loading it, uic's code sorts trees and tables as setupUi ends), so the
// order of its texts is the one both the template and the running program can tell.
//
// Gives, for each number from 0, the index in texts (in the order drawn, or as the widget holds
// them now) of the item that has it.
std::vector<size_t> DesignedOrder(std::span<const QString> texts, bool sorted);

// Which item of a list, tree or table widget is which, by its number (DesignedOrder), learnt the
// first time a language file reaches the widget's items and kept with the widget (a child object
// of it, shared by every translator), so that the user's or the program's sorting afterwards
// changes nothing of which text goes where. An item the program removes is forgotten; one it adds
// has no number, unless a file added it (a line beyond the last item's); a widget the program
// clears has its items numbered anew the next time a file reaches them.
class TDesignedItems : public QObject {
  Q_OBJECT

 public:
  // The numbered items of widget, learnt now when they are not yet.
  static TDesignedItems& Of(QListWidget& widget);
  static TDesignedItems& Of(QTreeWidget& widget);
  static TDesignedItems& Of(QTableWidget& widget);

  // How many numbers the list's or the tree's top level has (those of items gone included).
  int Count() const { return static_cast<int>(FItems.size()); }
  // The list's item of a number; null when it is gone or there is none.
  QListWidgetItem* ListItem(int number) const;
  // Numbers a list item the file adds, as the next.
  void AddListItem(QListWidgetItem* item);
  // The tree's item of a path of numbers, from the top level down; null when it is gone or there
  // is none.
  QTreeWidgetItem* TreeItem(std::span<const int> path) const;
  // The table's cell of a row number and a column; null when it had no item or the item is gone.
  QTableWidgetItem* TableItem(int row, int column);
  // The row the table shows a row number in now, as its items tell; the number itself when it
  // has none left.
  int TableRow(int row);

 private:
  struct TNode {
    void* Item = nullptr;  // a QListWidgetItem or QTreeWidgetItem; null once gone
    std::vector<TNode> Children;
  };
  explicit TDesignedItems(QObject& widget);
  static TDesignedItems* Find(QObject& widget);
  void Forget(const void* item);
  void ForgetAll();
  void CheckTable();

  std::vector<TNode> FItems;
  // A table's cells by row number, then column; checked against the table's items again when it
  // may have replaced one.
  std::vector<std::vector<QTableWidgetItem*>> FCells;
  bool FTableChanged = false;
  bool FStale = true;  // to be learnt when next asked for
};

// Keeps the sorting of the list, tree and table widgets whose items are written off until it goes,
// and then turns it on again where it was on, as uic's retranslateUi() does around the items of
// each: an item that its new text moves is then not the one the next text goes to, and a tree or
// table is sorted once, by all of its new texts.
class TSortingHold {
 public:
  TSortingHold() = default;
  ~TSortingHold();
  TSortingHold(const TSortingHold&) = delete;
  TSortingHold& operator=(const TSortingHold&) = delete;

  void Hold(QListWidget& widget);
  void Hold(QTreeWidget& widget);
  void Hold(QTableWidget& widget);

 private:
  std::vector<QPointer<QWidget>> FHeld;  // each with its sorting on when held
};

}  // namespace VadiLanguage
