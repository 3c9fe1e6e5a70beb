/*
 * Runs the classes command of lngtool and holds its output to the class registry and to sample
 * lines, first in the plain layout, then in Markdown. The registry is read directly by the test,
 * so a registered class that the command leaves out makes it fail. The command tests share a
 * fixture whose constructor has to run before the tool does. The last test needs neither: it calls
 * HeadingsOneLevelDown on short texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "RunLngtool.h"
#include "lngtool/forms/ReferenceTexts.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/core/ClassRegistry.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage::test {

using namespace lngtool;
namespace {

class ClassesCommandTest : public ::testing::Test {
 protected:
  ClassesCommandTest() { VadiLanguage::test::ProcessEvents(); }  // and brings in the offscreen Qt application of the tests
};

// A newly registered class is covered without an edit here, because the first loop walks the
// registry itself; the second loop pins the exact layout of a few lines.
TEST_F(ClassesCommandTest, ListsEachCreatableClassWithItsPropertiesAndEvents) {
  const TToolRun run = RunLngtool({"classes"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  const std::string out = "\n" + run.Out;  // each class starts a line
  // Every registered class, each of them creatable by a stored form.
  for (const VadiLanguage::TClassInfo* info : VadiLanguage::RegisteredClasses()) {
    SCOPED_TRACE(info->Name);
    // The line end before the name and the " (" after it make this a match of the whole name: a
    // class whose name merely begins or ends with it does not count.
    EXPECT_NE(out.find("\n" + std::string(info->Name) + " ("), std::string::npos);
  }
  // Names are padded to 16 characters, so a change of the column width breaks these lines. The
  // TButton line alone is tied to a line start; the others may come from whichever class has them.
  for (const char* line : {"\nTButton (TWinControl)\n", "  Caption         TCaption (text, text) = ''\n",
                           "  Align           TAlign (enumeration, presentation) = alNone  {alNone, alTop, alBottom, "
                           "alLeft, alRight, alClient, alCustom}\n",
                           "  Font.Style      TFontStyles (set, presentation) = []  {fsBold, fsItalic, fsUnderline, "
                           "fsStrikeOut}\n",
                           "  Enabled         Boolean (enumeration, behaviour) = True  {False, True}\n",
                           "  OnClick         TNotifyEvent (event)\n"}) {
    SCOPED_TRACE(line);
    EXPECT_NE(out.find(line), std::string::npos);
  }
}

// One sample stands for each part of the page: title, class heading, property rows, the
// identifiers of a type, and the sections taken from the pages on file formats.
TEST_F(ClassesCommandTest, WritesTheWholeReferenceInMarkdown) {
  const TToolRun run = RunLngtool({"classes", "--format", "markdown"});
  EXPECT_EQ(run.Status, 0);
  for (const char* text : {"# VadiLanguage reference\n", "\n### TButton\n\nDerived from TWinControl → TControl → ",
                           "| Font.Style | set | presentation | TFontStyles | fsBold, fsItalic, fsUnderline, fsStrikeOut | `[]` |\n",
                           "| Color | integer | presentation | TColor | identifiers of TColor | `clBtnFace` |\n",
                           "| Checked | enumeration | behaviour | Boolean | False, True | `False` |\n",
                           "| LanguageCode | text, read-only | behaviour | string |  | `''` |\n", "\n- TColor: clBlack, ",
                           "\n## Stored form descriptions\n", "\n## Language files\n", "\n### [Translations]\n",
                           "\n#### Plural forms\n"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(run.Out.find(text), std::string::npos);
  }
  const TToolRun wrong = RunLngtool({"classes", "--format", "html"});
  // A wrong option value is a usage error and ends with 2, where a failed check of a file ends
  // with 1.
  EXPECT_EQ(wrong.Status, 2);
  EXPECT_EQ(wrong.Err, "lngtool classes: error: --format takes text or markdown, not 'html'\nTry 'lngtool classes --help'.\n");
}

// The pages of the file formats become sections of the reference.
TEST(ReferenceTextsTest, HeadingsGoOneLevelDownOutsideCode) {
  // What counts as a heading: one to six '#' followed by a blank or the line's end. So "#9" and
  // seven '#' stay, a lone "#" becomes "##", and "###" is changed even without a final line end.
  // Between the ``` fences a '#' belongs to the code.
  const struct {
    std::string_view Markdown;
    std::string_view Expected;
  } rows[] = {
      {"# Language files\ntext\n## [Custom]\n", "## Language files\ntext\n### [Custom]\n"},
      {"```sh\n# a comment of the shell\n```\n# After\n", "```sh\n# a comment of the shell\n```\n## After\n"},
      {"#9 is a tab\n####### seven\n#\n", "#9 is a tab\n####### seven\n##\n"},
      {"no heading at the end\n###", "no heading at the end\n####"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Markdown);
    EXPECT_EQ(HeadingsOneLevelDown(row.Markdown), row.Expected);
  }
}

}  // namespace
}  // namespace VadiLanguage::test
