#include "lngtool/forms/DesignerForm.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QMetaEnum>
#include <QPushButton>
#include <QScopeGuard>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>

#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/qt/QtDesignedItems.h"
#include "vadilanguage/qt/QtObjectTree.h"
#include "vadilanguage/qtstrings/QtStrings.h"
#include "vadilanguage/translator/EntryValue.h"

namespace VadiLanguage::lngtool {

namespace {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lowered;
}

// Reads one form, element by element. Each method starts on the start element it reads and
// leaves the reader on its end element.
class TUiReader {
 public:
  TUiReader(const std::string& file, QFile& device) : FXml(&device) { FForm.File = file; }

  TDesignerForm Read() {
    if (!FXml.readNextStartElement() || FXml.name() != u"ui") Fail("not a Qt Designer form: it has no <ui> element");
    while (FXml.readNextStartElement()) {
      if (FXml.name() == u"widget" && FForm.Root.empty()) {
        FForm.RootLine = LineNumber();
        FForm.Root = Attribute("name");
        if (FForm.Root.empty()) Fail("the form's top-level widget has no name, which every path starts with");
        if (IsUnreachableName(FForm.Root))
          Fail("the form's top-level widget is named '" + FForm.Root + "', which no path can give (a dot, or a blank "
               "at either end)");
        Object(FForm.Root, false);
      } else {
        FXml.skipCurrentElement();
      }
    }
    if (FXml.hasError()) Fail("not a Qt Designer form: " + FromQString(FXml.errorString()));
    if (FForm.Root.empty()) Fail("not a Qt Designer form: it has no <widget>");
    for (TPending& pending : FPending)
      for (TDesignerForm::TText& text : pending.Texts) FForm.Texts.push_back(std::move(text));
    return std::move(FForm);
  }

 private:
  // The texts of one object, kept in the order the objects start in the file.
  struct TPending {
    std::vector<TDesignerForm::TText> Texts;
  };

  [[noreturn]] void Fail(const std::string& message) { throw EFileError(FForm.File, LineNumber(), message); }
  uint32_t LineNumber() const { return static_cast<uint32_t>(FXml.lineNumber()); }
  std::string Attribute(const char* name) const { return FromQString(FXml.attributes().value(QLatin1String(name)).toString()); }

  // The comment and extracomment attributes of a <string> or <stringlist>, a line each.
  std::vector<std::string> Comments() const {
    std::vector<std::string> lines;
    for (const char* name : {"comment", "extracomment"}) {
      std::istringstream text(Attribute(name));
      for (std::string line; std::getline(text, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  // The value of a <property> or <attribute> that is text to translate: a <string> or a <stringlist>
  // not marked notr="true" (or marked, with anyText, which fixed then tells); none for any other.
  // comments, when given, receives the developer's notes on it.
  std::optional<std::vector<std::string>> TextValue(bool& list, bool anyText = false, bool* fixed = nullptr,
                                                    std::vector<std::string>* comments = nullptr) {
    std::optional<std::vector<std::string>> value;
    while (FXml.readNextStartElement()) {
      const bool notr = FXml.attributes().value(QLatin1String("notr")) == u"true";
      const bool translatable = anyText || !notr;
      if (fixed != nullptr) *fixed = notr;
      if (translatable && comments != nullptr && (FXml.name() == u"string" || FXml.name() == u"stringlist")) *comments = Comments();
      if (FXml.name() == u"string") {
        const std::string text = FromQString(FXml.readElementText());
        if (translatable) value = std::vector<std::string>{text};
        list = false;
      } else if (FXml.name() == u"stringlist") {
        std::vector<std::string> lines;
        while (FXml.readNextStartElement()) {
          if (FXml.name() == u"string") lines.push_back(FromQString(FXml.readElementText()));
          else FXml.skipCurrentElement();
        }
        if (translatable) value = std::move(lines);
        list = true;
      } else {
        FXml.skipCurrentElement();
      }
    }
    return value;
  }

  // The text of the element the reader is on (<bool>, <set>, <number> ...) of a <property>.
  std::string PlainValue() {
    std::string value;
    while (FXml.readNextStartElement()) {
      if (value.empty()) value = FromQString(FXml.readElementText(QXmlStreamReader::SkipChildElements));
      else FXml.skipCurrentElement();
    }
    return value;
  }

  // One line of a list: an item's, a header's or a cell's text, and whether it is marked notr.
  struct TLine {
    std::string Text;
    bool Fixed = false;
  };
  // The text properties of an <item>, <column> or <row>, one for each column (an item of a tree
  // widget has one for each); with children, the <item>s in it, read by the same rule.
  struct TItem {
    std::vector<TLine> Columns;
    std::vector<TItem> Children;
    uint32_t Line = 0;
  };
  TItem ListItem(bool withChildren = false) {
    TItem item;
    item.Line = LineNumber();
    while (FXml.readNextStartElement()) {
      if (FXml.name() == u"property" && Attribute("name") == "text") {
        bool list = false;
        TLine line;
        if (auto value = TextValue(list, true, &line.Fixed); value && !value->empty()) line.Text = value->front();
        item.Columns.push_back(std::move(line));
      } else if (withChildren && FXml.name() == u"item") {
        item.Children.push_back(ListItem(true));
      } else {
        FXml.skipCurrentElement();
      }
    }
    return item;
  }

  // The lines of items as a list of path.property, each line's own pseudo-property lineProperty
  // (Item<n>, HeaderLabel<n>): in the order order gives.
  void AddLines(bool reachable, size_t pending, const std::string& path, const char* property, const char* lineProperty,
                const std::vector<TItem>& items, const std::vector<size_t>& order, uint32_t line) {
    TDesignerForm::TText text{path + "." + property, {}, true, line, path, lineProperty, {}};
    bool any = false;
    for (const size_t at : order) {
      const TLine none;
      const TLine& each = items[at].Columns.empty() ? none : items[at].Columns.front();
      text.Lines.push_back(each.Text);
      text.Fixed.push_back(each.Fixed);
      any = any || (!each.Fixed && !each.Text.empty());
    }
    if (reachable && any) FPending[pending].Texts.push_back(std::move(text));
  }

  // The items of a tree widget, each under its path of numbers, depth first.
  void AddTreeItems(size_t pending, const std::string& path, const std::string& numbers, const std::vector<TItem>& items,
                    bool sorted) {
    std::vector<QString> texts;
    for (const TItem& item : items) texts.push_back(ToQString(item.Columns.empty() ? std::string() : item.Columns.front().Text));
    const std::vector<size_t> order = VadiLanguage::DesignedOrder(texts, sorted);
    for (size_t number = 0; number < order.size(); ++number) {
      const TItem& item = items[order[number]];
      const std::string key = numbers + (numbers.empty() ? "" : "/") + std::to_string(number);
      std::vector<std::string> lines;
      bool any = false;
      for (const TLine& column : item.Columns) {
        lines.push_back(column.Text);
        any = any || (!column.Fixed && !column.Text.empty());
      }
      if (any) FPending[pending].Texts.push_back({path + ".Item" + key, std::move(lines), true, item.Line, {}, {}, {}});
      AddTreeItems(pending, path, key, item.Children, sorted);
    }
  }

  // What a page of a tab widget tells the tab widget: its name's path, when a path reaches it, and
  // its tab's title.
  struct TPage {
    bool Reachable = false;
    std::string Title;
    uint32_t Line = 0;
  };

  // A <widget>, <layout>, <action>, <actiongroup> or <buttongroup>. The texts of an object that
  // no path reaches are read and left out. page receives what a page of a tab widget tells.
  void Object(const std::string& name, bool isLayout, TPage* page = nullptr) {
    // Each level is a call here, and one in QUiLoader: a hostile file must not exhaust the stack.
    if (++FDepth > MaxDepth) Fail("objects nested more than " + std::to_string(MaxDepth) + " deep");
    const auto unnest = qScopeGuard([this] { --FDepth; });
    const std::string className = Attribute("class");
    // A name an object before it has is the other's: a path reaches the first of a name.
    const bool reachable = !IsUnreachableName(name) && (FPending.empty() || FSeen.insert(Lowered(name)).second);
    const std::string path = name == FForm.Root && FPending.empty() ? FForm.Root : FForm.Root + "." + name;
    const size_t pending = FPending.size();
    FPending.emplace_back();
    const bool isTree = className == "QTreeWidget", isTable = className == "QTableWidget";
    std::vector<TItem> items, columns, rows, cells;
    std::vector<std::pair<int, int>> cellPlaces;  // the row and column of each cell
    std::vector<TPage> tabs;
    std::vector<std::string> standardButtons;
    uint32_t standardButtonsLine = 0;
    bool sorted = false;
    int rowCount = 0;
    uint32_t itemsLine = 0, columnsLine = 0, rowsLine = 0;
    const auto add = [&](const std::string& property, std::vector<std::string> lines, bool list, uint32_t line,
                         std::vector<std::string> comments = {}) {
      if (reachable)
        FPending[pending].Texts.push_back({path + "." + property, std::move(lines), list, line, {}, {}, {}, std::move(comments)});
    };
    while (FXml.readNextStartElement()) {
      const uint32_t line = LineNumber();
      const auto element = FXml.name();
      if (element == u"property") {
        const std::string property = Attribute("name");
        if (property == "sortingEnabled") {
          sorted = PlainValue() == "true";
        } else if (property == "rowCount") {
          rowCount = std::atoi(PlainValue().c_str());
        } else if (property == "standardButtons" && className == "QDialogButtonBox") {
          standardButtonsLine = line;
          for (const std::string& button : VadiLanguage::SplitLines(PlainValue(), "|")) {
            const size_t colons = button.rfind("::");
            standardButtons.push_back(colons == std::string::npos ? button : button.substr(colons + 2));
          }
        } else {
          bool list = false;
          std::vector<std::string> comments;
          if (auto value = TextValue(list, false, nullptr, &comments); value && !VadiLanguage::SameText(property, "objectName"))
            add(property, std::move(*value), list, line, std::move(comments));
        }
      } else if (element == u"attribute" && page != nullptr) {
        // The attributes of a page are its tab's.
        const std::string attribute = Attribute("name");
        const char* property = attribute == "title" ? "TabText" : attribute == "toolTip" ? "TabToolTip"
                               : attribute == "whatsThis" ? "TabWhatsThis" : nullptr;
        bool list = false;
        std::vector<std::string> comments;
        auto value = property != nullptr ? TextValue(list, false, nullptr, &comments) : (FXml.skipCurrentElement(), std::nullopt);
        if (!value || list || value->empty() || value->front().empty()) continue;
        if (attribute == "title") {
          page->Title = value->front();
          page->Line = line;
        }
        add(property, std::move(*value), false, line, std::move(comments));
      } else if (element == u"item" && isLayout) {
        LayoutItem();
      } else if (element == u"item" && isTable) {
        cellPlaces.emplace_back(std::atoi(Attribute("row").c_str()), std::atoi(Attribute("column").c_str()));
        cells.push_back(ListItem());
      } else if (element == u"item") {
        if (items.empty()) itemsLine = line;
        items.push_back(ListItem(isTree));
      } else if (element == u"column") {
        if (columns.empty()) columnsLine = line;
        columns.push_back(ListItem());
      } else if (element == u"row" && isTable) {
        if (rows.empty()) rowsLine = line;
        rows.push_back(ListItem());
      } else if (element == u"widget") {
        TPage child;
        Child(false, className == "QTabWidget" ? &child : nullptr);
        if (className == "QTabWidget") tabs.push_back(std::move(child));
      } else if (element == u"layout" || element == u"action" || element == u"actiongroup") {
        Child(element == u"layout");
      } else if (element == u"buttongroups") {
        while (FXml.readNextStartElement()) {
          if (FXml.name() == u"buttongroup") Child(false);
          else FXml.skipCurrentElement();
        }
      } else {
        FXml.skipCurrentElement();
      }
    }
    if (page != nullptr) page->Reachable = reachable;
    const auto inOrder = [](size_t count) { return VadiLanguage::DesignedOrder(std::vector<QString>(count), false); };
    AddLines(reachable, pending, path, "HeaderLabels", "HeaderLabel", columns, inOrder(columns.size()), columnsLine);
    AddLines(reachable, pending, path, "VerticalHeaderLabels", "VerticalHeaderLabel", rows, inOrder(rows.size()), rowsLine);
    if (isTree) {
      if (reachable) AddTreeItems(pending, path, "", items, sorted);
    } else {
      std::vector<QString> texts;
      for (const TItem& item : items) texts.push_back(ToQString(item.Columns.empty() ? std::string() : item.Columns.front().Text));
      AddLines(reachable, pending, path, "Items", "Item", items,
               VadiLanguage::DesignedOrder(texts, sorted && className == "QListWidget"), itemsLine);
    }
    if (isTable && reachable) AddCells(pending, path, cells, cellPlaces, std::max<int>(rowCount, static_cast<int>(rows.size())), sorted);
    // A page no path reaches has its title by its place.
    for (size_t i = 0; i < tabs.size(); ++i)
      if (!tabs[i].Reachable && !tabs[i].Title.empty()) add("TabText" + std::to_string(i), {tabs[i].Title}, false, tabs[i].Line);
    for (const std::string& button : standardButtons)
      if (const std::string text = StandardButtonText(button); !text.empty())
        add(button + ".text", {text}, false, standardButtonsLine);
  }

  // The cells of a table widget, by row number (the rows numbered as the bridge numbers them) and
  // column.
  void AddCells(size_t pending, const std::string& path, const std::vector<TItem>& cells,
                const std::vector<std::pair<int, int>>& places, int rowCount, bool sorted) {
    for (const auto& [row, column] : places) rowCount = std::max(rowCount, row + 1);
    std::vector<QString> texts(static_cast<size_t>(std::max(rowCount, 0)));
    for (size_t i = 0; i < cells.size(); ++i)
      if (places[i].second == 0 && places[i].first >= 0 && !cells[i].Columns.empty())
        texts[static_cast<size_t>(places[i].first)] = ToQString(cells[i].Columns.front().Text);
    const std::vector<size_t> order = VadiLanguage::DesignedOrder(texts, sorted);
    std::vector<size_t> numberOf(order.size());
    for (size_t number = 0; number < order.size(); ++number) numberOf[order[number]] = number;
    std::vector<size_t> byNumber(cells.size());
    std::iota(byNumber.begin(), byNumber.end(), size_t{0});
    std::stable_sort(byNumber.begin(), byNumber.end(), [&](size_t a, size_t b) {
      return std::pair(numberOf[static_cast<size_t>(places[a].first)], places[a].second) <
             std::pair(numberOf[static_cast<size_t>(places[b].first)], places[b].second);
    });
    for (const size_t i : byNumber) {
      if (cells[i].Columns.empty() || cells[i].Columns.front().Fixed || cells[i].Columns.front().Text.empty()) continue;
      if (places[i].first < 0 || places[i].second < 0) continue;
      const std::string key = "Cell" + std::to_string(numberOf[static_cast<size_t>(places[i].first)]) + "," +
                              std::to_string(places[i].second);
      FPending[pending].Texts.push_back({path + "." + key, {cells[i].Columns.front().Text}, false, cells[i].Line, {}, {}, {}});
    }
  }

  // The text Qt gives the standard button of a role (Save, Cancel), as the program shows it; empty
  // for a role Qt does not know.
  static std::string StandardButtonText(const std::string& role) {
    QDialogButtonBox box;
    const QMetaEnum roles = QMetaEnum::fromType<QDialogButtonBox::StandardButtons>();
    bool known = false;
    const int value = roles.keyToValue(role.c_str(), &known);
    if (!known || value == QDialogButtonBox::NoButton) return {};
    const QPushButton* button = box.addButton(static_cast<QDialogButtonBox::StandardButton>(value));
    return button != nullptr ? FromQString(button->text()) : std::string();
  }

  // A named object below the top-level widget, on its start element.
  void Child(bool isLayout, TPage* page = nullptr) {
    const std::string name = Attribute("name");
    FForm.Objects.push_back({name, Attribute("class"), LineNumber()});
    Object(name, isLayout, page);
  }

  // An <item> of a layout: a widget, a layout or a spacer (which is no object).
  void LayoutItem() {
    while (FXml.readNextStartElement()) {
      if (FXml.name() == u"widget" || FXml.name() == u"layout") Child(FXml.name() == u"layout");
      else FXml.skipCurrentElement();
    }
  }

  static constexpr int MaxDepth = 256;

  QXmlStreamReader FXml;
  TDesignerForm FForm;
  int FDepth = 0;
  std::vector<TPending> FPending;
  std::set<std::string> FSeen;  // the names of the objects below the top-level widget, lowered
};

}  // namespace

bool IsUnreachableName(const std::string& name) { return !VadiLanguage::TQtObjectTree::CanBeNamed(name); }

bool IsDesignerFormFile(const std::string& file) {
  return file.size() > 3 && VadiLanguage::SameText(std::string_view(file).substr(file.size() - 3), ".ui");
}

TDesignerForm ReadDesignerForm(const std::string& file) {
  ReadDecodedFile(file);  // missing, irregular and unreadable files raise here
  QFile device(ToQString(file));
  if (!device.open(QIODevice::ReadOnly)) throw EFileError(file, 0, "cannot read the file: " + FromQString(device.errorString()));
  return TUiReader(file, device).Read();
}

void WarnOfUnreachableObjects(const TDesignerForm& form, bool extracting, TFindings& findings) {
  const std::string leftOut = extracting ? "; its texts are left out" : "";
  std::map<std::string, const TDesignerForm::TObject*> first;
  for (const TDesignerForm::TObject& object : form.Objects) {
    if (object.Name.empty()) continue;
    if (IsUnreachableName(object.Name)) {
      findings.Warning(form.File, object.Line,
                       "the " + object.ClassName + " '" + object.Name + "' cannot be reached: a path cannot give a "
                       "name with a dot or with a blank at either end" + leftOut);
      continue;
    }
    const auto [at, added] = first.try_emplace(Lowered(object.Name), &object);
    if (!added)
      findings.Warning(form.File, object.Line,
                       "the " + object.ClassName + " '" + object.Name + "' has the name of the " + at->second->ClassName +
                           " of line " + std::to_string(at->second->Line) + " (names compare in any letter case): a "
                           "path reaches only the first in creation order, " + form.Root + "." + object.Name + leftOut);
  }
}

}  // namespace VadiLanguage::lngtool
