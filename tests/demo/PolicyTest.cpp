// The demonstration window under each property policy: its own files keep working under the
// careful ones, and a language pack that would change what the window does changes only what it
// says.

#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "support/TempDir.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/CheckBox.h"
#include "vadilanguage/visual/ComboBox.h"
#include "vadilanguage/visual/Edit.h"
#include "vadilanguage/visual/ImageList.h"
#include "vadilanguage/visual/Label.h"
#include "vadilanguage/visual/Memo.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/ToolBar.h"
#include "vadilanguage/visual/ToolButton.h"

namespace VadiLanguage::test {
namespace {

using VadiLanguage::test::TTempDir;

// Runs the demonstration window's translator under different property policies and checks which
// entries of a language file take effect. The log is attached to the translator's refusal event,
// so a test can compare both what was turned away and what the window looks like afterwards. The
// policy has to be set before a file is applied or a language chosen, because it decides what that
// step may write. The log keeps collecting until a test clears it. The last test applies nothing
// and asks the translator directly how it would judge an entry.
class TRefusalLog : public TObject {
 public:
  // Keeps just the property name, in order of arrival, so expected lists must follow the order of
  // the entries in the file.
  void Refused(TObject*, TComponent*, std::string propertyName, std::string) { Properties.push_back(propertyName); }
  std::vector<std::string> Properties;
};

// Googletest builds a new fixture object for each test, so each one starts with an empty refusal
// log and a folder of its own.
class PolicyTest : public DemoTest {
 protected:
  void SetUp() override {
    DemoTest::SetUp();
    Form->VadiLanguage1->SetOnEntryRefused(TEntryRefusedEvent::Of<&TRefusalLog::Refused>(&Refusals));
  }

  // The window's state and behaviour that the pack below goes for, and the texts it writes.
  std::string Window() const {
    // Joins nine values with bars so that one comparison covers them all. The booleans come out as
    // 0 or 1, in the order rbGerman checked, btnClick enabled, Exit1 visible.
    return Form->Caption() + "|" + std::to_string(Form->btnClick->Width()) + "|" + Form->ToolButton1->Hint() + "|" +
           Form->lblURL->Caption() + "|" + std::to_string(Form->rbGerman->Checked()) + "|" +
           std::to_string(Form->btnClick->Enabled()) + "|" + std::to_string(Form->Exit1->Visible()) + "|" +
           Form->VadiLanguage1->ResourceFile() + "|" + Form->btnClick->Name();
  }

  TTempDir Files;
  TRefusalLog Refusals;
};

TEST_F(PolicyTest, APackThatGoesForTheWindowsStateChangesOnlyItsTextsAndTheirLayout) {
  // Nine entries: the window's Caption, the button's Width and the tool button's Hint may pass
  // under the careful policy, while the other six go for state, a link, a file path or a
  // component's name.
  const std::string pack = Files.Write("pack.lng",
                                       "[Translations]\n"
                                       "frmMain.Caption=Beispiel\n"
                                       "frmMain.rbGerman.Checked=True\n"
                                       "frmMain.btnClick.Enabled=False\n"
                                       "frmMain.btnClick.Width=200\n"
                                       "frmMain.lblURL.Caption=<a href=\"file:///etc/passwd\">https://example.com/</a>\n"
                                       "frmMain.Exit1.Visible=False\n"
                                       "frmMain.VadiLanguage1.ResourceFile=/etc/passwd\n"
                                       "frmMain.ToolButton1.Hint=Neue Datei\n"
                                       "frmMain.btnClick.Name=btnGone\n");
  // Read before the pack is applied, since the first check expects the label to keep exactly this
  // text.
  const std::string address = Form->lblURL->Caption();

  Form->VadiLanguage1->SetPropertyPolicy(ppTextsAndPresentation);
  Form->VadiLanguage1->ApplyLanguageFile(pack);
  // Width changes to 200 because layout counts as presentation. In 0|1|1 the German button is
  // still unchecked, the button still enabled and the menu item still visible.
  EXPECT_EQ(Window(), "Beispiel|200|Neue Datei|" + address + "|0|1|1||btnClick");
  // The Caption listed here is the label's, refused for the link in its value although a caption
  // is a text; the window's own Caption went through. The names follow the order of the pack.
  EXPECT_EQ(Refusals.Properties,
            (std::vector<std::string>{"Checked", "Enabled", "Caption", "Visible", "ResourceFile", "Name"}));

  // The component's contract, by default: the file writes every property it names, and what the
  // program does when they change happens. Checking the German button runs its handler, which
  // applies german.lng from inside the pack.
  Form->VadiLanguage1->SetPropertyPolicy(ppAnyProperty);
  // The six names from the first run are still in the log and would make the last comparison fail.
  Refusals.Properties.clear();
  Form->VadiLanguage1->ApplyLanguageFile(pack);
  // The title is not the pack's Beispiel: the Checked entry comes after the Caption entry, and
  // german.lng, applied by the handler, writes the title again. Width and Hint stand later in the
  // pack, so their values are the ones that stay.
  EXPECT_EQ(Window(), "Beispielprogramm für die VadiLanguage-Komponente|200|Neue Datei|<a "
                      "href=\"file:///etc/passwd\">https://example.com/</a>|1|0|0|/etc/passwd|btnGone");
  EXPECT_EQ(Refusals.Properties, std::vector<std::string>{});
}

// An empty log alone could also mean that no file was applied, so the captions checked after the
// loop show that choosing a language did change the window.
TEST_F(PolicyTest, TheDemonstrationsFilesNeedNothingButTextsAndPresentation) {
  Form->VadiLanguage1->SetPropertyPolicy(ppTexts);
  for (TRadioButton* button : {Form->rbGerman, Form->rbFrench, Form->rbRussian, Form->rbEnglish}) {
    SCOPED_TRACE(button->Name());
    Choose(button);
    // The log is not cleared between rounds, so a refusal in one language also fails the rounds
    // after it; the first trace reported is the one to look at.
    EXPECT_EQ(Refusals.Properties, std::vector<std::string>{});
  }
  // English stands last in the loop's list, so its title is the one left showing.
  EXPECT_EQ(Form->Caption(), "Sample demo for VadiLanguage component");
  Choose(Form->rbRussian);
  EXPECT_EQ(Form->File1->Caption(), "Файл");
}

TEST_F(PolicyTest, EveryPropertyOfTheClassLibraryHasTheCategoryAFileIsJudgedBy) {
  // These four controls are made only for the rows on State, Text, Items, Lines and their
  // neighbours; the window supplies the components of the other rows.
  auto* check = new TCheckBox(Form);
  auto* edit = new TEdit(Form);
  auto* combo = new TComboBox(Form);
  auto* memo = new TMemo(Form);
  struct Row {
    TComponent* component;
    const char* property;
    TPropertyCategory category;
  };
  // Some rows are less obvious than their names suggest: Visible, Cursor, ShowHint and ScrollBars
  // count as behaviour although they affect what is seen, ShortCut counts as presentation, and the
  // lists Items and Lines count as texts.
  const Row rows[] = {
      {Form, "Caption", pcText},
      {Form, "ClientWidth", pcPresentation},
      {Form, "Position", pcPresentation},
      {Form, "Menu", pcBehaviour},
      {Form->btnClick, "Caption", pcText},
      {Form->btnClick, "Hint", pcText},
      {Form->btnClick, "Left", pcPresentation},
      {Form->btnClick, "Height", pcPresentation},
      {Form->btnClick, "Font", pcPresentation},
      {Form->btnClick, "Color", pcPresentation},
      {Form->btnClick, "BiDiMode", pcPresentation},
      {Form->btnClick, "Align", pcPresentation},
      {Form->btnClick, "Enabled", pcBehaviour},
      {Form->btnClick, "Visible", pcBehaviour},
      {Form->btnClick, "TabOrder", pcBehaviour},
      {Form->btnClick, "Cursor", pcBehaviour},
      {Form->btnClick, "ShowHint", pcBehaviour},
      {Form->btnClick, "Name", pcBehaviour},
      {Form->btnClick, "Tag", pcBehaviour},
      {Form->btnClick, "OnClick", pcBehaviour},
      {Form->rbGerman, "Checked", pcBehaviour},
      {Form->lblURL, "Alignment", pcPresentation},
      {Form->lblURL, "AutoSize", pcPresentation},
      {Form->lblURL, "WordWrap", pcPresentation},
      {Form->tbMain, "ButtonWidth", pcPresentation},
      {Form->tbMain, "Images", pcBehaviour},
      {Form->tbMain, "Flat", pcBehaviour},
      {Form->ToolButton1, "ImageIndex", pcBehaviour},
      {Form->ToolButton1, "Style", pcBehaviour},
      {Form->Exit1, "Caption", pcText},
      {Form->Exit1, "ShortCut", pcPresentation},
      {Form->Exit1, "Checked", pcBehaviour},
      {Form->ImageList1, "ImageFiles", pcBehaviour},
      {Form->VadiLanguage1, "ResourceFile", pcBehaviour},
      {Form->VadiLanguage1, "PropertyPolicy", pcBehaviour},
      {check, "State", pcBehaviour},
      {edit, "Text", pcText},
      {edit, "ReadOnly", pcBehaviour},
      {edit, "MaxLength", pcBehaviour},
      {combo, "Items", pcText},
      {combo, "ItemIndex", pcBehaviour},
      {combo, "DropDownCount", pcPresentation},
      {memo, "Lines", pcText},
      {memo, "ScrollBars", pcBehaviour},
  };
  const TVadiLanguage& translator = *Form->VadiLanguage1;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.component->ClassName()) + "." + row.property);
    // Looked up by name at run time, so a misspelt or unpublished property gives null. The
    // assertion then ends the whole test before the pointer is used.
    const TPropInfo* property = row.component->ClassType().FindProperty(row.property);
    ASSERT_NE(property, nullptr);
    for (const TPropertyPolicy level : {ppTextsAndPresentation, ppTexts}) {
      const TEntryPolicy policy(level);
      // The value carries no link, so the verdict turns on the property's category, unlike the
      // label's Caption in the first test.
      const std::optional<TEntryRefusal> refusal = translator.JudgeEntry(policy, *row.component, *property, "1");
      EXPECT_EQ(refusal.has_value(), !policy.Allows(row.category));
      if (refusal) {
        // Whether there was a refusal cannot tell two refused categories apart; the category it
        // reports can.
        EXPECT_EQ(refusal->Category, row.category);
      }
    }
  }
}

}  // namespace
}  // namespace VadiLanguage::test
