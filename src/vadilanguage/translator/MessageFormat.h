#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage {

// A message pattern that cannot be formatted with the arguments given: malformed, or naming a
// placeholder that is not given. The message says what the formatting library found.
class EMessageFormatError : public Exception {
 public:
  using Exception::Exception;
};

// A pattern whose width or precision is beyond MaxMessageWidth: malformed whatever its arguments.
class EMessageWidthError : public EMessageFormatError {
 public:
  using EMessageFormatError::EMessageFormatError;
};

// The largest width or precision a placeholder may have ({0:>1000}, {0:.1000f}), written in the
// pattern or given by an argument ({0:>{1}}). No text a user reads is padded further, and a width of
// billions would have a message take gigabytes and many seconds.
inline constexpr int MaxMessageWidth = 1000;

// One argument of a message: a whole number, a floating-point number, a truth value, a character or
// a text. A text is referred to, not copied, for the length of the call it is given to.
class TMessageArg {
 public:
  using TValue = std::variant<int64_t, uint64_t, double, bool, char, std::string_view>;

  // The number 0, to be given another value: an argument list of a fixed size starts so.
  TMessageArg() : FValue(int64_t{0}) {}

  template <std::signed_integral T>
    requires(!std::same_as<T, char>)
  TMessageArg(T value) : FValue(static_cast<int64_t>(value)) {}
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  TMessageArg(T value) : FValue(static_cast<uint64_t>(value)) {}
  TMessageArg(double value) : FValue(value) {}
  TMessageArg(bool value) : FValue(value) {}
  TMessageArg(char value) : FValue(value) {}
  TMessageArg(std::string_view value) : FValue(value) {}
  TMessageArg(const char* value) : FValue(std::string_view(value)) {}
  TMessageArg(const std::string& value) : FValue(std::string_view(value)) {}

  const TValue& Value() const { return FValue; }

 private:
  TValue FValue;
};

// The pattern with its placeholders {0}, {1}, ... replaced by the arguments of those positions, each
// formatted by the format options after its colon ({0:>8}, {1:.2f}), in the formatting library's
// syntax; {{ and }} stand for braces. Raises EMessageFormatError, also when the text does not fit
// in memory, and EMessageWidthError for a width or precision beyond MaxMessageWidth.
std::string FormatMessage(std::string_view pattern, std::span<const TMessageArg> args);
// The same into text, in place of what it held, in its memory where that is large enough.
void FormatMessage(std::string& text, std::string_view pattern, std::span<const TMessageArg> args);

// The positions of the arguments a pattern uses, ascending, each once; an argument that only gives
// another's width or precision is not counted. Raises EMessageFormatError for a malformed pattern
// and for a position beyond MaxMessageArguments, EMessageWidthError for a width or precision
// written in the pattern beyond MaxMessageWidth.
std::vector<size_t> MessageArguments(std::string_view pattern);
inline constexpr size_t MaxMessageArguments = 1000;

}  // namespace VadiLanguage
