/*
 * Remembers which item of a list, tree or table had which number when first asked, so that later
 * sorting does not send a text to another item. Of() finds or creates the record as a child object
 * of the widget, connects it to the model's signals and learns the items while the record is
 * stale. Items about to be removed are blanked in place and a model reset empties the record, so
 * the next Of() learns again. TSortingHold is the companion for writing: it switches sorting off
 * for the widgets given to it and on again in its destructor.
 */
#include "vadilanguage/qt/QtDesignedItems.h"

#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace VadiLanguage {

namespace {

// The item of a tree a model index stands for, found by the rows from the top down:
// QTreeWidget::itemFromIndex is not public. The invisible root for an index that is none.
QTreeWidgetItem* TreeItemAt(QTreeWidget& tree, const QModelIndex& index) {
  // The rows are gathered from the item upwards and then walked in reverse. For the third child of
  // the first top-level item they are {2, 0}, read as child(0) and then child(2).
  std::vector<int> rows;
  for (QModelIndex at = index; at.isValid(); at = at.parent()) rows.push_back(at.row());
  QTreeWidgetItem* item = tree.invisibleRootItem();
  for (auto row = rows.rbegin(); row != rows.rend() && item != nullptr; ++row) item = item->child(*row);
  return item;
}

}  // namespace

std::vector<size_t> DesignedOrder(std::span<const QString> texts, bool sorted) {
  std::vector<size_t> order(texts.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // For "pear", "apple", "fig" the order is {1, 2, 0}: number 0 is "apple", held at index 1.
  // Unsorted it is {0, 1, 2}. The sort has to be stable so that items of equal text keep the order
  // they came in.
  if (sorted)
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return texts[a].compare(texts[b]) < 0; });
  return order;
}

TDesignedItems::TDesignedItems(QObject& widget) : QObject(&widget) {}

TDesignedItems* TDesignedItems::Find(QObject& widget) {
  // Only direct children count: a list nested inside this widget may have a record of its own,
  // which must not be taken for this one.
  return widget.findChild<TDesignedItems*>(QString(), Qt::FindDirectChildrenOnly);
}

TDesignedItems& TDesignedItems::Of(QListWidget& widget) {
  TDesignedItems* designed = Find(widget);
  if (designed == nullptr) {
    designed = new TDesignedItems(widget);
    QAbstractItemModel* model = widget.model();
    // The signal comes before the removal, while widget.item(row) still gives the items that are
    // going. The record is the context object, so the connection ends with it.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, designed,
            [designed, &widget](const QModelIndex&, int first, int last) {
              for (int row = first; row <= last; ++row) designed->Forget(widget.item(row));
            });
    connect(model, &QAbstractItemModel::modelAboutToBeReset, designed, &TDesignedItems::ForgetAll);
  }
  // Learning is apart from creating because a reset makes an existing record stale again; its
  // connections stay and must not be made twice.
  if (designed->FStale) {
    designed->FStale = false;
    std::vector<QString> texts;
    for (int i = 0; i < widget.count(); ++i) texts.push_back(widget.item(i)->text());
    for (const size_t at : DesignedOrder(texts, widget.isSortingEnabled()))
      designed->FItems.push_back({widget.item(static_cast<int>(at)), {}});
  }
  return *designed;
}

TDesignedItems& TDesignedItems::Of(QTreeWidget& widget) {
  TDesignedItems* designed = Find(widget);
  if (designed == nullptr) {
    designed = new TDesignedItems(widget);
    QAbstractItemModel* model = widget.model();
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, designed,
            [designed, &widget](const QModelIndex& parent, int first, int last) {
              QTreeWidgetItem* above = TreeItemAt(widget, parent);
              // The index may not lead to an item, in which case above is null and nothing is
              // forgotten.
              for (int row = first; above != nullptr && row <= last; ++row) designed->Forget(above->child(row));
            });
    connect(model, &QAbstractItemModel::modelAboutToBeReset, designed, &TDesignedItems::ForgetAll);
  }
  if (designed->FStale) {
    designed->FStale = false;
    const bool sorted = widget.isSortingEnabled();
    const auto learn = [sorted](const auto& self, QTreeWidgetItem& parent, std::vector<TNode>& nodes) -> void {
      std::vector<QString> texts;
      // A tree is numbered by the texts of its first column alone.
      for (int i = 0; i < parent.childCount(); ++i) texts.push_back(parent.child(i)->text(0));
      for (const size_t at : DesignedOrder(texts, sorted)) {
        QTreeWidgetItem* child = parent.child(static_cast<int>(at));
        nodes.push_back({child, {}});
        // The reference to the new node's Children stays valid during the call, because nodes
        // grows again only after it returns.
        self(self, *child, nodes.back().Children);
      }
    };
    learn(learn, *widget.invisibleRootItem(), designed->FItems);
  }
  return *designed;
}

TDesignedItems& TDesignedItems::Of(QTableWidget& widget) {
  TDesignedItems* designed = Find(widget);
  if (designed == nullptr) {
    designed = new TDesignedItems(widget);
    QAbstractItemModel* model = widget.model();
    // Removing rows takes whole rows and removing columns takes whole columns, so both signals
    // share this loop over a rectangle of cells.
    const auto forgetCells = [designed, &widget](int firstRow, int lastRow, int firstColumn, int lastColumn) {
      for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) designed->Forget(widget.item(row, column));
    };
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, designed,
            [forgetCells, &widget](const QModelIndex&, int first, int last) {
              forgetCells(first, last, 0, widget.columnCount() - 1);
            });
    connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, designed,
            [forgetCells, &widget](const QModelIndex&, int first, int last) {
              forgetCells(0, widget.rowCount() - 1, first, last);
            });
    connect(model, &QAbstractItemModel::modelAboutToBeReset, designed, &TDesignedItems::ForgetAll);
    // A cell given another item (setItem, takeItem) says no more than that its data changed.
    connect(model, &QAbstractItemModel::dataChanged, designed, [designed] { designed->FTableChanged = true; });
  }
  if (designed->FStale) {
    designed->FStale = false;
    std::vector<QString> texts;
    for (int row = 0; row < widget.rowCount(); ++row) {
      // A row without an item in its first column counts as empty text, which sorts before rows
      // that have some.
      const QTableWidgetItem* first = widget.item(row, 0);
      texts.push_back(first != nullptr ? first->text() : QString());
    }
    for (const size_t at : DesignedOrder(texts, widget.isSortingEnabled())) {
      std::vector<QTableWidgetItem*>& cells = designed->FCells.emplace_back();
      // Cells without an item are stored as null, so that a position in the vector remains the
      // column number.
      for (int column = 0; column < widget.columnCount(); ++column)
        cells.push_back(widget.item(static_cast<int>(at), column));
    }
  }
  return *designed;
}

// Blanks the entry of an item instead of erasing it, so that the numbers after it do not move.
// When the second of three list items goes, Count() is still 3, ListItem(1) gives null and
// ListItem(2) the same item as before. The pointer is only compared, not followed.
void TDesignedItems::Forget(const void* item) {
  if (item == nullptr) return;
  const auto forget = [item](const auto& self, std::vector<TNode>& nodes) -> bool {
    for (TNode& node : nodes) {
      if (node.Item == item) {
        // Its children went with it, or left the tree with it.
        const auto clear = [](const auto& again, TNode& at) -> void {
          at.Item = nullptr;
          for (TNode& child : at.Children) again(again, child);
        };
        clear(clear, node);
        // An item stands at one place in the tree, so the search ends here and true stops the
        // callers above as well.
        return true;
      }
      if (self(self, node.Children)) return true;
    }
    return false;
  };
  forget(forget, FItems);
  for (std::vector<QTableWidgetItem*>& cells : FCells)
    for (QTableWidgetItem*& cell : cells)
      if (cell == item) cell = nullptr;
}

void TDesignedItems::ForgetAll() {
  // The widget was cleared: the items it holds next are numbered anew.
  FItems.clear();
  FCells.clear();
  FStale = true;
}

QListWidgetItem* TDesignedItems::ListItem(int number) const {
  return number >= 0 && number < Count() ? static_cast<QListWidgetItem*>(FItems[static_cast<size_t>(number)].Item) : nullptr;
}

// The new number is the Count() from before the call: after items 0 to 2 the added one is 3. The
// record only points to the item and does not own it.
void TDesignedItems::AddListItem(QListWidgetItem* item) { FItems.push_back({item, {}}); }

QTreeWidgetItem* TDesignedItems::TreeItem(std::span<const int> path) const {
  const std::vector<TNode>* level = &FItems;
  const TNode* node = nullptr;
  for (const int number : path) {
    // Every step is checked against its own level. The path {1, 0} takes the second top-level node
    // and then its first child; an empty path gives null.
    if (number < 0 || static_cast<size_t>(number) >= level->size()) return nullptr;
    node = &(*level)[static_cast<size_t>(number)];
    level = &node->Children;
  }
  return node == nullptr ? nullptr : static_cast<QTreeWidgetItem*>(node->Item);
}

// Blanks the cells whose items the table no longer holds. The stored pointers may belong to
// deleted items, so they are only looked up by address among the present ones. The whole table is
// scanned, hence the flag, which keeps lookups cheap while nothing has changed.
void TDesignedItems::CheckTable() {
  if (!FTableChanged) return;
  FTableChanged = false;
  // The cast holds because only the record of a table widget connects the signal that sets the
  // flag.
  auto& table = static_cast<QTableWidget&>(*parent());
  std::unordered_set<const QTableWidgetItem*> present;
  for (int row = 0; row < table.rowCount(); ++row)
    for (int column = 0; column < table.columnCount(); ++column)
      if (const QTableWidgetItem* item = table.item(row, column)) present.insert(item);
  for (std::vector<QTableWidgetItem*>& cells : FCells)
    for (QTableWidgetItem*& cell : cells)
      if (cell != nullptr && !present.contains(cell)) cell = nullptr;
}

QTableWidgetItem* TDesignedItems::TableItem(int row, int column) {
  // Has to come before the cells are read, as a replaced item would otherwise be returned.
  CheckTable();
  if (row < 0 || static_cast<size_t>(row) >= FCells.size()) return nullptr;
  const std::vector<QTableWidgetItem*>& cells = FCells[static_cast<size_t>(row)];
  return column >= 0 && static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : nullptr;
}

int TDesignedItems::TableRow(int row) {
  CheckTable();
  // Any cell left tells the row, as sorting moves the cells of a row together. If row number 0 was
  // sorted to the bottom of three, its items answer 2.
  if (row >= 0 && static_cast<size_t>(row) < FCells.size())
    for (const QTableWidgetItem* cell : FCells[static_cast<size_t>(row)])
      if (cell != nullptr) return cell->row();
  return row;
}

TSortingHold::~TSortingHold() {
  for (const QPointer<QWidget>& widget : FHeld) {
    // A widget deleted while it was held has cleared its pointer.
    if (widget == nullptr) continue;
    if (auto* list = qobject_cast<QListWidget*>(widget)) list->setSortingEnabled(true);
    else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) tree->setSortingEnabled(true);
    else if (auto* table = qobject_cast<QTableWidget*>(widget)) table->setSortingEnabled(true);
  }
}

void TSortingHold::Hold(QListWidget& widget) {
  // Widgets that do not sort are left out, so the destructor does not switch sorting on for them.
  // It also makes holding a widget twice harmless, since the second call finds sorting off.
  if (!widget.isSortingEnabled()) return;
  widget.setSortingEnabled(false);
  FHeld.emplace_back(&widget);
}

void TSortingHold::Hold(QTreeWidget& widget) {
  if (!widget.isSortingEnabled()) return;
  widget.setSortingEnabled(false);
  FHeld.emplace_back(&widget);
}

void TSortingHold::Hold(QTableWidget& widget) {
  if (!widget.isSortingEnabled()) return;
  widget.setSortingEnabled(false);
  FHeld.emplace_back(&widget);
}

}  // namespace VadiLanguage
