#include <gtest/gtest.h>

#include "vadilanguage/tooling/LocaleNames.h"

namespace VadiLanguage::test {
namespace {

TEST(LocaleNamesTest, GettextLocalesBecomeTagsAndBack) {
  struct TRow {
    const char* Locale;
    const char* Tag;
  };
  const TRow rows[] = {
      {"pt_BR", "pt-BR"},
      {"sr@latin", "sr-Latn"},
      {"sr_RS@latin", "sr-Latn-RS"},
      {"uz_UZ@cyrillic", "uz-Cyrl-UZ"},
      {"ca_ES@valencia", "ca-ES-valencia"},
      {"es_419", "es-419"},
      {"zh_Hans", "zh-Hans"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Locale);
    EXPECT_EQ(VadiLanguage::TagOfGettextLocale(row.Locale).value_or("(none)"), row.Tag);
    EXPECT_EQ(VadiLanguage::GettextLocaleOfTag(row.Tag), row.Locale);
  }
}

TEST(LocaleNamesTest, WhatIsNoGettextLocaleOrLosesAPart) {
  struct TRow {
    const char* Locale;
    const char* Tag;  // "(none)": not converted
  };
  const TRow rows[] = {
      {"de", "(none)"},          // a bare language is a tag already
      {"pt-BR", "(none)"},       // a tag
      {"", "(none)"},
      {"de_DE.UTF-8", "de-DE"},  // the codeset is no part of a tag
      {"de_DE@euro", "de-DE"},   // nor is a currency
      {"en@quot", "(none)"},     // gettext's own variants have no tag
      {"x_DE", "(none)"},
      {"de_D-E", "(none)"},
      {"de_DE_x", "(none)"},
      {"_", "(none)"},
      {"@latin", "(none)"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Locale);
    EXPECT_EQ(VadiLanguage::TagOfGettextLocale(row.Locale).value_or("(none)"), row.Tag);
  }
  for (const char* same : {"de", "", "not a tag", "pt_BR"}) {
    SCOPED_TRACE(same);
    EXPECT_EQ(VadiLanguage::GettextLocaleOfTag(same), same);
  }
}

}  // namespace
}  // namespace VadiLanguage::test
