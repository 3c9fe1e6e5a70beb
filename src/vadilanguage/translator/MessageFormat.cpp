#include "vadilanguage/translator/MessageFormat.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace VadiLanguage {

namespace {

// What a pass of probes learns of a pattern: the positions of the arguments it formats, and of
// those that give a width or precision ({0:>{1}}), each with the option it gives.
struct TPatternUse {
  std::vector<bool> Used;
  struct TSizeArgument {
    size_t Position;
    std::string_view Option;  // "width" or "precision"
  };
  std::vector<TSizeArgument> SizeArguments;
};

// An argument that only notes that the pattern used it, and which arguments give its width and
// precision; the format options after its colon are read for those alone.
struct TArgumentProbe {
  size_t Position;
  TPatternUse* Use;
};

[[noreturn]] void RaiseBeyondLimit(std::string_view option, uint64_t value, std::string_view givenBy = {}) {
  throw EMessageWidthError("a " + std::string(option) + " of " + std::to_string(value) + std::string(givenBy) +
                           " is beyond the limit of " + std::to_string(MaxMessageWidth));
}

// The width or precision of a placeholder's options, at options[at] (where the formatting library
// expects it), with at moved past it: nothing, a number, which must be within the limit, or an
// argument's position, asked of the parse context as the library would ask it, so that automatic
// and manual positions count and mix as they do there. Returns the argument's position, or -1.
int ReadSize(std::string_view options, size_t& at, std::string_view option, fmt::format_parse_context& context) {
  const auto isDigit = [&](size_t i) { return i < options.size() && options[i] >= '0' && options[i] <= '9'; };
  const auto readNumber = [&] {
    uint64_t value = 0;
    for (; isDigit(at); ++at)
      value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(options[at] - '0'), UINT32_MAX);
    return value;
  };
  if (isDigit(at)) {
    const uint64_t value = readNumber();
    if (value > static_cast<uint64_t>(MaxMessageWidth)) RaiseBeyondLimit(option, value);
    return -1;
  }
  if (at >= options.size() || options[at] != '{') return -1;
  ++at;
  int position;
  if (isDigit(at)) {
    const uint64_t value = readNumber();
    position = static_cast<int>(std::min<uint64_t>(value, INT32_MAX));
    context.check_arg_id(position);
  } else if (at < options.size() && options[at] == '}') {
    position = context.next_arg_id();
  } else {
    throw fmt::format_error("argument not found");  // a name: messages have positions only
  }
  if (at >= options.size() || options[at] != '}') throw fmt::format_error("invalid format string");
  ++at;
  return position;
}

}  // namespace
}  // namespace VadiLanguage

template <>
struct fmt::formatter<VadiLanguage::TArgumentProbe> {
  // The formatting library reads width and precision into a formatter's own state, which it does not
  // show; so the options are read here to the grammar it reads them by:
  // [[fill]align][sign][#][0][width][.precision][L][type].
  auto parse(format_parse_context& context) {
    // Up to the brace that closes the placeholder; a nested placeholder ({0:{1}}) is inside.
    int depth = 0;
    auto end = context.begin();
    for (; end != context.end(); ++end) {
      if (*end == '{') ++depth;
      else if (*end == '}' && depth-- == 0) break;
    }
    const std::string_view options(context.begin(), static_cast<size_t>(end - context.begin()));
    if (options.empty()) return end;
    size_t at = 0;
    const auto isOneOf = [&](size_t i, std::string_view characters) {
      return i < options.size() && characters.find(options[i]) != std::string_view::npos;
    };
    // A fill character is one code point, as long as its lead byte says, before the alignment.
    const auto lead = static_cast<unsigned char>(options[0]);
    const size_t fill = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xC0 && lead < 0xE0 ? 2 : 1;
    if (isOneOf(fill, "<>^")) at = fill + 1;
    else if (isOneOf(0, "<>^")) at = 1;
    if (isOneOf(at, "+- ")) ++at;
    if (isOneOf(at, "#")) ++at;
    if (isOneOf(at, "0")) ++at;
    FWidth = VadiLanguage::ReadSize(options, at, "width", context);
    if (isOneOf(at, ".")) FPrecision = VadiLanguage::ReadSize(options, ++at, "precision", context);
    return end;
  }
  auto format(const VadiLanguage::TArgumentProbe& probe, format_context& context) const {
    probe.Use->Used[probe.Position] = true;
    if (FWidth >= 0) probe.Use->SizeArguments.push_back({static_cast<size_t>(FWidth), "width"});
    if (FPrecision >= 0) probe.Use->SizeArguments.push_back({static_cast<size_t>(FPrecision), "precision"});
    return context.out();
  }

  int FWidth = -1;
  int FPrecision = -1;
};

namespace VadiLanguage {

namespace {

// The pattern formatted with count probes: raises EMessageFormatError where formatting it with
// count arguments would fail for its placeholders (the types of the arguments aside), and
// EMessageWidthError for a width or precision written in it beyond the limit.
TPatternUse ProbePattern(std::string_view pattern, size_t count) {
  TPatternUse use{std::vector<bool>(count, false), {}};
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  store.reserve(count, 0);
  for (size_t i = 0; i < count; ++i) store.push_back(TArgumentProbe{i, &use});
  try {
    (void)fmt::vformat(pattern, store);
  } catch (const fmt::format_error& error) {
    throw EMessageFormatError(error.what());
  }
  for (const TPatternUse::TSizeArgument& size : use.SizeArguments)
    if (size.Position >= count) throw EMessageFormatError("argument not found");
  return use;
}

// The widths and precisions args give to the pattern, which are checked only when it is formatted.
void CheckSizeArguments(std::string_view pattern, std::span<const TMessageArg> args) {
  for (const TPatternUse::TSizeArgument& size : ProbePattern(pattern, args.size()).SizeArguments) {
    const TMessageArg::TValue& value = args[size.Position].Value();
    uint64_t number = 0;
    if (const auto* signedValue = std::get_if<int64_t>(&value); signedValue != nullptr && *signedValue > 0)
      number = static_cast<uint64_t>(*signedValue);
    else if (const auto* unsignedValue = std::get_if<uint64_t>(&value)) number = *unsignedValue;
    // Anything else, a negative number among it, is the formatting library's to refuse.
    if (number > static_cast<uint64_t>(MaxMessageWidth))
      RaiseBeyondLimit(size.Option, number, " (argument " + std::to_string(size.Position) + ")");
  }
}

}  // namespace

void FormatMessage(std::string& text, std::string_view pattern, std::span<const TMessageArg> args) {
  text.clear();
  // Only a placeholder with options after a colon has a width or precision.
  if (pattern.find(':') != std::string_view::npos) CheckSizeArguments(pattern, args);
  try {
#if FMT_VERSION < 110000
    // The arguments as the library's own dynamic store makes them (detail::make_arg), in place for
    // a message of a few: a message then allocates for its text alone.
    constexpr size_t kept = 8;
    using TArg = fmt::basic_format_arg<fmt::format_context>;
    std::array<TArg, kept> inPlace;
    std::vector<TArg> more(args.size() > kept ? args.size() : 0);
    TArg* const made = args.size() > kept ? more.data() : inPlace.data();
    for (size_t i = 0; i < args.size(); ++i)
      std::visit([&](const auto& value) { made[i] = fmt::detail::make_arg<fmt::format_context>(value); }, args[i].Value());
    fmt::memory_buffer buffer;
    fmt::vformat_to(fmt::appender(buffer), pattern, fmt::format_args(made, static_cast<int>(args.size())));
    text.assign(buffer.data(), buffer.size());
#else
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    store.reserve(args.size(), 0);
    for (const TMessageArg& arg : args) std::visit([&](const auto& value) { store.push_back(value); }, arg.Value());
    text = fmt::vformat(pattern, store);
#endif
  } catch (const fmt::format_error& error) {
    text.clear();
    throw EMessageFormatError(error.what());
  } catch (const std::bad_alloc&) {
    text.clear();
    throw EMessageFormatError("the formatted text does not fit in memory");
  } catch (const std::length_error&) {
    text.clear();
    throw EMessageFormatError("the formatted text does not fit in memory");
  }
}

std::string FormatMessage(std::string_view pattern, std::span<const TMessageArg> args) {
  std::string text;
  FormatMessage(text, pattern, args);
  return text;
}

std::vector<size_t> MessageArguments(std::string_view pattern) {
  const std::vector<bool> used = ProbePattern(pattern, MaxMessageArguments).Used;
  std::vector<size_t> positions;
  for (size_t i = 0; i < used.size(); ++i)
    if (used[i]) positions.push_back(i);
  return positions;
}

}  // namespace VadiLanguage
