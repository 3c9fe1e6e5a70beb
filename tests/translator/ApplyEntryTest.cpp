/*
 * Drives ApplyEntry, which takes one path and value of a language file, finds the component
 * through its owners, lets the OnTranslate handler change the value and writes it to the property.
 * A path is cut from the front, segment by segment, and its last segment names the property. What
 * cannot be found is passed over without an error, while a value the property cannot take raises
 * one. The tests work on the fixture's form and controls and read their state back after the
 * writes.
 */
#include <gtest/gtest.h>

#include "TranslatorFixture.h"
#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage::test {
namespace {

class ApplyEntryTest : public TranslatorTest {
 protected:
  // Every text an entry might change, in one line.
  std::string Texts() const {
    // One string for all targets shows both that the right text changed and that no other did.
    return Form->Caption() + "|" + Button->Caption() + "|" + Panel->Caption() + "|" + Child->Caption() + "|" +
           std::to_string(Application->Tag()) + "|" + Button->Font()->Name();
  }
};

// Names match without regard to case, and blanks around the dots are ignored. Each step searches
// what the current component owns: Child is shown in Panel but belongs to the form, so
// frmMain.Child.Caption works and frmMain.Panel.Child.Caption finds nothing.
TEST_F(ApplyEntryTest, ResolvesPathsByOwnershipFromTheApplication) {
  struct Row {
    const char* path;
    const char* texts;  // after applying the value "x"
  };
  const Row rows[] = {
      {"frmMain.Caption", "x|Click button|Panel|Child|0|MS Sans Serif"},
      {"frmMain.btnClick.Caption", "Sample|x|Panel|Child|0|MS Sans Serif"},
      {"FRMMAIN.BTNCLICK.CAPTION", "Sample|x|Panel|Child|0|MS Sans Serif"},
      {" \t frmMain . btnClick\t. Caption  ", "Sample|x|Panel|Child|0|MS Sans Serif"},
      {"frmMain.Child.Caption", "Sample|Click button|Panel|x|0|MS Sans Serif"},  // owned, shown in Panel
      {"frmMain.Panel.Child.Caption", "Sample|Click button|Panel|Child|0|MS Sans Serif"},
      {"frmMain..Caption", "Sample|Click button|Panel|Child|0|MS Sans Serif"},
      {"frmNone.Caption", "Sample|Click button|Panel|Child|0|MS Sans Serif"},
      {"frmMain.btnClick.", "Sample|Click button|Panel|Child|0|MS Sans Serif"},
      {"frmMain.btnClick.Captoin", "Sample|Click button|Panel|Child|0|MS Sans Serif"},
      {"frmMain.btnClick.Font.Name", "Sample|Click button|Panel|Child|0|MS Sans Serif"},  // Font is no component
      {"Caption", "Sample|Click button|Panel|Child|0|MS Sans Serif"},  // the application has no caption
      {"", "Sample|Click button|Panel|Child|0|MS Sans Serif"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    Translator->ApplyEntry(row.path, "x");
    EXPECT_EQ(Texts(), row.texts);
    // Each expected string assumes the starting texts, so a row's write has to be undone. Panel
    // needs no reset because no row changes it.
    Form->SetCaption("Sample");
    Button->SetCaption("Click button");
    Child->SetCaption("Child");
  }
  // A path of one segment names a property of the application itself, and Tag is one it does have.
  Translator->ApplyEntry("Tag", "5");
  EXPECT_EQ(Application->Tag(), 5);
}

// The rows run in order on one button, so the checks after the loop also show that a failed write
// keeps the earlier value: Width stays 120 after '~120', Buddy stays Other after 'Nobody' and
// Visible stays false after 'maybe'.
TEST_F(ApplyEntryTest, WritesEachKindOfProperty) {
  Control("Other", "");
  struct Row {
    const char* entry;  // property=value on btnClick
    const char* error;  // null when the write succeeds
  };
  // $1FFEB has the low 16 bits $FFEB, which is 65515; read as a signed number that is 65515 -
  // 65536 = -21. A '~' becomes a tab before the conversion, which is why the message for '~120'
  // quotes a tab.
  const Row rows[] = {
      {"Width=120", nullptr},
      {"Width=~120", "'\t120' is not a valid integer value"},
      {"Color=clRed", "'clRed' is not a valid integer value"},  // identifiers are for stored forms only
      {"Color=$0000FF", nullptr},
      {"Cursor=$1FFEB", nullptr},  // 16 bits wide: keeps the low bytes, -21
      {"Caption=~x~", nullptr},
      {"Visible=false", nullptr},
      {"Alignment=taRightJustify", nullptr},
      {"Style=[fsBold, fsUnderline]", nullptr},
      {"Ratio=2.5", nullptr},
      {"Accelerator=&", nullptr},
      {"Buddy=Other", nullptr},
      {"Buddy=Nobody", "'Nobody' is not a valid TTestControl value"},
      {"Visible=maybe", "'maybe' is not a valid Boolean value"},
      {"OnClick=btnClickClick", nullptr},  // events are never set from a language file
      {"Font=Arial", "Cannot assign a TStringList to a TFont"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    const std::string entry = row.entry;
    const size_t equals = entry.find('=');
    const std::string path = "frmMain.btnClick." + entry.substr(0, equals);
    if (row.error == nullptr) {
      EXPECT_NO_THROW(Translator->ApplyEntry(path, entry.substr(equals + 1)));
      continue;
    }
    try {
      Translator->ApplyEntry(path, entry.substr(equals + 1));
      // ADD_FAILURE records the missing error and lets the remaining rows run, where FAIL would
      // leave the test.
      ADD_FAILURE() << "no error raised";
    } catch (const EConvertError& error) {
      EXPECT_STREQ(error.what(), row.error);
    }
  }
  EXPECT_EQ(Button->Width(), 120);
  EXPECT_EQ(Button->Color(), 0xFF);
  EXPECT_EQ(Button->Cursor(), -21);
  EXPECT_EQ(Button->Caption(), "\tx\t");
  EXPECT_FALSE(Button->Visible());
  EXPECT_EQ(Button->Alignment(), taRightJustify);
  EXPECT_EQ(Button->Style(), (TTestFontStyles{fsBold, fsUnderline}));
  EXPECT_EQ(Button->Ratio(), 2.5);
  EXPECT_EQ(Button->Accelerator(), '&');
  EXPECT_EQ(Button->Buddy(), Form->FindComponent("Other"));
  EXPECT_FALSE(Button->OnClick().Assigned());
  EXPECT_EQ(Button->Font()->Name(), "MS Sans Serif");
}

// The value is cut first and each piece trimmed afterwards: 'a | | b |' gives 'a', an empty piece,
// 'b' and a blank rest, so three lines. With ' ; ' as separator the bare ';' in 'b;c' does not
// cut.
TEST_F(ApplyEntryTest, CutsListValuesAtTheSeparator) {
  struct Row {
    const char* separator;
    const char* value;
    const char* lines;
  };
  const Row rows[] = {
      {"|", "a | | b |", "a\n\nb\n"},  // an empty piece between separators is a line, a blank rest is not
      {"|", "|", "\n"},
      {"|", "~", ""},                  // blank after the tab replacement: the list is cleared
      {"|", "  one  ", "one\n"},
      {" ; ", "a ; b;c", "a\nb;c\n"},  // the separator keeps its blanks
      {"", "a|b", "a|b\n"},            // an empty separator never cuts
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.separator) + " " + row.value);
    // Old content in the list proves that the write replaces it and does not append.
    Button->Lines()->SetText("stale\n");
    if (*row.separator != '\0') Translator->SetStringsSeparator(row.separator);
    Translator->ApplyEntry("frmMain.btnClick.Lines", row.value);
    EXPECT_EQ(Button->Lines()->Text(), row.lines);
  }
}

// The separator starts out empty, but the setter turns an empty or blank argument into a line
// break, so the starting state cannot be set again.
TEST_F(ApplyEntryTest, StringsSeparatorIsNeverBlank) {
  EXPECT_EQ(Translator->StringsSeparator(), "");
  Translator->SetStringsSeparator("   ");
  EXPECT_EQ(Translator->StringsSeparator(), "\r\n");
  Translator->SetStringsSeparator(",");
  EXPECT_EQ(Translator->StringsSeparator(), ",");
  Translator->SetStringsSeparator("");
  EXPECT_EQ(Translator->StringsSeparator(), "\r\n");
}

TEST_F(ApplyEntryTest, RenamingTakesEffectForLaterEntries) {
  // Paths are resolved with the names components have at the time of the call, so the order of
  // entries matters: from here on the button is found as btnPress.
  Translator->ApplyEntry("frmMain.btnClick.Name", "btnPress");
  Translator->ApplyEntry("frmMain.btnPress.Caption", "renamed");
  EXPECT_EQ(Button->Caption(), "renamed");
  EXPECT_THROW(Translator->ApplyEntry("frmMain.btnPress.Name", "1abc"), EComponentError);
  EXPECT_EQ(Button->Name(), "btnPress");
}

// The event comes after '~' has become a tab. It is raised once the component is found, even if
// the property name is empty or unknown, but not for frmNone, where there is no component to
// report.
TEST_F(ApplyEntryTest, OnTranslateSeesAndChangesTheValue) {
  TEventLog log;
  log.Listen(*Translator);
  Translator->ApplyEntry("frmMain.btnClick.Caption", "a~b");
  Translator->ApplyEntry("frmMain.btnClick.Width", "7");
  Translator->ApplyEntry("frmMain.btnClick.", "x");
  Translator->ApplyEntry("frmMain.btnClick.Missing", "x");
  Translator->ApplyEntry("Caption", "x");
  Translator->ApplyEntry("frmMain.btnClick.Caption", "");  // an empty value raises nothing
  Translator->ApplyEntry("frmNone.Caption", "x");
  const std::vector<std::string> expected = {
      "VadiLanguage1 translate btnClick.Caption 'Click button' -> 'a\tb'",
      "VadiLanguage1 translate btnClick.Width '' -> '7'",  // not a text property
      "VadiLanguage1 translate btnClick. '' -> 'x'",
      "VadiLanguage1 translate btnClick.Missing '' -> 'x'",
      "VadiLanguage1 translate .Caption '' -> 'x'",  // the application object has no name
  };
  EXPECT_EQ(log.Lines, expected);

  // The handler can replace the new value, and what it leaves there is written instead of 'x'.
  log.Replacement = "replaced";
  Translator->ApplyEntry("frmMain.btnClick.Caption", "x");
  EXPECT_EQ(Button->Caption(), "replaced");
}

// ResolveEntryPath starts at the root it is given, so the path has no form name in front. The
// write then goes through the same '~' conversion, event and value errors as a path from the
// application.
TEST_F(ApplyEntryTest, AResolvedTargetIsWrittenAsItsPathWouldBe) {
  TEventLog log;
  log.Listen(*Translator);
  // A root of its own, which the application does not own: a tool's throwaway form.
  TTestForm other(nullptr);
  other.SetName("frmOther");
  auto* label = new TTestControl(&other);
  label->SetName("lblInfo");
  Translator->ApplyEntry(ResolveEntryPath(other, "lblInfo.Caption"), "a~b");
  EXPECT_EQ(label->Caption(), "a\tb");
  Translator->ApplyEntry(ResolveEntryPath(other, "lblInfo.Caption"), "");  // changes nothing, raises nothing
  Translator->ApplyEntry(ResolveEntryPath(other, "lblNone.Caption"), "x");
  EXPECT_EQ(log.Lines, std::vector<std::string>{"VadiLanguage1 translate lblInfo.Caption '' -> 'a\tb'"});
  EXPECT_THROW(Translator->ApplyEntry(ResolveEntryPath(other, "lblInfo.Width"), "wide"), EConvertError);
}

// Empties every value it is shown.
class TEmptier : public TObject {
 public:
  void Translate(TObject*, TComponent*, std::string, std::string, std::string& newValue) { newValue.clear(); }
};

// An empty value from the file is skipped before the event, but one that the handler empties is
// still written: Caption becomes empty, and Width raises because '' is no integer.
TEST_F(ApplyEntryTest, AnEmptiedValueIsWrittenAsItIs) {
  TEmptier emptier;
  Translator->SetOnTranslate(TLanguageEvent::Of<&TEmptier::Translate>(&emptier));
  Translator->ApplyEntry("frmMain.btnClick.Caption", "x");
  EXPECT_EQ(Button->Caption(), "");
  try {
    Translator->ApplyEntry("frmMain.btnClick.Width", "5");
    FAIL() << "no error raised";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'' is not a valid integer value");
  }
}

TEST(TakeFirstSegmentTest, CutsAtTheFirstDotAndTrims) {
  struct Row {
    const char* path;
    const char* segment;
    const char* rest;
  };
  const Row rows[] = {
      {"frmMain.btnClick.Caption", "frmMain", "btnClick.Caption"},
      {" a . b ", "a", "b"},
      {"Caption", "Caption", ""},
      {".x", "", "x"},
      {"a.", "a", ""},
      {"", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    std::string path = row.path;
    // A leftover value makes sure the segment is overwritten even when the result is empty, as for
    // '.x'.
    std::string segment = "stale";
    TVadiLanguage::TakeFirstSegment(path, segment);
    EXPECT_EQ(segment, row.segment);
    EXPECT_EQ(path, row.rest);
  }
  // Being last means that no dot follows, so an empty path counts as last too.
  EXPECT_TRUE(TVadiLanguage::IsLastSegment(""));
  EXPECT_TRUE(TVadiLanguage::IsLastSegment("Caption"));
  EXPECT_FALSE(TVadiLanguage::IsLastSegment("a.b"));
}

}  // namespace
}  // namespace VadiLanguage::test
