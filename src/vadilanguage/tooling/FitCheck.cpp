/*
 * Turns the measurements of windows and their texts into warnings about a language file. CheckFit
 * looks at texts whose key has a non-empty entry in the translations section, and Verdict words
 * what is wrong with each. Windows that must grow are added as warnings without a measure. All of
 * them are gathered first, then sorted by line, and only then passed to the findings, because the
 * remark on a substitute font belongs to the first text in file order.
 */
#include "vadilanguage/tooling/FitCheck.h"

#include <algorithm>
#include <optional>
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
  // Tested before Fits, so a text that is not shown is reported only when it has a Problem,
  // whatever its measures say. Each wording continues "KEY: 'text' ", which CheckFit puts in
  // front.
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
  return verdict;
}

}  // namespace

void CheckFit(const std::string& fileName, const TIniDocument& document, const std::vector<TWindowTexts>& windows,
              const std::vector<TWindowTexts>& designed, TFindings& findings) {
  const TIniDocument::TSection* translations = document.FindSection(TLanguageFileWords::TranslationsSection);
  if (translations == nullptr) return;
  struct TWarning {
    uint32_t Line;
    std::string Message;
    std::optional<TFitMeasure> Fit;
  };
  std::vector<TWarning> warnings;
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
      // Keeps the lowest line among this window's failing texts, for the window's own warning
      // below. It comes before the check for repeats, so a text already reported still counts.
      // With no failing text it stays 0, and the warning then concerns the whole file and sorts to
      // the front.
      if (firstLine == 0 || entry->Line < firstLine) firstLine = entry->Line;
      std::string message = text.Key + ": '" + text.Text + "' " + verdict;
      // The whole message is compared, so one entry that needs 80 px in one place and 90 px in
      // another is reported twice.
      if (!said.emplace(entry->Line, message).second) continue;
      warnings.push_back({entry->Line, std::move(message),
                          TFitMeasure{text.Key, text.Text, text.Needed, text.Available, text.Font, text.FontAsked}});
    }
    // A laid out window that must grow for the file's texts, where the designed ones let it be.
    const TWindowTexts* before = w < designed.size() ? &designed[w] : nullptr;
    const bool wider = window.NeededWidth > window.Width;
    const bool taller = window.NeededHeight > window.Height;
    // For a window designed at 300 × 200 that now needs 340 × 200: if the designed texts needed
    // 350 × 200, nothing is said; if they needed 320 × 200, the warning asks for "340 px of
    // width".
    const bool grewBefore = before != nullptr && before->NeededWidth >= window.NeededWidth && before->NeededHeight >= window.NeededHeight;
    if ((wider || taller) && !grewBefore) {
      const std::string needs = wider && taller ? Size(window.NeededWidth, window.NeededHeight)
                                : wider         ? Pixels(window.NeededWidth) + " of width"
                                                : Pixels(window.NeededHeight) + " of height";
      warnings.push_back({firstLine, window.Name + ": the window needs " + needs + " for these texts, it is designed at " +
                                         Size(window.Width, window.Height), std::nullopt});
    }
  }
  // Must come before the loop below, which gives the font remark to the first warning it meets.
  // Being stable, it keeps warnings on one line in the order they were found.
  std::stable_sort(warnings.begin(), warnings.end(), [](const TWarning& a, const TWarning& b) { return a.Line < b.Line; });
  // Which family stood in for one the forms name is said once, at the first text measured in it.
  std::set<std::pair<std::string, std::string>> fontsSaid;
  for (TWarning& warning : warnings) {
    if (!warning.Fit) {
      findings.Warning(fileName, warning.Line, std::move(warning.Message));
      continue;
    }
    const TFitMeasure& fit = *warning.Fit;
    // The empty name is tested first, so texts measured in the font they asked for leave no pair
    // in the set. fit refers into the warning, so the message has to be finished before the
    // measure is moved out.
    if (!fit.FontAsked.empty() && fontsSaid.emplace(fit.FontAsked, fit.Font).second)
      warning.Message += " (measured in " + fit.Font + ", which stands in for '" + fit.FontAsked + "': this machine lacks it)";
    findings.Warning(fileName, warning.Line, std::move(warning.Message), std::move(*warning.Fit));
  }
}

}  // namespace VadiLanguage
