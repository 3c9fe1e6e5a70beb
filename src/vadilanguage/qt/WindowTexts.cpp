/*
 * Reads a window's widgets, tool bars and menus into one TWindowTexts: for a caption, its path,
 * the width it needs, the width it has and its rectangle in a picture. TWindowReader first walks
 * the object tree, giving named objects their paths and measuring widgets as it meets them, and
 * only then turns to tool bars and menus, whose actions may be named anywhere in that tree. Sizes
 * are taken as the widgets have them at the time, so LayOutAtSize comes first. ShownTexts and
 * PictureWidgets each run a reader of their own, whose fixed order makes pictures and widgets
 * match by index.
 */
#include "vadilanguage/qt/WindowTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <unordered_set>

#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/qt/QtObjectTree.h"
#include "vadilanguage/qtstrings/QtStrings.h"

namespace VadiLanguage {

namespace {

TShownRect RectOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// Qt's size hint of a push button without the least width the style gives every button that has a
// text (80 pixels in Fusion), which says nothing about the text.
int PushButtonWidth(const QPushButton& button) {
  // The option's text stays unset, so to the style this button has no text and the least width is
  // not applied; the text counts through contents alone. Setting option.text would bring that
  // width back.
  QStyleOptionButton option;
  option.initFrom(&button);
  option.features = button.isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  // TextShowMnemonic keeps the mark out of the measure: "&Save" is as wide as "Save".
  QSize contents = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
  if (!option.icon.isNull()) contents.rwidth() += option.iconSize.width() + 4;
  return button.style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, &button).width();
}

// textWidth is the bare text; the style adds the frame and the arrow around it.
int ComboBoxWidth(const QComboBox& box, int textWidth) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = box.isEditable();
  option.frame = box.hasFrame();
  return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(textWidth, box.fontMetrics().height()), &box).width();
}

int GroupBoxTitleWidth(const QGroupBox& box) {
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  // horizontalAdvance would count an '&' as a character, so the marks go first. The space is the
  // bit of room QGroupBox itself adds after its title.
  int width = box.fontMetrics().horizontalAdvance(WithoutAccelerators(box.title()) + u' ');
  if (box.isCheckable()) {
    option.subControls |= QStyle::SC_GroupBoxCheckBox;
    width += box.style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, &box) +
             box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &box);
  }
  return box.style()->sizeFromContents(QStyle::CT_GroupBox, &option, QSize(width, box.fontMetrics().height()), &box).width();
}

// The width a tab needs for its title, as QTabBar reckons its size hint.
int TabWidth(const QTabBar& bar, int index) {
  // QTabBar's own tabSizeHint is protected, so the sum is made here. A 100 px title with 24 px of
  // tab space, a 16 px icon and a 16 px close button gives 100 + 24 + 20 + 20 = 164 before the
  // style has its say.
  QStyleOptionTab option;
  option.initFrom(&bar);
  option.shape = bar.shape();
  option.text = bar.tabText(index);
  option.icon = bar.tabIcon(index);
  option.iconSize = bar.iconSize();
  const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, &bar);
  int width = bar.fontMetrics().size(Qt::TextShowMnemonic, option.text).width() + space;
  if (!option.icon.isNull()) width += option.iconSize.width() + 4;
  for (const QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide})
    if (const QWidget* button = bar.tabButton(index, side)) width += button->sizeHint().width() + 4;
  return bar.style()->sizeFromContents(QStyle::CT_TabBarTab, &option, QSize(width, bar.fontMetrics().height()), &bar).width();
}

// The room a line edit's text has: the box less its frame and margins.
int LineEditMargins(const QLineEdit& edit) {
  // The result is the pixels around the text, which Widget adds to the text's width: a 2 px frame
  // without text margins gives 2 * 2 + 0 + 0 + 4 = 8.
  const QMargins margins = edit.textMargins();
  const int frame = edit.hasFrame() ? 2 * edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
  // QLineEdit keeps two pixels on either side of its text.
  return frame + margins.left() + margins.right() + 4;
}

// Good for one Read, which moves FTexts out and leaves FMenus behind for Menus. An object without
// a path is skipped, not reported under a made-up one.
class TWindowReader {
 public:
  explicit TWindowReader(QWidget& window) : FWindow(window), FRoot(FromQString(window.objectName())) {}

  // The order matters: the window's picture goes in before those of the menus, which
  // PictureWidgets relies on, and Widget is called for the window itself because Descendants
  // starts below it.
  TWindowTexts Read() {
    FTexts.Name = FRoot;
    FTexts.TitleKey = FRoot + ".windowTitle";
    FTexts.Title = FromQString(FWindow.windowTitle());
    FTexts.Width = FWindow.width();
    FTexts.Height = FWindow.height();
    const QSize needed = FWindow.minimumSizeHint();
    // Without a layout the hint is invalid, -1 by -1, and becomes 0: nothing is needed.
    FTexts.NeededWidth = std::max(0, needed.width());
    FTexts.NeededHeight = std::max(0, needed.height());
    FTexts.Pictures.push_back({FRoot, FTexts.Width, FTexts.Height, false});
    FPaths.emplace(&FWindow, FRoot);
    Widget(FWindow, FRoot);
    Descendants(FWindow);
    // Once every action has its path.
    for (const QToolBar* bar : FToolBars) ToolBar(*bar);
    if (QMenuBar* bar = MenuBarOf(FWindow)) {
      MenuBar(*bar);
      for (QAction* entry : bar->actions())
        if (entry->menu() != nullptr) Menu(*entry->menu());
    }
    // FTexts is a member, so a plain return would copy it.
    return std::move(FTexts);
  }

  // Unlike QMainWindow::menuBar, this does not create a menu bar where the window has none.
  static QMenuBar* MenuBarOf(QWidget& window) {
    for (QObject* child : window.children())
      if (auto* bar = qobject_cast<QMenuBar*>(child)) return bar;
    return nullptr;
  }

 private:
  // Every named object below the window, depth first: the first of a name is the one a path names.
  void Descendants(const QObject& parent) {
    // An object that gets no path is still descended into, so a named button in an unnamed
    // container is found. Of two objects named btnOk the first met gets the path; the second is
    // passed over, but not its children.
    for (QObject* child : parent.children()) {
      const std::string name = FromQString(child->objectName());
      if (TQtObjectTree::CanBeNamed(name) && FSeen.insert(name).second) {
        const std::string path = FRoot + "." + name;
        FPaths.emplace(child, path);
        if (auto* widget = qobject_cast<QWidget*>(child)) Widget(*widget, path);
        else if (auto* action = qobject_cast<QAction*>(child)) Action(*action, path);
      }
      Descendants(*child);
    }
  }

  // The object's path, or empty when no path reaches it.
  std::string PathOf(const QObject* object) const {
    const auto found = FPaths.find(object);
    return found == FPaths.end() ? std::string() : found->second;
  }

  // Fills in what does not depend on the place: Place, Needed and Available are left to the
  // caller.
  TShownText Text(const std::string& path, const char* property, const QString& text, const char* what,
                  const QWidget& widget, const std::string& picture) const {
    TShownText shown{.Key = path + "." + property, .Component = path, .Text = FromQString(text), .What = what, .Picture = picture};
    shown.Font = FromQString(QFontInfo(widget.font()).family());
    // Font is the family Qt really uses. FontAsked is filled only when a family was set and Qt
    // chose another for it; a font that sets just its size leaves it empty.
    if ((widget.font().resolveMask() & QFont::FamilyResolved) != 0 && !SameText(FromQString(widget.font().family()), shown.Font))
      shown.FontAsked = FromQString(widget.font().family());
    return shown;
  }

  // Where widget shows in the window's picture; empty with the reason when it does not.
  TShownRect Place(const QWidget& widget, std::string& notShown) const {
    // isVisibleTo asks whether the widget would show if the window did, so the window's own state
    // does not matter. notShown has to come in empty: a reason already there gives an empty
    // rectangle.
    if (&widget != &FWindow && !widget.isVisibleTo(&FWindow)) notShown = "hidden";
    else if (widget.width() <= 0 || widget.height() <= 0) notShown = "zero size";
    if (!notShown.empty()) return {};
    return RectOf(QRect(widget.mapTo(&FWindow, QPoint(0, 0)), widget.size()));
  }

  // An available width of -1, passed along with a need of 0, marks a text that is not held to a
  // width, such as a tip or a label that wraps.
  void Add(TShownText text, const QWidget& widget, int needed, int available) {
    text.Place = Place(widget, text.NotShown);
    text.Needed = needed;
    text.Available = available;
    FTexts.Texts.push_back(std::move(text));
  }

  // The texts a widget shows over the whole of it, without bounds.
  void Tips(const QWidget& widget, const std::string& path) {
    for (const char* property : {"toolTip", "statusTip", "whatsThis"}) {
      const QString text = widget.property(property).toString();
      if (!text.isEmpty()) Add(Text(path, property, text, "tip", widget, FRoot), widget, 0, -1);
    }
  }

  void Widget(QWidget& widget, const std::string& path) {
    if (&widget != &FWindow && widget.isWindow()) return;  // a window of its own has its own picture
    // Comes before the choice by type, since some branches return early, as for a button with an
    // icon and no text, which may still have a tip.
    Tips(widget, path);
    const int width = widget.width();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
      if (button->text().isEmpty()) return;
      const auto* push = qobject_cast<QPushButton*>(button);
      // Only push buttons need their own reckoning; the hint of the other kinds is taken as it is.
      const int needed = push != nullptr ? PushButtonWidth(*push) : button->sizeHint().width();
      const char* what = push != nullptr ? "button" : qobject_cast<QToolButton*>(button) != nullptr ? "tool button"
                         : qobject_cast<QCheckBox*>(button) != nullptr ? "check box" : "radio button";
      Add(Text(path, "text", WithoutAccelerators(button->text()), what, widget, FRoot), widget, needed, width);
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
      if (label->text().isEmpty()) return;
      // A wrapping label can take more lines instead of more width, so it is not measured.
      const bool wraps = label->wordWrap();
      // The accelerator mark shows only on a label that gives the focus to a buddy.
      const QString shown = label->buddy() != nullptr ? WithoutAccelerators(label->text()) : label->text();
      Add(Text(path, "text", shown, "label", widget, FRoot), widget, wraps ? 0 : label->sizeHint().width(), wraps ? -1 : width);
    } else if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
      if (!box->title().isEmpty())
        Add(Text(path, "title", WithoutAccelerators(box->title()), "group box", widget, FRoot), widget, GroupBoxTitleWidth(*box), width);
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
      // The widest item stands for the whole list: if it fits, so do the others. Widths of 40, 95
      // and 60 choose item 1 with 95. Starting at -1 lets the first item count even when its width
      // is 0.
      int widest = -1;
      int widestWidth = 0;
      for (int i = 0; i < combo->count(); ++i)
        if (const int advance = combo->fontMetrics().horizontalAdvance(combo->itemText(i)); widest < 0 || advance > widestWidth) {
          widest = i;
          widestWidth = advance;
        }
      if (widest >= 0)
        Add(Text(path, "Items", combo->itemText(widest), "combo box", widget, FRoot), widget, ComboBoxWidth(*combo, widestWidth), width);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
      // The placeholder has to fit as a whole, while the text below can be scrolled by the user
      // and is not measured.
      if (!edit->placeholderText().isEmpty())
        Add(Text(path, "placeholderText", edit->placeholderText(), "line edit", widget, FRoot), widget,
            edit->fontMetrics().horizontalAdvance(edit->placeholderText()) + LineEditMargins(*edit), width);
      if (!edit->text().isEmpty()) Add(Text(path, "text", edit->text(), "line edit", widget, FRoot), widget, 0, -1);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) {
      Tabs(*tabs, path);
    } else if (qobject_cast<QListWidget*>(&widget) != nullptr) {
      const auto* list = static_cast<QListWidget*>(&widget);
      // One item is enough to show the list's font and place; item(0) exists only when the count
      // is above 0.
      if (list->count() > 0) Add(Text(path, "Items", list->item(0)->text(), "list", widget, FRoot), widget, 0, -1);
    } else if (auto* table = qobject_cast<QTableWidget*>(&widget)) {
      // The lambdas let one template read both headers. A header item is null until a label is
      // set, which Headers checks.
      Headers(*table->horizontalHeader(), path, "HeaderLabels", [&](int i) { return table->horizontalHeaderItem(i); });
      Headers(*table->verticalHeader(), path, "VerticalHeaderLabels", [&](int i) { return table->verticalHeaderItem(i); });
    } else if (auto* tree = qobject_cast<QTreeWidget*>(&widget)) {
      if (tree->headerItem() != nullptr && tree->columnCount() > 0 && !tree->header()->isHidden())
        Add(Text(path, "HeaderLabels", tree->headerItem()->text(0), "header", *tree->header(), FRoot), *tree->header(), 0, -1);
    } else if (auto* bar = qobject_cast<QToolBar*>(&widget)) {
      // Only kept for later: an action on the bar may get its path further on in the walk.
      FToolBars.push_back(bar);
    }
  }

  // A table's header labels, in the picture where the header shows them.
  template <class Item>
  void Headers(const QHeaderView& header, const std::string& path, const char* property, Item item) {
    if (header.isHidden() || header.count() == 0 || item(0) == nullptr) return;
    Add(Text(path, property, item(0)->text(), "header", header, FRoot), header, 0, -1);
  }

  // The title of each tab against the room its tab has; a tab the bar scrolled out of sight is not
  // in the picture.
  void Tabs(const QTabWidget& tabs, const std::string& path) {
    const QTabBar* bar = tabs.tabBar();
    for (int i = 0; i < tabs.count(); ++i) {
      // The index is part of the key: the third tab's is path.TabText2.
      const std::string property = "TabText" + std::to_string(i);
      TShownText text = Text(path, property.c_str(), WithoutAccelerators(tabs.tabText(i)), "tab", *bar, FRoot);
      text.Needed = TabWidth(*bar, i);
      const QRect rect = bar->tabRect(i);
      text.Available = rect.width();
      // Called for its reason alone; the rectangle comes from the tab, not from the whole bar.
      Place(*bar, text.NotShown);
      // right() is the last pixel inside, so in a bar 120 px wide a tab from 80 with a width of 40
      // ends at 119 and counts as shown, while one that starts at 81 does not. A tab cut off in
      // part counts as scrolled out.
      if (!tabs.isTabVisible(i)) text.NotShown = "hidden";
      else if (text.NotShown.empty() && (rect.right() >= bar->width() || rect.left() < 0)) text.NotShown = "scrolled out of the tab bar";
      if (text.NotShown.empty()) text.Place = RectOf(QRect(bar->mapTo(&FWindow, rect.topLeft()), rect.size()));
      FTexts.Texts.push_back(std::move(text));
    }
  }

  // An action's texts show where it does: on tool bars and in menus, each with its own place.
  void Action(const QAction& action, const std::string& path) { FActions.emplace(&action, path); }

  // The buttons of a tool bar's actions; those that do not fit go into the bar's overflow, out of
  // the picture.
  void ToolBar(const QToolBar& bar) {
    const int needed = bar.sizeHint().width();
    for (QAction* action : bar.actions()) {
      const std::string path = ActionPath(*action);
      QWidget* button = bar.widgetForAction(action);
      if (path.empty() || button == nullptr || action->isSeparator()) continue;
      TShownText text = Text(path, "text", WithoutAccelerators(action->text()), "tool button", *button, FRoot);
      text.Place = Place(*button, text.NotShown);
      text.Needed = button->sizeHint().width();
      text.Available = button->width();
      // A button that is missing though its action and its bar are visible, on a bar narrower than
      // its hint, has gone into the overflow. In other cases the reason from Place stands.
      if (!text.NotShown.empty() && action->isVisible() && bar.isVisibleTo(&FWindow) && needed > bar.width()) {
        text.NotShown = "in the overflow of " + FromQString(bar.objectName());
        text.Problem = "the buttons of " + FromQString(bar.objectName()) + " need " + std::to_string(needed) + " px, it has " +
                       std::to_string(bar.width()) + " px";
      }
      // Copied, not moved, because the tip below reuses the record.
      FTexts.Texts.push_back(text);
      // A tool tip of its own shows over the button.
      if (const QString tip = action->toolTip(); !tip.isEmpty() && tip != WithoutAccelerators(action->text())) {
        // The tip keeps the button's place and NotShown. The problem is cleared, as it speaks of
        // the button's width.
        text.Key = path + ".toolTip";
        text.Text = FromQString(tip);
        text.What = "tip";
        text.Needed = 0;
        text.Available = -1;
        text.Problem.clear();
        FTexts.Texts.push_back(std::move(text));
      }
    }
  }

  std::string ActionPath(const QAction& action) const {
    // An action that opens a menu goes by the menu's path, since its text is that menu's title;
    // MenuBar and Menu then choose "title" as the property.
    if (action.menu() != nullptr) return PathOf(action.menu());
    const auto found = FActions.find(&action);
    return found == FActions.end() ? std::string() : found->second;
  }

  // The entries of the menu bar; one that does not fit the window's width goes into the bar's
  // overflow, out of the picture.
  void MenuBar(const QMenuBar& bar) {
    const int needed = bar.sizeHint().width();
    // An overflowing bar gives up this strip to its extension button. With a width of 300 and a
    // strip of 20 the room is 280: if the entries need 350, one that ends at 270 shows and one
    // that ends at 290 does not.
    const int room = bar.width() - bar.style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent, nullptr, &bar);
    for (QAction* entry : bar.actions()) {
      const std::string path = ActionPath(*entry);
      if (path.empty() || entry->isSeparator()) continue;
      const char* property = entry->menu() != nullptr ? "title" : "text";
      TShownText text = Text(path, property, WithoutAccelerators(entry->text()), "menu bar entry", bar, FRoot);
      const QRect rect = bar.actionGeometry(entry);
      text.Needed = rect.width();
      Place(bar, text.NotShown);
      if (!entry->isVisible()) text.NotShown = "hidden";
      if (text.NotShown.empty() && needed > bar.width() && rect.right() > room) {
        text.NotShown = "in the overflow of the menu bar";
        text.Problem = "the entries of the menu bar need " + std::to_string(needed) + " px, the window has " +
                       std::to_string(bar.width()) + " px";
      }
      if (text.NotShown.empty()) text.Place = RectOf(QRect(bar.mapTo(&FWindow, rect.topLeft()), rect.size()));
      FTexts.Texts.push_back(std::move(text));
    }
  }

  // A menu's items in a picture of its own, then its submenus in theirs.
  void Menu(QMenu& menu) {
    // A menu without a path ends the descent here, so its submenus are left out as well.
    const std::string name = PathOf(&menu);
    if (name.empty()) return;
    // A menu that was never opened has neither its style nor a useful size yet; both must be there
    // before actionGeometry is asked below.
    menu.ensurePolished();
    menu.resize(menu.sizeHint());
    const std::string picture = FRoot + "." + FromQString(menu.objectName());
    FTexts.Pictures.push_back({picture, menu.width(), menu.height(), true});
    // Pushed together with the picture, so that Menus()[i] belongs to Pictures[i + 1]; the window
    // has index 0.
    FMenus.push_back(&menu);
    for (QAction* action : menu.actions()) {
      const std::string path = ActionPath(*action);
      if (path.empty() || action->isSeparator()) continue;
      const char* property = action->menu() != nullptr ? "title" : "text";
      TShownText text = Text(path, property, WithoutAccelerators(action->text()), "menu item", menu, picture);
      if (!action->isVisible()) text.NotShown = "hidden";
      else text.Place = RectOf(menu.actionGeometry(action));
      FTexts.Texts.push_back(std::move(text));
    }
    // A second loop, so that a menu's items stay together and its picture comes before those of
    // its submenus.
    for (QAction* action : menu.actions())
      if (action->menu() != nullptr) Menu(*action->menu());
  }

 public:
  // The menus whose pictures Read named, in their order.
  const std::vector<QMenu*>& Menus() const { return FMenus; }

 private:
  QWidget& FWindow;
  std::string FRoot;
  TWindowTexts FTexts;
  // The names already taken; TTextEqual decides which names count as the same.
  std::unordered_set<std::string, TTextHash, TTextEqual> FSeen;
  std::unordered_map<const QObject*, std::string> FPaths;
  std::unordered_map<const QAction*, std::string> FActions;
  std::vector<const QToolBar*> FToolBars;
  // Borrowed from the window, like the other pointers here: they last only as long as its objects
  // do.
  std::vector<QMenu*> FMenus;
};

}  // namespace

void LayOutAtSize(QWidget& window, QSize size) {
  // Shown as far as Qt's widgets go, which lays them out as on a screen, but on none.
  window.setAttribute(Qt::WA_DontShowOnScreen);
  // Has to go before resize: a layout's constraint could hold the window at its least size. A
  // window that needs 900 px and is given 800 stays at 800, and the shortage shows in the texts.
  if (QLayout* layout = window.layout()) layout->setSizeConstraint(QLayout::SetNoConstraint);
  window.resize(size);
  if (!window.isVisible()) window.show();
  // Each layout that settles asks the one above it to settle again.
  for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

TWindowTexts ShownTexts(QWidget& window) { return TWindowReader(window).Read(); }

// A full Read is run for its menus and the texts are dropped. It also leaves each of those menus
// polished and at its full size.
std::vector<QWidget*> PictureWidgets(QWidget& window) {
  TWindowReader reader(window);
  reader.Read();
  std::vector<QWidget*> widgets{&window};
  widgets.insert(widgets.end(), reader.Menus().begin(), reader.Menus().end());
  return widgets;
}

}  // namespace VadiLanguage
