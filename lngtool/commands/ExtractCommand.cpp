/*
 * Builds a template language file from forms and C++ sources. Run reads the stored forms, the
 * Designer forms and the free texts first, and only then lets one TTemplateWriter put them down,
 * so an input that cannot be read throws before anything is written. Stored forms are walked
 * through their live components' type information, while TStoredLines parses the same text again
 * to find line numbers. Texts of either kind end in the writer's Entry, which decides whether a
 * value can stand in the file and reports what it leaves out to the shared findings.
 */
#include <unordered_map>

#include "lngtool/tool/Commands.h"
#include "lngtool/forms/DesignerForm.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/IniWriter.h"
#include "lngtool/forms/SourceTexts.h"
#include "vadilanguage/tooling/TextFile.h"
#include "lngtool/forms/ToolForms.h"
#include "lngtool/tool/WrittenFile.h"
#include "vadilanguage/tooling/AtomicFile.h"
#include "vadilanguage/tooling/EntryNotes.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/core/form/FormParser.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/qt/WidgetTranslator.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/ToolButton.h"

namespace VadiLanguage::lngtool {

namespace {

using TKind = TOptionSpec::TKind;

constexpr TOptionSpec Options[] = {
    {.Name = "--sources", .Kind = TKind::List, .Value = "DIR...",
     .Help = "folders of the program's C++ sources (.cpp, .h, ...), searched below too"},
    {.Name = "--separator", .Kind = TKind::Value, .Value = "SEP",
     .Help = "joins the lines of a list; by default the StringsSeparator of the form's translator (a list of "
             "more than one line needs one); '|' for .ui forms"},
    {.Name = "-o", .Alias = "--output", .Kind = TKind::Value, .Value = "FILE",
     .Help = "write the template there (replaced at once, never half-written); without it, on standard output"},
    BreakHardLinksOption,
};

// Help text that promises what the code below does: the property filter, the left-out separators,
// the notes and the Qt names. A change to IsNoText, IsSeparator, List or Entry has to be told here
// as well.
constexpr std::string_view Description =
    "Writes a template language file: the texts of the forms with their designed values, and the\n"
    "free texts the program's sources ask for. Translators copy it and translate the values.\n"
    "\n"
    "[Translations] holds every text of every component of each form, in creation order, under a\n"
    "comment naming the form: captions, hints, texts, and lists of lines (Lines, Items) joined with\n"
    "the separator; not names, not numbers, not empty texts, nor the captions of the separators of\n"
    "menus ('-') and tool bars, which show none. [Custom] holds every free text of the C++ sources\n"
    "in the folders, as xgettext (Debian's gettext package) finds them:\n"
    "  ReadCustomText(\"Ident\", \"Default\"), FormatCustomText(\"Ident\", \"Default\", ...)  -> Ident=Default\n"
    "  ReadPluralText(\"Ident\", n, \"One\", \"Other\"), FormatPluralText(...)  -> Ident[one], Ident[other]\n"
    "A call whose defaults are no string literals gives its keys with empty values, under a comment\n"
    "saying so: fill them in or remove them, since the program shows an empty value as an empty text\n"
    "(lngtool check warns of each). The Qt bridge's customText, formatCustomText, pluralText and\n"
    "formatPluralText are found the same way.\n"
    "Above each key, a line ';: FILE:LINE ...' says where the text is: the form's line of the\n"
    "property (of its object, for a text the form leaves at its default), the source line of each\n"
    "call, the .ui file's line of the property; and a line ';. note' carries each comment starting\n"
    "with TRANSLATORS: just above a call (as xgettext --add-comments reads them) and a .ui\n"
    "property's comment and extracomment. lngtool update copies both into the language files,\n"
    "and po export makes them the catalogue's #: and #. lines. A text with blanks at either end is\n"
    "written in quotes, which the reader takes off: lngtool check passes the template as written.\n"
    "\n"
    "A FORM ending in .ui is a Qt Designer form of a plain Qt Widgets program, read for the Qt\n"
    "bridge (WidgetTranslator): every <string> property not marked notr=\"true\" of every named\n"
    "widget, layout and action as Window.object.property (OrderWindow.labelName.text), and the\n"
    "bridge's pseudo-properties: combo box and list widget items (Items), table and tree headers\n"
    "(HeaderLabels, VerticalHeaderLabels) and tab titles (TabText0, TabText1, ...), a list whole\n"
    "(a line marked notr keeps its text). Table cells and tree items have no path and are left\n"
    "out. An object whose name has a dot or a blank at either end cannot be reached: it is left\n"
    "out with a warning, as is one whose name an object before it has.\n";

constexpr std::string_view Closing =
    "Exit status: 0 when written, 1 when a form or source cannot be read or the file cannot be\n"
    "written, 2 for a usage error.\n"
    "Example: lngtool extract Main.dfm --sources src -o template.lng\n";

// Properties of text kind that hold names of files or separators, not texts a user reads.
bool IsNoText(std::string_view name) {
  // These properties are strings too, so the type test in Component would let them through; only
  // their names tell them apart.
  return VadiLanguage::SameText(name, "Name") || VadiLanguage::SameText(name, "ResourceFile") || VadiLanguage::SameText(name, "StringsSeparator") ||
         VadiLanguage::SameText(name, "ImageFiles");
}

// A separator line of a menu ("-") or of a tool bar: its caption is never shown, so never translated.
bool IsSeparator(const VadiLanguage::TComponent& component) {
  // A component that is neither a menu item nor a tool button is never a separator, so its texts
  // are taken.
  if (const auto* item = dynamic_cast<const VadiLanguage::TMenuItem*>(&component)) return item->IsLine();
  if (const auto* button = dynamic_cast<const VadiLanguage::TToolButton*>(&component)) return button->IsSeparator();
  return false;
}

// The published properties of a class, the root class's first.
std::vector<const VadiLanguage::TPropInfo*> PropertiesInOrder(const VadiLanguage::TClassInfo& info) {
  // The chain is gathered from the class up to the root and then read backwards: for C derived
  // from B derived from A it holds C, B, A, and the properties come out as those of A, B, C. The
  // result holds pointers into what Properties() hands out, so that storage has to outlive this
  // call.
  std::vector<const VadiLanguage::TClassInfo*> chain;
  for (const VadiLanguage::TClassInfo* at = &info; at != nullptr; at = at->Parent) chain.push_back(at);
  std::vector<const VadiLanguage::TPropInfo*> properties;
  for (auto at = chain.rbegin(); at != chain.rend(); ++at)
    if ((*at)->Properties != nullptr)
      for (const VadiLanguage::TPropInfo& prop : (*at)->Properties()) properties.push_back(&prop);
  return properties;
}

// The separator that joins the lines of the form's lists: the one given, else the one its
// translator cuts at; empty when there is none that a line of the file can hold.
std::string SeparatorOf(const VadiLanguage::TComponent& form, const std::string& given, bool hasGiven) {
  // An option given as an empty text still wins over the translator; List then leaves out every
  // list of more than one line.
  if (hasGiven) return given;
  // The first translator in the form's component list decides; later ones are not looked at.
  for (const VadiLanguage::TComponent* component : form.ComponentList())
    if (auto* translator = dynamic_cast<const VadiLanguage::TVadiLanguage*>(component)) {
      const std::string& separator = translator->StringsSeparator();
      // A line break in the separator would make every joined list a value of several lines, which
      // Entry refuses. Handing back an empty text instead makes List say that a separator is
      // needed.
      return separator.find_first_of("\r\n") == std::string::npos ? separator : std::string();
    }
  return {};
}

// Where a stored form writes each property: the line of "Caption = ..." by component and property
// (the first part of a dotted name: Lines.Strings is Lines), and for a property the form leaves at
// its default, the line of the component's object. The format has no comments to carry a note.
class TStoredLines {
 public:
  // The whole index is built here, so the file is not needed after construction; a text the parser
  // rejects throws out of the constructor.
  explicit TStoredLines(const TFormFile& file) { Walk(VadiLanguage::TFormParser(file.Text, file.Name).Parse()); }

  // Looks for the property first, then for its object. For btnOpen and Caption it tries
  // "btnopen.caption", then "btnopen"; 0 means neither is known, which Reference turns into a file
  // name without a line.
  uint32_t Of(std::string_view component, std::string_view property) const {
    const std::string name = VadiLanguage::AsciiLowerCase(component);
    if (const auto found = FLines.find(name + "." + VadiLanguage::AsciiLowerCase(property)); found != FLines.end())
      return found->second;
    const auto object = FLines.find(name);
    return object == FLines.end() ? 0 : object->second;
  }

 private:
  void Walk(const VadiLanguage::TObjectSyntax& object) {
    const std::string name = VadiLanguage::AsciiLowerCase(object.Name);
    // try_emplace keeps the first line met when a name occurs twice, so later objects never move
    // an earlier one.
    FLines.try_emplace(name, static_cast<uint32_t>(object.Line));
    // Only the first part of the path goes into the key, so Font.Name and Font.Size share "font"
    // and the line of whichever is written first stands for both.
    for (const VadiLanguage::TPropertySyntax& property : object.Properties)
      if (!property.Path.empty())
        FLines.try_emplace(name + "." + VadiLanguage::AsciiLowerCase(property.Path.front()), static_cast<uint32_t>(property.Line));
    // Nested objects go into the same flat map: a lookup names the component alone, not the
    // parents it sits in.
    for (const VadiLanguage::TObjectSyntax& child : object.Children) Walk(child);
  }

  // Holds two kinds of keys, "object" and "object.property", both in ASCII lower case; Of must
  // build its keys just as Walk does.
  std::unordered_map<std::string, uint32_t> FLines;
};

// Collects the template in memory in the order its methods are called. It opens [Custom] itself
// but not [Translations]: the caller has to start that section through Writer() before the first
// Form or Designer, and call Custom last, or form texts would land in the wrong section.
class TTemplateWriter {
 public:
  TTemplateWriter(TFindings& findings) : FFindings(findings) {}

  // The form's own properties get the path frmMain.Caption, those of its components
  // frmMain.btnOpen.Caption. The component list is flat, so a button inside a panel has no panel
  // in its path.
  void Form(const TFormFile& file, const VadiLanguage::TComponent& form, const std::string& separator) {
    FWriter.Comment(file.Name + ": " + form.Name());
    const TStoredLines lines(file);
    Component(file.Name, lines, form, form.Name(), separator);
    for (const VadiLanguage::TComponent* component : form.ComponentList())
      Component(file.Name, lines, *component, form.Name() + "." + component->Name(), separator);
  }

  // The texts of a Designer form under the paths of the Qt bridge; lists joined with separator.
  void Designer(const TDesignerForm& form, const std::string& separator) {
    FWriter.Comment(form.File + ": " + form.Root);
    WarnOfUnreachableObjects(form, true, FFindings);
    for (const TDesignerForm::TText& text : form.Texts) {
      const VadiLanguage::TEntryNotes notes{.References = {Reference(form.File, text.Line)}, .Comments = text.Comments};
      // The result of List is ignored here: each Designer text stands alone, so one that holds the
      // separator leaves out only itself. A text that is no list must have at least one line,
      // since front() of an empty vector is undefined.
      if (text.List) List(form.File, text.Line, text.Key, text.Lines, separator, notes);
      else Entry(form.File, text.Key, text.Lines.front(), true, text.Line, notes);
    }
  }

  void Custom(const std::vector<TSourceText>& texts) {
    FWriter.Section(VadiLanguage::TVadiLanguage::CustomSection);
    for (const TSourceText& text : texts) {
      if (!text.LiteralDefaults)
        FWriter.Comment(text.Ident + ": the program's defaults are no string literals: fill in the texts or remove "
                                     "the keys, since an empty value is shown as an empty text");
      const VadiLanguage::TEntryNotes notes{.References = text.References, .Comments = text.Comments};
      // One call gives two keys, Files[one] and Files[other] for the ident Files, and both carry
      // the same references and comments.
      if (text.Plural) {
        Entry("sources", text.Ident + "[one]", text.Default, false, 0, notes);
        Entry("sources", text.Ident + "[other]", text.DefaultOther, false, 0, notes);
      } else {
        Entry("sources", text.Ident, text.Default, false, 0, notes);
      }
    }
  }

  // Gives the caller the writer itself, for the heading and section before the texts and for the
  // finished text after them.
  TIniWriter& Writer() { return FWriter; }

 private:
  static std::string Reference(const std::string& file, uint32_t line) {
    return line == 0 ? file : file + ":" + std::to_string(line);
  }

  // Goes through the properties root class first and takes two kinds: strings, and objects whose
  // class descends from TStrings. Others, such as numbers, fall through without a word.
  void Component(const std::string& file, const TStoredLines& lines, const VadiLanguage::TComponent& component,
                 const std::string& path, const std::string& separator) {
    if (IsSeparator(component)) return;
    for (const VadiLanguage::TPropInfo* prop : PropertiesInOrder(component.ClassType())) {
      if (IsNoText(prop->Name) || !VadiLanguage::IsWritable(*prop)) continue;
      const std::string key = path + "." + std::string(prop->Name);
      const VadiLanguage::TTypeInfo& type = *prop->PropType;
      // The lookup uses the component's bare name, as TStoredLines knows no paths, while the key
      // carries the form's name in front.
      const uint32_t line = lines.Of(component.Name(), prop->Name);
      const VadiLanguage::TEntryNotes notes{.References = {Reference(file, line)}};
      if (type.Kind == VadiLanguage::TTypeKind::String) {
        Entry(file, key, VadiLanguage::GetStrProp(component, *prop), true, line, notes);
      } else if (type.Kind == VadiLanguage::TTypeKind::Class && type.ClassType != nullptr &&
                 type.ClassType->InheritsFrom(VadiLanguage::TStrings::StaticClass())) {
        // From here on lines is the component's own list and hides the parameter of that name; the
        // stored line was looked up before. A null or empty list has no text to offer.
        const auto* lines = dynamic_cast<const VadiLanguage::TStrings*>(VadiLanguage::GetObjectProp(component, *prop));
        if (lines == nullptr || lines->Count() == 0) continue;
        std::vector<std::string> list;
        for (int i = 0; i < lines->Count(); ++i) list.push_back(lines->Strings(i));
        // A line holding the separator leaves the rest of the component out.
        if (!List(file, line, key, list, separator, notes)) return;
      }
    }
  }

  // Writes the lines joined with separator; false, with a warning, when a line holds it.
  bool List(const std::string& file, uint32_t line, const std::string& key, const std::vector<std::string>& lines,
            const std::string& separator, const VadiLanguage::TEntryNotes& notes) {
    // A list of one line needs no separator and goes on. This case returns true, so the caller
    // continues with the component's next property, unlike the one below.
    if (lines.size() > 1 && separator.empty()) {
      FFindings.Warning(file, line, key + ": left out: a list of more than one line needs a separator, and the "
                                          "form's translator has none (give --separator)");
      return true;
    }
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      // Joined, such a line could not be told from two: "a|b" and "c" with '|' would read back as
      // three lines.
      if (!separator.empty() && lines[i].find(separator) != std::string::npos) {
        FFindings.Warning(file, line, key + ": left out: a line holds the separator " + separator);
        return false;
      }
      joined += (i == 0 ? "" : separator) + lines[i];
    }
    // Entry has the last word: a list of one empty line joins to an empty text and is dropped,
    // while two empty lines give "|" and are written.
    Entry(file, key, joined, true, line, notes);
    return true;
  }

  // Writes key=value so that the reader gives value back; in [Translations] a tab as '~', which
  // the translator turns back.
  void Entry(const std::string& file, const std::string& key, std::string value, bool translation, uint32_t line,
             const VadiLanguage::TEntryNotes& notes) {
    // Only form texts are dropped when empty. A free text keeps its key with an empty value, which
    // is what Custom warns about in its comment.
    if (translation && value.empty()) return;
    // Either character counts, as an entry is a single line of the file; this holds for both
    // sections.
    if (value.find_first_of("\r\n") != std::string::npos) {
      FFindings.Warning(file, line, key + ": left out: a value of more than one line cannot stand in a language file");
      return;
    }
    if (translation) {
      // This test must come before the tabs are replaced: afterwards every text with a tab would
      // hold a '~' and be refused. "A<tab>B" is thus written as "A~B", while "A~B" itself is left
      // out.
      if (value.find('~') != std::string::npos) {
        FFindings.Warning(file, line, key + ": left out: a language file cannot write '~', which becomes a tab");
        return;
      }
      for (char& c : value)
        if (c == '\t') c = '~';
    }
    // Notes are written only once the value has passed every test, so a text left out leaves no
    // stray reference above the next key.
    FWriter.Notes(notes);
    FWriter.Entry(key, value);
  }

  // Held by reference: the findings have to outlive the writer.
  TFindings& FFindings;
  TIniWriter FWriter;
};

int Run(const TCommandLine& arguments, TToolOutput& output) {
  if (arguments.Positional().empty()) throw EUsageError("no form (.dfm or .ui) to extract from");
  if (arguments.Has("--sources") && arguments.Values("--sources").empty())
    throw EUsageError("--sources needs the folders of the program's sources");

  // Split by kind because stored forms are read as one batch and Designer forms one by one. Each
  // group keeps the order of the command line, on which the loop below relies.
  std::vector<std::string> storedNames;
  std::vector<TDesignerForm> designed;
  for (const std::string& name : arguments.Positional()) {
    if (IsDesignerFormFile(name)) designed.push_back(ReadDesignerForm(name));
    else storedNames.push_back(name);
  }
  const std::vector<TFormFile> files = ReadFormFiles(storedNames);
  const TToolForms forms(files);
  std::vector<TSourceText> texts;
  if (arguments.Has("--sources")) texts = FindSourceTexts(arguments.Values("--sources"), output.Findings);

  TTemplateWriter writer(output.Findings);
  writer.Writer().Comment(
      "A template written by lngtool extract: each text with its designed value. A language\n"
      "file is a copy with the values translated; lngtool check --template tells what it lacks.");
  // Has to come before the first form, as the forms' entries go into whichever section is open.
  writer.Writer().Section(VadiLanguage::TVadiLanguage::TranslationsSection);
  // The forms in the order given, of either kind.
  size_t stored = 0, drawn = 0;
  // Two counters pair each name with its reading: for A.dfm B.ui C.dfm, A takes stored 0, B takes
  // drawn 0 and C takes stored 1. The test for the kind must be the same as in the first loop, or
  // the indexes run apart.
  for (const std::string& name : arguments.Positional()) {
    if (IsDesignerFormFile(name)) {
      // Without the option, a freshly made WidgetTranslator supplies the separator that the Qt
      // bridge starts with.
      const std::string separator = arguments.Has("--separator")
                                        ? arguments.Value("--separator")
                                        : VadiLanguage::WidgetTranslator().stringsSeparator().toStdString();
      writer.Designer(designed[drawn++], separator);
    } else {
      // files and forms.Forms() are read with the same index, so they must stay in step; it moves
      // on only in the call below.
      const VadiLanguage::TComponent& form = *forms.Forms()[stored];
      writer.Form(files[stored++], form, SeparatorOf(form, arguments.Value("--separator"), arguments.Has("--separator")));
    }
  }
  // Without free texts the template has no [Custom] section at all.
  if (!texts.empty()) writer.Custom(texts);

  // The text is complete by now, so a failure in a form cannot leave a partial file. Texts left
  // out with a warning do not change the result: it is still 0.
  if (arguments.Has("-o")) WriteFileAtomically(arguments.Value("-o"), writer.Writer().Text(), WriteOptionsOf(arguments, output));
  else output.Out << writer.Writer().Text();
  return 0;
}

}  // namespace

const TCommand& ExtractCommand() {
  // Made on the first call and kept for the program's life. It stands before command, which is
  // initialised from it, and as a static it remains valid for whatever keeps a view of it.
  static const std::string description = WritingDescription(Description);
  static const TCommand command{
      .Name = "extract",
      .Summary = "write a template language file from the forms and the program's sources",
      .Usage = "lngtool extract FORM.dfm|FORM.ui... [--sources DIR...] [--separator SEP] [-o FILE]\n"
               "                       [--break-hard-links]",
      .Description = description,
      .Options = Options,
      .Closing = Closing,
      .LoadsForms = AlwaysLoadsForms,
      .Run = Run,
  };
  return command;
}

}  // namespace VadiLanguage::lngtool
