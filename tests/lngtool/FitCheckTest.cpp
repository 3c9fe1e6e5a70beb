/*
 * Checks the numbers of lngtool check --fit against widgets that Qt lays out in this very process.
 * A test writes a language file, runs the tool on it with a form, and reads the findings from JSON
 * on stdout or from warnings on stderr. The first two tests then build the same window, apply the
 * same file and compare widths in pixels; the third goes through small changes to one form and
 * looks for the wording of the warnings. Expected widths are mostly taken from the live widgets,
 * since they depend on the fonts of the machine.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QUiLoader>
#include <memory>
#include <string>

#include "RunLngtool.h"
#include "demo/Main.h"
#include "support/TempDir.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/qt/WidgetTranslator.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/Label.h"
#include "vadilanguage/visual/RadioButton.h"
#include "vadilanguage/visual/VisualClasses.h"

namespace VadiLanguage::test {

namespace {

const std::string DemoForm = DEMO_DIR "/Main.dfm";
const std::string OrderForm = EXAMPLES_DIR "/designer/OrderWindow.ui";

// The measures check --fit --format json gives, by key.
std::map<std::string, QJsonObject> FitFindings(const TToolRun& run) {
  // Maps each key to its whole finding, not just to the fit object, because the tests also need
  // its line and message. Findings without a fit are skipped, and of two with the same key the
  // later one stays. Output that is no JSON array gives an empty map, so callers check for a key
  // before they use at().
  std::map<std::string, QJsonObject> fits;
  const QJsonArray findings = QJsonDocument::fromJson(QByteArray::fromStdString(run.Out)).array();
  for (const QJsonValue& finding : findings) {
    const QJsonObject fit = finding.toObject().value("fit").toObject();
    if (!fit.isEmpty()) fits[fit.value("key").toString().toStdString()] = finding.toObject();
  }
  return fits;
}

class FitCheckTest : public ::testing::Test {
 protected:
  FitCheckTest() {
    // Both calls come before any test body: forms are created from the registered classes, and
    // widgets and font metrics need the Qt application.
    RegisterVisualClasses();
    ProcessEvents();
  }

  TTempDir Files;
};

// The demonstration in a language whose button caption is too long: the check's numbers are those of
// the window the program shows, measured by Qt itself.
TEST_F(FitCheckTest, AgreesWithTheShownDemonstrationWindow) {
  const std::string file = Files.Write("long.lng",
                                       "[Translations]\n"
                                       "frmMain.btnClick.Caption=Hier klicken, um fortzufahren und mehr\n"
                                       "frmMain.rbGerman.Caption=Deutsch\n"
                                       "frmMain.lblURL.Caption=https://www.example.com/vadilanguage/de/eine/sehr/lange/adresse/die/nicht/in/das/fenster/passt\n");
  const TToolRun run = RunLngtool({"check", "--fit", "--format", "json", "--forms", DemoForm, file});
  EXPECT_EQ(run.Status, 0) << run.Err;  // warnings only
  const std::map<std::string, QJsonObject> fits = FitFindings(run);
  // These two have to end the test on failure, since at() further down throws for a key that is
  // not there.
  ASSERT_TRUE(fits.contains("frmMain.btnClick.Caption")) << run.Out;
  ASSERT_TRUE(fits.contains("frmMain.lblURL.Caption")) << run.Out;
  EXPECT_FALSE(fits.contains("frmMain.rbGerman.Caption")) << run.Out;
  const QJsonObject button = fits.at("frmMain.btnClick.Caption");
  EXPECT_EQ(button.value("line").toInt(), 2);
  // Ties the test to a machine that has DejaVu Sans and lacks MS Sans Serif, the font the form
  // asks for; the message compared below names both.
  EXPECT_EQ(button.value("fit").toObject().value("font").toString(), "DejaVu Sans");
  EXPECT_EQ(button.value("fit").toObject().value("fontAsked").toString(), "MS Sans Serif");

  // The window as the program shows it, with the same file.
  auto* form = Application->CreateForm<TfrmMain>();
  // Owns the form from here on, so it is deleted at the end of the test.
  const std::unique_ptr<TfrmMain> owned(form);
  form->Show();
  form->VadiLanguage1->ApplyLanguageFile(file);
  // Lets Qt handle the pending events, so that the sizes read below are those after the new
  // captions.
  ProcessEvents();

  const auto* shownButton = static_cast<QPushButton*>(form->btnClick->Widget());
  const QJsonObject measured = button.value("fit").toObject();
  EXPECT_EQ(measured.value("available").toInt(), shownButton->width());
  EXPECT_EQ(measured.value("needed").toInt(), shownButton->sizeHint().width());
  // Makes sure the case is a real one: without this the two equalities above could hold for a
  // caption that fits.
  EXPECT_GT(shownButton->sizeHint().width(), shownButton->width());
  // The caption is wider than the button itself: it is cut, not only tight.
  EXPECT_GT(QFontMetrics(shownButton->font()).horizontalAdvance(shownButton->text()), shownButton->width());
  EXPECT_EQ(button.value("message").toString().toStdString(),
            "frmMain.btnClick.Caption: 'Hier klicken, um fortzufahren und mehr' needs " +
                std::to_string(shownButton->sizeHint().width()) + " px, the button has " +
                std::to_string(shownButton->width()) +
                " px (measured in DejaVu Sans, which stands in for 'MS Sans Serif': this machine lacks it)");

  // The shown window has to agree with the missing finding too: the radio button is at least as
  // wide as its size hint.
  const QWidget* radio = form->rbGerman->Widget();
  EXPECT_LE(radio->sizeHint().width(), radio->width());

  // The label sizes itself to its caption and runs past the window's right edge.
  const auto* label = static_cast<QLabel*>(form->lblURL->Widget());
  // right() of a QRect is the last pixel inside, x + width - 1. A label at 8 with a width of 100
  // has right() 107 and ends at 108.
  const int end = label->geometry().right() + 1;
  EXPECT_GT(end, form->ClientWidth());
  EXPECT_EQ(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
  EXPECT_NE(fits.at("frmMain.lblURL.Caption").value("message").toString().toStdString().find(
                "lblURL ends at " + std::to_string(end) + " px, past the right edge of frmMain at " +
                std::to_string(form->ClientWidth()) + " px"),
            std::string::npos)
      << fits.at("frmMain.lblURL.Caption").value("message").toString().toStdString();
}

// A Designer window is laid out at its designed size with the file's texts; where they need more, the
// program's window grows to what the check says it needs.
TEST_F(FitCheckTest, ADesignerWindowThatMustGrowGrowsThatMuchWhenShown) {
  const std::string file = Files.Write("long.lng",
                                       "[Translations]\n"
                                       "OrderWindow.buttonOrder.text=Die Bestellung jetzt verbindlich und kostenpflichtig "
                                       "aufgeben und an den Laden schicken\n"
                                       "OrderWindow.checkNews.text=Neuigkeiten\n");
  const TToolRun run = RunLngtool({"check", "--fit", "--ui", OrderForm, file});
  EXPECT_EQ(run.Status, 0) << run.Err;
  const std::string cut = file + ":2: warning: OrderWindow.buttonOrder.text: 'Die Bestellung";
  ASSERT_NE(run.Err.find(cut), std::string::npos) << run.Err;
  const size_t grows = run.Err.find(file + ":2: warning: OrderWindow: the window needs ");
  ASSERT_NE(grows, std::string::npos) << run.Err;
  EXPECT_EQ(run.Err.find("checkNews"), std::string::npos) << run.Err;
  // Starts right behind the words 'the window needs '; stoi stops at the first character that is
  // no digit, so a text going on with '812 px' would give 812.
  const int needed = std::stoi(run.Err.substr(grows + (file + ":2: warning: OrderWindow: the window needs ").size()));

  QFile form(QString::fromStdString(OrderForm));
  ASSERT_TRUE(form.open(QIODevice::ReadOnly));
  QUiLoader loader;
  const std::unique_ptr<QWidget> window(loader.load(&form));
  ASSERT_NE(window, nullptr);
  // Read before the language file is applied, while the window still has the size from the form.
  const int designed = window->width();
  // Declared after the window, so it is destroyed first and does not outlive the widget whose
  // pointer it is given. It has to know the window before the file is applied.
  WidgetTranslator translator;
  translator.setWindows({window.get()});
  translator.applyLanguageFile(QString::fromStdString(file));
  window->show();
  ProcessEvents();
  EXPECT_GT(needed, designed);
  EXPECT_EQ(window->width(), needed);
}

// What a file makes grow is told against the form as designed: a label that overlapped a neighbour
// there is no finding, one that comes to overlap one is.
TEST_F(FitCheckTest, OverlapsAndEdgesAreToldAgainstTheDesignedForm) {
  // The gaps are chosen for the rows below: lblNear has 72 pixels from 8 to edtName at 80, lblOver
  // starts left of btnGo and lies over it as designed, and lblFixed stays 40 wide whatever its
  // text.
  const std::string form = Files.Write("Grow.dfm", R"(object frmGrow: TForm
  Width = 300
  Height = 200
  object lblNear: TLabel
    Left = 8
    Top = 8
    Caption = 'Name'
  end
  object edtName: TEdit
    Left = 80
    Top = 4
    Width = 120
  end
  object lblOver: TLabel
    Left = 8
    Top = 40
    Caption = 'A label over its neighbour from the start'
  end
  object btnGo: TButton
    Left = 60
    Top = 36
    Width = 75
    Caption = 'Go'
  end
  object lblFixed: TLabel
    Left = 8
    Top = 80
    Width = 40
    AutoSize = False
    Caption = 'Fixed'
  end
end
)");
  // The offscreen platform frames the 300 pixels wide window by 2 pixels on either side.
  struct TRow {
    const char* Entry;
    const char* Expected;  // in the warning; empty for none
  };
  // Of the 300 pixels, 300 - 2 - 2 = 296 are left inside the frame, the edge the long name must
  // pass. The widths a text needs are left out of the expected parts, as they depend on the font.
  // The last row changes a position and no text, and must stay silent.
  const TRow rows[] = {
      {"frmGrow.lblNear.Caption=Vollständiger Name", "lblNear overlaps edtName"},
      {"frmGrow.lblNear.Caption=Name", ""},
      {"frmGrow.lblOver.Caption=Ein Text, der schon immer über dem Knopf lag", ""},
      {"frmGrow.lblNear.Caption=Ein sehr langer Name, der über den rechten Rand des Fensters hinausgeht, weit",
       "px, past the right edge of frmGrow at 296 px"},
      {"frmGrow.lblFixed.Caption=Festgelegt breit", "px, the label has 40 px"},
      {"frmGrow.btnGo.Caption=Los", ""},
      {"frmGrow.btnGo.Left=150", ""},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Entry);
    const std::string file = Files.Write("row.lng", std::string("[Translations]\n") + row.Entry + "\n");
    const TToolRun run = RunLngtool({"check", "--fit", "--forms", form, file});
    if (*row.Expected == '\0') {
      EXPECT_EQ(run.Err, "");
    } else {
      EXPECT_NE(run.Err.find(file + ":2: warning: "), std::string::npos) << run.Err;
      EXPECT_NE(run.Err.find(row.Expected), std::string::npos) << run.Err;
    }
  }
}

TEST_F(FitCheckTest, NeedsFormsToMeasureIn) {
  const std::string file = Files.Write("de.lng", "[Translations]\nfrmMain.Caption=Haupt\n");
  const TToolRun run = RunLngtool({"check", "--fit", file});
  // Without a form the combination of options itself is wrong, hence the status 2 of a usage error
  // and not 1.
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("--fit measures the texts in the forms"), std::string::npos) << run.Err;
}

}  // namespace

}  // namespace VadiLanguage::test
