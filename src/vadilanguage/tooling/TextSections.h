#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/translator/LanguageFileWords.h"

namespace VadiLanguage {

// The sections whose keys a template lists and a translation follows: the texts the translator
// writes into forms and the free texts the program asks for. Every other section ([Language], a
// section of the program's own) is the file's business, and status, update and po leave it alone;
// so do they a text section the template does not have at all.
inline constexpr std::array<std::string_view, 2> TextSections = {VadiLanguage::TLanguageFileWords::TranslationsSection,
                                                                 VadiLanguage::TLanguageFileWords::CustomSection};

// A key update added for translation, commented out with its designed text:  ;? frmMain.Caption=Sample
// Translating it means taking the mark away and changing the text.
inline constexpr std::string_view MissingMark = ";?";
// A line of the block at the end of a file that keeps the keys the template no longer has,
// headed by their sections:  ;~ [Translations]  then  ;~ frmMain.OldButton.Caption=Alter Knopf
inline constexpr std::string_view ObsoleteMark = ";~";

// The designed text or translation of an entry as the reader gives it (without outer quotes).
inline std::string_view TextOf(const VadiLanguage::TIniDocument::TEntry& entry) {
  return VadiLanguage::TIniDocument::WithoutOuterQuotes(entry.Value);
}

// Finds a section's entries for keys that mostly come in the section's own order, as those of a
// file that follows its template do: the entry after the one found last is tried first, which
// spares the look-up by hash and its cache miss. Gives the first entry of a key, the one read.
class TInOrderFinder {
 public:
  explicit TInOrderFinder(const VadiLanguage::TIniDocument::TSection* section) : FSection(section) {}
  const VadiLanguage::TIniDocument::TSection* Section() const { return FSection; }
  const VadiLanguage::TIniDocument::TEntry* Find(std::string_view key) {
    if (FSection == nullptr) return nullptr;
    const std::vector<VadiLanguage::TIniDocument::TEntry>& entries = FSection->Entries;
    if (FNext < entries.size() && VadiLanguage::SameText(entries[FNext].Key, key)) return &entries[entries[FNext++].First];
    const VadiLanguage::TIniDocument::TEntry* found = FSection->Find(key);
    if (found != nullptr) FNext = static_cast<size_t>(found - entries.data()) + 1;
    return found;
  }

 private:
  const VadiLanguage::TIniDocument::TSection* FSection;
  size_t FNext = 0;
};

// The template's entry for a key of the file: the key's own, or, for a plural form (Ident[few])
// the template lacks, the template's entry of another form of Ident or of Ident itself, since a
// language may need forms the template's does not. Null when there is none: the key is obsolete.
const VadiLanguage::TIniDocument::TEntry* FindDesigned(const VadiLanguage::TIniDocument::TSection& designed, std::string_view key);
// The same, through a finder of the template's section.
const VadiLanguage::TIniDocument::TEntry* FindDesigned(TInOrderFinder& designed, std::string_view key);

// The properties whose texts a template's [Translations] lists: the last segments of its keys.
// extract writes texts alone, so a key of the file for another property (a Width that makes a
// caption fit, a Checked that a careful policy refuses) is not obsolete for the template's lacking
// it: it is the file's own, kept where it is, and check judges it against the forms.
class TListedProperties {
 public:
  // Lists every key's property when section is not [Translations], and when it is null.
  TListedProperties(std::string_view sectionName, const VadiLanguage::TIniDocument::TSection* designed);
  // Whether the template lists texts of the property key names; true for a key without a dot,
  // which names no component.
  bool Lists(std::string_view key) const;

 private:
  bool FAll;
  std::unordered_set<std::string, VadiLanguage::TTextHash, VadiLanguage::TTextEqual> FNames;
};

// The Ident of a plural form's key Ident[category]; empty for any other key.
std::string_view PluralIdent(std::string_view key);

// Calls visit(entry) for the first entry of each key of a section, in file order: the one the
// translator reads.
template <class Visit>
void VisitKeys(const VadiLanguage::TIniDocument::TSection& section, Visit visit) {
  for (uint32_t i = 0; i < section.Entries.size(); ++i)
    if (section.Entries[i].First == i) visit(section.Entries[i]);
}

}  // namespace VadiLanguage
