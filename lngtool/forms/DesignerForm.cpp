#include "lngtool/forms/DesignerForm.h"

#include <QFile>
#include <QScopeGuard>
#include <QXmlStreamReader>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/qt/QtObjectTree.h"
#include "vadilanguage/qtstrings/QtStrings.h"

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
  // not marked notr="true" (or marked, with anyText); none for any other. comments, when given,
  // receives the developer's notes on it.
  std::optional<std::vector<std::string>> TextValue(bool& list, bool anyText = false, std::vector<std::string>* comments = nullptr) {
    std::optional<std::vector<std::string>> value;
    while (FXml.readNextStartElement()) {
      const bool translatable = anyText || FXml.attributes().value(QLatin1String("notr")) != u"true";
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

  // The text property of an <item>, <column> or <row>: one line of a list; empty when it has none.
  // A line marked notr="true" is the designed text: the list is written whole, and it stays as drawn.
  std::string ListLine() {
    std::string line;
    while (FXml.readNextStartElement()) {
      if (FXml.name() == u"property" && Attribute("name") == "text") {
        bool list = false;
        if (auto value = TextValue(list, true); value && !value->empty()) line = value->front();
      } else {
        FXml.skipCurrentElement();
      }
    }
    return line;
  }

  // A <widget>, <layout>, <action>, <actiongroup> or <buttongroup>. The texts of an object that
  // no path reaches are read and left out. tabTitle receives the title of a page of a tab widget.
  void Object(const std::string& name, bool isLayout, std::string* tabTitle = nullptr) {
    // Each level is a call here, and one in QUiLoader: a hostile file must not exhaust the stack.
    if (++FDepth > MaxDepth) Fail("objects nested more than " + std::to_string(MaxDepth) + " deep");
    const auto unnest = qScopeGuard([this] { --FDepth; });
    const std::string className = Attribute("class");
    // A name an object before it has is the other's: a path reaches the first of a name.
    const bool reachable = !IsUnreachableName(name) && (FPending.empty() || FSeen.insert(Lowered(name)).second);
    const std::string path = name == FForm.Root && FPending.empty() ? FForm.Root : FForm.Root + "." + name;
    const size_t pending = FPending.size();
    FPending.emplace_back();
    const bool cells = className == "QTableWidget" || className == "QTreeWidget";
    std::vector<std::string> items, columns, rows;
    std::vector<std::pair<uint32_t, std::string>> tabs;  // line and title of each page
    uint32_t itemsLine = 0, columnsLine = 0, rowsLine = 0;
    const auto add = [&](const std::string& property, std::vector<std::string> lines, bool list, uint32_t line,
                         std::vector<std::string> comments = {}) {
      if (reachable) FPending[pending].Texts.push_back({path + "." + property, std::move(lines), list, line, std::move(comments)});
    };
    while (FXml.readNextStartElement()) {
      const uint32_t line = LineNumber();
      const auto element = FXml.name();
      if (element == u"property") {
        const std::string property = Attribute("name");
        bool list = false;
        std::vector<std::string> comments;
        if (auto value = TextValue(list, false, &comments); value && !VadiLanguage::SameText(property, "objectName"))
          add(property, std::move(*value), list, line, std::move(comments));
      } else if (element == u"attribute" && tabTitle != nullptr && Attribute("name") == "title") {
        bool list = false;
        if (auto value = TextValue(list); value && !list && !value->empty()) *tabTitle = value->front();
      } else if (element == u"item" && isLayout) {
        LayoutItem();
      } else if (element == u"item" && !cells) {
        if (items.empty()) itemsLine = line;
        items.push_back(ListLine());
      } else if (element == u"column") {
        if (columns.empty()) columnsLine = line;
        columns.push_back(ListLine());
      } else if (element == u"row" && className == "QTableWidget") {
        if (rows.empty()) rowsLine = line;
        rows.push_back(ListLine());
      } else if (element == u"widget") {
        std::string title;
        Child(false, className == "QTabWidget" ? &title : nullptr);
        if (className == "QTabWidget") tabs.emplace_back(line, std::move(title));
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
    const auto nonEmpty = [](const std::vector<std::string>& lines) {
      for (const std::string& line : lines)
        if (!line.empty()) return true;
      return false;
    };
    if (nonEmpty(items)) add("Items", std::move(items), true, itemsLine);
    if (nonEmpty(columns)) add("HeaderLabels", std::move(columns), true, columnsLine);
    if (nonEmpty(rows)) add("VerticalHeaderLabels", std::move(rows), true, rowsLine);
    for (size_t i = 0; i < tabs.size(); ++i)
      if (!tabs[i].second.empty()) add("TabText" + std::to_string(i), {tabs[i].second}, false, tabs[i].first);
  }

  // A named object below the top-level widget, on its start element.
  void Child(bool isLayout, std::string* tabTitle = nullptr) {
    const std::string name = Attribute("name");
    FForm.Objects.push_back({name, Attribute("class"), LineNumber()});
    Object(name, isLayout, tabTitle);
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
