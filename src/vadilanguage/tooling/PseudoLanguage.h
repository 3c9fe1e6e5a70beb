#pragma once

#include <string>
#include <string_view>

namespace VadiLanguage {
class TIniDocument;
}  // namespace VadiLanguage

namespace VadiLanguage {

// How texts are made pseudo-translated.
struct TPseudoOptions {
  // How much longer each text is made, in percent of its characters.
  int Expansion = 35;
  // Each text wrapped in the right-to-left override marks (U+202E ... U+202C), for a file that
  // lays the forms out right to left.
  bool RightToLeft = false;
  // Where a list value is cut into its lines; each line is a text of its own.
  std::string Separator = "|";
};

// A text as pseudo-localization changes it while it stays readable: each letter a look-alike with
// an accent ("Save" becomes "Şȧṽḗ"), made longer by Expansion with words appended, and bracketed
// so that a text cut off or built from pieces shows: "[Şȧṽḗ one]". What the program or the
// translator reads in it is kept as it is: placeholders ({0}, {1:>8}, {{ and }}), the letter after
// an accelerator mark '&' ("&&" is a '&'), '~' (a tab), the separator, and web addresses.
std::string PseudoText(std::string_view text, const TPseudoOptions& options);

// The language file a pseudo-language has, from a template: [Language] (en-XA, or ar-XB and
// Direction=RightToLeft), then every key of the template's [Translations] and [Custom] with its
// designed text changed by PseudoText. Left out, so that the program keeps its own: a key without a
// designed text (the program makes it), and one whose property holds what the program parses rather
// than prose (a Qt widget's shortcut, styleSheet, inputMask, displayFormat, format). A plural text
// gets every form the pseudo-language needs.
std::string PseudoLanguageText(const VadiLanguage::TIniDocument& templateFile, const TPseudoOptions& options,
                               std::string_view lineEnd = "\n");

}  // namespace VadiLanguage
