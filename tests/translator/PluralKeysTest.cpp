#include "vadilanguage/translator/PluralKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace VadiLanguage::test {
namespace {

TEST(PluralKeysTest, SplitsIdentAndCategoryAndTellsThePluralForms) {
  struct Row {
    const char* key;
    bool split;
    const char* ident;
    const char* category;
    bool plural;  // the category names a plural form
  };
  const Row rows[] = {
      {"Files[one]", true, "Files", "one", true},
      {"Files[other]", true, "Files", "other", true},
      {"Files[FEW]", true, "Files", "FEW", true},  // keys are found in any letter case
      {"Files[some]", true, "Files", "some", false},
      {"Files [one]", true, "Files ", "one", true},  // the blank is the ident's: never read as Files
      {"a[b][many]", true, "a[b]", "many", true},
      {"Files[o]ne]", true, "Files", "o]ne", false},
      {"Files[]", false, "", "", false},
      {"[one]", false, "", "", false},
      {"Files", false, "", "", false},
      {"Files[one", false, "", "", false},
      {"Files[one]x", false, "", "", false},
      {"Files]one[", false, "", "", false},
      {"", false, "", "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    const std::optional<TPluralKey> plural = SplitPluralKey(row.key);
    ASSERT_EQ(plural.has_value(), row.split);
    if (!plural) continue;
    EXPECT_EQ(plural->Ident, row.ident);
    EXPECT_EQ(plural->Category, row.category);
    EXPECT_EQ(IsPluralCategory(plural->Category), row.plural);
    // The key a translator builds for the same form is the key split.
    EXPECT_EQ(PluralKey(plural->Ident, plural->Category), row.key);
  }
  for (const char* category : {"zero", "one", "two", "few", "many", "other"}) EXPECT_TRUE(IsPluralCategory(category));
  EXPECT_FALSE(IsPluralCategory(""));
}

}  // namespace
}  // namespace VadiLanguage::test
