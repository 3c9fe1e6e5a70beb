// The application object on the Qt backend: the default handling of an exception that leaves an
// event handler, the message dialog, the event loop and the icon.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "support/VisualTestSupport.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/visual/Button.h"
#include "vadilanguage/visual/Dialogs.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/QtBackend.h"

namespace VadiLanguage {
namespace {

// Application with the Qt backend on the test's Qt application, and a known title.
class ApplicationTest : public ::testing::Test {
 protected:
  // Application is one object shared by the tests, so its title is saved here and put back in
  // TearDown.
  void SetUp() override {
    Application->SetBackend(CreateQtBackend(FArgc, FArgv));
    FTitle = Application->Title();
    Application->SetTitle("Vadidemo");
  }
  // Each delete takes the component out of the list, which ends the loop; going from the last
  // backwards frees later components first. The backend is taken away only after that, while
  // nothing is left that was made with it.
  void TearDown() override {
    while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
    Application->SetTitle(FTitle);
    Application->SetBackend(nullptr);
  }

 private:
  // Members, so that they last as long as the backend that was given them. The name has 12
  // characters and the terminating null, and the null pointer that closes FArgv is not counted in
  // FArgc.
  int FArgc = 1;
  char FName[13] = "visual_tests";
  char* FArgv[2] = {FName, nullptr};
  std::string FTitle;
};

class TFailingHandler : public TObject {
 public:
  // Counts before it throws, so a test can tell that the handler ran even though it does not
  // return normally. Message is read at each call and may change between clicks.
  void Fail(TObject* sender) {
    (void)sender;
    ++Calls;
    throw EConvertError(Message);
  }
  std::string Message;
  int Calls = 0;
};

// A copy of what the box showed, for checks made after it has closed. By then the pointers in
// Buttons may no longer be valid; only their number is of use.
struct TSeenBox {
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QString Title;
  QString Text;
  QList<QAbstractButton*> Buttons;
  QString ButtonText;
  bool OkIsDefaultAndEscape = false;
};

// Notes what the message box shows and presses its button.
TSeenBox SeeAndPress(QWidget& dialog) {
  // Reads first and presses last, since the press ends the box. Each path closes the dialog,
  // because the code that opened it waits until it is closed, and a dialog left open would hang
  // the test.
  TSeenBox seen;
  auto* box = qobject_cast<QMessageBox*>(&dialog);
  if (box == nullptr) {
    ADD_FAILURE() << "the modal dialog is no message box";
    dialog.close();
    return seen;
  }
  seen.Icon = box->icon();
  seen.Title = box->windowTitle();
  seen.Text = box->text();
  seen.Buttons = box->buttons();
  if (!seen.Buttons.isEmpty()) seen.ButtonText = seen.Buttons.first()->text();
  // The size is compared first, so first() is not called on an empty list.
  seen.OkIsDefaultAndEscape = seen.Buttons.size() == 1 && box->defaultButton() == seen.Buttons.first() &&
                              box->escapeButton() == seen.Buttons.first();
  if (!seen.Buttons.isEmpty()) seen.Buttons.first()->click();
  else box->done(0);
  return seen;
}

TEST_F(ApplicationTest, AnExceptionFromAnEventHandlerShowsAStopBoxAndTheProgramGoesOn) {
  struct Row {
    const char* message;
    const char* shown;
  };
  // A full stop, code 46, is added when the last character's code is higher: 'e' (101) and '7'
  // (55) get one, while a full stop and a blank (32) do not.
  const Row rows[] = {
      {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
      {"Already ends with a full stop.", "Already ends with a full stop."},
      {"Ends with a digit 7", "Ends with a digit 7."},
      {"Ends with a blank ", "Ends with a blank "},  // a blank's code is below the full stop's
  };
  auto* form = Application->CreateForm<TForm>();
  auto* button = new TButton(form);
  button->SetParent(form);
  TFailingHandler handler;
  button->SetOnClick(TNotifyEvent::Of<&TFailingHandler::Fail>(&handler));
  int calls = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    handler.Message = row.message;
    TSeenBox seen;
    {
      // Has to be in place before the click, which returns only when the box has been closed.
      test::TModalAnswer answer([&seen](QWidget& dialog) { seen = SeeAndPress(dialog); });
      static_cast<QAbstractButton*>(button->Widget())->click();
    }
    // One call for each row: the same button still reaches its handler after the failure of the
    // row before.
    EXPECT_EQ(handler.Calls, ++calls);
    EXPECT_EQ(seen.Icon, QMessageBox::Critical);
    EXPECT_EQ(seen.Title, QStringLiteral("Vadidemo"));
    EXPECT_EQ(seen.Text, QString::fromUtf8(row.shown));
    EXPECT_EQ(seen.Buttons.size(), 1);
    EXPECT_EQ(seen.ButtonText, QStringLiteral("OK"));
  }
}

TEST_F(ApplicationTest, AMenuItemsFailingHandlerEndsInTheSameBox) {
  auto* form = Application->CreateForm<TForm>();
  auto* item = new TMenuItem(form);
  TFailingHandler handler;
  handler.Message = "Menu failed";
  item->SetOnClick(TNotifyEvent::Of<&TFailingHandler::Fail>(&handler));
  TSeenBox seen;
  {
    test::TModalAnswer answer([&seen](QWidget& dialog) { seen = SeeAndPress(dialog); });
    // Runs the action as choosing the entry would, without a menu on screen.
    item->Action()->trigger();
  }
  EXPECT_EQ(seen.Icon, QMessageBox::Critical);
  EXPECT_EQ(seen.Text, QStringLiteral("Menu failed."));
}

// What the message dialog shows, and whether the key closed it.
struct TSeenDialog {
  QString Title;
  QString Text;
  bool TextShown = false;
  bool HasIcon = false;
  QStringList Buttons;
  bool OkIsDefault = false;
  int CentreDistance = -1;
  bool ClosedByKey = false;
};

// Notes what the dialog shows, then sends it one key and reports whether that closed it. What the
// test checks is gathered here because the dialog is gone once ShowMessage returns.
TSeenDialog SeeAndPressKey(QWidget& dialog, int key) {
  TSeenDialog seen;
  seen.Title = dialog.windowTitle();
  if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("MessageText"))) {
    seen.Text = label->text();
    seen.TextShown = !label->isHidden();
  }
  // The dialog has no icon only if none of its labels carries a picture, so all of them are looked
  // at.
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    if (!label->pixmap().isNull()) seen.HasIcon = true;
  const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
  for (const QPushButton* button : buttons) seen.Buttons.append(button->text());
  seen.OkIsDefault = buttons.size() == 1 && buttons.first()->isDefault();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Horizontal plus vertical distance: a dialog 2 pixels to the right of the centre and 1 below it
  // gives 3.
  seen.CentreDistance = (dialog.frameGeometry().center() - screen.center()).manhattanLength();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  // A key goes to the widget with the focus, as it would from the keyboard, or to the dialog
  // itself when none has it.
  QApplication::sendEvent(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &dialog, &press);
  seen.ClosedByKey = !dialog.isVisible();
  // A key that did nothing must not leave ShowMessage waiting; the test then fails on ClosedByKey
  // instead of hanging.
  if (!seen.ClosedByKey) dialog.close();
  return seen;
}

TEST_F(ApplicationTest, ShowMessageShowsThePlainDialog) {
  struct Row {
    const char* text;
    int closingKey;
  };
  // Return and Escape both have to close the dialog. With the empty text the label is still found
  // but must be hidden.
  const Row rows[] = {
      {"You clicked on button", Qt::Key_Return},
      {"Sie haben geklickt", Qt::Key_Escape},
      {"", Qt::Key_Return},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    TSeenDialog seen;
    {
      test::TModalAnswer answer([&](QWidget& dialog) { seen = SeeAndPressKey(dialog, row.closingKey); });
      ShowMessage(row.text);
    }
    EXPECT_EQ(seen.Title, QStringLiteral("Vadidemo"));
    EXPECT_EQ(seen.Text, QString::fromUtf8(row.text));
    EXPECT_EQ(seen.TextShown, *row.text != '\0');
    EXPECT_FALSE(seen.HasIcon);
    EXPECT_EQ(seen.Buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(seen.OkIsDefault);
    EXPECT_LE(seen.CentreDistance, 4);
    EXPECT_TRUE(seen.ClosedByKey);
  }
}

TEST_F(ApplicationTest, ShowMessageWrapsWithinHalfTheScreen) {
  // 60 short words that can be wrapped at blanks, then 200 letters without one, which fit only if
  // the word itself is broken.
  std::string text;
  for (int i = 0; i < 60; ++i) text += "language ";
  text += std::string(200, 'x');
  QStringList lines;
  QFont font;
  int dialogWidth = 0;
  {
    test::TModalAnswer answer([&](QWidget& dialog) {
      const auto* label = dialog.findChild<QLabel*>(QStringLiteral("MessageText"));
      if (label != nullptr) {
        // The line breaks are in the label's own text, so splitting at them gives the lines as
        // shown. The font is kept along with them to measure the lines after the dialog has
        // closed.
        lines = label->text().split(u'\n');
        font = label->font();
      }
      dialogWidth = dialog.width();
      dialog.close();
    });
    ShowMessage(text);
  }
  const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
  ASSERT_GT(lines.size(), 2);
  for (const QString& line : lines) {
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(line), half) << line.toStdString();
  }
  EXPECT_GT(QFontMetrics(font).horizontalAdvance(lines.first()), half * 3 / 4);  // wrapped no narrower
  EXPECT_LT(dialogWidth, half + 100);
  // A break may replace a blank or fall inside the long word, so blanks are left out on both
  // sides. What remains must be 60 * 8 + 200 = 680 characters: wrapping loses none and adds none.
  EXPECT_EQ(lines.join(u' ').remove(u' ').size(), QString::fromStdString(text).remove(u' ').size());
}

TEST_F(ApplicationTest, RunEndsWhenTheMainFormClosesAndFreesTheForms) {
  Application->Initialize();
  // The form created first becomes the main form, which is the one whose closing ends Run.
  auto* main = Application->CreateForm<TForm>();
  auto* second = Application->CreateForm<TForm>();
  ASSERT_EQ(Application->MainForm(), main);
  bool shownWhileRunning = false;
  // A timer of 0 fires only once the event loop runs, so the lambda sees the program at work. The
  // inner timer lets the loop go round once more after the second form has closed before the main
  // form follows.
  QTimer::singleShot(0, [&] {
    shownWhileRunning = main->Widget()->isVisible();
    second->Close();  // another form closing goes on running
    // The window system's close box, as the user would.
    QTimer::singleShot(0, [main] { main->Widget()->close(); });
  });
  Application->Run();
  EXPECT_TRUE(shownWhileRunning);
  // Both forms are freed by the time Run has returned, so main and second must not be used from
  // here on.
  EXPECT_EQ(Application->ComponentCount(), 0);
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_NE(QCoreApplication::instance(), nullptr);  // not the backend's to free
}

TEST_F(ApplicationTest, TheIconShowsWithTheWindows) {
  // The XPM header gives 4 by 4 pixels, 2 colours and one character for each pixel. A blank is
  // transparent and a dot green, so the corners are empty and the pixel at (1, 1), checked below,
  // is green.
  static const char* const icon_xpm[] = {
      "4 4 2 1", "  c None", ". c #00FF00", " .. ", "....", "....", " .. ",
  };
  SetApplicationIcon(icon_xpm);
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.pixmap(4, 4).toImage().pixelColor(1, 1), QColor(0, 255, 0));
  auto* form = Application->CreateForm<TForm>();
  // Equal cache keys mean that the form's window has this very icon, not just one that looks like
  // it.
  EXPECT_EQ(form->Widget()->windowIcon().cacheKey(), icon.cacheKey());
  static const char* const broken_xpm[] = {"not an image"};
  EXPECT_THROW(SetApplicationIcon(broken_xpm), EConvertError);
  // The window icon belongs to the Qt application, which TearDown leaves in place, so it is
  // cleared here for the tests that follow.
  QApplication::setWindowIcon(QIcon());
}

}  // namespace
}  // namespace VadiLanguage
