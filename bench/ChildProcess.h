#pragma once

// What the benchmarks that run themselves again (a side of a comparison, under callgrind) share.

#include <cstdio>
#include <string>

#include "vadilanguage/core/SysUtils.h"

namespace bench {

// The path of this program, to run it again with other arguments.
inline std::string Self() { return VadiLanguage::RunningProgramPath(); }

// Runs command through the shell and returns its standard output; empty when it fails.
inline std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, count);
  if (pclose(pipe) != 0) text.clear();
  return text;
}

}  // namespace bench
