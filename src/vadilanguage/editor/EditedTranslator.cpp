/*
 * Checks a single entry that need not be saved yet, by building a language file of just that entry
 * in memory and running the check for whole files over it.
 */
#include "vadilanguage/editor/EditedTranslator.h"

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/IniWriter.h"

namespace VadiLanguage {

std::vector<std::string> CheckEntry(const std::string& fileName, const std::string& section, const std::string& key,
                                    const std::string& value, const std::optional<std::string>& designed,
                                    TCheckContext context) {
  const auto entry = [&](const std::string& text) { return "[" + section + "]\n" + key + "=" + IniValue(text) + "\n"; };
  const TIniDocument document(entry(value));
  const TIniDocument templateFile(entry(designed.value_or(value)));
  // Without a designed text the caller's template stays. The pointer to a local goes into a
  // by-value copy of the context, so the caller's own never holds it.
  if (designed) context.Template = &templateFile;
  TFindings findings;
  CheckLanguageFile(fileName, document, context, findings);
  std::vector<std::string> messages;
  for (const TFinding& finding : findings.All()) messages.push_back(finding.Message);
  return messages;
}

}  // namespace VadiLanguage
