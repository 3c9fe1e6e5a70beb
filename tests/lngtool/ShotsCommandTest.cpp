/*
 * Runs the tool's shots command, and the po export that takes --shots, in-process and checks the
 * PNG pictures against the JSON files written beside them. ReadJson loads such a JSON file and
 * TextOf picks one text's record out of it, so a test compares texts and rectangles by key and
 * need not recognise them in pixels. The fixture registers the visual classes before a test's
 * first run. Where a result only has meaning against another, the test runs the command twice:
 * with and without a frame, or with and without a right-to-left file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RunLngtool.h"
#include "support/TempDir.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/visual/VisualClasses.h"

namespace VadiLanguage::test {
namespace {

namespace fs = std::filesystem;

// The folders are string literals from macros of the build, which the compiler joins to the
// literal after them; a macro defined without its quotes would not compile here.
const std::string DemoForm = DEMO_DIR "/Main.dfm";
const std::string German = DEMO_LANGUAGE_DIR "/german.lng";
const std::string OrderForm = EXAMPLES_DIR "/designer/OrderWindow.ui";

// Uses EXPECT and not ASSERT, since ASSERT returns without a value and so fits only void
// functions. After a failed open the bytes are empty and the result is an empty object.
QJsonObject ReadJson(const std::string& path) {
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return QJsonDocument::fromJson(file.readAll()).object();
}

// Returns the first record whose key matches, or an empty object. An empty object reads as "" and
// 0 for any field, so a test that goes on to compute with the numbers asserts first that it is not
// empty.
QJsonObject TextOf(const QJsonObject& picture, const QString& key) {
  for (const QJsonValue& text : picture.value("texts").toArray())
    if (text.toObject().value("key").toString() == key) return text.toObject();
  return {};
}

class ShotsCommandTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so when several tests run in one process the
  // registration is repeated and has to bear that.
  ShotsCommandTest() {
    RegisterVisualClasses();
    ProcessEvents();
  }
  TTempDir Files;
};

// Every form and menu in a picture of its own, and beside it where each text is: the places are those
// of the controls in the picture, and --highlight frames exactly that place.
TEST_F(ShotsCommandTest, APictureOfEachWindowAndMenuAndThePlacesOfItsTexts) {
  const std::string plain = Files.Path("plain");
  const std::string framed = Files.Path("framed");
  // The same forms and language without --highlight: the baseline for the pixel comparison at the
  // end.
  ASSERT_EQ(RunLngtool({"shots", "--forms", DemoForm, "-o", plain, German}).Status, 0);
  const TToolRun run = RunLngtool({"shots", "--forms", DemoForm, "--highlight", "frmMain.btnClick.Caption", "-o", framed, German});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  // A window's files are named after the form, those of a menu after the form and the menu item
  // that opens it.
  for (const char* name : {"frmMain", "frmMain.File1", "frmMain.Edit1", "frmMain.Help1"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(run.Out.find(framed + "/" + name + ".png\n"), std::string::npos) << run.Out;
    const QJsonObject json = ReadJson(framed + "/" + name + ".json");
    const QImage image(QString::fromStdString(framed + "/" + name + ".png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(json.value("width").toInt(), image.width());
    EXPECT_EQ(json.value("height").toInt(), image.height());
    EXPECT_EQ(json.value("language").toString(), "german.lng");
  }
  const QJsonObject window = ReadJson(framed + "/frmMain.json");
  const QJsonObject title = TextOf(window, "frmMain.Caption");
  EXPECT_EQ(title.value("text").toString(), QString::fromUtf8("Beispielprogramm für die VadiLanguage-Komponente"));
  EXPECT_EQ(title.value("y").toInt(), 0);
  const QJsonObject button = TextOf(window, "frmMain.btnClick.Caption");
  ASSERT_FALSE(button.isEmpty());
  EXPECT_EQ(button.value("text").toString(), "Hier klicken");
  // At the button's place in the window, below the title strip and the menu bar: 120 pixels below the
  // radio button above it, as designed.
  EXPECT_EQ(button.value("x").toInt(), 264);
  // A difference of two places, because the title strip and the menu bar move both controls down
  // alike and cancel out: their heights need not be known here.
  EXPECT_EQ(button.value("y").toInt() - TextOf(window, "frmMain.rbEnglish.Caption").value("y").toInt(), 176 - 56);
  // The title starts at y 0, so its height is also its lower edge, and the controls have to begin
  // below that.
  EXPECT_GT(TextOf(window, "frmMain.rbEnglish.Caption").value("y").toInt(), title.value("height").toInt());
  EXPECT_EQ(button.value("width").toInt(), 177);
  EXPECT_EQ(button.value("height").toInt(), 25);
  EXPECT_EQ(TextOf(ReadJson(framed + "/frmMain.File1.json"), "frmMain.Exit1.Caption").value("text").toString(), "Beenden");

  const QImage before(QString::fromStdString(plain + "/frmMain.png"));
  const QImage after(QString::fromStdString(framed + "/frmMain.png"));
  // Must stop the test when the sizes differ: the loop takes its range from one picture and reads
  // the same pixel of both.
  ASSERT_EQ(before.size(), after.size());
  const QRect place(button.value("x").toInt(), button.value("y").toInt(), button.value("width").toInt(),
                    button.value("height").toInt());
  int changedInside = 0;
  int changedOutside = 0;
  // The conditional expression yields one of the two counters itself, not a copy, so the increment
  // lands in the counter for the pixel's side of the rectangle.
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) ++(place.contains(x, y) ? changedInside : changedOutside);
  // For a button of 177 by 25 the bound is 2 * (177 + 25) = 404. A line one pixel thick along the
  // inner edge has only 404 - 4 = 400 pixels, as the corners are shared, so the frame has to be
  // thicker than that.
  EXPECT_GT(changedInside, 2 * (place.width() + place.height()));
  // The frame is drawn within the control's rectangle, so it never covers a neighbour.
  EXPECT_EQ(changedOutside, 0);
}

TEST_F(ShotsCommandTest, ADesignerFormAndItsMenus) {
  const std::string folder = Files.Path("ui");
  const TToolRun run = RunLngtool({"shots", "--ui", OrderForm, "-o", folder});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const QJsonObject window = ReadJson(folder + "/OrderWindow.json");
  // No language file was given. A missing key would read as undefined, for which isNull is false,
  // so the JSON has to hold the key with an explicit null.
  EXPECT_TRUE(window.value("language").isNull());
  // The keys begin with the window's name even in a menu's JSON file: the menu is part of the
  // file's name, not of the key.
  EXPECT_EQ(TextOf(window, "OrderWindow.buttonOrder.text").value("text").toString(), "Place order");
  EXPECT_EQ(TextOf(ReadJson(folder + "/OrderWindow.menuFile.json"), "OrderWindow.actionQuit.text").value("text").toString(),
            "Quit");
  // The table on the tab page not shown is not in the picture, and says why.
  const QJsonArray notShown = window.value("notShown").toArray();
  // Asserted, since the lines below index the first element.
  ASSERT_EQ(notShown.size(), 1);
  EXPECT_EQ(notShown[0].toObject().value("key").toString(), "OrderWindow.tableOrder.HeaderLabels");
  EXPECT_EQ(notShown[0].toObject().value("why").toString(), "hidden");
}

// A right-to-left file lays the windows of either kind out from the right, as the program's
// translator does when it applies the file: each control's place is its designed one mirrored.
TEST_F(ShotsCommandTest, ARightToLeftFileMirrorsTheWindows) {
  // Holds a direction and no translations, so the texts stay the same and a difference between the
  // two runs comes from the layout alone.
  const std::string rightToLeft = Files.Write("rtl.lng", "[Language]\nDirection=RightToLeft\n");
  const struct {
    const char* Option;
    std::string Form;
    const char* Window;
    const char* Key;
  } rows[] = {
      {"--forms", DemoForm, "frmMain", "frmMain.btnClick.Caption"},
      {"--ui", OrderForm, "OrderWindow", "OrderWindow.buttonOrder.text"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Form);
    const std::string designed = Files.Path(std::string(row.Window) + "-designed");
    const std::string mirrored = Files.Path(std::string(row.Window) + "-rtl");
    ASSERT_EQ(RunLngtool({"shots", row.Option, row.Form, "-o", designed}).Status, 0);
    ASSERT_EQ(RunLngtool({"shots", row.Option, row.Form, "-o", mirrored, rightToLeft}).Status, 0);
    const QJsonObject before = ReadJson(designed + "/" + row.Window + ".json");
    const QJsonObject after = ReadJson(mirrored + "/" + row.Window + ".json");
    const QJsonObject left = TextOf(before, row.Key);
    const QJsonObject right = TextOf(after, row.Key);
    ASSERT_FALSE(left.isEmpty());
    ASSERT_FALSE(right.isEmpty());
    const int width = before.value("width").toInt();
    EXPECT_EQ(after.value("width").toInt(), width);
    // A control centred in its window is its own mirror image and would pass the next check
    // without any mirroring. This makes sure that the chosen control is not such a one.
    EXPECT_NE(right.value("x").toInt(), left.value("x").toInt());
    // The distance to the right edge becomes the distance to the left one. In a window 600 wide, a
    // control at 264 that is 177 wide would go to 600 - 264 - 177 = 159.
    EXPECT_EQ(right.value("x").toInt(), width - left.value("x").toInt() - left.value("width").toInt());
    EXPECT_EQ(right.value("y").toInt(), left.value("y").toInt());
  }
}

TEST_F(ShotsCommandTest, WhatItCannotDoIsSaidAndTheRestIsDone) {
  // The misspelt property stands on the second line, which is the line the error has to name.
  const std::string broken = Files.Write("Broken.dfm", "object frmBroken: TForm\n  Captoin = 'x'\nend\n");
  // A form that loads but exceeds the limit on a picture's side, 20000 against 16384, so it fails
  // at rendering and not at reading. Its message therefore has no line number.
  const std::string wide = Files.Write("Wide.dfm", "object frmWide: TForm\n  Width = 20000\nend\n");
  // The refused line comes before a good one, which shows that the rest of the file is still
  // applied after an error.
  const std::string refused = Files.Write("refused.lng", "[Translations]\nfrmMain.Color=clRed\nfrmMain.btnClick.Caption=Los\n");
  const std::string folder = Files.Path("out");
  const TToolRun run =
      RunLngtool({"shots", "--forms", broken, wide, DemoForm, "--highlight", "frmMain.Nothing.Caption", "-o", folder, refused});
  // One status for the whole run: it is 1 even though the last form is rendered.
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find(broken + ":2: error: "), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(refused + ":2: error: frmMain.Color: "), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(wide + ": error: frmWide: "), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(" px is larger than a picture may be (16384 px a side): not rendered"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("--highlight frmMain.Nothing.Caption: no control of the forms shows that key"), std::string::npos)
      << run.Err;
  // The form that loads is rendered, in the file as applying it leaves the form.
  EXPECT_EQ(TextOf(ReadJson(folder + "/frmMain.json"), "frmMain.btnClick.Caption").value("text").toString(), "Los");
  EXPECT_FALSE(fs::exists(folder + "/frmBroken.png"));
  EXPECT_FALSE(fs::exists(folder + "/frmWide.png"));
}

// A folder that cannot take the pictures is said, and nothing is left in it half written.
TEST_F(ShotsCommandTest, AFolderThatCannotBeWrittenIsSaidAndLeftAsItWas) {
  const std::string folder = Files.Path("locked");
  fs::create_directory(folder);
  // Without the write permission the folder can be entered and listed, but no file can be created
  // in it. The superuser is not bound by these bits, so the test needs an ordinary user.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const TToolRun run = RunLngtool({"shots", "--forms", DemoForm, "-o", folder, German});
  // Given back before the checks, so that the folder can be emptied and removed whether or not
  // they pass.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find(folder), std::string::npos) << run.Err;
  EXPECT_TRUE(fs::is_empty(folder));

  // A language file that cannot be read gives no pictures, which would show the forms as designed.
  const std::string missing = Files.Path("missing.lng");
  const TToolRun unread = RunLngtool({"shots", "--forms", DemoForm, "-o", Files.Path("unread"), missing});
  EXPECT_EQ(unread.Status, 1);
  EXPECT_NE(unread.Err.find(missing + ": error: "), std::string::npos) << unread.Err;
  // The output folder is not even created when the language file cannot be read.
  EXPECT_FALSE(fs::exists(Files.Path("unread")));

  // A regular file stands where the parent folder would have to be, so creating the folder below
  // it fails whatever the permissions are.
  const std::string file = Files.Write("a-file", "not a folder");
  const TToolRun onFile = RunLngtool({"shots", "--forms", DemoForm, "-o", file + "/shots"});
  EXPECT_EQ(onFile.Status, 1);
  EXPECT_NE(onFile.Err.find("cannot create the folder"), std::string::npos) << onFile.Err;
}

// A catalogue's messages say where their texts show, in comments editors show the translator;
// gettext accepts the catalogue, and it comes back as the same file.
TEST_F(ShotsCommandTest, ACatalogueTellsEachMessageWhereItShows) {
  const std::string templateFile = Files.Path("template.lng");
  // The export needs a template, so one is extracted from the same form whose pictures are taken.
  ASSERT_EQ(RunLngtool({"extract", DemoForm, "-o", templateFile}).Status, 0);
  const std::string folder = Files.Path("pictures");
  const std::string catalogue = Files.Path("german.po");
  const TToolRun run = RunLngtool({"po", "export", German, "--template", templateFile, "--shots", folder, "--forms", DemoForm,
                                   "-o", catalogue});
  ASSERT_EQ(run.Status, 0) << run.Err;
  QFile file(QString::fromStdString(catalogue));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string text = file.readAll().toStdString();
  const QJsonObject button = TextOf(ReadJson(folder + "/frmMain.json"), "frmMain.btnClick.Caption");
  // The place, the source reference and the message's context have to follow each other line by
  // line, which ties the note to this message. The x, width and height are the designed ones; y is
  // taken from the JSON, since the strips above the controls add to it.
  const std::string note = "#. shown in " + folder + "/frmMain.png at 264," + std::to_string(button.value("y").toInt()) +
                           ", 177 × 25 px\n#: " + DemoForm + ":101\nmsgctxt \"[Translations]frmMain.btnClick.Caption\"";
  EXPECT_NE(text.find(note), std::string::npos) << text;
  EXPECT_NE(text.find("#. shown in " + folder + "/frmMain.File1.png at "), std::string::npos);
  // msgfmt parses and checks the whole catalogue; its compiled output is thrown away and only the
  // exit status counts.
  EXPECT_EQ(std::system((std::string(MSGFMT_PROGRAM) + " --check -o /dev/null " + catalogue).c_str()), 0);

  const std::string back = Files.Path("back.lng");
  ASSERT_EQ(RunLngtool({"po", "import", catalogue, "-o", back}).Status, 0);
  // Nothing on the error stream means that the imported file fits the template it was exported
  // with.
  EXPECT_EQ(RunLngtool({"check", "--template", templateFile, back}).Err, "");
  QFile imported(QString::fromStdString(back));
  ASSERT_TRUE(imported.open(QIODevice::ReadOnly));
  // The notes belong to the catalogue alone and must not turn into comments of the language file.
  EXPECT_EQ(imported.readAll().toStdString().find("shown in"), std::string::npos);

  const TToolRun withoutForms = RunLngtool({"po", "export", German, "--template", templateFile, "--shots", folder, "-o", catalogue});
  // Status 2 is for a mistake in the command line, as opposed to 1 for work that failed: --shots
  // without --forms has nothing to render.
  EXPECT_EQ(withoutForms.Status, 2);
  EXPECT_NE(withoutForms.Err.find("--shots renders the program's forms"), std::string::npos) << withoutForms.Err;
}

}  // namespace
}  // namespace VadiLanguage::test
