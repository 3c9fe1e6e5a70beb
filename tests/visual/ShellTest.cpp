#include "vadilanguage/visual/Shell.h"

#include <gtest/gtest.h>

namespace VadiLanguage {
namespace {

TEST(ShellTest, OnlyAbsoluteHttpAndHttpsAddressesAreWebAddresses) {
  struct Row {
    const char* address;
    bool web;
  };
  const Row rows[] = {
      {"http://www.example.com/", true},
      {"https://www.example.com/path?q=1", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"  http://www.example.com/  ", true},  // blanks around the caption do not count
      {"www.example.com", false},
      {"/etc/passwd", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"http://", false},
      {"http://exa mple.com/", false},
      {"", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address);
    EXPECT_EQ(IsWebAddress(row.address), row.web);
    // Refused addresses never reach the desktop; opening a real one would start a browser.
    if (!row.web) {
      EXPECT_FALSE(OpenWebAddress(row.address));
    }
  }
}

}  // namespace
}  // namespace VadiLanguage
