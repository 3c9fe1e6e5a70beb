#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lngtool/tool/CommandLine.h"
#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage::lngtool {

// What several commands take alike, with the same option, help and usage errors.

// --template for the commands that need one.
inline constexpr TOptionSpec TemplateOption{.Name = "--template", .Kind = TOptionSpec::TKind::Value,
                                            .Value = "T.lng", .Help = "the template (needed)"};

// The program's forms, for the commands that render them (shots, report, po export --shots), which
// TProgramForms loads as check does.
inline constexpr TOptionSpec FormsOption{.Name = "--forms", .Kind = TOptionSpec::TKind::List, .Value = "FORM.dfm...",
                                         .Help = "the program's stored form descriptions"};
inline constexpr TOptionSpec DesignerFormsOption{.Name = "--ui", .Kind = TOptionSpec::TKind::List, .Value = "FORM.ui...",
                                                 .Help = "the program's Qt Designer forms, instead of --forms"};
inline constexpr TOptionSpec FormsSeparatorOption{
    .Name = "--separator", .Kind = TOptionSpec::TKind::Value, .Value = "SEP",
    .Help = "where list values (Lines, Items) are cut in the forms, as for lngtool check"};

// The template a command compares with: --template, read like any language file. Without the
// option, a usage error.
std::unique_ptr<VadiLanguage::TIniDocument> ReadTemplate(const TCommandLine& arguments);

// The one positional argument, what (a "language file"); a usage error when there are more or none.
const std::string& OnlyInput(const TCommandLine& arguments, std::string_view what);

// The file -o names, file ("FILE.po") when it is missing: a usage error then.
std::string OutputFile(const TCommandLine& arguments, std::string_view file);

}  // namespace VadiLanguage::lngtool
