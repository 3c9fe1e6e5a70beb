#include "vadilanguage/translator/MessageFormat.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace VadiLanguage {

namespace {

// An argument that only notes that the pattern used it; the format options after its colon are skipped.
struct TArgumentProbe {
  size_t Position;
  std::vector<bool>* Used;
};

}  // namespace
}  // namespace VadiLanguage

template <>
struct fmt::formatter<VadiLanguage::TArgumentProbe> {
  constexpr auto parse(format_parse_context& context) {
    // Up to the brace that closes the placeholder; a nested placeholder ({0:{1}}) is skipped whole.
    int depth = 0;
    auto it = context.begin();
    for (; it != context.end(); ++it) {
      if (*it == '{') ++depth;
      else if (*it == '}' && depth-- == 0) break;
    }
    return it;
  }
  auto format(const VadiLanguage::TArgumentProbe& probe, format_context& context) const {
    (*probe.Used)[probe.Position] = true;
    return context.out();
  }
};

namespace VadiLanguage {

std::string FormatMessage(std::string_view pattern, std::span<const TMessageArg> args) {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  store.reserve(args.size(), 0);
  for (const TMessageArg& arg : args) std::visit([&](const auto& value) { store.push_back(value); }, arg.Value());
  try {
    return fmt::vformat(pattern, store);
  } catch (const fmt::format_error& error) {
    throw EMessageFormatError(error.what());
  }
}

std::vector<size_t> MessageArguments(std::string_view pattern) {
  std::vector<bool> used(MaxMessageArguments, false);
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  store.reserve(MaxMessageArguments, 0);
  for (size_t i = 0; i < MaxMessageArguments; ++i) store.push_back(TArgumentProbe{i, &used});
  try {
    (void)fmt::vformat(pattern, store);
  } catch (const fmt::format_error& error) {
    throw EMessageFormatError(error.what());
  }
  std::vector<size_t> positions;
  for (size_t i = 0; i < used.size(); ++i)
    if (used[i]) positions.push_back(i);
  return positions;
}

}  // namespace VadiLanguage
