#include "vadilanguage/tooling/FitCheck.h"

#include <set>

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/translator/LanguageFileWords.h"

namespace VadiLanguage {

namespace {

std::string Pixels(int32_t pixels) { return std::to_string(pixels) + " px"; }

std::string Size(int32_t width, int32_t height) { return std::to_string(width) + " × " + std::to_string(height) + " px"; }

// What is wrong with a text that the file writes; empty when it fits.
std::string Verdict(const TShownText& text) {
  std::string verdict;
  if (!text.NotShown.empty()) {
    if (text.Problem.empty()) return {};
    verdict = "is " + text.NotShown + ": " + text.Problem;
  } else if (!text.Fits()) {
    verdict = "needs " + Pixels(text.Needed) + ", the " + text.What + " has " + Pixels(text.Available);
    if (!text.Problem.empty()) verdict += "; " + text.Problem;
  } else if (!text.Problem.empty()) {
    verdict = "(" + Pixels(text.Needed) + " wide): " + text.Problem;
  } else {
    return {};
  }
  if (!text.FontAsked.empty())
    verdict += " (measured in " + text.Font + ", which stands in for '" + text.FontAsked + "': this machine lacks it)";
  return verdict;
}

}  // namespace

void CheckFit(const std::string& fileName, const TIniDocument& document, const std::vector<TWindowTexts>& windows,
              const std::vector<TWindowTexts>& designed, TFindings& findings) {
  const TIniDocument::TSection* translations = document.FindSection(TLanguageFileWords::TranslationsSection);
  if (translations == nullptr) return;
  const size_t first = findings.All().size();
  std::set<std::pair<uint32_t, std::string>> said;  // a text shown in two places may fail alike in both
  for (size_t w = 0; w < windows.size(); ++w) {
    const TWindowTexts& window = windows[w];
    uint32_t firstLine = 0;
    for (const TShownText& text : window.Texts) {
      // An empty value changes nothing: the text is the form's own.
      const TIniDocument::TEntry* entry = translations->Find(text.Key);
      if (entry == nullptr || TIniDocument::WithoutOuterQuotes(entry->Value).empty()) continue;
      const std::string verdict = Verdict(text);
      if (verdict.empty()) continue;
      const uint32_t line = entry->Line;
      if (firstLine == 0 || line < firstLine) firstLine = line;
      std::string message = text.Key + ": '" + text.Text + "' " + verdict;
      if (!said.emplace(line, message).second) continue;
      findings.Warning(fileName, line, std::move(message),
                       {text.Key, text.Text, text.Needed, text.Available, text.Font, text.FontAsked});
    }
    // A laid out window that must grow for the file's texts, where the designed ones let it be.
    const TWindowTexts* before = w < designed.size() ? &designed[w] : nullptr;
    const bool grows = window.NeededWidth > window.Width || window.NeededHeight > window.Height;
    const bool grewBefore = before != nullptr && (before->NeededWidth >= window.NeededWidth && before->NeededHeight >= window.NeededHeight);
    if (grows && !grewBefore)
      findings.Warning(fileName, firstLine,
                       window.Name + ": the window needs " + Size(window.NeededWidth, window.NeededHeight) +
                           " for these texts, it is designed at " + Size(window.Width, window.Height));
  }
  findings.SortFrom(first);
}

}  // namespace VadiLanguage
