#pragma once

#include <string>
#include <string_view>

namespace VadiLanguage {

// Appends text to out as a JSON string, quotes included: quotes, backslashes and control
// characters escaped, and every byte that is not part of valid UTF-8 written as U+FFFD, so that
// the tool's machine output is valid JSON whatever a file name or a file's text holds.
void AppendJsonString(std::string& out, std::string_view text);

// The same, as a string of its own.
std::string JsonString(std::string_view text);

}  // namespace VadiLanguage
