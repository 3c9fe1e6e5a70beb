/*
 * Checks which entries of a language file a translator writes to component properties under each
 * property policy, and what becomes of the entries it turns down. Each test sets a policy on the
 * fixture's translator, applies a small file or a single entry, and compares the live controls
 * with what the policy permits. Refused entries reach a log through an event that the fixture
 * connects in its constructor, so a test sees both the values that changed and the entries that
 * were reported. The policy is set before the file is applied, because entries are written during
 * that call.
 */
#include <gtest/gtest.h>

#include "TranslatorFixture.h"

namespace VadiLanguage::test {
namespace {

// Writes down every entry the translator refuses.
class TRefusalLog : public TObject {
 public:
  // One call adds one element to both lists, so Messages[i] explains Lines[i] as long as a test
  // clears both or neither. The line holds the component's own name without its owner, as in
  // btnClick.Visible.
  void Refused(TObject*, TComponent* component, std::string propertyName, std::string message) {
    Lines.push_back(component->Name() + "." + propertyName);
    Messages.push_back(message);
  }
  // The event keeps a pointer to this log, so the log has to live as long as files are applied
  // through the translator.
  void Listen(TVadiLanguage& translator) { translator.SetOnEntryRefused(TEntryRefusedEvent::Of<&TRefusalLog::Refused>(this)); }

  std::vector<std::string> Lines;
  std::vector<std::string> Messages;
};

// Adds a connected refusal log to the shared fixture. The base constructor has run by the time
// this one does, so Translator already exists when Listen is called.
class PropertyPolicyTest : public TranslatorTest {
 protected:
  PropertyPolicyTest() { Refusals.Listen(*Translator); }

  // Every value an entry of the rows below might change, in one line.
  std::string Values() const {
    // As designed this reads Sample|Click button|0|1||-|0.000000: to_string gives 1 for a visible
    // button and six decimals for the ratio, the empty field is the text of the empty Lines, and
    // the dash stands for no buddy.
    return Form->Caption() + "|" + Button->Caption() + "|" + std::to_string(Button->Width()) + "|" +
           std::to_string(Button->Visible()) + "|" + Button->Lines()->Text() + "|" +
           (Button->Buddy() != nullptr ? Button->Buddy()->Name() : "-") + "|" + std::to_string(Button->Ratio());
  }

  TRefusalLog Refusals;
};

// Applies each of the ten rows under each of the three policies. A row must change the state
// exactly when its category is allowed, and must be reported exactly when it is not, so an entry
// dropped in silence fails as well.
TEST_F(PropertyPolicyTest, EachPolicyWritesTheCategoriesItAllows) {
  Translator->SetStringsSeparator("|");
  struct Row {
    const char* entry;
    TPropertyCategory category;
  };
  // Each value has to differ from the designed one; a row that wrote what is already there would
  // look refused. The category is the one the translator is expected to find for the property.
  const Row rows[] = {
      {"frmMain.Caption=Haupt", pcText},
      {"frmMain.btnClick.Caption=Klicken", pcText},
      {"frmMain.btnClick.Lines=eins|zwei", pcText},
      {"frmMain.btnClick.Width=120", pcPresentation},
      {"frmMain.BiDiMode=bdRightToLeft", pcPresentation},
      {"frmMain.btnClick.Visible=False", pcBehaviour},
      {"frmMain.btnClick.Buddy=Panel", pcBehaviour},
      {"frmMain.btnClick.Ratio=2.5", pcBehaviour},  // registered without a category
      {"frmMain.btnClick.Name=btnOther", pcBehaviour},
      {"frmMain.VadiLanguage1.ResourceFile=other.lng", pcBehaviour},
  };
  // Adds what the other rows write: the form's direction, the button's name and the translator's
  // ResourceFile. The lambda reads the live objects at each call, so the same expression gives the
  // designed state below and the changed one after each file.
  const auto state = [&] {
    return Values() + "|" + std::to_string(Form->BiDiMode()) + "|" + Button->Name() + "|" + Translator->ResourceFile();
  };
  const std::string designed = state();
  for (const TPropertyPolicy policy : {ppAnyProperty, ppTextsAndPresentation, ppTexts}) {
    Translator->SetPropertyPolicy(policy);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(PropertyPolicyNames[policy]) + " " + row.entry);
      // Emptied for each row, so that the count below belongs to this row alone.
      Refusals.Lines.clear();
      Translator->ApplyLanguageFile(LanguageFile("row.lng", std::string("[Translations]\n") + row.entry + "\n"));
      // The expectation comes from TEntryPolicy itself: this test shows that the translator
      // follows the policy's answer, not which categories that answer covers.
      const bool allowed = TEntryPolicy(policy).Allows(row.category);
      EXPECT_EQ(state() != designed, allowed);
      EXPECT_EQ(Refusals.Lines.size(), allowed ? 0u : 1u);
      // Back as designed for the next row.
      Form->SetCaption("Sample");
      Form->SetBiDiMode(bdLeftToRight);
      Button->SetName("btnClick");
      Button->SetCaption("Click button");
      Button->SetWidth(0);
      Button->SetVisible(true);
      Button->Lines()->Clear();
      Button->SetBuddy(nullptr);
      Button->SetRatio(0);
      Translator->SetResourceFile("");
      // An ASSERT, because a value left over would spoil the comparison for the rows after it. A
      // new row that writes another property needs its reset above and its value in state().
      ASSERT_EQ(state(), designed);
    }
  }
}

TEST_F(PropertyPolicyTest, ARefusedEntryIsReportedAndSkippedAndTheFileGoesOn) {
  Translator->SetPropertyPolicy(ppTextsAndPresentation);
  TEventLog log;
  log.Listen(*Translator);
  const std::string file = LanguageFile("pack.lng",
                                        "[Translations]\n"
                                        "frmMain.btnClick.Caption=Klicken\n"
                                        "frmMain.btnClick.Visible=False\n"
                                        "frmMain.btnClick.Visible=maybe\n"  // repeated: the first applies
                                        "frmMain.btnClick.Buddy=Nobody\n"   // not converted: no error
                                        "frmMain.btnClick.Width=120\n");
  EXPECT_NO_THROW(Translator->ApplyLanguageFile(file));
  // Caption is a text and Width presentation, so both came through, though Width stands after the
  // refused lines. Visible is still 1 and there is no buddy.
  EXPECT_EQ(Values(), "Sample|Klicken|120|1||-|0.000000");
  // Three lines are not written but two are reported: the second Visible is dropped as a
  // repetition before the policy comes into it.
  EXPECT_EQ(Refusals.Lines, (std::vector<std::string>{"btnClick.Visible", "btnClick.Buddy"}));
  ASSERT_EQ(Refusals.Messages.size(), 2u);
  EXPECT_EQ(Refusals.Messages[0], file + ":3: frmMain.btnClick.Visible: 'Visible' of TTestControl is state or behaviour: "
                                         "what the program does, not what it says; the policy 'texts and presentation' "
                                         "refuses it");
  // The handler hears only of what is written; the event after says the file went through.
  const std::vector<std::string> expected = {
      "VadiLanguage1 before",
      "VadiLanguage1 translate btnClick.Caption 'Click button' -> 'Klicken'",
      "VadiLanguage1 translate btnClick.Width '' -> '120'",
      "VadiLanguage1 after",
  };
  EXPECT_EQ(log.Lines, expected);
}

// The translator is a component of the form like the button, so a file can address its properties
// by the same kind of path. Under ppTexts neither its policy nor its file name may be written that
// way.
TEST_F(PropertyPolicyTest, AFileCannotLiftThePolicyNorNameAnotherFile) {
  Translator->SetPropertyPolicy(ppTexts);
  // With this on, a ResourceFile entry that got through would apply other.lng within the same
  // call, the nesting EscapesTest shows. Under a lifted policy that would hide the button too.
  Translator->SetAutoTranslate(true);
  const std::string other = LanguageFile("other.lng", "[Translations]\nfrmMain.btnClick.Visible=False\n");
  Translator->ApplyLanguageFile(LanguageFile("pack.lng", "[Translations]\n"
                                                         "frmMain.VadiLanguage1.PropertyPolicy=ppAnyProperty\n"
                                                         "frmMain.VadiLanguage1.ResourceFile=" + other + "\n"
                                                         "frmMain.btnClick.Visible=False\n"));
  EXPECT_EQ(Translator->PropertyPolicy(), ppTexts);
  EXPECT_EQ(Translator->ResourceFile(), "");
  // Visible comes after the PropertyPolicy line, so its refusal shows that the policy set by the
  // program still holds for the rest of the file.
  EXPECT_TRUE(Button->Visible());
  EXPECT_EQ(Refusals.Lines, (std::vector<std::string>{"VadiLanguage1.PropertyPolicy", "VadiLanguage1.ResourceFile",
                                                      "btnClick.Visible"}));
}

TEST_F(PropertyPolicyTest, AllowedPropertiesPassForTheirClassAndTheClassesDerivedFromIt) {
  Translator->SetPropertyPolicy(ppTexts);
  Translator->AllowProperty("TComponent", "tag");  // any letter case, of an ancestor
  Translator->AllowProperty("TTestForm", "Width");  // another class: not the button's
  Translator->AllowProperty("TTestControl", "Caption");  // beyond the markup rule too
  // Tag passes by the rule for TComponent, an ancestor of the button's class. Width has a rule for
  // TTestForm only, which does not reach a TTestControl. Caption is a text, and its own rule lets
  // the added markup through as well.
  Translator->ApplyLanguageFile(LanguageFile("pack.lng", "[Translations]\n"
                                                         "frmMain.btnClick.Tag=7\n"
                                                         "frmMain.btnClick.Width=120\n"
                                                         "frmMain.btnClick.Caption=<b>Klicken</b>\n"));
  EXPECT_EQ(Button->Tag(), 7);
  EXPECT_EQ(Button->Width(), 0);
  EXPECT_EQ(Button->Caption(), "<b>Klicken</b>");
  EXPECT_EQ(Refusals.Lines, std::vector<std::string>{"btnClick.Width"});
}

TEST_F(PropertyPolicyTest, MarkupIsJudgedAgainstTheDesignedText) {
  Translator->SetPropertyPolicy(ppTextsAndPresentation);
  Button->SetCaption("Click");
  Panel->SetCaption("<b>Panel</b>");
  // Two captions with markup, two outcomes: the designed Click has none, so the <b> is refused,
  // while Panel's designed text has some, so even a different element passes.
  Translator->ApplyLanguageFile(LanguageFile("one.lng", "[Translations]\n"
                                                        "frmMain.btnClick.Caption=<b>Klicken</b>\n"
                                                        "frmMain.Panel.Caption=<i>Tafel</i>\n"));
  EXPECT_EQ(Button->Caption(), "Click");
  EXPECT_EQ(Panel->Caption(), "<i>Tafel</i>");
  ASSERT_EQ(Refusals.Messages.size(), 1u);
  // Searched for, not compared whole, because the message opens with the file's path and line.
  EXPECT_NE(Refusals.Messages[0].find("frmMain.btnClick.Caption: the text adds rich-text markup ('<b>') where the "
                                      "designed text has none"),
            std::string::npos)
      << Refusals.Messages[0];

  // With RestoreDesigned the value kept is the designed one, whatever a file wrote since; without,
  // the present one. Each translator keeps the values it wrote itself.
  auto* restoring = Translator;
  restoring->SetRestoreDesigned(true);
  // The form owns this second translator, so nothing deletes it here. It needs a policy of its
  // own, and its refusals do not show in Refusals, which listens to Translator only.
  auto* plain = new TVadiLanguage(Form);
  plain->SetPropertyPolicy(ppTextsAndPresentation);
  // Both captions start with markup, so the two translators differ only in what they hold the
  // second file against.
  Button->SetCaption("<b>Click</b>");
  Child->SetCaption("<b>Child</b>");
  restoring->ApplyLanguageFile(LanguageFile("button1.lng", "[Translations]\nfrmMain.btnClick.Caption=Klicken\n"));
  plain->ApplyLanguageFile(LanguageFile("child1.lng", "[Translations]\nfrmMain.Child.Caption=Kind\n"));
  // The button now shows the plain Klicken, but the kept value is <b>Click</b>, so the markup is
  // allowed. The child below is judged by its present Kind, which has none, and keeps it.
  restoring->ApplyLanguageFile(LanguageFile("button2.lng", "[Translations]\nfrmMain.btnClick.Caption=<b>Klicken</b>\n"));
  plain->ApplyLanguageFile(LanguageFile("child2.lng", "[Translations]\nfrmMain.Child.Caption=<b>Kind</b>\n"));
  EXPECT_EQ(Button->Caption(), "<b>Klicken</b>");
  EXPECT_EQ(Child->Caption(), "Kind");
}

TEST_F(PropertyPolicyTest, AnEntryTheProgramAppliesItselfIsJudgedAlike) {
  // The way an editor inside the program writes what a translator types.
  Translator->SetPropertyPolicy(ppTextsAndPresentation);
  Translator->ApplyEntry("frmMain.btnClick.Visible", "False");
  Translator->ApplyEntry("frmMain.btnClick.Caption", "Klicken");
  EXPECT_TRUE(Button->Visible());
  EXPECT_EQ(Button->Caption(), "Klicken");
  // No file stands behind ApplyEntry, so the message begins with the entry's path, without a file
  // name and line in front.
  EXPECT_EQ(Refusals.Messages, std::vector<std::string>{"frmMain.btnClick.Visible: 'Visible' of TTestControl is state or "
                                                        "behaviour: what the program does, not what it says; the policy "
                                                        "'texts and presentation' refuses it"});
}

}  // namespace
}  // namespace VadiLanguage::test
