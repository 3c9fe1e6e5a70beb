/*
 * Puts policy levels and property categories into words and builds the messages about refused
 * entries. Judge stores the text of CategoryReason in a refusal, and Message later adds the
 * entry's key and the policy's name.
 */
#include "vadilanguage/translator/EntryPolicy.h"

namespace VadiLanguage {

std::string_view CategoryName(TPropertyCategory category) {
  switch (category) {
    case pcText: return "text";
    case pcPresentation: return "presentation";
    case pcBehaviour: return "behaviour";
  }
  return "behaviour";
}

std::string_view TEntryPolicy::Name() const {
  switch (FLevel) {
    case ppAnyProperty: return "any property";
    case ppTextsAndPresentation: return "texts and presentation";
    case ppTexts: return "texts";
  }
  return "texts";
}

void TEntryPolicy::AllowProperty(std::string_view className, std::string_view propertyName) {
  // The names are copied, so the caller's views may end. A pair added twice does no harm, as Judge
  // stops at the first match.
  FAllowed.push_back({std::string(className), std::string(propertyName)});
}

std::string TEntryPolicy::CategoryReason(TPropertyCategory category, std::string_view className,
                                         std::string_view property) {
  const std::string what = "'" + std::string(property) + "' of " + std::string(className);
  if (category == pcPresentation) return what + " is presentation, not text";
  // Texts don't come here from Judge, because Allows accepts pcText at every level.
  return what + " is state or behaviour: what the program does, not what it says";
}

std::string TEntryPolicy::Message(std::string_view key, const TEntryRefusal& refusal) const {
  return std::string(key) + ": " + refusal.Reason + "; the policy '" + std::string(Name()) + "' refuses it";
}

}  // namespace VadiLanguage
