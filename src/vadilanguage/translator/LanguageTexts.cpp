/*
 * Looks up a program's free texts, plural texts and the language's own keys in a language file,
 * and falls back on the defaults the program passes in. Each text look-up goes through Custom,
 * which asks FFile for the current document and keeps the section found until the number of reads
 * changes. Plural look-ups then take the rules of the document's language to pick a key, while the
 * choice between two defaults uses the rules of DefaultLanguage. The look-ups are const, yet they
 * update these kept pointers and the order of the kept rules.
 */
#include "vadilanguage/translator/LanguageTexts.h"

#include <algorithm>

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/LanguageFileWords.h"
#include "vadilanguage/translator/PluralKeys.h"
#include "vadilanguage/translator/PluralRules.h"

namespace VadiLanguage {

namespace {

constexpr std::string_view CustomSection = TLanguageFileWords::CustomSection;
constexpr std::string_view LanguageSection = TLanguageFileWords::LanguageSection;

// The value of key in section, as a reader gives it; null when there is none.
const TIniDocument::TEntry* FindEntry(const TIniDocument& document, std::string_view section, std::string_view key) {
  const TIniDocument::TSection* found = document.FindSection(section);
  return found == nullptr ? nullptr : found->Find(key);
}

// The language whose rules choose between the defaults a program gives.
const TPluralRules& DefaultPluralRules() {
  // Built at the first call and then shared by every TLanguageTexts for as long as the program
  // runs.
  static const TPluralRules rules(TLanguageTexts::DefaultLanguage);
  return rules;
}

}  // namespace

TLanguageTexts::TLanguageTexts() = default;
TLanguageTexts::~TLanguageTexts() = default;

std::shared_ptr<const TIniDocument> TLanguageTexts::Document(const std::string& fileName) const {
  return FFile.Document(fileName);
}

std::string TLanguageTexts::LanguageValue(const std::string& fileName, std::string_view key) const {
  // Copied into a string, because the view belongs to the document FFile holds at this moment, and
  // a later call may put another in its place.
  return std::string(LanguageValue(FFile.Current(fileName), key));
}

std::string_view TLanguageTexts::LanguageValue(const TIniDocument& document, std::string_view key) {
  const TIniDocument::TEntry* entry = FindEntry(document, LanguageSection, key);
  return entry == nullptr ? std::string_view() : TIniDocument::WithoutOuterQuotes(entry->Value);
}

TLanguageTexts::TDirection TLanguageTexts::Direction(const TIniDocument& document) {
  const std::string_view direction = LanguageValue(document, TLanguageFileWords::LanguageDirectionKey);
  // A missing key and an empty value both count as unnamed; Unknown is left for a value that is
  // there but is neither of the two words.
  if (direction.empty()) return TDirection::Unnamed;
  if (SameText(direction, TLanguageFileWords::RightToLeft)) return TDirection::RightToLeft;
  if (SameText(direction, TLanguageFileWords::LeftToRight)) return TDirection::LeftToRight;
  return TDirection::Unknown;
}

std::string_view TLanguageTexts::PluralLanguage(const TIniDocument& document) {
  const std::string_view tag = LanguageValue(document, TLanguageFileWords::LanguageCodeKey);
  return tag.empty() ? DefaultLanguage : tag;
}

const TIniDocument::TSection* TLanguageTexts::Custom(const std::string& fileName) const {
  // Current comes before the comparison, so that a read it makes is noticed in this same call and
  // no section of the earlier document is used.
  const TIniDocument& document = FFile.Current(fileName);
  if (FSectionsOf != FFile.Reads()) {
    FSectionsOf = FFile.Reads();
    FSectionsDocument = &document;
    FCustom = document.FindSection(CustomSection);
    // The new document may name another language, so its rules are chosen again, but only once a
    // plural text asks for them.
    FDocumentRules = nullptr;
  }
  return FCustom;
}

const TPluralRules& TLanguageTexts::DocumentRules() const {
  // Custom must have run first, as it sets FSectionsDocument and clears the rules of the document
  // before.
  if (FDocumentRules == nullptr) FDocumentRules = &Rules(PluralLanguage(*FSectionsDocument));
  return *FDocumentRules;
}

std::optional<std::string_view> TLanguageTexts::CustomText(const std::string& fileName, std::string_view Ident) const {
  const TIniDocument::TSection* custom = Custom(fileName);
  const TIniDocument::TEntry* entry = custom == nullptr ? nullptr : custom->Find(Ident);
  // No entry gives nullopt, but an entry with an empty value gives an empty text. ReadCustomText
  // thus returns the default only when the key is missing, not when a translator left the text
  // empty on purpose.
  if (entry == nullptr) return std::nullopt;
  return TIniDocument::WithoutOuterQuotes(entry->Value);
}

std::string TLanguageTexts::ReadCustomText(const std::string& fileName, const std::string& Ident,
                                           const std::string& Default) const {
  const std::optional<std::string_view> text = CustomText(fileName, Ident);
  return text ? std::string(*text) : Default;
}

std::string TLanguageTexts::FormatCustomText(const std::string& fileName, const std::string& Ident,
                                             const std::string& Default, std::span<const TMessageArg> Args,
                                             const TMessageError& onError) const {
  return FormatOrDefault(Ident, CustomText(fileName, Ident), Default, Args, onError);
}

const TPluralRules& TLanguageTexts::Rules(std::string_view tag) const {
  // The default language has its own shared rules and takes no place in the list below.
  if (tag == DefaultLanguage) return DefaultPluralRules();
  const auto found = std::find_if(FPluralRules.begin(), FPluralRules.end(),
                                  [tag](const auto& rules) { return rules->LanguageTag() == tag; });
  if (found != FPluralRules.end()) {
    // The list runs from the latest used to the longest unused. Asking for c in a, b, c gives c,
    // a, b: the one found moves to the front and the others keep their order.
    if (found != FPluralRules.begin()) std::rotate(FPluralRules.begin(), found, found + 1);
  } else {
    // A full list drops its last entry, the one unused for longest, before the new rules go in
    // front.
    if (FPluralRules.size() == KeptPluralRules) FPluralRules.pop_back();
    FPluralRules.insert(FPluralRules.begin(), std::make_shared<TPluralRules>(tag));
  }
  return *FPluralRules.front();
}

std::optional<std::string_view> TLanguageTexts::PluralText(const std::string& fileName, std::string_view Ident,
                                                           int64_t Count) const {
  const TIniDocument::TSection* custom = Custom(fileName);
  if (custom == nullptr) return std::nullopt;
  // The category comes from the rules of the file's language, so a file may hold forms that the
  // program's two defaults don't have.
  const std::string& category = DocumentRules().Select(Count);
  const TIniDocument::TEntry* entry = nullptr;
  // Ident[category], else Ident[other], else Ident; each key made only when the one before is missing.
  const auto find = [&](std::string_view key) { return (entry = custom->Find(key)) != nullptr; };
  // For category "few" the keys tried are Ident[few], Ident[other] and Ident. For "other" the
  // second step is left out, as it would repeat the first. The search stops at the first hit,
  // which leaves entry pointing at it.
  if (find(PluralKey(Ident, category)) || (category != OtherCategory && find(PluralKey(Ident, OtherCategory))) ||
      find(Ident))
    return TIniDocument::WithoutOuterQuotes(entry->Value);
  return std::nullopt;
}

bool TLanguageTexts::DefaultIsOne(int64_t Count) { return DefaultPluralRules().Select(Count) == "one"; }

std::string TLanguageTexts::ReadPluralText(const std::string& fileName, const std::string& Ident, int64_t Count,
                                           const std::string& DefaultOne, const std::string& DefaultOther) const {
  const std::optional<std::string_view> text = PluralText(fileName, Ident, Count);
  if (text) return std::string(*text);
  // The file's rules play no part here: the defaults are the program's own words, so
  // DefaultLanguage decides between them.
  return DefaultIsOne(Count) ? DefaultOne : DefaultOther;
}

std::string TLanguageTexts::FormatPluralText(const std::string& fileName, const std::string& Ident, int64_t Count,
                                             const std::string& DefaultOne, const std::string& DefaultOther,
                                             std::span<const TMessageArg> Args, const TMessageError& onError) const {
  // The default is chosen even when the file has a text, so both are handed on together with the
  // arguments and the error callback.
  return FormatOrDefault(Ident, PluralText(fileName, Ident, Count), DefaultIsOne(Count) ? DefaultOne : DefaultOther,
                         Args, onError);
}

}  // namespace VadiLanguage
