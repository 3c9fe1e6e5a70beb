#include <algorithm>

#include "lngtool/forms/ClassReference.h"
#include "lngtool/tool/Commands.h"
#include "lngtool/forms/ReferenceTexts.h"

namespace VadiLanguage::lngtool {

namespace {

using TKind = TOptionSpec::TKind;

constexpr TOptionSpec Options[] = {
    {.Name = "--format", .Kind = TKind::Value, .Value = "text|markdown",
     .Help = "markdown: the whole reference document instead (docs/reference.md): the class tables, the stored "
             "form description format and the language file format"},
};

constexpr std::string_view Description =
    "Lists every class a stored form description can create, with its published properties (kind,\n"
    "category, type, the values of an enumeration or set, the value of a new component) and its\n"
    "events: what a form may write, and what a language file's paths may name. The category (text,\n"
    "presentation or behaviour) is what a translator's PropertyPolicy judges an entry by.\n";

void PrintText(const TReference& reference, std::ostream& out) {
  for (const TClassReference& info : reference.Classes) {
    out << info.Name;
    if (!info.Ancestors.empty()) out << " (" << info.Ancestors.front() << ')';
    out << '\n';
    size_t width = 0;
    for (const TPropertyReference& prop : info.Properties) width = std::max(width, prop.Name.size());
    for (const TEventReference& event : info.Events) width = std::max(width, event.Name.size());
    for (const TPropertyReference& prop : info.Properties) {
      out << "  " << prop.Name << std::string(width + 2 - prop.Name.size(), ' ') << prop.Type << " (" << prop.Kind << ", "
          << prop.Category << ')';
      if (!prop.Default.empty()) out << " = " << prop.Default;
      if (!prop.Values.empty()) out << "  {" << prop.Values << '}';
      out << '\n';
    }
    for (const TEventReference& event : info.Events)
      out << "  " << event.Name << std::string(width + 2 - event.Name.size(), ' ') << event.Type << " (event)\n";
    out << '\n';
  }
  for (const TIdentifierReference& identifiers : reference.Identifiers)
    out << "identifiers of " << identifiers.Type << ": " << identifiers.Names << '\n';
}

// A table cell: '|' would end it.
std::string Cell(const std::string& text) {
  std::string cell;
  for (char c : text) {
    if (c == '|') cell += '\\';
    cell += c;
  }
  return cell;
}

std::string Code(const std::string& text) { return text.empty() ? std::string() : "`" + text + "`"; }

void PrintMarkdown(const TReference& reference, std::ostream& out) {
  const std::vector<TClassReference>& classes = reference.Classes;
  out << "<!-- Written by lngtool classes --format markdown from the class tables and the pages "
         "form-descriptions.md and language-files.md; do not edit: change those. -->\n\n"
      << ReferenceIntroduction << "\n## Classes\n\n";
  for (const TClassReference& info : classes) out << "- [" << info.Name << "](#" << [&] {
      std::string anchor;
      for (char c : info.Name) anchor += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      return anchor;
    }() << ")\n";
  for (const TClassReference& info : classes) {
    out << "\n### " << info.Name << "\n\n";
    if (!info.Ancestors.empty()) {
      out << "Derived from ";
      for (size_t i = 0; i < info.Ancestors.size(); ++i) out << (i == 0 ? "" : " → ") << info.Ancestors[i];
      out << ".\n\n";
    }
    out << "| Property | Kind | Category | Type | Values | New component's value |\n|---|---|---|---|---|---|\n";
    for (const TPropertyReference& prop : info.Properties)
      out << "| " << Cell(prop.Name) << " | " << prop.Kind << " | " << prop.Category << " | " << Cell(prop.Type) << " | "
          << Cell(prop.Values) << " | " << Cell(Code(prop.Default)) << " |\n";
    if (!info.Events.empty()) {
      out << "\nEvents: ";
      for (size_t i = 0; i < info.Events.size(); ++i)
        out << (i == 0 ? "" : ", ") << '`' << info.Events[i].Name << "` (" << info.Events[i].Type << ')';
      out << ".\n";
    }
  }
  out << "\n### Identifiers\n\nNames a stored form may write for the values of these integer types:\n\n";
  for (const TIdentifierReference& identifiers : reference.Identifiers)
    out << "- " << identifiers.Type << ": " << identifiers.Names << '\n';
  out << '\n' << FormDescriptionFormat() << '\n' << LanguageFileFormat();
}

int Run(const TCommandLine& arguments, TToolOutput& output) {
  const std::string_view format = arguments.Choice("--format", {"text", "markdown"});
  if (!arguments.Positional().empty()) throw EUsageError("takes no files: '" + arguments.Positional().front() + "'");
  const TReference reference = CreatableClasses();
  if (format == "markdown") PrintMarkdown(reference, output.Out);
  else PrintText(reference, output.Out);
  return 0;
}

}  // namespace

const TCommand& ClassesCommand() {
  static const TCommand command{
      .Name = "classes",
      .Summary = "list the classes a form may create, their properties and events (markdown: the reference)",
      .Usage = "lngtool classes [--format markdown]",
      .Description = Description,
      .Options = Options,
      .Closing = "Example: lngtool classes --format markdown > docs/reference.md\n",
      // The values of a new component are read off one, and the visual classes' are Qt widgets.
      .LoadsForms = AlwaysLoadsForms,
      .Run = Run,
  };
  return command;
}

}  // namespace VadiLanguage::lngtool
