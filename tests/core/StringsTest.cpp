/*
 * Checks TStringList as a list of name=value lines, as a text split into lines, and as a source
 * and target of Assign. It also covers the change event and the errors for wrong sources and
 * indexes.
 */
#include "vadilanguage/core/Strings.h"

#include <gtest/gtest.h>

#include "support/EventCounter.h"
#include "support/FixtureClasses.h"
#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage {
namespace {

TEST(StringListTest, ValuesByNameInAnyAsciiCase) {
  TStringList list;
  list.Add("frmMain.Caption=one");
  list.Add("no separator");
  // The first '=' separates, so the name is x and the value is "1=2".
  list.Add("x=1=2");
  EXPECT_EQ(list.Names(0), "frmMain.Caption");
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.ValueFromIndex(2), "1=2");
  EXPECT_EQ(list.IndexOfName("FRMMAIN.CAPTION"), 0);
  // A line without '=' has an empty name, so its whole text does not match as one.
  EXPECT_EQ(list.IndexOfName("no separator"), -1);
  EXPECT_EQ(list.Values("X"), "1=2");
  EXPECT_EQ(list.Values("missing"), "");

  list.SetValues("FRMMAIN.CAPTION", "two");  // in place, taking the new spelling
  list.SetValues("y", "3");                  // appended
  list.SetValues("x", "");                   // deleted
  list.SetValues("z", "");                   // nothing to delete
  EXPECT_EQ(list.Text(), "FRMMAIN.CAPTION=two\nno separator\ny=3\n");
}

TEST(StringListTest, TextSplitsAtEveryKindOfLineEnd) {
  TStringList list;
  list.SetText("a\r\nb\rc\n\nd\n");
  // The blank line between c and d counts, but the final line end does not start a sixth line.
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Text(), "a\nb\nc\n\nd\n");
  list.SetText("");
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringListTest, AssignCopiesLinesWithOneChange) {
  TStringList source;
  source.Add("a");
  source.Add("b");
  TStringList target;
  target.Add("old");
  test::TEventCounter counter;
  // The handler is attached after "old" is added, so that change is not counted. Replacing one
  // line with two must then raise a single event.
  target.OnChange = counter.Handler();
  target.Assign(source);
  EXPECT_EQ(target.Text(), "a\nb\n");
  EXPECT_EQ(counter.Count, 1);
  target.Add("c");
  EXPECT_EQ(counter.Count, 2);
}

TEST(StringListTest, RefusesWhatIsNoListAndIndexesOutOfRange) {
  TStringList list;
  test::TTestFont font;
  try {
    list.Assign(font);
    FAIL() << "no error raised";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "Cannot assign a TFont to a TStringList");
  }
  EXPECT_THROW(list.Strings(0), EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
  EXPECT_THROW(list.Insert(1, "x"), EListError);
}

}  // namespace
}  // namespace VadiLanguage
