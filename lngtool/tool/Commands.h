#pragma once

// The subcommands, each defined in its own file and listed by Commands().
#include "lngtool/tool/Command.h"

namespace VadiLanguage::lngtool {

// Writes a template language file from the forms and the program's sources.
const TCommand& ExtractCommand();
// Reports every problem of language files, checked against the forms and a template.
const TCommand& CheckCommand();
// Lists the classes a stored form can create, or writes the whole reference in markdown.
const TCommand& ClassesCommand();
// How far language files are translated, compared with a template.
const TCommand& StatusCommand();
// Adds a template's new keys to language files and moves the keys it no longer has aside.
const TCommand& UpdateCommand();
// Exchange with gettext catalogues, for translation editors and platforms.
const TCommand& PoExportCommand();
const TCommand& PoImportCommand();
// Writes a pseudo-language from a template, in which a program shows where its texts come from.
const TCommand& PseudoCommand();
// Renders the forms off screen in a language: a picture of each and the places of its texts.
const TCommand& ShotsCommand();
// Writes a page per language file for a browser: the pictures with each control in its state's
// colour, and the table of the keys.
const TCommand& ReportCommand();

}  // namespace VadiLanguage::lngtool
