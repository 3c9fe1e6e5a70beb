#include "vadilanguage/core/NameIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace VadiLanguage {
namespace {

struct TKeyOfString {
  std::string_view operator()(const std::string* value) const { return *value; }
};

// Inserts and erases at random, checking every name against a plain map after each step;
// erasing from the middle of a probe run is where an open-addressing index goes wrong.
TEST(NameIndexTest, AgreesWithAPlainMapThroughInsertsAndErases) {
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) names.push_back("Name" + std::to_string(i));
  TNameIndex<const std::string*, TKeyOfString> index;
  std::map<std::string, const std::string*> reference;
  std::mt19937 random(7);
  for (int step = 0; step < 5000; ++step) {
    const std::string& name = names[random() % names.size()];
    if (random() % 3 != 0) {
      index.Insert(&name);
      reference[name] = &name;
    } else {
      index.Erase(&name);
      reference.erase(name);
    }
    ASSERT_EQ(index.Count(), reference.size()) << "step " << step;
    if (step % 50 != 0) continue;
    for (const std::string& each : names) {
      const std::string* const* found = index.Find(step % 100 == 0 ? AsciiLowerCase(each) : each);
      const auto expected = reference.find(each);
      ASSERT_EQ(found != nullptr, expected != reference.end()) << each << " at step " << step;
    }
  }
}

TEST(NameIndexTest, KeepsTheFirstOfOneNameInAnyCase) {
  const std::string first = "Caption";
  const std::string second = "CAPTION";
  TNameIndex<const std::string*, TKeyOfString> index;
  EXPECT_EQ(index.Find("caption"), nullptr);
  EXPECT_EQ(index.Insert(&first), &first);
  EXPECT_EQ(index.Insert(&second), &first);
  EXPECT_EQ(*index.Find("caption"), &first);
  index.Erase(&second);  // not the indexed value: nothing happens
  EXPECT_EQ(*index.Find("caption"), &first);
}

}  // namespace
}  // namespace VadiLanguage
